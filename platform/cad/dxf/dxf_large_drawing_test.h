// A drawing large enough that reading and writing it use several threads, of every
// kind of record those treat differently: entities of the common kinds, complex ones
// with their parts, block references, extended data, long and Korean strings, and
// records of other programs spliced into its text.
#pragma once

#include <cmath>
#include <string>

#include "platform/cad/db/entities/db_2d_polyline.h"
#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_attribute.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_circle.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_point.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/db/filing/resbuf.h"
#include "platform/cad/dxf/dxf_task_runner.h"
#include "platform/cad/dxf/dxf_test_support.h"

namespace dxf_test {

// While alive, large files are read and written with at most `workers` threads.
class WorkerLimit {
 public:
  explicit WorkerLimit(std::size_t workers) { DxfTaskRunner::setWorkerLimit(workers); }
  ~WorkerLimit() { DxfTaskRunner::setWorkerLimit(16); }
  WorkerLimit(const WorkerLimit&) = delete;
  WorkerLimit& operator=(const WorkerLimit&) = delete;
};

inline AcDbObjectId addPartBlock(AcDbDatabase& db) {
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbBlockTableRecord();
  record->setName("PART");
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Acad::eOk);
  table->close();
  auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  EXPECT_EQ(record->appendAcDbEntity(circle), Acad::eOk);
  circle->close();
  record->close();
  return id;
}

// A drawing of `entities` entities in model space, each a few of every kind.
inline void addManyEntities(AcDbDatabase& db, int entities) {
  const AcDbObjectId part = addPartBlock(db);
  for (int i = 0; i < entities; ++i) {
    const double x = std::fmod(i * 7.31, 500.0), y = std::fmod(i * 3.17, 300.0);
    AcDbEntity* entity = nullptr;
    switch (i % 10) {
      case 0:
      case 1:
      case 2:
        entity = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(y, x, 0.1 * i));
        break;
      case 3:
        entity = new AcDbArc(AcGePoint3d(x, y, 0), 1.0 + i % 7, 0.25, 2.5);
        break;
      case 4:
        entity = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 0.5 + i % 3);
        break;
      case 5: {
        auto* pline = new AcDbPolyline();
        for (unsigned v = 0; v < 5; ++v) pline->addVertexAt(v, AcGePoint2d(x + v, y - v), v % 2 == 0 ? 0.0 : 0.4142);
        entity = pline;
        break;
      }
      case 6: {
        // Now and then a string R2000 cannot hold whole, and Korean.
        std::string words = i % 1000 == 6 ? std::string(300, 'w') : "label " + std::to_string(i);
        if (i % 50 == 6) words += " 한글 가공";
        entity = new AcDbText(AcGePoint3d(x, y, 0), words.c_str());
        break;
      }
      case 7: {
        auto* point = new AcDbPoint(AcGePoint3d(x, y, 1e-7 * i));
        if (i % 20 == 7) {
          resbuf* data = acutNewRb(1001);
          data->resval.rstring = strdup("VELMORA_TEST");
          data->rbnext = acutNewRb(1070);
          data->rbnext->resval.rint = static_cast<short>(i % 1000);
          EXPECT_EQ(point->setXData(data), Acad::eOk);
          acutRelRb(data);
        }
        entity = point;
        break;
      }
      case 8: {
        if (i % 100 != 8) {
          entity = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(0, y, 0));
          break;
        }
        auto* polyline = new AcDb2dPolyline();
        for (int v = 0; v < 4; ++v) {
          EXPECT_EQ(polyline->appendVertex(new AcDb2dVertex(AcGePoint3d(x + v, y, 0), v == 1 ? 0.5 : 0.0)), Acad::eOk);
        }
        entity = polyline;
        break;
      }
      default: {
        if (i % 500 != 9) {
          entity = new AcDbArc(AcGePoint3d(y, x, 0), 2.0, 1.0, 4.0);
          break;
        }
        auto* reference = new AcDbBlockReference(AcGePoint3d(x, y, 0), part);
        EXPECT_EQ(reference->appendAttribute(new AcDbAttribute(AcGePoint3d(x, y, 0), "bolt", "NAME")), Acad::eOk);
        entity = reference;
        break;
      }
    }
    append(db, entity);
  }
}

// Records of other programs after the n-th LINE of the text: one of a kind this program
// has no class for, a comment, and a line that names its owner where a handle belongs.
inline void spliceForeignRecords(std::string& text, int n) {
  std::size_t at = text.find("ENTITIES\n");
  for (int i = 0; i <= n && at != std::string::npos; ++i) at = text.find("  0\nLINE\n", at + 1);
  if (at == std::string::npos) return;
  text.insert(at,
              "  0\nACME_WIDGET\n100\nAcDbEntity\n  8\n0\n100\nAcmeWidget\n 10\n1.5\n 20\n2.5\n 30\n0.0\n  1\nkeep\n"
              "999\na comment\n"
              "  0\nLINE\n330\n*Model_Space\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n"
              " 11\n1\n 21\n1\n 31\n0\n");
}

// The text of the drawing: about two megabytes.
inline const std::string& largeDrawingText() {
  static const std::string text = [] {
    const WorkerLimit oneThread(1);
    AcDbDatabase db;
    addManyEntities(db, 12000);
    std::string made = save(db);
    for (int n : {300, 1500, 3000, 4500}) spliceForeignRecords(made, n);
    return made;
  }();
  return text;
}

}  // namespace dxf_test
