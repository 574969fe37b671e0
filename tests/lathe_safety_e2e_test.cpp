// Turning programs a lathe hand could run unseen, checked from outside: each
// part is drawn and turned through cadhost, posted with the ISO turning
// definition, and LinuxCNC's interpreter reads the program; GEOS (through
// shapely) follows its canonical moves over the part and the stock in the XZ
// half-plane. No rapid move may cross stock that no cut has taken yet, no
// move may go below the axis or past the chuck end of the part, no cut may
// enter the part, and no cut may meet a deeper layer of stock than its phase
// is made to take.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cadhost_run.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// argv: drawing, toolpath, canonical moves, nose radius, "outer" or "inner",
// rough allowance, rough stepover, the roughing spindle speed, the depth a
// roughing cut may meet and the depth a finishing cut may meet. Machine X is
// the drawing's Y (a radius in rs274's canonical moves, whatever the program
// declares) and machine Z the drawing's X. Prints the move counts, the stock
// left beyond the end face past the allowance and the cusps between roughing
// passes (outer turning), the deepest cut of each phase, and a FAIL line for
// each rapid that crosses uncut stock (what the feed moves so far swept with
// the nose is cut), each move below the axis or past the chuck end, each cut
// that enters the part and each cut that meets more stock than its phase may.
// A cut's depth where the nose stands is the least of the runs of uncut
// stock that the nose meets, each taken along a line from the nose's edge
// on across it and beyond: across the axis from its cutting point the way
// its body goes (out from the axis; toward it in a bore), and along the axis
// from either side. Stock the nose meets that reaches on past it lies under
// the tool's body, and counts whole.
constexpr const char* kCheck = R"py(
from shapely.geometry import LineString, Polygon, Point, box

# What a cut may enter the part, what a rapid may graze the stock (circles
# are polygons here), the far side of a bore, how much of a chord must lie
# in stock for the nose to meet it, what a cut may go deeper than its phase
# (buffers are polygons), and how far apart the nose is followed along a cut.
ENTER = 0.01
GRAZE = 0.01
FAR = 1000.0
MEET = 0.01
DEEPER = 0.02
STEP = 0.2

drawing, name, canon = sys.argv[1], sys.argv[2], sys.argv[3]
nose, outer = float(sys.argv[4]), sys.argv[5] == "outer"
allowance, stepover = float(sys.argv[6]), float(sys.argv[7])
rough_speed, rough_depth, finish_depth = float(sys.argv[8]), float(sys.argv[9]), float(sys.argv[10])
doc = ezdxf.readfile(drawing)
raw = open(drawing, encoding="utf-8").read().splitlines()
tags = [(raw[i].strip(), raw[i + 1].strip()) for i in range(0, len(raw) - 1, 2)]
def members(handle):
    return group_members(doc, tags, handle)
group = [g for n, g in doc.groups if n == name][0]
found = members(group.dxf.handle)
profile = found[0]
# Without a stock line, the part is all there is to meet.
stock = found[1] if found[1].dxftype() == "LINE" else None
v = list(profile.get_points("xyb"))
prof = []
for i in range(len(v) - 1):
    prof += segment(v[i][:2], v[i + 1][:2], v[i][2], 64)[:-1]
prof.append(v[-1][:2])
first, last = prof[0], prof[-1]
part = Polygon(prof + [(last[0], 0.0 if outer else FAR), (first[0], 0.0 if outer else FAR)]).buffer(0)
chuck = min(p[0] for p in prof)
face = max(p[0] for p in prof)
if stock:
    (sx0, sy), (sx1, _) = sorted([tuple(stock.dxf.start)[:2], tuple(stock.dxf.end)[:2]])
    left = (box(sx0, 0.0, sx1, sy) if outer else box(sx0, sy, sx1, FAR)).difference(part)
else:
    sx1, sy, left = face, 0.0, Polygon()
uncut = left.union(part)

