// A drawing saved by cadhost as DXF R2000 (SAVEAS) and written as DXF R12 (DXFOUT):
// ezdxf reads both without audit errors and finds the same geometry in each, the R12
// curves within the tolerance; LibreCAD draws both alike.
#include "platform/cad/db/entities/db_attribute.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_circle.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_text.h"
#include "tests/cadhost_run.h"

using namespace e2e;

namespace {

const char* const kKoreanText = "가공 순서 1";
const char* const kKoreanBlock = "볼트";

AcDbObjectId AppendTo(AcDbObjectId record_id, AcDbEntity* entity) {
  AcDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(acdbOpenObject(record, record_id, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  record->close();
  return id;
}

// What the commands of cadhost cannot draw: a text in Korean, a block with an
// attribute and its reference, a closed polyline with bulges and widths.
void WriteStartDrawing(const std::string& path) {
  AcDbDatabase database;
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(database.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId model;
  table->getAt(ACDB_MODEL_SPACE, model);
  auto* block = new AcDbBlockTableRecord();
  block->setName(kKoreanBlock);
  AcDbObjectId block_id;
  ASSERT_EQ(table->add(block_id, block), Acad::eOk);
  block->close();
  table->close();
  AppendTo(block_id, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 4.0));
  AppendTo(block_id, new AcDbAttributeDefinition(AcGePoint3d(0, -6, 0), "M8", "SIZE", "Size?"));
  auto* insert = new AcDbBlockReference(AcGePoint3d(120, 40, 0), block_id);
  insert->setRotation(0.25);
  insert->appendAttribute(new AcDbAttribute(AcGePoint3d(120, 34, 0), "M10", "SIZE"));
  AppendTo(model, insert);
  AppendTo(model, new AcDbText(AcGePoint3d(60, 40, 0), kKoreanText, AcDbObjectId::kNull, 3.0, 0.0));
  auto* outline = new AcDbPolyline();
  outline->addVertexAt(0, AcGePoint2d(60, 60), 0.0, 0.5, 0.5);
  outline->addVertexAt(1, AcGePoint2d(100, 60), 0.4142135623730951, 0.5, 1.0);
  outline->addVertexAt(2, AcGePoint2d(110, 70), 0.0, 1.0, 1.0);
  outline->addVertexAt(3, AcGePoint2d(60, 70), -0.25, 0.0, 0.0);
  outline->setClosed(true);
  AppendTo(model, outline);
  std::string message;
  ASSERT_EQ(WriteDxfFile(database, path.c_str(), message), Acad::eOk) << message;
}

// cadhost draws the rest into the start drawing, saves it and writes the R12 copy.
constexpr const char* kDrawAndSave =
    "LINE\n0,0\n50,0\n\n"
    "ARC\n60,0\n70,10\n80,0\n"
    "CIRCLE\n100,0\n5\n"
    "PLINE\n0,20\n30,20\nArc\n40,30\nLine\n0,30\nClose\n"
    "ELLIPSE\n150,0\n170,0\n5\n"
    "SPLINE\n0,50\n10,60\n20,45\n30,55\n\n"
    "SAVEAS\nfull.dxf\n"
    "DXFOUT\nR12\nr12.dxf\n"
    "QUIT\n";

// Reads both files plainly and in recover mode, and prints what the test compares.
constexpr const char* kCompareScript = R"(
from ezdxf import recover
from ezdxf.lldxf.encoding import decode_dxf_unicode
from collections import Counter
from shapely.geometry import LineString, Point

docs = {}
for name, file in (("full", sys.argv[1]), ("r12", sys.argv[2])):
    for mode in ("plain", "recover"):
        if mode == "plain":
            doc = ezdxf.readfile(file)
        else:
            doc, auditor = recover.readfile(file)
            print(name, "recover errors", len(auditor.errors))
        audit = doc.audit()
        print(name, mode, doc.dxfversion, "audit", len(audit.errors), "errors")
        for e in audit.errors:
            print("  ", e.message)
        docs[name, mode] = doc

def r(v):
    return tuple(round(c, 6) + 0.0 for c in v)

for mode in ("plain", "recover"):
    full, r12 = docs["full", mode].modelspace(), docs["r12", mode].modelspace()
    print(mode, "kinds full", sorted(Counter(e.dxftype() for e in full).items()))
    print(mode, "kinds r12", sorted(Counter(e.dxftype() for e in r12).items()))
    for label, msp in (("full", full), ("r12", r12)):
        for e in msp.query("LINE"):
            print(mode, label, "LINE", r(e.dxf.start), r(e.dxf.end))
        for e in msp.query("CIRCLE"):
            print(mode, label, "CIRCLE", r(e.dxf.center), round(e.dxf.radius, 6))
        for e in msp.query("ARC"):
            print(mode, label, "ARC", r(e.dxf.center), round(e.dxf.radius, 6), round(e.dxf.start_angle, 6),
                  round(e.dxf.end_angle, 6))
        for e in msp.query("TEXT"):
            print(mode, label, "TEXT", r(e.dxf.insert), decode_dxf_unicode(e.dxf.text), e.dxf.height)
        for e in msp.query("INSERT"):
            block = e.doc.blocks.get(e.dxf.name)
            print(mode, label, "INSERT", r(e.dxf.insert), round(e.dxf.rotation, 6),
                  [(a.dxf.tag, a.dxf.text) for a in e.attribs], sorted(b.dxftype() for b in block))
    # Each lightweight polyline is a POLYLINE of the same vertices, bulges and widths.
    def plain_vertices(vertices):
        return [(r(tuple(v[0])[:2]), round(v[1], 9), round(v[2], 9), round(v[3], 9)) for v in vertices]
    r12_polylines = [
        (p.is_closed, plain_vertices([(v.dxf.location, v.dxf.start_width, v.dxf.end_width, v.dxf.bulge)
                                      for v in p.vertices])) for p in r12.query("POLYLINE")]
    for lw in full.query("LWPOLYLINE"):
        mine = (lw.closed, plain_vertices([((x, y), s, e, b) for x, y, s, e, b in lw.get_points("xyseb")]))
        print(mode, "lwpolyline", len(mine[1]), "found" if mine in r12_polylines else "missing")
    # Each ellipse and spline is a POLYLINE that keeps within the tolerance of it
    # (both evaluated exactly, not through Bezier paths).
    def plan(p):
        vs = list(p.vertices)
        points = []
        for i in range(len(vs) if p.is_closed else len(vs) - 1):
            a, b = vs[i].dxf.location, vs[(i + 1) % len(vs)].dxf.location
            points += segment((a.x, a.y), (b.x, b.y), vs[i].dxf.bulge, 32)
        return LineString(points)
    for curve in full.query("ELLIPSE SPLINE"):
        if curve.dxftype() == "ELLIPSE":
            points = list(curve.vertices(curve.params(1000)))
        else:
            points = list(curve.construction_tool().approximate(1000))
        start = Point(points[0].x, points[0].y)
        line = min((plan(p) for p in r12.query("POLYLINE")), key=lambda line: line.distance(start))
        farthest = max(line.distance(Point(q.x, q.y)) for q in points)
        print(mode, "curve", curve.dxftype(), "within", "%.6f" % farthest)
)";

class CadHostDxfOutTest : public CadHostTest {
 protected:
  void SetUp() override {
    CadHostTest::SetUp();
    WriteStartDrawing(Path("start.dxf"));
    run_ = RunScript(kDrawAndSave, false, "start.dxf");
  }
  HostRun run_;
};

}  // namespace

TEST_F(CadHostDxfOutTest, DxfOutWritesTheR12CopyAndSaysOnceWhatBecamePolylines) {
  ASSERT_EQ(run_.status, 0) << run_.out << run_.err;
  EXPECT_EQ(Count(run_.out, "Written to the DXF R12 file as polylines"), 1u) << run_.out;
  EXPECT_NE(run_.out.find(": 1 ELLIPSE, 1 SPLINE."), std::string::npos) << run_.out;
  EXPECT_NE(run_.out.find("Names changed to fit DXF R12 (31 characters of A-Z 0-9 $ - _): 1 BLOCK."), std::string::npos)
      << run_.out;
  const std::string r12 = ReadFile(Path("r12.dxf"));
  EXPECT_NE(r12.find("$ACADVER\n  1\nAC1009\n"), std::string::npos);
  std::istringstream groups(r12);
  std::string code, value;
  while (std::getline(groups, code) && std::getline(groups, value)) {
    EXPECT_TRUE(code != "100" && code != "  5" && code != "330") << "a group R12 has not: " << code << " " << value;
  }
  // The drawing's own file is still the R2000 one, and the copy changed nothing.
  EXPECT_NE(ReadFile(Path("full.dxf")).find("AC1015"), std::string::npos);
  EXPECT_EQ(run_.out.find("Save changes"), std::string::npos) << run_.out;
}

TEST_F(CadHostDxfOutTest, EzdxfFindsTheSameGeometryInBothFiles) {
  ASSERT_EQ(run_.status, 0) << run_.out << run_.err;
  const std::string missing = MissingMeasurePeers();
  if (!missing.empty()) GTEST_SKIP() << missing;
  std::ofstream(Path("compare.py")) << kPlanSegmentPython << kCompareScript;
  std::system(("/usr/bin/python3 " + Quoted(Path("compare.py")) + " " + Quoted(Path("full.dxf")) + " " +
               Quoted(Path("r12.dxf")) + " >" + Quoted(Path("compare.txt")) + " 2>&1")
                  .c_str());
  const std::string report = ReadFile(Path("compare.txt"));
  for (const char* file : {"full", "r12"}) {
    EXPECT_NE(report.find(std::string(file) + " recover errors 0"), std::string::npos) << report;
    const std::string version = std::string(file) == "full" ? "AC1015" : "AC1009";
    for (const char* mode : {"plain", "recover"}) {
      EXPECT_NE(report.find(std::string(file) + " " + mode + " " + version + " audit 0 errors"), std::string::npos)
          << report;
    }
  }
  for (const std::string mode : {"plain", "recover"}) {
    EXPECT_NE(report.find(mode + " kinds full [('ARC', 1), ('CIRCLE', 1), ('ELLIPSE', 1), ('INSERT', 1), "
                                 "('LINE', 1), ('LWPOLYLINE', 2), ('SPLINE', 1), ('TEXT', 1)]"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(mode + " kinds r12 [('ARC', 1), ('CIRCLE', 1), ('INSERT', 1), ('LINE', 1), "
                                 "('POLYLINE', 4), ('TEXT', 1)]"),
              std::string::npos)
        << report;
    // Every line of the R2000 file about a line, arc, circle, text or insert has its twin in R12.
    std::istringstream lines(report);
    std::string line;
    int twins = 0;
    while (std::getline(lines, line)) {
      const std::string prefix = mode + " full ";
      if (line.rfind(prefix, 0) != 0) continue;
      const std::string twin = mode + " r12 " + line.substr(prefix.size());
      EXPECT_NE(report.find(twin + "\n"), std::string::npos) << "no R12 twin of: " << line << "\n" << report;
      ++twins;
    }
    EXPECT_EQ(twins, 5) << report;
    EXPECT_NE(report.find(mode + " full TEXT (60.0, 40.0, 0.0) " + kKoreanText + " 3.0"), std::string::npos) << report;
    EXPECT_NE(report.find("[('SIZE', 'M10')] ['ATTDEF', 'CIRCLE']"), std::string::npos) << report;
    EXPECT_EQ(Count(report, mode + " lwpolyline 4 found\n"), 2u) << report;
    for (const char* kind : {"ELLIPSE", "SPLINE"}) {
      const std::string key = mode + " curve " + kind + " within ";
      const std::size_t at = report.find(key);
      ASSERT_NE(at, std::string::npos) << report;
      EXPECT_LE(std::stod(report.substr(at + key.size())), 0.001 * 1.01) << report;
    }
  }
}

// LibreCAD, a second reader, draws the R12 copy as it draws the R2000 file.
TEST_F(CadHostDxfOutTest, LibreCadDrawsBothFilesAlike) {
  ASSERT_EQ(run_.status, 0) << run_.out << run_.err;
  if (std::system("command -v librecad >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1 && "
                  "command -v compare >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "librecad, poppler-utils or imagemagick is not installed";
  }
  auto render = [&](const std::string& name) {
    const std::string command = "cd " + Quoted(folder_) + " && QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a -o " +
                                name + ".pdf " + name + ".dxf >/dev/null 2>&1 && pdftoppm -r 50 -png -singlefile " +
                                name + ".pdf " + name + " && convert " + name +
                                ".png -threshold 50% -format '%[fx:round(w*h*(1-mean))]' info: >" + name + ".ink";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
    return std::atol(ReadFile(Path(name + ".ink")).c_str());
  };
  const long full_ink = render("full");
  const long r12_ink = render("r12");
  EXPECT_GT(full_ink, 500) << "LibreCAD drew nothing of the R2000 file";
  std::system(("cd " + Quoted(folder_) + " && compare -metric AE full.png r12.png diff.png 2>differ.txt").c_str());
  const long differ = std::atol(ReadFile(Path("differ.txt")).c_str());
  EXPECT_LT(differ, full_ink / 10) << "pixels drawn differently: " << differ << " of " << full_ink << " (R12 "
                                   << r12_ink << ")";
}

// A copy never replaces the drawing's own file, even when the user says yes; a
// version DXFOUT does not write stops the script.
TEST_F(CadHostTest, DxfOutLeavesTheDrawingsOwnFileAndRefusesOtherVersions) {
  WriteStartDrawing(Path("start.dxf"));
  const std::string before = ReadFile(Path("start.dxf"));
  const HostRun own = RunScript("DXFOUT\nR12\nstart.dxf\nyes\n", false, "start.dxf");
  EXPECT_NE(own.status, 0);
  EXPECT_NE(own.out.find("is the drawing's own file; SAVE writes it, DXFOUT writes copies to other files."),
            std::string::npos)
      << own.out;
  EXPECT_EQ(ReadFile(Path("start.dxf")), before);

  const HostRun other = RunScript("DXFOUT\nR13\nold.dxf\n", false, "start.dxf");
  EXPECT_NE(other.status, 0) << other.out;
  EXPECT_FALSE(std::ifstream(Path("old.dxf")).good());

  const HostRun copy = RunScript("DXFOUT\n2000\ncopy.dxf\nQUIT\n", false, "start.dxf");
  EXPECT_EQ(copy.status, 0) << copy.out << copy.err;
  EXPECT_NE(ReadFile(Path("copy.dxf")).find("AC1015"), std::string::npos);
}

// A drawing from a newer program keeps at SAVEAS what R2000 has no records for, and
// the save says so once.
TEST_F(CadHostTest, SavingANewerDrawingNamesOnceWhatR2000HasNoFormFor) {
  WriteStartDrawing(Path("start.dxf"));
  std::string text = ReadFile(Path("start.dxf"));
  text.insert(text.find("ENTITIES\n") + 9,
              "  0\nMESH\n  5\nA01\n100\nAcDbEntity\n  8\n0\n420\n16711680\n100\nAcDbSubDMesh\n 71\n2\n 72\n0\n");
  std::ofstream(Path("newer.dxf")) << text;
  const HostRun run = RunScript("SAVEAS\nsaved.dxf\nQUIT\n", false, "newer.dxf");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(Count(run.out,
                  "Written as read, though DXF R2000 has no such records (programs reading R2000 may "
                  "skip them): 1 MESH.\n"),
            1u)
      << run.out;
  EXPECT_EQ(Count(run.out, "has no such groups (records holding them): 1 true colour.\n"), 1u) << run.out;
  EXPECT_NE(ReadFile(Path("saved.dxf")).find("AcDbSubDMesh"), std::string::npos);
}

// An R12 drawing of another program's 2D polylines (bulges, widths given and left to the
// polyline's defaults, elevation, a turned normal, curve-fit tangents, spline frames) and
// 3DFACE, SOLID and TRACE records, in model space and in a block: cadhost's R12 copy of
// it holds the same geometry for ezdxf.
constexpr const char* kMakeR12Entities = R"(import ezdxf
doc = ezdxf.new('R12')
doc.layers.add('CUT')
def draw(space):
    space.add_polyline2d([(0, 0, 0.5, 1.0, 0.4142), (60, 0, 1, 1, 0), (60, 40, 0, 0, 1), (0, 40, 0.2, 0.3, 0)],
                         format='xyseb', close=True, dxfattribs={'layer': 'CUT', 'elevation': (0, 0, 2.5)})
    space.add_polyline2d([(0, 0), (10, 5), (20, 0)], dxfattribs={'default_start_width': 0.7,
                                                                 'default_end_width': 0.9, 'thickness': 1.5})
    space.add_polyline2d([(0, 0, 0, 0, 0.3), (10, 0, 0, 0, 0)], format='xyseb',
                         dxfattribs={'extrusion': (0, 0, -1), 'elevation': (0, 0, 3)})
    fitted = space.add_polyline2d([(0, 0), (10, 10), (20, 0)], dxfattribs={'flags': 2, 'color': 3})
    for vertex, flags, tangent in zip(fitted.vertices, (1 | 2, 1, 1 | 2), (45, 30, 0)):
        vertex.dxf.flags = flags
        vertex.dxf.tangent = tangent  # the second without the flag that says it is used
    framed = space.add_polyline2d([], dxfattribs={'flags': 4, 'smooth_type': 6})
    framed.append_vertices([(0, 20), (10, 30), (20, 20)], dxfattribs={'flags': 16})
    framed.append_vertices([(0, 20), (5, 24), (10, 25), (15, 24), (20, 20)], dxfattribs={'flags': 8})
    space.add_3dface([(0, 0, 0), (10, 0, 1), (10, 10, 2), (0, 10, 3)], dxfattribs={'invisible': 5})
    space.add_solid([(20, 0), (30, 0), (20, 10), (30, 10)], dxfattribs={'color': 2})
    space.add_solid([(40, 0), (50, 0), (45, 10)])
    space.add_trace([(60, 0), (70, 0), (60, 2), (70, 2)], dxfattribs={'extrusion': (0, 0, -1)})
    space.add_solid([(80, 0), (90, 0), (80, 10), (90, 10)], dxfattribs={'extrusion': (0, 1, 0), 'thickness': 2})
draw(doc.modelspace())
draw(doc.blocks.new('PARTS'))
doc.modelspace().add_blockref('PARTS', (100, 100))
doc.saveas('entities.dxf')
print('made')
)";

// The audit of the copy and, space by space, whether each entity is as in the source:
// polylines by their flags, elevation, normal, thickness, colour and layer and their
// vertices' places, widths (a vertex's own, else the polyline's), bulges, flags and
// tangents; faces, solids and traces by their corners, edges, normal and thickness.
constexpr const char* kCompareR12Entities = R"(import sys, ezdxf
def r(v):
    return tuple(round(c, 6) + 0.0 for c in v)
def width(vertex, polyline, name):
    return round(vertex.dxf.get(name) if vertex.dxf.hasattr(name) else polyline.dxf.get('default_' + name, 0), 6)
def described(e):
    kind = e.dxftype()
    if kind == 'POLYLINE':
        return (kind, e.dxf.flags, e.get_mode(), r(e.dxf.elevation), r(e.dxf.extrusion),
                round(e.dxf.get('thickness', 0), 6), e.dxf.color, e.dxf.layer,
                [(r(v.dxf.location), width(v, e, 'start_width'), width(v, e, 'end_width'), round(v.dxf.bulge, 6),
                  v.dxf.flags, round(v.dxf.get('tangent', 0), 6)) for v in e.vertices])
    if kind in ('3DFACE', 'SOLID', 'TRACE'):
        corners = [r(e.dxf.get(n)) for n in ('vtx0', 'vtx1', 'vtx2', 'vtx3')]
        if kind == '3DFACE':
            return (kind, corners, e.dxf.get('invisible', 0))
        return (kind, corners, r(e.dxf.get('extrusion', (0, 0, 1))), round(e.dxf.get('thickness', 0), 6), e.dxf.color)
    return (kind,)
source, copy = ezdxf.readfile(sys.argv[1]), ezdxf.readfile(sys.argv[2])
print(copy.dxfversion, 'audit', len(copy.audit().errors))
for name in ('model', 'PARTS'):
    a = [described(e) for e in (source.modelspace() if name == 'model' else source.blocks.get(name))]
    b = [described(e) for e in (copy.modelspace() if name == 'model' else copy.blocks.get(name))]
    print(name, len(a), 'same' if a == b else 'differ')
    for x, y in zip(a, b):
        if x != y:
            print('  %s\n  %s' % (x, y))
)";

TEST_F(CadHostTest, AnR12CopyKeepsTheR12PolylinesFacesSolidsAndTracesItRead) {
  if (const std::string missing = MissingMeasurePeers(); !missing.empty()) GTEST_SKIP() << missing;
  std::ofstream(Path("make.py")) << kMakeR12Entities;
  std::ofstream(Path("compare.py")) << kCompareR12Entities;
  ASSERT_EQ(std::system(("cd " + Quoted(folder_) + " && /usr/bin/python3 make.py >made.txt 2>&1").c_str()), 0)
      << ReadFile(Path("made.txt"));
  const HostRun run = RunScript("DXFOUT\nR12\ncopy.dxf\nQUIT\n", false, "entities.dxf");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  std::system(("cd " + Quoted(folder_) + " && /usr/bin/python3 compare.py entities.dxf copy.dxf >compared.txt 2>&1")
                  .c_str());
  EXPECT_EQ(ReadFile(Path("compared.txt")),
            "AC1009 audit 0\n"
            "model 11 same\n"
            "PARTS 10 same\n");
}
