// Entities as other programs write them: without subclass markers or handles (DXF R12
// and the exporters that write its way), with groups this reader does not know, and
// POLYLINE sequences, which become 2D or 3D polylines or are kept (meshes). Each reads
// as its kind and is written back the way DXF R2000 has it, which ezdxf audits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/cad/db/db_object_iterator.h"
#include "platform/cad/db/db_stub.h"
#include "platform/cad/db/entities/db_2d_polyline.h"
#include "platform/cad/db/entities/db_3d_polyline.h"
#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_attribute.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/dxf/dxf_test_support.h"

using namespace dxf_test;

namespace {

// Groups written the R12 way, one "code value" pair a line.
std::string groups(std::initializer_list<const char*> pairs) {
  std::string text;
  for (const char* pair : pairs) {
    const std::string line(pair);
    const std::size_t space = line.find(' ');
    text += line.substr(0, space) + "\n" + (space == std::string::npos ? "" : line.substr(space + 1)) + "\n";
  }
  return text;
}

// Records of an R12 ENTITIES section: no subclass markers, no handles.
std::string r12Entities() {
  return groups({"0 LINE", "8 0", "62 1", "10 0.0", "20 0.0", "30 0.0", "11 10.0", "21 0.0", "31 0.0"}) +
         groups({"0 CIRCLE", "8 0", "10 5.0", "20 5.0", "30 0.0", "40 3.0"}) +
         groups({"0 ARC", "8 0", "10 5.0", "20 5.0", "30 0.0", "40 3.0", "50 0.0", "51 90.0"}) +
         groups({"0 POINT", "8 0", "10 1.0", "20 1.0", "30 0.0"}) +
         groups({"0 TEXT", "8 0", "10 0.0", "20 0.0", "30 0.0", "40 2.0", "1 hello", "72 1", "11 1.0", "21 0.0",
                 "31 0.0", "73 2"}) +
         groups({"0 SOLID", "8 0", "10 0.0", "20 0.0", "30 0.0", "11 1.0", "21 0.0", "31 0.0", "12 0.0", "22 1.0",
                 "32 0.0", "13 1.0", "23 1.0", "33 0.0"}) +
         groups({"0 3DFACE", "8 0", "10 0.0", "20 0.0", "30 0.0", "11 1.0", "21 0.0", "31 0.0", "12 1.0", "22 1.0",
                 "32 1.0", "13 0.0", "23 1.0", "33 1.0"}) +
         // A closed 2D polyline at elevation 2.5 with a half circle and default widths.
         groups({"0 POLYLINE", "8 0", "66 1", "10 0.0", "20 0.0", "30 2.5", "70 1", "40 0.5", "41 0.5"}) +
         groups({"0 VERTEX", "8 0", "10 0.0", "20 0.0", "30 2.5", "70 0"}) +
         groups({"0 VERTEX", "8 0", "10 10.0", "20 0.0", "30 2.5", "42 1.0", "70 0"}) +
         groups({"0 VERTEX", "8 0", "10 10.0", "20 10.0", "30 2.5", "70 0"}) +
         groups({"0 VERTEX", "8 0", "10 0.0", "20 10.0", "30 2.5", "40 1.0", "41 2.0", "70 0"}) +
         groups({"0 SEQEND", "8 0"}) + groups({"0 POLYLINE", "8 0", "66 1", "10 0.0", "20 0.0", "30 0.0", "70 8"}) +
         groups({"0 VERTEX", "8 0", "10 0.0", "20 0.0", "30 0.0", "70 32"}) +
         groups({"0 VERTEX", "8 0", "10 1.0", "20 1.0", "30 1.0", "70 32"}) + groups({"0 SEQEND", "8 0"}) +
         groups({"0 POLYLINE", "8 0", "66 1", "10 0.0", "20 0.0", "30 0.0", "70 64", "71 3", "72 1"}) +
         groups({"0 VERTEX", "8 0", "10 0.0", "20 0.0", "30 0.0", "70 192"}) +
         groups({"0 VERTEX", "8 0", "10 1.0", "20 0.0", "30 0.0", "70 192"}) +
         groups({"0 VERTEX", "8 0", "10 1.0", "20 1.0", "30 0.0", "70 192"}) +
         groups({"0 VERTEX", "8 0", "10 0.0", "20 0.0", "30 0.0", "70 128", "71 1", "72 2", "73 3"}) +
         groups({"0 SEQEND", "8 0"}) +
         groups({"0 INSERT", "8 0", "66 1", "2 B1", "10 5.0", "20 5.0", "30 0.0", "41 2.0", "42 2.0", "43 2.0",
                 "50 90.0"}) +
         groups({"0 ATTRIB", "8 0", "10 5.0", "20 5.0", "30 0.0", "40 2.5", "1 value", "2 TAG", "70 0"}) +
         groups({"0 SEQEND", "8 0"});
}

// A drawing of our own with block B1 (a line and an attribute definition) and one line
// in model space, whose record the R12 records then take the place of.
std::string frameWith(const std::string& entities) {
  AcDbDatabase db;
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbBlockTableRecord();
  record->setName("B1");
  AcDbObjectId block;
  EXPECT_EQ(table->add(block, record), Acad::eOk);
  record->close();
  table->close();
  append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "B1");
  append(db, new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), "", "TAG", "Tag?"), "B1");
  append(db, new AcDbLine(AcGePoint3d(7, 7, 7), AcGePoint3d(8, 8, 8)));
  std::string text = save(db);
  const std::size_t section = text.find("ENTITIES\n");
  const std::size_t start = text.find("  0\nLINE\n", section);
  const std::size_t end = text.find("  0\nENDSEC\n", start);
  EXPECT_NE(end, std::string::npos);
  return text.replace(start, end - start, entities);
}