moves = []
for row in open(canon, encoding="utf-8", errors="replace"):
    speed = re.search(r"SET_SPINDLE_SPEED\([^,]*, ([-0-9.]+)\)", row)
    if speed:
        moves.append(("speed", float(speed.group(1))))
        continue
    m = re.search(r"(STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED)\(([^)]*)\)", row)
    if not m:
        continue
    n = [float(x) for x in m.group(2).split(",")]
    if m.group(1) == "ARC_FEED":
        moves.append(("arc", (n[0], n[1]), (n[2], n[3]), int(n[4])))
    else:
        moves.append(("rapid" if m.group(1) == "STRAIGHT_TRAVERSE" else "feed", (n[2], n[0])))

def arc_points(a, b, centre, turn):
    r = math.hypot(a[0] - centre[0], a[1] - centre[1])
    a0 = math.atan2(a[1] - centre[1], a[0] - centre[0])
    a1 = math.atan2(b[1] - centre[1], b[0] - centre[0])
    if turn > 0 and a1 <= a0 + 1e-12:
        a1 += 2 * math.pi
    if turn < 0 and a1 >= a0 - 1e-12:
        a1 -= 2 * math.pi
    k = max(8, int(abs(a1 - a0) * 32))
    return [(centre[0] + r * math.cos(a0 + (a1 - a0) * i / k), centre[1] + r * math.sin(a0 + (a1 - a0) * i / k))
            for i in range(k + 1)]

def pieces(geometry):
    if geometry.is_empty:
        return []
    return [g for g in getattr(geometry, "geoms", [geometry]) if g.geom_type == "LineString"]

# The stock along the line from the nose's edge at (x, y) onward, in the
# pieces that the nose's chord (2 * nose from the edge) meets, however far
# they reach; None when it meets none.
def run(stock, x, y, dx, dy):
    line = LineString([(x, y), (x + dx * FAR, y + dy * FAR)])
    met = None
    for piece in pieces(line.intersection(stock)):
        t = [(q[0] - x) * dx + (q[1] - y) * dy for q in piece.coords]
        if min(t) < 2 * nose - MEET and max(t) > MEET:
            met = (met or 0.0) + max(t) - max(min(t), 0.0)
    return met

def depth_at(stock, c):
    body = 1.0 if outer else -1.0
    runs = [run(stock, c[0], c[1] - body * nose, 0.0, body), run(stock, c[0] - nose, c[1], 1.0, 0.0),
            run(stock, c[0] + nose, c[1], -1.0, 0.0)]
    runs = [r for r in runs if r is not None]
    return min(runs) if runs else 0.0

# The deepest cut along the path of a move whose nose sweeps the area given,
# and where; the lines are laid over the stock within their reach alone.
def depth_of(path, swept):
    x0, y0, x1, y1 = swept.bounds
    across = box(x0, y0, x1, FAR) if outer else box(x0, -FAR, x1, y1)
    stock = left.intersection(across.union(box(-FAR, y0, FAR, y1)))
    deepest, where = 0.0, path[0]
    for a, b in zip(path, path[1:]):
        k = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / STEP))
        for i in range(k + 1):
            c = (a[0] + (b[0] - a[0]) * i / k, a[1] + (b[1] - a[1]) * i / k)
            d = depth_at(stock, c)
            if d > deepest:
                deepest, where = d, c
    return deepest, where

