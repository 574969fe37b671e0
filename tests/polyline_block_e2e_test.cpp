// Geometry as older drawings and other CAD programs keep it: a closed 2D POLYLINE with
// bulges (written by ezdxf, as R2000 and as R12) is pocketed and profiled as it
// stands, and a block reference is EXPLODEd into its parts, which are then profiled.
// ezdxf audits every saved drawing and GEOS (through shapely) measures the passes
// against the outline they follow.
#include <string>

#include "tests/cadhost_run.h"

namespace e2e {
namespace {

// A 60 x 40 slot with half circles of radius 20 at both ends, as a 2D POLYLINE; block
// SLOT holds it with a circle and an attribute definition.
constexpr const char* kMakeDrawings = R"(import sys, ezdxf
slot = [(0, 0, 0, 0, 0), (60, 0, 0, 0, 1), (60, 40, 0, 0, 0), (0, 40, 0, 0, 1)]
for version in ('R2000', 'R12'):
    doc = ezdxf.new(version)
    doc.modelspace().add_polyline2d(slot, format='xyseb', close=True)
    doc.saveas('slot_%s.dxf' % version)
def blocks(version):
    doc = ezdxf.new(version)
    block = doc.blocks.new('SLOT')
    block.add_polyline2d(slot, format='xyseb', close=True, dxfattribs={'layer': '0', 'color': 0})
    block.add_circle((30, 20), 5)
    block.add_attdef('NAME', (0, -5), dxfattribs={'height': 2})
    doc.layers.add('PARTS')
    msp = doc.modelspace()
    placed = msp.add_blockref('SLOT', (100, 50), dxfattribs={'xscale': 0.5, 'yscale': 0.5, 'rotation': 30,
                                                            'layer': 'PARTS', 'color': 3})
    placed.add_attrib('NAME', 'slot A', (100, 45))
    msp.add_blockref('SLOT', (0, 200), dxfattribs={'xscale': 2, 'yscale': 1})
    outer = doc.blocks.new('OUTER')
    outer.add_blockref('SLOT', (0, 0))
    msp.add_blockref('OUTER', (0, -200))
    return doc
for version in ('R2000', 'R12'):
    blocks(version).saveas('blocks_%s.dxf' % version)
doc = blocks('R2000')
doc.blocks.new('NOTES').add_mtext('kept as it came')
doc.modelspace().add_blockref('NOTES', (0, 400))
doc.saveas('notes.dxf')
print('made')
)";

// Audit errors; the entities of model space by kind, with each polyline's layer and
// colour and the area of its outline; per group the passes of each feed (stored in
// the thickness), level by level, with their least and most distance from the outline
// (the 2D polyline, or the one exploded from the reference at 100,50) and how many
// leave it.
constexpr const char* kMeasure = R"(from shapely.geometry import LineString, Polygon
from collections import Counter

def plan(points, closed, steps):
    out = []
    for i in range(len(points) if closed else len(points) - 1):
        a, b = points[i], points[(i + 1) % len(points)]
        out += segment(a[:2], b[:2], a[2], steps)
    return out

doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
msp = doc.modelspace()
print(" ".join("%s:%d" % kv for kv in sorted(Counter(e.dxftype() for e in msp).items())))
outline = None
for e in msp.query('POLYLINE'):
    v = [(x.dxf.location[0], x.dxf.location[1], x.dxf.bulge) for x in e.vertices]
    shape = Polygon(plan(v, e.is_closed, 200))
    print("polyline on %s colour %d area %.0f" % (e.dxf.layer, e.dxf.color, shape.area))
    outline = outline or shape
for name, group in doc.groups:
    feeds = {}
    for e in group:
        if e.dxftype() != 'LWPOLYLINE' or e.dxf.invisible or e.dxf.thickness <= 0:
            continue
        path = LineString(plan(list(e.get_points('xyb')), e.closed, 20))
        feeds.setdefault(round(e.dxf.thickness * 1e7), []).append((e.dxf.elevation, path))
    for feed in sorted(feeds):
        moves = feeds[feed]
        near = [outline.exterior.distance(p) for _, p in moves]
        far = [outline.exterior.hausdorff_distance(p) for _, p in moves]
        print("group %s feed %d at %s: %.3f to %.3f off the outline, %d outside" % (
            name.split('_')[0], feed, " ".join("%.0f" % z for z in sorted(set(z for z, _ in moves), reverse=True)),
            min(near), max(near), sum(1 for _, p in moves if not outline.buffer(1e-6).contains(p))))
)";

constexpr const char* kPocket =
    "Pocket\nset 279 -12\nset 4002 5\nclick 464\nset 275 10\nok\nset 260 0.5\nset 261 5\nclick 266\nclick 276\n"
    "set 275 10\nok\nclick 359\n30,0\n\nok\n";
constexpr const char* kProfile =
    "Profile\nclick 4007\nset 4014 0.5\nclick 271\nset 275 8\nok\nset 4003 -10\nset 4002 5\nclick 359\n";