std::vector<AcDbObjectId> modelSpaceIds(AcDbDatabase& db) {
  AcDbBlockTable* table = nullptr;
  db.getBlockTable(table, AcDb::kForRead);
  AcDbObjectId space;
  table->getAt(ACDB_MODEL_SPACE, space);
  table->close();
  Opened<AcDbBlockTableRecord> record(space);
  return record->entityIds();
}

std::vector<std::string> modelSpaceNames(AcDbDatabase& db) {
  std::vector<std::string> names;
  for (const AcDbObjectId& id : modelSpaceIds(db)) {
    const AcDbObject* object = peekObject(id);
    const char* kept = object->isA()->dxfName()[0] == '\0' ? "kept " : "";
    names.push_back(std::string(kept) + object->isA()->name());
  }
  return names;
}

// The first entity of the kind in model space.
AcDbObjectId firstOf(AcDbDatabase& db, AcRxClass* kind) {
  for (const AcDbObjectId& id : modelSpaceIds(db)) {
    if (peekObject(id)->isA() == kind) return id;
  }
  return AcDbObjectId();
}

TEST(DxfEntityRecords, EntitiesWithoutSubclassMarkersOrHandlesReadAsTheirKinds) {
  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  std::vector<std::string> warnings;
  ASSERT_EQ(ReadDxfText(frameWith(r12Entities()), db, message, warnings), Acad::eOk) << message;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  const std::vector<std::string> expected = {"AcDbLine",
                                             "AcDbCircle",
                                             "AcDbArc",
                                             "AcDbPoint",
                                             "AcDbText",
                                             "AcDbSolid",
                                             "AcDbFace",
                                             "AcDb2dPolyline",
                                             "AcDb3dPolyline",
                                             "kept DxfUnknownEntity",
                                             "kept DxfUnknownEntity",
                                             "kept DxfUnknownEntity",
                                             "kept DxfUnknownEntity",
                                             "kept DxfUnknownEntity",
                                             "kept DxfUnknownEntity",
                                             "AcDbBlockReference"};
  EXPECT_EQ(modelSpaceNames(*db), expected);

  {
    Opened<AcDbLine> line(firstOf(*db, AcDbLine::desc()));
    EXPECT_EQ(line->endPoint(), AcGePoint3d(10, 0, 0));
    EXPECT_EQ(line->colorIndex(), 1);
    Opened<AcDbArc> arc(firstOf(*db, AcDbArc::desc()));
    EXPECT_NEAR(arc->endAngle(), 3.14159265358979323846 / 2.0, 1e-12);
    Opened<AcDbText> text(firstOf(*db, AcDbText::desc()));
    EXPECT_STREQ(text->textStringConst(), "hello");
    EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(text->verticalMode(), AcDb::kTextVertMid);
    Opened<AcDbBlockReference> insert(firstOf(*db, AcDbBlockReference::desc()));
    EXPECT_EQ(insert->scaleFactors().sx, 2.0);
    std::unique_ptr<AcDbObjectIterator> attributes(insert->attributeIterator());
    attributes->start();
    ASSERT_FALSE(attributes->done());
    EXPECT_STREQ(AcDbAttribute::cast(attributes->entity())->textStringConst(), "value");
  }

  Opened<AcDb2dPolyline> polyline(firstOf(*db, AcDb2dPolyline::desc()));
  EXPECT_TRUE(polyline->isClosed());
  EXPECT_EQ(polyline->elevation(), 2.5);
  double area = 0.0;
  polyline->getArea(area);
  EXPECT_NEAR(area, 100.0 + 3.14159265358979323846 * 25.0 / 2.0, 1e-9);
  std::vector<double> widths;
  std::unique_ptr<AcDbObjectIterator> vertices(polyline->newIterator());
  for (vertices->start(); !vertices->done(); vertices->step()) {
    const auto* vertex = AcDb2dVertex::cast(vertices->entity());
    widths.push_back(vertex->startWidth());
    widths.push_back(vertex->endWidth());
  }
  EXPECT_EQ(widths, (std::vector<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 2.0}));
}