fails = []
deepest = {"rough": 0.0, "finish": 0.0}
phase = "rough"
at = (0.0, 0.0)
# Where the tool stands before the program has named both axes it does not
# say; rs274 starts from the origin.
moved = [False, False]
counts = {"rapid": 0, "feed": 0, "arc": 0}
for k, m in enumerate(moves):
    kind, end = m[0], m[1]
    if kind == "speed":
        phase = "rough" if end == rough_speed else "finish"
        continue
    counts[kind] += 1
    if not all(moved):
        moved = [moved[0] or end[0] != 0.0, moved[1] or end[1] != 0.0]
        if kind == "rapid":
            at = end
            continue
    path = arc_points(at, end, m[2], m[3]) if kind == "arc" else [at, end]
    line = LineString(path) if LineString(path).length > 1e-9 else Point(path[0])
    low = min(p[1] for p in path)
    if low < -1e-6:
        fails.append("move %d goes below X 0 to %.4f" % (k, low))
    near = min(p[0] for p in path)
    if near < chuck - 1e-6:
        fails.append("move %d goes past the chuck end to Z %.4f" % (k, near))
    if kind == "rapid":
        hit = uncut.intersection(line.buffer(nose - GRAZE))
        if hit.area > 1e-6:
            c = hit.representative_point()
            fails.append("rapid %d from %.3f,%.3f to %.3f,%.3f crosses %.4f mm2 of uncut stock near %.3f,%.3f"
                         % (k, at[0], at[1], end[0], end[1], hit.area, c.x, c.y))
    else:
        depth = nose - part.distance(line) if not part.contains(line) else nose
        if depth > ENTER:
            fails.append("cut %d from %.3f,%.3f to %.3f,%.3f enters the part by %.4f"
                         % (k, at[0], at[1], end[0], end[1], depth))
        swept = line.buffer(nose)
        if left.intersects(swept):
            cut, c = depth_of(path, swept)
            deepest[phase] = max(deepest[phase], cut)
            most = rough_depth if phase == "rough" else finish_depth
            if cut > most + DEEPER:
                fails.append("%s cut %d from %.3f,%.3f to %.3f,%.3f meets %.3f of stock at %.3f,%.3f (at most %.3f)"
                             % (phase, k, at[0], at[1], end[0], end[1], cut, c[0], c[1], most))
        uncut = uncut.difference(swept)
        left = left.difference(swept)
    at = end
cusp = nose - math.sqrt(max(nose * nose - stepover * stepover / 4, 0.0))
beyond = uncut.intersection(box(face + allowance + cusp + 0.05, 0.0, sx1, sy)).area if outer else 0.0
print("moves %d rapid %d feed %d arc" % (counts["rapid"], counts["feed"], counts["arc"]))
print("beyond the face %.4f" % beyond)
print("deepest rough %.3f" % deepest["rough"])
print("deepest finish %.3f" % deepest["finish"])
for f in fails:
    print("FAIL " + f)
)py";

struct Point {
  double x = 0.0, y = 0.0;
};

std::string At(Point p) {
  std::ostringstream out;
  out << p.x << "," << p.y;
  return out.str();
}

// Lines through the points, each a LINE of its own.
std::string Lines(const std::vector<Point>& points) {
  std::string text;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    text += "LINE\n" + At(points[i]) + "\n" + At(points[i + 1]) + "\n\n";
  return text;
}

// A counter-clockwise arc from start about centre to the end.
std::string Arc(Point start, Point centre, Point end) {
  return "ARC\n" + At(start) + "\nc\n" + At(centre) + "\n" + At(end) + "\n";
}

// A part as a user draws and turns it: the profile's curves and the stock
// line, the profile picked by chain at a curve and the one after it, the
// stock line picked, the dialog's values besides.
struct LathePart {
  std::string name;
  std::string drawing = {};  // empty: the sample shaft
  std::string picks = {};
  Point stockPick = {};
  bool outer = true;
  std::string settings = {};
  double nose = 1.5;
  double allowance = 1.0;
  double stepover = 2.0;
  bool stockPicked = true;
};

// The dialog's finishing stepover, and the spindle speeds that tell the
// phases apart in the program.
constexpr double kFinishStepover = 1.0;
constexpr const char* kRoughSpindle = "900";
constexpr const char* kFinishSpindle = "1200";

