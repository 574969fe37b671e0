// Grooving and lathe drilling run by script through cadhost, as the demo does:
// the grooves measured from the outside (ezdxf reads the saved drawing,
// shapely sweeps the blade along every plunge against the part), the lathe
// drilling posted and read by LinuxCNC's interpreter.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/cadhost_run.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// argv: drawing, blade width, nose radius, allowance, outer (1) or inner (0),
// how many of the first polylines draw the part, the part's far edge (the
// axis, or the outside of a bored part). The part is those polylines chained
// left to right and closed at the edge; the polylines after them are the
// contours. Sweeps the blade (its flat between the nose centres swept away
// from the part, widened by the nose radius) along every plunge and every
// contour, and prints "plunges N", "radial K", "cut AREA" (the sweep into the
// part short of the allowance), "contours C", "first X" and "last X" (the
// rightmost and leftmost plunge) and "deepest Y".
constexpr const char* kSweep = R"py(import sys, ezdxf
from ezdxf import path as ezpath
from shapely.geometry import MultiPoint, Polygon
from shapely.ops import unary_union

doc = ezdxf.readfile(sys.argv[1])
W, r, allowance, outer = float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), sys.argv[5] == "1"
parts, edge = int(sys.argv[6]), float(sys.argv[7])
w = W - 2 * r
far = 1000.0 if outer else -1000.0
msp = doc.modelspace()
polylines = [[(p.x, p.y) for p in ezpath.make_path(e).flattening(0.00005)] for e in msp.query("LWPOLYLINE")]
chain = []
for pts in sorted((p if p[0][0] <= p[-1][0] else p[::-1] for p in polylines[:parts]), key=lambda p: p[0][0]):
    chain += pts if not chain else pts[1:]
part = Polygon(chain + [(chain[-1][0], edge), (chain[0][0], edge)]).buffer(0)
contours = polylines[parts:]
plunges = list(msp.query("LINE"))

def blade(p, q):
    core = MultiPoint([(x + dx, y2) for x, y in (p, q) for dx in (0.0, w) for y2 in (y, far)]).convex_hull
    return core.buffer(r, 64) if r > 0 else core

sweeps = [blade((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)) for e in plunges]
for c in contours:
    sweeps += [blade(p, q) for p, q in zip(c, c[1:])]
cut = unary_union(sweeps).intersection(part.buffer(allowance - 1e-3, 64)).area if sweeps else 0.0
xs = sorted(e.dxf.start.x for e in plunges) or [0.0]
bottoms = [e.dxf.end.y for e in plunges] or [0.0]
print("plunges", len(plunges))
print("radial", sum(1 for e in plunges if abs(e.dxf.start.x - e.dxf.end.x) < 1e-9 and (e.dxf.start.y > e.dxf.end.y) == outer))
print("cut %.9f" % cut)
print("contours", len(contours))
print("first %.6f" % xs[-1])
print("last %.6f" % xs[0])
print("deepest %.6f" % (min(bottoms) if outer else max(bottoms)))
)py";

struct Sweep {
  int plunges = -1, radial = -1, contours = -1;
  double cut = -1, first = 0, last = 0, deepest = 0;
  std::string text;
};

struct BladeValues {
  double width, nose, allowance;
  double flat() const { return width - 2 * nose; }
  double keep() const { return allowance + nose; }
};

// The dialog's lines for the blade: allowance, stepover 1.5, safety distance 5.
std::string BladeLines(const BladeValues& b) {
  std::ostringstream lines;
  lines << "click 271\nset 429 " << b.width << "\nset 430 " << b.nose << "\nok\nset 4014 " << b.allowance
        << "\nset 4016 1.5\nset 4015 5\n";
  return lines.str();
}

struct Groove {
  const char* name;
  const char* pline;  // the groove, right to left
  const char* window;
  bool outer;
};

// A family of grooves in a shaft of radius 20 (and one in a bore of radius 20).
const Groove kGrooves[] = {
    {"square", "84,20\n80,20\n80,12\n64,12\n60,16\n60,20\n56,20\n", "55,5\n85,21\n", true},
    {"vee", "76,20\n70,20\n65,10\n60,20\n54,20\n", "53,5\n77,21\n", true},
    {"round", "80,20\n74,20\n74,19\na\n66,19\nl\n66,20\n60,20\n", "59,5\n81,21\n", true},
    {"bore", "84,20\n80,20\n80,28\n64,28\n64,20\n60,20\n", "59,19\n85,35\n", false},
};

