// The DXF R12 form of a drawing: its records, names and texts as R12 has them, the
// notes of what R12 cannot hold, and the same geometry as ezdxf reads it back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <regex>
#include <set>

#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_attribute.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_circle.h"
#include "platform/cad/db/entities/db_ellipse.h"
#include "platform/cad/db/entities/db_hatch.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_point.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_spline.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/db/runtime/rx_class.h"
#include "platform/cad/db/tables/db_group.h"
#include "platform/cad/db/tables/db_layer_table.h"
#include "platform/cad/dxf/dxf_test_support.h"
#include "platform/cad/dxf/writing/dxf_r12_polyline.h"

using namespace dxf_test;

// A program's own object: R12 has no place for it.
class R12TestRecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(R12TestRecord);
};
ACRX_DXF_DEFINE_MEMBERS(R12TestRecord, AcDbObject, 23, 13, 0, R12_TEST_RECORD, R12Tests)

namespace {

const char* const kKoreanLayer = "외곽 가공";  // two words of Korean letters
const char* const kText = "Café 가공 1";

AcDbObjectId addLayer(AcDbDatabase& db, const char* name) {
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, layer), Acad::eOk);
  layer->close();
  table->close();
  return id;
}

AcDbObjectId addBlock(AcDbDatabase& db, const char* name) {
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbBlockTableRecord();
  record->setName(name);
  record->setComments("a bolt");
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Acad::eOk);
  record->close();
  table->close();
  return id;
}

// Every kind a CAM user draws, a block with an attribute, and what R12 lacks.
void fill(AcDbDatabase& db) {
  const AcDbObjectId layer = addLayer(db, kKoreanLayer);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
  line->setLayer(layer);
  line->setColorIndex(3);
  append(db, line);
  append(db, new AcDbArc(AcGePoint3d(5, 5, 0), AcGeVector3d(0, 0, -1), 2.5, 0.1, 3.0));
  append(db, new AcDbCircle(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1), 4.0));
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 0.25, 0.75);
  pline->addVertexAt(1, AcGePoint2d(10, 0), -1.0);
  pline->addVertexAt(2, AcGePoint2d(10, 10));
  pline->setClosed(true);
  pline->setElevation(2.0);
  pline->setLinetypeScale(2.0);
  append(db, pline);
  append(db, new AcDbEllipse(AcGePoint3d(30, 3, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(8, 0, 0), 0.5, 0.0, 3.0));
  AcGePoint3dArray fit;
  for (const AcGePoint3d& p :
       {AcGePoint3d(0, 20, 0), AcGePoint3d(5, 25, 0), AcGePoint3d(10, 18, 0), AcGePoint3d(20, 22, 0)}) {
    fit.append(p);
  }
  append(db, new AcDbSpline(fit));
  append(db, new AcDbText(AcGePoint3d(1, 1, 0), kText, AcDbObjectId::kNull, 2.5, 0.0));
  auto* hidden = new AcDbPoint(AcGePoint3d(7, 8, 9));
  hidden->setVisibility(AcDb::kInvisible);
  append(db, hidden);

  const AcDbObjectId block = addBlock(db, "Bolt M8");
  append(db, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 4.0), "Bolt M8");
  append(db, new AcDbAttributeDefinition(AcGePoint3d(0, -2, 0), "M8", "SIZE", "Size?"), "Bolt M8");
  auto* insert = new AcDbBlockReference(AcGePoint3d(20, 20, 0), block);
  insert->setRotation(0.5);
  insert->appendAttribute(new AcDbAttribute(AcGePoint3d(20, 18, 0), "M10", "SIZE"));
  append(db, insert);

  auto* hatch = new AcDbHatch();
  hatch->setDatabaseDefaults(&db);
  AcGePoint2dArray corners;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 4)}) corners.append(p);
  AcGeDoubleArray bulges;
  for (int i = 0; i < 3; ++i) bulges.append(0.0);
  EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, corners, bulges), Acad::eOk);
  hatch->setPattern(AcDbHatch::kPreDefined, "SOLID");
  append(db, hatch);

  AcDbDictionary* groups = nullptr;
  ASSERT_EQ(db.getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
  auto* group = new AcDbGroup("path");
  AcDbObjectId groupId;
  ASSERT_EQ(groups->setAt("PATH", group, groupId), Acad::eOk);
  group->close();
  groups->close();
  AcDbDictionary* root = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(root, AcDb::kForWrite), Acad::eOk);
  auto* record = new R12TestRecord();
  AcDbObjectId recordId;
  ASSERT_EQ(root->setAt("R12_TEST", record, recordId), Acad::eOk);
  record->close();
  root->close();
}

