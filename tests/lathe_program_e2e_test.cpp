// The sample shaft's lathe programs as a machinist would run them, read by
// LinuxCNC's interpreter: on a control whose own default is diameter mode
// and on one whose default is radius mode, each program turns the part's
// diameters, starts spindle and coolant before it cuts, and links its passes
// with short rapids. The drawing is read with ezdxf for what is to be turned
// and for the toolpath's own links.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/cadhost_run.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// argv: drawing, canonical output, nose radius. Prints one "diameter D turned
// T" line for each axial step of the profile (T from the innermost axial feed
// over most of it, less the nose radius), "spindle first", "coolant first" when they
// start before the first feed move, "links L" (rapid length between the first
// and the last feed move), "radial links R in N" (how far those rapids go
// across the axis, and how many links they make) and "drawing links K" (the
// rapid length of the toolpath's own lines between its first and last cut).
constexpr const char* kMeasure = R"py(import sys, math, re, ezdxf

doc = ezdxf.readfile(sys.argv[1])
nose = float(sys.argv[3])
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
tags = [(lines[i].strip(), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]
def members(handle):
    return group_members(doc, tags, handle)
group = [g for name, g in doc.groups if name == "Lathe_1"][0]
found = members(group.dxf.handle)
profile = found[0]
steps = []
v = list(profile.get_points("xyb"))
for a, b in zip(v, v[1:]):
    if a[2] == 0 and abs(a[1] - b[1]) < 1e-9 and abs(a[0] - b[0]) > 1:
        steps.append((min(a[0], b[0]), max(a[0], b[0]), a[1]))

# The toolpath's own rapid lines between its first and last cut.
moves, started = [], False
for e in found:
    t = e.dxftype()
    started = started or t == "POINT"
    if not started or t == "POINT":
        continue
    rapid = t == "LINE" and e.dxf.color == 1
    length = math.dist(tuple(e.dxf.start)[:2], tuple(e.dxf.end)[:2]) if t == "LINE" else 0.0
    moves.append((rapid, length))
cuts = [i for i, (rapid, _) in enumerate(moves) if not rapid]
drawing_links = sum(length for rapid, length in moves[cuts[0]:cuts[-1]] if rapid)

at = (0.0, 0.0)
feeds, links, pending = [], 0.0, 0.0
radial, across, count = 0.0, 0.0, 0
first = {}
for n, row in enumerate(open(sys.argv[2], encoding="utf-8", errors="replace")):
    m = re.search(r"(STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED|START_SPINDLE_CLOCKWISE|FLOOD_ON)\(([^)]*)\)", row)
    if not m:
        continue
    word = m.group(1)
    first.setdefault(word, n)
    if word in ("START_SPINDLE_CLOCKWISE", "FLOOD_ON"):
        continue
    x = [float(s) for s in m.group(2).split(",")]
    to = (x[1], x[0]) if word == "ARC_FEED" else (x[0], x[2])
    if word == "STRAIGHT_TRAVERSE":
        pending += math.dist(at, to)
        across += abs(to[0] - at[0])
    else:
        if feeds and pending > 0.0:
            links += pending
            radial += across
            count += 1
        pending, across = 0.0, 0.0
        feeds.append((word, at, to))
    at = to

# The innermost axial cut over most of the step is what the part keeps there.
for z0, z1, r in steps:
    over = [a[0] for word, a, b in feeds if word == "STRAIGHT_FEED" and abs(a[0] - b[0]) < 1e-6
            and min(max(a[1], b[1]), z1) - max(min(a[1], b[1]), z0) >= (z1 - z0) / 2]
    turned = 2 * (min(over) - nose) if over else -1
    print("diameter %.3f turned %.3f" % (2 * r, turned))
cut = min(first.get("STRAIGHT_FEED", 10**9), first.get("ARC_FEED", 10**9))
if first.get("START_SPINDLE_CLOCKWISE", 10**9) < cut:
    print("spindle first")
if first.get("FLOOD_ON", 10**9) < cut:
    print("coolant first")
print("links %.1f" % links)
print("radial links %.1f in %d" % (radial, count))
print("drawing links %.1f" % drawing_links)
)py";