class PolylineBlockTest : public CadHostTest {
 protected:
  void SetUp() override {
    CadHostTest::SetUp();
    if (const std::string missing = MissingMeasurePeers(); !missing.empty()) GTEST_SKIP() << missing;
    std::ofstream(Path("make.py")) << kMakeDrawings;
    std::ofstream(Path("measure.py")) << kPlanSegmentPython << kMeasure;
    ASSERT_EQ(std::system(("cd " + Quoted(folder_) + " && /usr/bin/python3 make.py >made.txt 2>&1").c_str()), 0)
        << ReadFile(Path("made.txt"));
  }

  std::string Measure(const std::string& drawing) const { return RunPython("measure.py", drawing); }

  // The drawing opened with the plug-in, the script run on it and the result saved as out.
  HostRun RunOn(const std::string& drawing, const std::string& script, const std::string& out) const {
    return Run({"--plugin", OSTRIVO_PATH, "-s", WriteScript("run.scr", script + "SAVEAS\n" + out + "\nQUIT\n"),
                Path(drawing)});
  }
};

// Both passes keep the tool (radius 5) off the walls, the roughing ones by the 0.5 left on.
constexpr const char* kPocketed =
    "errors 0\n"
    "LINE:25 LWPOLYLINE:13 POINT:15 POLYLINE:1\n"
    "polyline on 0 colour 256 area 3657\n"
    "group Pocket feed 100 at -4 -8 -12: 5.500 to 15.500 off the outline, 0 outside\n"
    "group Pocket feed 300 at -4 -8 -12: 5.000 to 5.000 off the outline, 0 outside\n";

TEST_F(PolylineBlockTest, AClosed2dPolylineWithBulgesIsPocketedAndProfiledAsItStands) {
  const HostRun pocket = RunOn("slot_R2000.dxf", kPocket, "pocketed.dxf");
  ASSERT_EQ(pocket.status, 0) << pocket.out << pocket.err;
  EXPECT_EQ(Count(pocket.out, " 포켓가공이 완료되었습니다.."), 1u) << pocket.out;
  EXPECT_EQ(Measure("pocketed.dxf"), kPocketed);

  const HostRun profile = RunOn("slot_R2000.dxf", std::string(kProfile) + "30,0\n\nok\n", "profiled.dxf");
  ASSERT_EQ(profile.status, 0) << profile.out << profile.err;
  EXPECT_EQ(Measure("profiled.dxf"),
            "errors 0\n"
            "LINE:7 LWPOLYLINE:3 POINT:3 POLYLINE:1\n"
            "polyline on 0 colour 256 area 3657\n"
            "group Profile feed 300 at -5 -10: 4.500 to 4.500 off the outline, 0 outside\n");
}

TEST_F(PolylineBlockTest, TheSame2dPolylineInAnR12DrawingIsPocketed) {
  const HostRun pocket = RunOn("slot_R12.dxf", kPocket, "pocketed.dxf");
  if ((pocket.out + pocket.err).find("DXF R12 and older are not supported") != std::string::npos) {
    GTEST_SKIP() << "this build does not open DXF R12 yet";
  }
  ASSERT_EQ(pocket.status, 0) << pocket.out << pocket.err;
  EXPECT_EQ(Measure("pocketed.dxf"), kPocketed);
}

// The first reference (at 100,50, half size, turned 30 degrees) holds the slot that the
// profile then takes by a point of its first side. The slot and circle drawn on layer 0
// by block take the reference's layer and colour, the attribute's value becomes a text,
// the stretched reference's circle and half circles become ellipses, the nested
// reference comes one level down.
constexpr const char* kExplodeAndProfile = "EXPLODE\nALL\n\n";
constexpr const char* kExploded =
    "errors 0\n"
    "CIRCLE:1 ELLIPSE:3 INSERT:1 LINE:9 LWPOLYLINE:3 POINT:3 POLYLINE:1 TEXT:1\n"
    "polyline on PARTS colour 3 area 914\n"
    "group Profile feed 300 at -5 -10: 4.500 to 4.500 off the outline, 0 outside\n";

TEST_F(PolylineBlockTest, AnExplodedBlockReferenceGivesItsPartsWhichAreProfiled) {
  const HostRun run =
      RunOn("blocks_R2000.dxf", std::string(kExplodeAndProfile) + kProfile + "112.99,57.5\n\nok\n", "exploded.dxf");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Count(run.out, "3 objects exploded into 9 parts."), 1u) << run.out;
  EXPECT_EQ(Measure("exploded.dxf"), kExploded);
}

TEST_F(PolylineBlockTest, TheSameBlockReferenceOfAnR12DrawingIsExplodedAndProfiled) {
  const HostRun run =
      RunOn("blocks_R12.dxf", std::string(kExplodeAndProfile) + kProfile + "112.99,57.5\n\nok\n", "exploded.dxf");
  if ((run.out + run.err).find("DXF R12 and older are not supported") != std::string::npos) {
    GTEST_SKIP() << "this build does not open DXF R12 yet";
  }
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Measure("exploded.dxf"), kExploded);
}

TEST_F(PolylineBlockTest, AReferenceWhosePartsCannotMoveIsRefusedAndKept) {
  const HostRun run = RunOn("notes.dxf", "EXPLODE\nALL\n\n", "after.dxf");
  EXPECT_NE(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("cannot be exploded: its block holds an entity kept as it was read, which cannot be moved"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("3 objects exploded into 9 parts."), std::string::npos) << run.out;
}

}  // namespace
}  // namespace e2e
