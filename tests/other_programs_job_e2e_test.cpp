// The main job on drawings other programs wrote: a closed outline of an R12
// file (separate lines and an arc, no handles, as CAM and laser programs
// write), of a 2018 file, and of an AutoCAD 2018 drawing from the corpus of
// real files when it is there. Each outline is pocketed and profiled, posted
// with the ISO milling definition and read by LinuxCNC's interpreter; GEOS
// (shapely) measures every feed move against the outline ezdxf reads.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/cadhost_run.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The outline: a 80 x 50 plate whose top right corner is rounded with r 12,
// counter-clockwise; a hole inside it is not picked.
constexpr const char* kMakeDrawings = R"py(import sys, ezdxf
out = sys.argv[1]

r12 = ezdxf.new("R12")
msp = r12.modelspace()
msp.add_line((0, 0), (80, 0))
msp.add_line((80, 0), (80, 38))
msp.add_arc((68, 38), 12, 0, 90)
msp.add_line((68, 50), (0, 50))
msp.add_line((0, 50), (0, 0))
msp.add_circle((30, 25), 4)
r12.header["$HANDLING"] = 0
r12.saveas(out + "/outline_r12.dxf")

new = ezdxf.new("R2018")
new.modelspace().add_lwpolyline([(0, 0, 0), (80, 0, 0), (80, 38, 0.41421356237309503), (68, 50, 0), (0, 50, 0)],
                                format="xyb", close=True)
new.modelspace().add_circle((30, 25), 4)
new.saveas(out + "/outline_r2018.dxf")
)py";

// argv: drawing, canon, "pocket"|"profile", tool radius, allowance, and the
// outline: a handle, or "x,y" of a point on it. Prints "feeds N", "worst D"
// (the least clearance left, negative when a cut enters the part or leaves
// the pocket) and "spindle first yes|no".
constexpr const char* kMeasure = R"py(import sys, re, ezdxf
from ezdxf import recover
from ezdxf.math import bulge_to_arc
from shapely.geometry import Point, Polygon, LineString
from shapely.ops import polygonize, unary_union

doc, auditor = recover.readfile(sys.argv[1])
kind, radius, allowance, which = sys.argv[3], float(sys.argv[4]), float(sys.argv[5]), sys.argv[6]

def arc_points(cx, cy, r, a0, a1, n=64):
    import math
    while a1 <= a0:
        a1 += 360
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]

def lines_of(e):
    t = e.dxftype()
    if t == "LINE":
        return [LineString([(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)])]
    if t == "ARC":
        return [LineString(arc_points(e.dxf.center[0], e.dxf.center[1], e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle))]
    if t == "LWPOLYLINE":
        pts = list(e.get_points("xyb"))
        out = []
        for i in range(len(pts) if e.closed else len(pts) - 1):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            if abs(a[2]) < 1e-12:
                out.append(LineString([a[:2], b[:2]]))
            else:
                import math
                c, s, t_, r = bulge_to_arc(a[:2], b[:2], a[2])
                out.append(LineString(arc_points(c[0], c[1], r, math.degrees(s), math.degrees(t_))))
        return out
    return []

msp = doc.modelspace()
if "," in which:
    x, y = map(float, which.split(","))
    parts = [l for e in msp for l in lines_of(e)]
    outline = [p for p in polygonize(unary_union(parts)) if p.exterior.distance(Point(x, y)) < 1e-6]
    outline = max(outline, key=lambda p: p.area)
else:
    outline = list(polygonize(unary_union(lines_of(doc.entitydb[which]))))[0]

feeds = []
spindle_first = None
for row in open(sys.argv[2], encoding="utf-8", errors="replace"):
    if "START_SPINDLE_" in row and spindle_first is None:
        spindle_first = True
    m = re.search(r"(STRAIGHT_FEED|ARC_FEED)\(([^)]*)\)", row)
    if m:
        if spindle_first is None:
            spindle_first = False
        n = [float(v) for v in m.group(2).split(",")[:6]]
        feeds.append(Point(n[0], n[1]))
worst = 1e9
for p in feeds:
    if kind == "pocket":
        inside = outline.contains(p) or outline.exterior.distance(p) < 1e-9
        clearance = outline.exterior.distance(p) - radius - allowance if inside else -outline.exterior.distance(p)
    else:
        outside = not outline.contains(p)
        clearance = outline.exterior.distance(p) - radius - allowance if outside else -outline.exterior.distance(p)
    worst = min(worst, clearance)
print("feeds", len(feeds))
print("worst %.4f" % worst)
print("spindle first", "yes" if spindle_first else "no")
)py";

// The profile dialog's sides: outside is on the right of a counter-clockwise outline.
constexpr const char* kLeft = "4007";
constexpr const char* kRight = "4008";