class DxfR12 : public ::testing::Test {
 protected:
  void SetUp() override {
    R12TestRecord::rxInit();
    fill(db);
    std::string message;
    ASSERT_EQ(WriteDxfText(db, text, DxfVersion::kR12, message, notes), Acad::eOk) << message;
  }
  std::string notesText() const {
    std::string all;
    for (const std::string& line : notes) all += line + "\n";
    return all;
  }
  // The (code, value) groups of the named records, one list a record.
  std::vector<std::vector<std::pair<int, std::string>>> records(const std::string& name) const {
    std::vector<std::vector<std::pair<int, std::string>>> found;
    bool in = false;
    for (const auto& group : groupsOf(text)) {
      if (group.first == 0) {
        in = group.second == name;
        if (in) found.emplace_back();
      } else if (in) {
        found.back().push_back(group);
      }
    }
    return found;
  }

  AcDbDatabase db;
  std::string text;
  std::vector<std::string> notes;
};

std::string valueOf(const std::vector<std::pair<int, std::string>>& record, int code) {
  for (const auto& [c, value] : record) {
    if (c == code) return value;
  }
  return "(none)";
}

double numberOf(const std::vector<std::pair<int, std::string>>& record, int code) {
  const std::string value = valueOf(record, code);
  return value == "(none)" ? -1e300 : std::stod(value);
}

}  // namespace