class LatheProgramTest : public CadHostTest {
 protected:
  void SetUp() override {
    CadHostTest::SetUp();
    if (!EzdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
    if (std::system("command -v rs274 >/dev/null 2>&1") != 0) GTEST_SKIP() << "linuxcnc-uspace is not installed";
    fs::copy_file(std::string(HOST_SAMPLES) + "/drawings/shaft.dxf", Path("shaft.dxf"));
    fs::copy_file(std::string(HOST_SAMPLES) + "/posts/iso_lathe.ppr", Path("iso_lathe.ppr"));
    std::ofstream(Path("measure.py")) << kGroupMembersPython << kMeasure;
    std::ofstream(Path("tools.tbl")) << "T1 P1 D3 Z0\n";
    const HostRun made =
        Run({"--plugin", OSTRIVO_PATH, "-s", std::string(HOST_SAMPLES) + "/scripts/lathe.scr", Path("shaft.dxf")});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
  }

  // The program read on a control whose default mode is the one given: the
  // code goes after the program's first line, where the control's own state
  // would be. Its home return (G28) is far out, where the toolpath starts.
  std::string Read(const std::string& program, const std::string& controlDefault) const {
    std::string text = ReadFile(Path(program));
    text.insert(text.find('\n') + 1, controlDefault + "\r\n");
    std::ofstream(Path("run.ngc"), std::ios::binary) << text;
    std::ofstream(Path("home.var")) << "5161\t" << 200.0 / 25.4 << "\n5163\t" << 500.0 / 25.4 << "\n5220\t1.0\n";
    const int status = std::system(
        ("cd " + Quoted(folder_) + " && HOME=. rs274 -v home.var -t tools.tbl -g run.ngc >canon.txt 2>&1 </dev/null")
            .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << program << " on " << controlDefault << ":\n"
                                      << ReadFile(Path("canon.txt")) << text;
    std::system(("/usr/bin/python3 " + Quoted(Path("measure.py")) + " " + Quoted(Path("lathed.dxf")) + " " +
                 Quoted(Path("canon.txt")) + " 1.5 >" + Quoted(Path("measure.txt")) + " 2>&1")
                    .c_str());
    return ReadFile(Path("measure.txt"));
  }

  void ExpectRunnable(const std::string& program) const {
    for (const char* controlDefault : {"G7", "G8"}) {
      const std::string measured = Read(program, controlDefault);
      SCOPED_TRACE(program + " on a control in " + controlDefault + "\n" + measured);
      EXPECT_EQ(Count(measured, "diameter "), 3u);
      std::istringstream lines(measured);
      std::string line;
      double links = -1, drawingLinks = -1, radial = -1;
      int count = 0;
      while (std::getline(lines, line)) {
        double part = 0, turned = 0;
        if (std::sscanf(line.c_str(), "diameter %lf turned %lf", &part, &turned) == 2) {
          EXPECT_NEAR(turned, part, 0.002) << line;
        }
        std::sscanf(line.c_str(), "links %lf", &links);
        std::sscanf(line.c_str(), "drawing links %lf", &drawingLinks);
        std::sscanf(line.c_str(), "radial links %lf in %d", &radial, &count);
      }
      EXPECT_NE(measured.find("spindle first"), std::string::npos);
      EXPECT_NE(measured.find("coolant first"), std::string::npos);
      ASSERT_GT(drawingLinks, 1000.0);
      // The toolpath's links go to the return height 200 after every pass; the
      // program's rise only out of the material left under their way back and
      // go back along the axis about as far as the passes ran.
      EXPECT_LT(links, drawingLinks / 8.0);
      ASSERT_GT(count, 15);
      EXPECT_LT(radial, 10.0 * count);
    }
  }
};

TEST_F(LatheProgramTest, BothLathePostsTurnTheShaftsDiametersOnAnyControlModeAndLinkThePassesCloseBy) {
  const HostRun posted =
      Run({"--plugin", OSTRIVO_PATH, "-s", std::string(HOST_SAMPLES) + "/scripts/post_lathe.scr", Path("lathed.dxf")});
  ASSERT_EQ(posted.status, 0) << posted.out << posted.err;
  ExpectRunnable("lathe.nc");
  ExpectRunnable("lathe_iso.nc");
  const std::string quick = ReadFile(Path("lathe_iso.nc"));
  EXPECT_NE(quick.find("(DIAMETER MODE - X IS A DIAMETER)\r\n"), std::string::npos) << quick;
  EXPECT_NE(quick.find("G18G7G40\r\n"), std::string::npos) << quick;
  const std::string configured = ReadFile(Path("lathe.nc"));
  EXPECT_NE(configured.find("(PATH OF THE TOOL NOSE CENTRE"), std::string::npos) << configured;
}

TEST_F(LatheProgramTest, TheQuickPostsRadiusOptionWritesRadiiAndSaysSo) {
  const HostRun posted = Run({"--plugin", OSTRIVO_PATH, "-s",
                              WriteScript("radius.scr",
                                          "qpost\nradius.nc\nuncheck 214\ncheck 216\nselect 313 0\nclick 314\nok\n"
                                          "qpost\ndiameter.nc\nuncheck 216\nselect 313 0\nclick 314\nok\nQUIT\n"),
                              Path("lathed.dxf")});
  ASSERT_EQ(posted.status, 0) << posted.out << posted.err;
  ExpectRunnable("radius.nc");
  const std::string radius = ReadFile(Path("radius.nc"));
  EXPECT_NE(radius.find("(RADIUS MODE - X IS A RADIUS)\r\n"), std::string::npos) << radius;
  EXPECT_NE(radius.find("G18G8G40\r\n"), std::string::npos) << radius;
  EXPECT_NE(radius.find("G00X200.000Z500.000\r\n"), std::string::npos) << radius;
  const std::string diameter = ReadFile(Path("diameter.nc"));
  EXPECT_NE(diameter.find("G00X400.000Z500.000\r\n"), std::string::npos) << diameter;
}

// Drills the shaft's centre as samples/scripts/lathe_drill.scr does, with the
// given dialog lines before its OK, then posts the turning and the drilling
// toolpaths together with both posts into NAME.nc and NAME_iso.nc.
std::string DrillAndPostBoth(const std::string& drillLines, const std::string& name) {
  return "LatheDrill\nclick 271\nset 275 10\nset 276 90\nok\nclick 589\n110,0\nset 429 80\nset 431 5\n"
         "select 360 1\nset 361 8\nset 362 5\ncheck 396\nok\n" +
         drillLines +
         "ok\n"
         "post\n" +
         name +
         ".nc\nclick 417\niso_lathe.ppr\nselect 313 0\nclick 314\nselect 313 1\nclick 314\nok\n"
         "qpost\n" +
         name + "_iso.nc\nuncheck 214\nselect 313 0\nclick 314\nselect 313 1\nclick 314\nok\n" + kQuitWithoutSaving;
}

TEST_F(LatheProgramTest, ADrillAfterTheTurningToolIsOfferedItsOwnNumberAndASharedNumberIsTold) {
  const HostRun offered =
      Run({"--plugin", OSTRIVO_PATH, "-s", WriteScript("drill.scr", DrillAndPostBoth("", "both")), Path("lathed.dxf")});
  ASSERT_EQ(offered.status, 0) << offered.out << offered.err;
  EXPECT_EQ(offered.out.find("경고: 공구번호"), std::string::npos) << offered.out;
  std::ofstream(Path("tools.tbl")) << "T1 P1 D3 Z0\nT2 P2 D10 Z0\n";
  for (const char* program : {"both.nc", "both_iso.nc"}) {
    const int status = std::system(
        ("cd " + Quoted(folder_) + " && HOME=. rs274 -t tools.tbl -g " + program + " >canon.txt 2>&1 </dev/null")
            .c_str());
    const std::string canon = ReadFile(Path("canon.txt"));
    EXPECT_EQ(WEXITSTATUS(status), 0) << program << canon;
    EXPECT_NE(canon.find("CHANGE_TOOL(1)"), std::string::npos) << program << canon;
    EXPECT_NE(canon.find("CHANGE_TOOL(2)"), std::string::npos) << "the drill is another tool: " << program << canon;
  }

  // The turning tool's number typed in for the drill: each post says so.
  const HostRun shared =
      Run({"--plugin", OSTRIVO_PATH, "-s", WriteScript("shared.scr", DrillAndPostBoth("set 322 1\n", "shared")),
           Path("lathed.dxf")});
  ASSERT_EQ(shared.status, 0) << shared.out << shared.err;
  EXPECT_EQ(Count(shared.out,
                  "\n경고: 공구번호 1를 서로 다른 공구가 함께 씁니다: \"Lathe_1\"의 선삭공구 노즈R1.50, "
                  "\"LatheDrill_1\"의 DR10.0-90.0."),
            2u)
      << shared.out;
}

}  // namespace
}  // namespace e2e