class GrooveLatheDrillSampleTest : public CadHostTest {
 protected:
  HostRun RunPlugin(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"--plugin", OSTRIVO_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return Run(all);
  }
  HostRun RunSample(const std::string& script, const std::string& drawing) const {
    return RunPlugin({"-s", std::string(HOST_SAMPLES) + "/scripts/" + script, drawing});
  }
  // The blade swept over the saved drawing, whose first polylines draw the part.
  Sweep Measure(const std::string& drawing, const BladeValues& b, bool outer, int partPolylines, double edge) const {
    std::ofstream(Path("sweep.py")) << kSweep;
    std::ostringstream command;
    command << "cd " << Quoted(folder_) << " && /usr/bin/python3 sweep.py " << Quoted(drawing) << " " << b.width << " "
            << b.nose << " " << b.allowance << " " << (outer ? 1 : 0) << " " << partPolylines << " " << edge
            << " >sweep.txt 2>&1";
    std::system(command.str().c_str());
    Sweep m;
    m.text = ReadFile(Path("sweep.txt"));
    std::sscanf(m.text.c_str(), "plunges %d\nradial %d\ncut %lf\ncontours %d\nfirst %lf\nlast %lf\ndeepest %lf",
                &m.plunges, &m.radial, &m.cut, &m.contours, &m.first, &m.last, &m.deepest);
    return m;
  }
};

TEST_F(GrooveLatheDrillSampleTest, GroovesByScriptKeepTheAllowanceOnTheWholeShaftAndSurviveSaveAndOpen) {
  if (!MissingMeasurePeers().empty()) GTEST_SKIP() << MissingMeasurePeers();
  const BladeValues blade{4, 0.4, 0.2};
  for (const Groove& groove : kGrooves) {
    SCOPED_TRACE(groove.name);
    // The shaft (or the bore) goes on beside the groove, drawn apart from it.
    std::istringstream points(groove.pline);
    std::string right, left;
    std::getline(points, right);
    for (std::string line; std::getline(points, line);) left = line;
    const std::string beside = std::string("PLINE\n") + (groove.outer ? "120,0\n" : "") + "120,20\n" + right +
                               "\n\nPLINE\n" + left + "\n20,20\n" + (groove.outer ? "20,0\n" : "") + "\n";
    const std::string drawing = std::string(groove.name) + ".dxf";
    const std::string script = beside + "PLINE\n" + groove.pline + "\nGroove\n" + BladeLines(blade) +
                               (groove.outer ? "" : "uncheck 442\n") + "click 393\nclick 359\n" + groove.window +
                               "\nok\nSAVEAS\n" + drawing + "\nOPEN\n" + drawing + "\nSVG\n" + groove.name +
                               ".svg\nQUIT\n";
    const HostRun run = RunPlugin({"-s", WriteScript("groove.scr", script)});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const Sweep sweep = Measure(drawing, blade, groove.outer, 3, groove.outer ? 0.0 : 40.0);
    EXPECT_GT(sweep.plunges, 3) << sweep.text;
    EXPECT_EQ(sweep.radial, sweep.plunges) << "every plunge runs into the groove";
    EXPECT_LT(sweep.cut, 1e-6) << sweep.text;
    EXPECT_EQ(sweep.contours, 1) << sweep.text;
  }
}

// The undercut of a shaft of radius 15 from X 20 to 120, 3 deep from X 40, as
// one polyline, or as the undercut alone between two more.
std::string UndercutShaft(double width, bool alone) {
  std::ostringstream s;
  const double right = 40 + width;
  if (alone) {
    s << "PLINE\n20,0\n20,15\n40,15\n\nPLINE\n40,15\n40,12\n"
      << right << ",12\n"
      << right << ",15\n\nPLINE\n"
      << right << ",15\n120,15\n120,0\n\n";
  } else {
    s << "PLINE\n20,0\n20,15\n40,15\n40,12\n" << right << ",12\n" << right << ",15\n120,15\n120,0\n\n";
  }
  return s.str();
}

std::string UndercutPick(double width, bool alone) {
  std::ostringstream s;
  if (alone) {
    s << "click 393\nclick 359\n39,5\n" << 41 + width << ",16\n\n";
  } else {
    s << "click 391\nclick 359\n80,15\n\n";
  }
  return s.str();
}