TEST_F(DxfR12, HoldsOnlyWhatR12Has) {
  const auto groups = groupsOf(text);
  ASSERT_GE(groups.size(), 6u);
  EXPECT_EQ(groups[3], (std::pair<int, std::string>(1, "AC1009")));
  std::set<std::string> sections, kinds;
  const std::regex r12Name(R"([A-Z0-9$_-]{1,31}|\*[A-Z0-9$_-]{1,30})");
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    const auto& [code, value] = groups[i];
    // No subclass markers, handles, owners or application groups.
    EXPECT_TRUE(code != 100 && code != 5 && code != 105 && code != 330 && code != 102 && code < 1000)
        << code << " " << value;
    if (code == 0 && value == "SECTION") sections.insert(groups[i + 1].second);
    if (code == 0) kinds.insert(value);
    if (code == 8 || code == 6 || code == 7) {
      EXPECT_TRUE(std::regex_match(value, r12Name)) << code << " " << value;
    }
  }
  EXPECT_EQ(sections, (std::set<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES"}));
  for (const char* later : {"LWPOLYLINE", "ELLIPSE", "SPLINE", "HATCH", "CLASS", "DICTIONARY", "GROUP"}) {
    EXPECT_EQ(kinds.count(later), 0u) << later;
  }
  EXPECT_EQ(text.find("$INSUNITS"), std::string::npos);
  for (const char* kind : {"BLOCK", "LAYER", "LTYPE", "STYLE"}) {
    for (const auto& record : records(kind)) {
      EXPECT_TRUE(std::regex_match(valueOf(record, 2), r12Name)) << kind << " " << valueOf(record, 2);
    }
  }
}

TEST_F(DxfR12, LightweightPolylineKeepsBulgesWidthsAndElevation) {
  const auto polylines = records("POLYLINE");
  ASSERT_EQ(polylines.size(), 3u);  // the polyline, the ellipse and the spline
  EXPECT_EQ(numberOf(polylines[0], 30), 2.0);
  EXPECT_EQ(valueOf(polylines[0], 66), "1");
  EXPECT_EQ(valueOf(polylines[0], 70), "1");  // closed
  const auto vertices = records("VERTEX");
  ASSERT_GE(vertices.size(), 3u);
  EXPECT_EQ(numberOf(vertices[0], 10), 0.0);
  EXPECT_EQ(numberOf(vertices[0], 40), 0.25);
  EXPECT_EQ(numberOf(vertices[0], 41), 0.75);
  EXPECT_EQ(numberOf(vertices[0], 42), 0.5);
  EXPECT_EQ(numberOf(vertices[1], 42), -1.0);
  EXPECT_EQ(numberOf(vertices[2], 20), 10.0);
  EXPECT_EQ(valueOf(vertices[2], 42), "(none)");
}

TEST_F(DxfR12, TextsTravelInTheCodePageWithEscapesForTheRest) {
  const auto texts = records("TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(valueOf(texts[0], 1), "Caf\xE9 \\U+AC00\\U+ACF5 1");
  EXPECT_EQ(valueOf(texts[0], 7), "STANDARD");
  EXPECT_NE(text.find("$DWGCODEPAGE\n  3\nANSI_1252\n"), std::string::npos);
}

TEST_F(DxfR12, BlockReferenceNamesTheFittedBlockAndItsAttributesFollow) {
  const auto inserts = records("INSERT");
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(valueOf(inserts[0], 2), "BOLT_M8");
  EXPECT_EQ(valueOf(inserts[0], 66), "1");
  const auto attributes = records("ATTRIB");
  ASSERT_EQ(attributes.size(), 1u);
  EXPECT_EQ(valueOf(attributes[0], 2), "SIZE");
  EXPECT_EQ(valueOf(attributes[0], 1), "M10");
  EXPECT_NE(text.find("  0\nATTRIB\n"), std::string::npos);
  // The attribute and its SEQEND follow the INSERT.
  const std::size_t insertAt = text.find("  0\nINSERT\n");
  EXPECT_LT(insertAt, text.find("  0\nATTRIB\n"));
  EXPECT_LT(text.find("  0\nATTRIB\n"), text.find("  0\nSEQEND\n", text.find("  0\nATTRIB\n")));
}

TEST_F(DxfR12, NotesNameWhatIsLeftOutOrChangedOnce) {
  const std::string all = notesText();
  EXPECT_NE(all.find("Left out of the DXF R12 file, which has no such records: 1 GROUP, 1 HATCH, 1 R12_TEST_RECORD, "
                     "1 invisible POINT."),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("as polylines within 0.001 drawing units (larger ones 1e-06 of their size): 1 ELLIPSE, 1 SPLINE."),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("Names changed to fit DXF R12 (31 characters of A-Z 0-9 $ - _): 1 BLOCK, 1 LAYER."),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("Dropped from the DXF R12 file, which has no place for them: 1 block description, "
                     "1 linetype scale."),
            std::string::npos)
      << all;
  EXPECT_EQ(notes.size(), 4u) << all;
}

TEST(DxfR12Polyline, CurvesStayWithinTheTolerance) {
  const AcDbEllipse ellipse(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(100, 0, 0), 0.3);
  AcGePoint3dArray fit;
  for (const AcGePoint3d& p :
       {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 3), AcGePoint3d(10, -2, 0), AcGePoint3d(12, 4, -1)}) {
    fit.append(p);
  }
  const AcDbSpline spatial(fit);  // off every plane: chords in space
  for (const AcDbCurve* curve : {static_cast<const AcDbCurve*>(&ellipse), static_cast<const AcDbCurve*>(&spatial)}) {
    R12Polyline pline;
    ASSERT_TRUE(r12PolylineOfCurve(*curve, pline));
    double start = 0.0, end = 0.0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    // Each of many points of the curve lies within the tolerance of a chord or arc (the
    // ellipse lies in the XY plane, where its polyline's coordinates are world ones).
    for (int i = 0; i <= 1000; ++i) {
      AcGePoint3d p;
      curve->getPointAtParam(start + (end - start) * i / 1000, p);
      double nearest = 1e300;
      for (std::size_t k = 0; k < pline.vertices.size(); ++k) {
        const R12Vertex& a = pline.vertices[k];
        const R12Vertex& b = pline.vertices[(k + 1) % pline.vertices.size()];
        if (a.bulge != 0.0) {
          // The arc of the bulge: distance to its circle, as near the tolerance is fine for arcs.
          const AcGePoint3d pa = a.point, pb = b.point;
          const double chord = pa.distanceTo(pb);
          const double radius = chord * (1 + a.bulge * a.bulge) / (4 * std::fabs(a.bulge));
          const AcGeVector3d along = (pb - pa) / chord;
          const AcGeVector3d left(-along.y, along.x, 0);
          const double sagittaToCenter = radius - std::fabs(a.bulge) * chord / 2;
          const AcGePoint3d center = pa + (pb - pa) / 2 + left * (a.bulge > 0 ? sagittaToCenter : -sagittaToCenter);
          const AcGePoint3d flat(p.x, p.y, a.point.z);
          if ((flat - pa).dotProduct(pb - pa) >= -1e-9 && (flat - pb).dotProduct(pa - pb) >= -1e-9) {
            nearest = std::min(nearest, std::fabs(flat.distanceTo(center) - radius));
          }
        } else {
          const AcGeVector3d d = b.point - a.point;
          const double f = std::clamp((p - a.point).dotProduct(d) / d.lengthSqrd(), 0.0, 1.0);
          nearest = std::min(nearest, p.distanceTo(a.point + d * f));
        }
      }
      EXPECT_LE(nearest, kR12CurveTolerance * 1.01) << curve->isA()->name() << " at " << i;
    }
    EXPECT_EQ(pline.is3d, curve == &spatial);
  }
}

// ezdxf reads the R12 file, plainly and in recover mode, with no audit errors, and
// finds the same geometry.
TEST_F(DxfR12, EzdxfReadsTheSameGeometry) {
  if (!ezdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string file = ::testing::TempDir() + "r12_geometry_" + std::to_string(::getpid()) + ".dxf";
  std::vector<std::string> fileNotes;
  std::string message;
  ASSERT_EQ(WriteDxfFile(db, file.c_str(), DxfVersion::kR12, message, fileNotes), Acad::eOk) << message;
  const char* const script = R"(
import sys, math, ezdxf
from ezdxf import recover
from ezdxf.lldxf.encoding import decode_dxf_unicode
from collections import Counter
for mode in ("plain", "recover"):
    if mode == "plain":
        doc = ezdxf.readfile(sys.argv[1])
    else:
        doc, auditor = recover.readfile(sys.argv[1])
        print("recover", len(auditor.errors), "errors")
    audit = doc.audit()
    print(mode, doc.dxfversion, "audit", len(audit.errors), "errors", len(audit.fixes), "fixes")
    for e in audit.errors + audit.fixes:
        print("  ", e.message)
    msp = doc.modelspace()
    print(mode, "kinds", sorted(Counter(e.dxftype() for e in msp).items()))
    line = msp.query("LINE")[0]
    print(mode, "line", tuple(line.dxf.start), tuple(line.dxf.end), line.dxf.layer, line.dxf.color)
    circle = msp.query("CIRCLE")[0]
    print(mode, "circle", tuple(circle.dxf.center), circle.dxf.radius)
    arc = msp.query("ARC")[0]
    print(mode, "arc", tuple(round(v, 9) for v in arc.dxf.center), arc.dxf.radius, round(arc.dxf.start_angle, 6),
          round(arc.dxf.end_angle, 6), tuple(arc.dxf.extrusion))
    for p in msp.query("POLYLINE"):
        if p.dxf.elevation.z == 2:
            print(mode, "pline", p.is_closed, [(tuple(v.dxf.location)[:2], float(v.dxf.start_width),
                                                 float(v.dxf.end_width), float(v.dxf.bulge)) for v in p.vertices])
    text = msp.query("TEXT")[0]
    print(mode, "text", decode_dxf_unicode(text.dxf.text), text.dxf.style)
    insert = msp.query("INSERT")[0]
    print(mode, "insert", insert.dxf.name, tuple(insert.dxf.insert), round(insert.dxf.rotation, 6),
          [(a.dxf.tag, a.dxf.text) for a in insert.attribs],
          sorted(e.dxftype() for e in doc.blocks.get(insert.dxf.name)))
)";
  const std::string report = runPython(script, file);
  for (const char* mode : {"plain", "recover"}) {
    const std::string m = std::string(mode) + " ";
    EXPECT_NE(report.find(m + "AC1009 audit 0 errors 0 fixes"), std::string::npos) << report;
    EXPECT_NE(report.find(m + "kinds [('ARC', 1), ('CIRCLE', 1), ('INSERT', 1), ('LINE', 1), ('POLYLINE', 3), "
                              "('TEXT', 1)]"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(m + "line (0.0, 0.0, 0.0) (10.0, 5.0, 0.0) _____ 3"), std::string::npos) << report;
    EXPECT_NE(report.find(m + "circle (1.0, 2.0, 3.0) 4.0"), std::string::npos) << report;
    EXPECT_NE(report.find(m + "arc (-5.0, 5.0, 0.0) 2.5 5.729578 171.887339 (0.0, 0.0, -1.0)"), std::string::npos)
        << report;
    EXPECT_NE(report.find(m + "pline True [((0.0, 0.0), 0.25, 0.75, 0.5), ((10.0, 0.0), 0.0, 0.0, -1.0), "
                              "((10.0, 10.0), 0.0, 0.0, 0.0)]"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(m + "text Café 가공 1 STANDARD"), std::string::npos) << report;
    EXPECT_NE(report.find(m + "insert BOLT_M8 (20.0, 20.0, 0.0) 28.64789 [('SIZE', 'M10')] ['ATTDEF', 'CIRCLE']"),
              std::string::npos)
        << report;
  }
  EXPECT_NE(report.find("recover 0 errors"), std::string::npos) << report;
}