// Turned from the chuck end: radius 15 with an undercut 6 wide and 3 deep at
// X 40-46, end face at 60 down to the axis; stock radius 17.
LathePart Undercut() {
  return {"undercut",
          Lines({{0, 15}, {40, 15}, {40, 12}, {46, 12}, {46, 15}, {60, 15}, {60, 0}}) + Lines({{-2, 17}, {62, 17}}),
          "20,15\n40,14.5\n",
          {30, 17}};
}

// The sample shaft (steps, a fillet, a chamfer), picked from its end face.
LathePart Shaft() { return {"sample shaft", "", "110,6\n109,13\n", {50, 35}}; }

// A bushing bored from a drilled hole of radius 8: radius 25 for 30 from the
// chuck end, then 18 to X 70.
LathePart Bushing() {
  return {"bushing",
          Lines({{0, 25}, {30, 25}, {30, 18}, {70, 18}}) + Lines({{-2, 8}, {72, 8}}),
          "10,25\n30,20\n",
          {50, 8},
          false,
          "set 4010 4\nset 370 100\nset 371 4\n"};
}

std::vector<LathePart> Parts() {
  return {
      Shaft(),
      Undercut(),
      Bushing(),
      // A shoulder and a ball end down to the axis, picked from the ball; a finer nose.
      {"ball",
       Lines({{0, 20}, {30, 20}, {30, 14}, {50, 14}}) + Arc({64, 0}, {50, 0}, {50, 14}) + Lines({{-2, 23}, {67, 23}}),
       "59.9,9.9\n45,14\n",
       {30, 23},
       true,
       "set 374 0.8\nset 260 0.4\nset 261 1.5\n",
       0.8,
       0.4,
       1.5},
      // A groove 10 wide and 6 deep, a chamfer at the face, picked from the face.
      {"groove",
       Lines({{0, 20}, {30, 20}, {30, 14}, {40, 14}, {40, 20}, {68, 20}, {70, 18}, {70, 0}}) +
           Lines({{-2, 22}, {72, 22}}),
       "70,9\n69,19\n",
       {50, 22}},
      // A taper into a shoulder with a small nose and fine steps, picked from the face.
      {"taper",
       Lines({{0, 25}, {20, 25}, {45, 15}, {60, 15}, {60, 0}}) + Lines({{-2, 27}, {62, 27}}),
       "60,7\n55,15\n",
       {30, 27},
       true,
       "set 374 0.4\nset 260 0.3\nset 261 0.8\n",
       0.4,
       0.3,
       0.8},
      // A bore with an inner groove and a chamfered mouth.
      {"inner groove",
       Lines({{0, 22}, {40, 22}, {40, 26}, {46, 26}, {46, 22}, {66, 22}, {70, 26}}) + Lines({{-2, 10}, {72, 10}}),
       "20,22\n40,24\n",
       {30, 10},
       false,
       "set 4010 5\nset 370 100\nset 371 5\n"},
  };
}

class LatheSafetyTest : public CadHostTest {
 protected:
  void SetUp() override {
    CadHostTest::SetUp();
    if (const std::string missing = MissingMeasurePeers(); !missing.empty()) GTEST_SKIP() << missing;
    if (std::system("command -v rs274 >/dev/null 2>&1") != 0) GTEST_SKIP() << "linuxcnc-uspace is not installed";
    std::ofstream(Path("check.py")) << kPlanSegmentPython << kGroupMembersPython << "import re\n" << kCheck;
    std::ofstream(Path("tools.tbl")) << "T1 P1 D3 Z0\n";
    fs::copy_file(std::string(HOST_SAMPLES) + "/posts/iso_lathe.ppr", Path("iso_lathe.ppr"));
    fs::copy_file(std::string(HOST_SAMPLES) + "/drawings/shaft.dxf", Path("shaft.dxf"));
  }

  // Runs the script on the sample shaft or a new drawing; the transcript.
  HostRun Turn(const std::string& script, bool onShaft = false) {
    std::vector<std::string> args = {"--plugin", OSTRIVO_PATH, "-s", WriteScript("turn.scr", script)};
    if (onShaft) args.push_back(Path("shaft.dxf"));
    return Run(args);
  }