class OtherProgramsJobTest : public CadHostTest {
 protected:
  void SetUp() override {
    CadHostTest::SetUp();
    if (std::system("command -v rs274 >/dev/null 2>&1") != 0) GTEST_SKIP() << "linuxcnc-uspace is not installed";
    if (!EzdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
    fs::copy_file(std::string(HOST_SAMPLES) + "/posts/iso_mill.ppr", Path("iso_mill.ppr"));
    std::ofstream(Path("make.py")) << kMakeDrawings;
    std::ofstream(Path("measure.py")) << kMeasure;
    std::ofstream table(Path("tools.tbl"));
    for (int t = 1; t <= 20; ++t) table << "T" << t << " P" << t << " D6 Z0\n";
    ASSERT_EQ(std::system(("/usr/bin/python3 " + Quoted(Path("make.py")) + " " + Quoted(folder_)).c_str()), 0);
  }

  HostRun RunPlugin(const std::string& script, const std::string& drawing) const {
    return Run({"--plugin", OSTRIVO_PATH, "-s", WriteScript("run.scr", script), Path(drawing)});
  }

  // Pockets the outline the pick names (a point on it or #handle) and profiles
  // it outside (the side's radio button for the way the profile picks run), 4
  // deep with a tool of diameter 6, and saves the drawing as machined.dxf.
  HostRun Machine(const std::string& drawing, const std::string& pick, const std::string& outside,
                  const std::string& profilePicks) const {
    const std::string script =
        "Pocket\nset 279 -4\nset 4002 2\nclick 464\nset 275 6\nok\nset 260 0.2\nset 261 3\nclick 359\n" + pick +
        "\n\nok\n"
        "Profile\nclick " +
        outside + "\nset 4014 0.5\nclick 271\nset 275 6\nok\nset 4003 -4\nset 4002 2\nclick 359\n" + profilePicks +
        "\n\nok\nSAVEAS\nmachined.dxf\nQUIT\n";
    return RunPlugin(script, drawing);
  }

  // Posts the toolpath at the row into nc and reads it with the interpreter.
  void PostAndInterpret(int row, const std::string& nc) const {
    const HostRun posted = RunPlugin(
        "post\n" + nc + "\nclick 417\niso_mill.ppr\nselect 313 " + std::to_string(row) + "\nclick 314\nok\nQUIT\n",
        "machined.dxf");
    ASSERT_EQ(posted.status, 0) << posted.out << posted.err;
    const int raw = std::system(("cd " + Quoted(folder_) + " && HOME=. rs274 -t tools.tbl -g " + Quoted(nc) + " >" +
                                 Quoted(nc + ".canon") + " 2>&1 </dev/null")
                                    .c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFile(Path(nc + ".canon")) << ReadFile(Path(nc));
  }

  // What measure.py says of the program's feed moves.
  std::string Measure(const std::string& source, const std::string& nc, const std::string& kind,
                      const std::string& allowance, const std::string& outline) const {
    std::system(("/usr/bin/python3 " + Quoted(Path("measure.py")) + " " + Quoted(source) + " " +
                 Quoted(Path(nc + ".canon")) + " " + kind + " 3 " + allowance + " " + Quoted(outline) + " >" +
                 Quoted(Path("measure.txt")) + " 2>&1")
                    .c_str());
    return ReadFile(Path("measure.txt"));
  }

  static double Worst(const std::string& measured) {
    const std::size_t at = measured.find("worst ");
    return at == std::string::npos ? -1e9 : std::atof(measured.c_str() + at + 6);
  }

  // The whole job on one drawing: the pocket stays inside the outline and off
  // its wall by the tool and the allowance, the profile outside it by the same.
  void RunJob(const std::string& drawing, const std::string& pick, const std::string& outline,
              const std::string& outside, const std::string& profilePicks) {
    const HostRun made = Machine(drawing, pick, outside, profilePicks);
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    ASSERT_EQ(made.out.find("cannot be used"), std::string::npos) << made.out;
    PostAndInterpret(0, "pocket.nc");
    PostAndInterpret(1, "profile.nc");
    const std::string source = drawing.front() == '/' ? drawing : Path(drawing);
    const std::string pocket = Measure(source, "pocket.nc", "pocket", "0.2", outline);
    EXPECT_NE(pocket.find("spindle first yes"), std::string::npos) << pocket;
    EXPECT_EQ(pocket.find("feeds 0\n"), std::string::npos) << pocket;
    EXPECT_GT(Worst(pocket), -0.01) << pocket << ReadFile(Path("pocket.nc"));
    const std::string profile = Measure(source, "profile.nc", "profile", "0.5", outline);
    EXPECT_NE(profile.find("spindle first yes"), std::string::npos) << profile;
    EXPECT_EQ(profile.find("feeds 0\n"), std::string::npos) << profile;
    EXPECT_GT(Worst(profile), -0.01) << profile << ReadFile(Path("profile.nc"));
  }
};

TEST_F(OtherProgramsJobTest, AnOutlineOfLinesAndAnArcInAnR12FileIsPocketedProfiledAndPosted) {
  // A chain of separate pieces: the profile's second pick sets its way round (counter-clockwise).
  RunJob("outline_r12.dxf", "40,0", "40,0", kRight, "40,0\n80,20");
}

TEST_F(OtherProgramsJobTest, AClosedPolylineOfA2018FileIsPocketedProfiledAndPosted) {
  RunJob("outline_r2018.dxf", "40,0", "40,0", kRight, "40,0");
}

TEST_F(OtherProgramsJobTest, AnOutlineOfARealAutoCad2018DrawingIsPocketedProfiledAndPosted) {
  const std::string corpus = std::string(HOST_SAMPLES) + "/../../shared/dxf-corpus/examples_addons_optimize_forms.dxf";
  if (!fs::exists(corpus)) GTEST_SKIP() << "the corpus of real drawings is not beside the project";
  fs::copy_file(corpus, Path("forms.dxf"));
  // A twelve-sided outline, 90 by 90, drawn clockwise.
  RunJob("forms.dxf", "#5F", "5F", kLeft, "#5F");
}

}  // namespace
}  // namespace e2e