TEST_F(GrooveLatheDrillSampleTest, TheBladeStaysInTheUndercutOfALongerShaftAndPlungesFromWallToWall) {
  if (!MissingMeasurePeers().empty()) GTEST_SKIP() << MissingMeasurePeers();
  struct Case {
    double width;
    BladeValues blade;
  };
  // Blades narrower than the undercut, as wide as it less the allowance, and as wide as it.
  const Case cases[] = {
      {6, {3, 0.2, 0.1}}, {4, {3, 0.2, 0.1}}, {10, {3, 0.5, 0.2}}, {3.2, {3, 0.2, 0.1}}, {4, {4, 0.2, 0}}};
  int run_number = 0;
  for (const Case& c : cases) {
    for (const bool alone : {false, true}) {
      SCOPED_TRACE(testing::Message() << "undercut " << c.width << ", blade " << c.blade.width << ", allowance "
                                      << c.blade.allowance << (alone ? ", picked alone" : ", the shaft picked"));
      const std::string drawing = "undercut_" + std::to_string(++run_number) + ".dxf";
      const HostRun run =
          RunPlugin({"-s", WriteScript("undercut.scr", UndercutShaft(c.width, alone) + "Groove\n" +
                                                           BladeLines(c.blade) + UndercutPick(c.width, alone) +
                                                           "ok\nSAVEAS\n" + drawing + "\nQUIT\n")});
      ASSERT_EQ(run.status, 0) << run.out << run.err;
      const Sweep sweep = Measure(drawing, c.blade, true, alone ? 3 : 1, 0.0);
      EXPECT_LT(sweep.cut, 1e-6) << sweep.text;
      EXPECT_EQ(sweep.contours, 1) << sweep.text;
      EXPECT_EQ(sweep.radial, sweep.plunges) << sweep.text;
      const double k = c.blade.keep();
      EXPECT_NEAR(sweep.first, 40 + c.width - k - c.blade.flat(), 1e-4) << "the right nose at the right wall\n"
                                                                        << sweep.text;
      EXPECT_NEAR(sweep.last, 40 + k, 1e-4) << "the left nose at the left wall\n" << sweep.text;
      EXPECT_NEAR(sweep.deepest, 12 + k, 1e-4) << sweep.text;
      const int gaps = static_cast<int>(std::ceil((sweep.first - sweep.last) / 1.5 - 1e-6));
      EXPECT_EQ(sweep.plunges, gaps + 1) << "spread evenly no more than the stepover apart\n" << sweep.text;
    }
  }
}

TEST_F(GrooveLatheDrillSampleTest, AGrooveNarrowerThanTheBladeIsRefused) {
  const BladeValues blade{3, 0.2, 0.1};
  for (const bool alone : {false, true}) {
    const HostRun run =
        RunPlugin({"-s", WriteScript("narrow.scr", UndercutShaft(3.1, alone) + "Groove\n" + BladeLines(blade) +
                                                       UndercutPick(3.1, alone) + "ok\n" + kQuitWithoutSaving)});
    EXPECT_NE(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("공구 폭 3.000와 가공여유 0.100로는 선택한 형상의 홈에 들어가지 않습니다"),
              std::string::npos)
        << run.out;
  }
}

// Grooving stores no toolpath: one of the name it is given stays, saved and opened again.
TEST_F(GrooveLatheDrillSampleTest, AGrooveNamedAfterAStoredToolpathLeavesThatToolpath) {
  const BladeValues blade{3, 0.2, 0.1};
  const std::string script = UndercutShaft(6, false) + "LatheDrill\nclick 589\n120,0\nset 429 90\nok\n" +
                             "Groove\nset 200 LatheDrill_1\n" + BladeLines(blade) + UndercutPick(6, false) +
                             "ok\nGROUPS\nSAVEAS\nnamed.dxf\nOPEN\nnamed.dxf\nGROUPS\nQUIT\n";
  const HostRun run = RunPlugin({"-s", WriteScript("named.scr", script)});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Count(run.out, "LatheDrill_1  (7 entities)"), 2u) << "after grooving, and in the drawing opened again\n"
                                                              << run.out;
  EXPECT_EQ(run.out.find("가 이미 존재합니다"), std::string::npos) << "nothing to give up is asked about\n" << run.out;
}

// Cycles that would run into the part are refused in the dialog, which stays
// open, and nothing is stored: a depth beyond the face, a safety distance
// inside it, a return level below the R level, a peck cycle without a peck.
TEST_F(GrooveLatheDrillSampleTest, LatheDrillCyclesIntoThePartAreRefused) {
  const std::string script =
      "LatheDrill\nclick 589\n110,0\n"
      "set 429 120\nok\nok\n"
      "set 429 80\nset 431 -5\nok\nok\n"
      "set 431 5\ncheck 591\nset 432 112\nok\nok\n"
      "uncheck 591\nset 432 50\nselect 360 1\nset 361 0\nset 362 0\nok\nok\n"
      "cancel\nGROUPS\n" +
      std::string(kQuitWithoutSaving);
  const HostRun run = RunPlugin({"-s", WriteScript("refused.scr", script)});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  for (const char* why : {"구멍 바닥(X 120.000)이 드릴 포인트(X 110.000)보다 낮아야 합니다",
                          "안전거리 위치(X 105.000)가 드릴 포인트(X 110.000)보다 낮아",
                          "복귀높이(X 112.000)가 안전거리 위치(X 115.000)보다 낮을 수 없습니다",
                          "처음펙이나 다음펙이 0보다 커야 합니다"}) {
    EXPECT_NE(run.out.find(why), std::string::npos) << why << "\n" << run.out;
  }
  EXPECT_EQ(run.out.find("LatheDrill_1"), run.out.rfind("LatheDrill_1")) << "named once, by the dialog\n" << run.out;
  EXPECT_EQ(run.out.find("entities)"), std::string::npos) << "no toolpath stored\n" << run.out;
}