  // The part drawn, turned with the phases' lines, saved as NAME.dxf and posted
  // into NAME.nc; what the checker printed, or why nothing could be checked.
  // Roughing cuts may meet a stepover of stock; finishing cuts what roughing
  // leaves (its allowance and the step between its rows), or a finishing
  // stepover without it.
  std::string TurnPostAndCheck(const LathePart& part, const std::string& phases, const std::string& file) {
    const bool roughs = phases.find("click 257") != std::string::npos;
    const bool roughed = roughs && part.stockPicked;
    // A switched-off phase's values cannot be set.
    const std::string spindles =
        (roughs ? "set 263 " + std::string(kRoughSpindle) + "\n" : "") +
        (phases.find("uncheck 266") == std::string::npos ? "set 273 " + std::string(kFinishSpindle) + "\n" : "");
    const std::string stock = part.stockPicked ? "click 376\n" + At(part.stockPick) + "\n" : "";
    const std::string script = part.drawing + "Lathe\n" + (part.outer ? "" : "uncheck 442\n") + phases + spindles +
                               part.settings + "click 359\n" + part.picks + "\n" + stock + "ok\nSAVEAS\n" + file +
                               ".dxf\npost\n" + file +
                               ".nc\nclick 417\niso_lathe.ppr\nselect 313 0\nclick 314\nok\nQUIT\n";
    const HostRun run = Turn(script, part.drawing.empty());
    if (run.status != 0) return "FAIL the run: " + run.out + run.err;
    const int read = std::system(("cd " + Quoted(folder_) + " && HOME=. rs274 -t tools.tbl -g " + Quoted(file + ".nc") +
                                  " >" + Quoted(file + ".canon") + " 2>&1 </dev/null")
                                     .c_str());
    if (WEXITSTATUS(read) != 0) return "FAIL rs274: " + ReadFile(Path(file + ".canon"));
    std::ostringstream values;
    values << part.nose << " " << (part.outer ? "outer" : "inner") << " " << part.allowance << " " << part.stepover
           << " " << kRoughSpindle << " " << part.stepover << " "
           << (roughed ? part.allowance + part.stepover : kFinishStepover);
    std::system(("/usr/bin/python3 " + Quoted(Path("check.py")) + " " + Quoted(Path(file + ".dxf")) + " Lathe_1 " +
                 Quoted(Path(file + ".canon")) + " " + values.str() + " >" + Quoted(Path(file + ".txt")) + " 2>&1")
                    .c_str());
    return ReadFile(Path(file + ".txt"));
  }

  static std::string Value(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key + " ");
    if (at == std::string::npos) return "";
    const std::size_t from = at + key.size() + 1;
    return text.substr(from, text.find('\n', from) - from);
  }
};

// Roughing and two finishing passes with the dialog's own lead moves.
constexpr const char* kRoughAndFinish = "click 257\nset 272 2\n";

// The deepest cut the checker found in the phase, or -1.
double Deepest(const std::string& checked, const std::string& phase) {
  const std::string key = "deepest " + phase + " ";
  const std::size_t at = checked.find(key);
  return at == std::string::npos ? -1.0 : std::atof(checked.c_str() + at + key.size());
}

TEST_F(LatheSafetyTest, EveryPartTurnsWithoutARapidIntoStockAcrossTheAxisIntoTheChuckOrIntoThePart) {
  for (const LathePart& part : Parts()) {
    const std::string file = part.name.substr(0, part.name.find(' '));
    const std::string checked = TurnPostAndCheck(part, kRoughAndFinish, file);
    EXPECT_EQ(Count(checked, "FAIL"), 0u) << part.name << "\n" << checked;
    EXPECT_NE(Value(checked, "moves"), "") << part.name << "\n" << checked;
    EXPECT_NE(checked.find(" feed "), std::string::npos) << part.name << "\n" << checked;
    // Both phases cut stock, the first roughing pass a whole stepover of it.
    EXPECT_NEAR(Deepest(checked, "rough"), part.stepover, 0.02) << part.name << "\n" << checked;
    EXPECT_GT(Deepest(checked, "finish"), 0.0) << part.name << "\n" << checked;
  }
}