TEST(DxfEntityRecords, GroupsOfLaterReleasesAreSkipped) {
  // Vertex identifiers (91) of newer files between the vertices of a lightweight polyline,
  // and a group no release has inside a line.
  const std::string text = frameWith(groups({"0 LWPOLYLINE", "100 AcDbEntity", "8 0", "100 AcDbPolyline", "90 2",
                                             "70 0", "10 0.0", "20 0.0", "91 1", "10 4.0", "20 0.0", "91 2"}) +
                                     groups({"0 LINE", "100 AcDbEntity", "8 0", "100 AcDbLine", "10 0.0", "20 0.0",
                                             "30 0.0", "90 7", "11 3.0", "21 4.0", "31 0.0"}));
  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  std::vector<std::string> warnings;
  ASSERT_EQ(ReadDxfText(text, db, message, warnings), Acad::eOk) << message;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  Opened<AcDbPolyline> polyline(firstOf(*db, AcDbPolyline::desc()));
  ASSERT_NE(polyline.get(), nullptr);
  EXPECT_EQ(polyline->numVerts(), 2u);
  Opened<AcDbLine> line(firstOf(*db, AcDbLine::desc()));
  EXPECT_EQ(line->endPoint(), AcGePoint3d(3, 4, 0));
}

TEST(DxfEntityRecords, SavedDrawingIsAuditedCleanAndKeepsEveryEntity) {
  if (!ezdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  auto db = load(frameWith(r12Entities()));
  ASSERT_NE(db, nullptr);
  const std::string saved = ::testing::TempDir() + "dxf_entity_records_" + std::to_string(::getpid()) + ".dxf";
  std::ofstream(saved) << save(*db);
  const char* const script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
for e in doc.modelspace():
    if e.dxftype() == 'POLYLINE':
        print(e.dxftype(), e.get_mode(), e.is_closed, [tuple(round(c, 3) for c in v.dxf.location) + (v.dxf.bulge,)
              for v in e.vertices])
    else:
        print(e.dxftype())
)";
  EXPECT_EQ(runPython(script, saved),
            "errors 0\nLINE\nCIRCLE\nARC\nPOINT\nTEXT\nSOLID\n3DFACE\n"
            "POLYLINE AcDb2dPolyline True [(0.0, 0.0, 2.5, 0), (10.0, 0.0, 2.5, 1.0), (10.0, 10.0, 2.5, 0), "
            "(0.0, 10.0, 2.5, 0)]\n"
            "POLYLINE AcDb3dPolyline False [(0.0, 0.0, 0.0, 0), (1.0, 1.0, 1.0, 0)]\n"
            "POLYLINE AcDbPolyFaceMesh False [(0.0, 0.0, 0.0, 0), (1.0, 0.0, 0.0, 0), (1.0, 1.0, 0.0, 0), "
            "(0.0, 0.0, 0.0, 0)]\n"
            "INSERT\n");
}

}  // namespace