TEST_F(GrooveLatheDrillSampleTest, TheGrooveSampleRunsAsTheDemoRunsIt) {
  const HostRun run = RunSample("groove.scr", std::string(HOST_SAMPLES) + "/drawings/groove_shaft.dxf");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::unique_ptr<AcDbDatabase> grooved = Load("grooved.dxf");
  ASSERT_NE(grooved, nullptr);
  int lines = 0, polylines = 0;
  for (const std::string& type : ModelSpaceTypes(*grooved)) {
    lines += type == "LINE";
    polylines += type == "LWPOLYLINE";
  }
  EXPECT_EQ(polylines, 2) << "the groove and its contour, the chained copy gone";
  EXPECT_GT(lines, 3 + 10) << "the shaft's lines and the plunges";
  EXPECT_TRUE(fs::exists(Path("grooved.svg")));
}

TEST_F(GrooveLatheDrillSampleTest, LatheDrillingIsStoredPostedAndReadByLinuxCnc) {
  if (std::system("command -v rs274 >/dev/null 2>&1") != 0) GTEST_SKIP() << "linuxcnc-uspace is not installed";
  fs::copy_file(std::string(HOST_SAMPLES) + "/posts/iso_lathe.ppr", Path("iso_lathe.ppr"));
  const HostRun drilled = RunSample("lathe_drill.scr", std::string(HOST_SAMPLES) + "/drawings/shaft.dxf");
  ASSERT_EQ(drilled.status, 0) << drilled.out << drilled.err;
  EXPECT_EQ(Count(drilled.out, "LatheDrill_1  (7 entities): Ostrivo_ToolPath 1 13 1"), 2u)
      << "listed before the save and after the opening\n" << drilled.out;
  const HostRun posted = RunSample("post_lathe_drill.scr", Path("lathe_drilled.dxf"));
  ASSERT_EQ(posted.status, 0) << posted.out << posted.err;

  const auto interpret = [&](const std::string& nc) {
    const std::string command =
        "cd " + Quoted(folder_) + " && HOME=. rs274 -g " + Quoted(nc) + " >canon.txt 2>&1 </dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFile(Path("canon.txt"));
    return ReadFile(Path("canon.txt"));
  };
  // Tip of a 118 degree drill of 10 below X 80; pecks of 5 from the safety level 115.
  const std::string program = ReadFile(Path("lathe_drill.nc"));
  EXPECT_NE(program.find("G98G83Z76.996R115.Q5.F20"), std::string::npos) << program;
  std::string canon = interpret("lathe_drill.nc");
  EXPECT_NE(canon.find("STRAIGHT_FEED(0.0000, 0.0000, 76.9960"), std::string::npos) << canon;
  EXPECT_NE(canon.find("STRAIGHT_FEED(0.0000, 0.0000, 110.0000"), std::string::npos) << "the first peck of 5\n"
                                                                                     << canon;
  EXPECT_EQ(canon.find("unknown"), std::string::npos) << canon;

  // The quick post's lathe program: its cycle block read on its own.
  const std::string quick = ReadFile(Path("lathe_drill_iso.nc"));
  const std::size_t from = quick.find("G17"), to = quick.find("G18", from);
  ASSERT_NE(from, std::string::npos) << quick;
  ASSERT_NE(to, std::string::npos) << quick;
  EXPECT_NE(quick.find("G98G83X0.000Z76.996R115.000Q5.000F20"), std::string::npos) << quick;
  std::ofstream(Path("cycle.nc")) << "G18 G21 G90\nS200 M03\nG00 X0 Z160\n"
                                  << quick.substr(from, to + 3 - from) << "\nM2\n";
  canon = interpret("cycle.nc");
  EXPECT_NE(canon.find("STRAIGHT_FEED(0.0000, 0.0000, 76.9960"), std::string::npos) << canon;
}

}  // namespace
}  // namespace e2e