TEST_F(LatheSafetyTest, RoughingFeedsIntoUncutStockAndLeavesNoPipOnTheFace) {
  // Roughing alone, so that nothing after it hides what it left.
  for (const LathePart& part : {Undercut(), Shaft()}) {
    const std::string checked =
        TurnPostAndCheck(part, "click 257\nuncheck 266\n", part.name.substr(0, part.name.find(' ')));
    EXPECT_EQ(Count(checked, "FAIL"), 0u) << part.name << "\n" << checked;
    EXPECT_EQ(Value(checked, "beyond the face"), "0.0000") << part.name << "\n" << checked;
  }
}

TEST_F(LatheSafetyTest, TheDefaultFinishingLeadsStayAboveTheAxisAndOutOfTheChuck) {
  // Finishing alone, leads as the dialog has them, on a part turned from the
  // chuck end toward the axis and in a bore. No stock line: the stock of
  // either is more than finishing alone may take.
  for (LathePart part : {Undercut(), Bushing()}) {
    part.stockPicked = false;
    const std::string checked = TurnPostAndCheck(part, "", part.name.substr(0, part.name.find(' ')));
    EXPECT_EQ(Count(checked, "FAIL"), 0u) << part.name << "\n" << checked;
    EXPECT_NE(checked.find(" arc"), std::string::npos) << part.name << "\n" << checked;
  }
}

// A plain shaft of radius 15 to its face at X 60, and a stock line over it
// at the radius given, reaching 1 past the face.
LathePart PlainShaft(double stockRadius) {
  return {"plain shaft",
          Lines({{0, 15}, {60, 15}, {60, 0}}) + Lines({{-2, stockRadius}, {61, stockRadius}}),
          "20,15\n60,7\n",
          {30, stockRadius}};
}

TEST_F(LatheSafetyTest, FinishingAloneTakesAFinishingDepthAndRefusesThickerStock) {
  // A millimetre over the shaft and past its face: one finishing pass takes it.
  const std::string thin = TurnPostAndCheck(PlainShaft(16), "", "thin");
  EXPECT_EQ(Count(thin, "FAIL"), 0u) << thin;
  EXPECT_NEAR(Deepest(thin, "finish"), kFinishStepover, 0.02) << thin;

  // Nine over it: the pass would bury the tool. The run says how thick the
  // stock is and what to do, stores nothing and fails; with roughing the same
  // stock is turned within each phase's depth.
  const std::string thick = TurnPostAndCheck(PlainShaft(24), "", "thick");
  EXPECT_EQ(thick.rfind("FAIL the run", 0), 0u) << thick;
  EXPECT_NE(thick.find("재료가 가공 형상 위에 9.000 두께로 남아 있어"), std::string::npos) << thick;
  EXPECT_NE(thick.find("황삭가공을 켜거나 재료 선을 형상 가까이 옮기시요"), std::string::npos) << thick;
  EXPECT_FALSE(fs::exists(Path("thick.nc"))) << thick;
  const HostRun listed = Turn(PlainShaft(24).drawing +
                              "Lathe\nclick 359\n20,15\n60,7\n\nclick 376\n30,24\nok\nGROUPS\n" + kQuitWithoutSaving);
  EXPECT_NE(listed.status, 0) << listed.out;
  EXPECT_EQ(listed.out.find("Lathe_1  ("), std::string::npos) << listed.out;
  const std::string roughed = TurnPostAndCheck(PlainShaft(24), kRoughAndFinish, "roughed");
  EXPECT_EQ(Count(roughed, "FAIL"), 0u) << roughed;
}

TEST_F(LatheSafetyTest, RoughingThatCannotBeMadeSaysWhyAndFailsTheRun) {
  const LathePart part = Undercut();
  const std::string pick = "click 359\n" + part.picks + "\nclick 376\n";
  // A stock line below the shaft's radius, and one far out with a fine stepover.
  const HostRun inside = Turn(part.drawing + Lines({{-2, 13}, {62, 13}}) + "Lathe\nclick 257\n" + pick +
                              "30,13\nok\nGROUPS\n" + kQuitWithoutSaving);
  EXPECT_NE(inside.status, 0) << inside.out;
  EXPECT_NE(inside.out.find("황삭 재료 선이 가공 형상 안으로 들어가 있어 황삭할 수 없습니다"), std::string::npos)
      << inside.out;
  EXPECT_EQ(inside.out.find("Lathe_1  ("), std::string::npos) << inside.out;
  const HostRun far = Turn(part.drawing + Lines({{-2, 5000}, {62, 5000}}) + "Lathe\nclick 257\nset 261 0.01\n" + pick +
                           "30,5000\nok\nGROUPS\n" + kQuitWithoutSaving);
  EXPECT_NE(far.status, 0) << far.out;
  EXPECT_NE(far.out.find("황삭 패스 수가 너무 많습니다 (500"), std::string::npos) << far.out;
  EXPECT_NE(far.out.find("최대 10000)"), std::string::npos) << far.out;
  EXPECT_EQ(far.out.find("Lathe_1  ("), std::string::npos) << far.out;
}

TEST_F(LatheSafetyTest, AFineFinishingStepoverAndNoseRadiusPostAndRegenerateAfterReopening) {
  const LathePart part = Undercut();
  const std::string made = part.drawing + "Lathe\nset 374 0.004\nset 268 0.004\nset 272 2\nclick 359\n" + part.picks +
                           "\nok\nSAVEAS\nfine.dxf\nQUIT\n";
  ASSERT_EQ(Turn(made).status, 0);
  const std::string again =
      "OPEN\nfine.dxf\npost\nfine.nc\nclick 417\niso_lathe.ppr\nselect 313 0\nclick 314\nok\n"
      "qpost\nfine_iso.nc\nuncheck 214\nselect 313 0\nclick 314\nok\n"
      "Job\nselect 383 \"Lathe_1\"\nclick 388\nok\nok\ncancel\n" +
      std::string(kQuitWithoutSaving);
  const HostRun reopened = Turn(again);
  EXPECT_EQ(reopened.status, 0) << reopened.out;
  EXPECT_NE(reopened.out.find("재생성이 완료 되었습니다"), std::string::npos) << reopened.out;
  EXPECT_NE(ReadFile(Path("fine.nc")).find("G01"), std::string::npos) << reopened.out;
  EXPECT_NE(ReadFile(Path("fine_iso.nc")).find("G01"), std::string::npos) << reopened.out;

  // A drawing whose record was written with two decimals: the quick post names
  // the record's value, not the file.
  std::string drawing = ReadFile(Path("fine.dxf"));
  const std::size_t at = drawing.find(" 1 0.00 0.004 100");
  ASSERT_NE(at, std::string::npos) << "the finishing line of the record";
  drawing.replace(at, 17, " 1 0.00 0.00 100");
  std::ofstream(Path("old.dxf")) << drawing;
  const HostRun old = Turn("OPEN\nold.dxf\nqpost\nold_iso.nc\nuncheck 214\nselect 313 0\nclick 314\nok\n" +
                           std::string(kQuitWithoutSaving));
  EXPECT_NE(old.status, 0) << old.out;
  EXPECT_NE(old.out.find("\"정삭 Stepover\" 값 0.00"), std::string::npos) << old.out;
  EXPECT_EQ(old.out.find("사용중이거나 열수 없는"), std::string::npos) << old.out;
  EXPECT_FALSE(fs::exists(Path("old_iso.nc")));
}

}  // namespace
}  // namespace e2e
