#include "host/commands/explode_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/cad/db/db.h"
#include "platform/cad/db/entities/db_2d_polyline.h"
#include "platform/cad/db/entities/db_attribute.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_text.h"

namespace host {
namespace {

class Drawing {
 public:
  AcDbObjectId addBlock(const char* name) {
    AcDbBlockTable* table = nullptr;
    db_.getBlockTable(table, AcDb::kForWrite);
    auto* record = new AcDbBlockTableRecord();
    record->setName(name);
    AcDbObjectId id;
    table->add(id, record);
    record->close();
    table->close();
    return id;
  }
  AcDbObjectId addLayer(const char* name) {
    AcDbLayerTable* table = nullptr;
    db_.getLayerTable(table, AcDb::kForWrite);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    AcDbObjectId id;
    table->add(id, record);
    record->close();
    table->close();
    return id;
  }
  // Appends to the block and closes it.
  AcDbObjectId append(AcDbObjectId block, AcDbEntity* entity) {
    AcDbBlockTableRecord* record = nullptr;
    acdbOpenObject(record, block, AcDb::kForWrite);
    AcDbObjectId id;
    record->appendAcDbEntity(id, entity);
    entity->close();
    record->close();
    return id;
  }
  AcDbObjectId modelSpace() {
    AcDbBlockTable* table = nullptr;
    db_.getBlockTable(table, AcDb::kForRead);
    AcDbObjectId id;
    table->getAt(ACDB_MODEL_SPACE, id);
    table->close();
    return id;
  }

 private:
  AcDbDatabase db_;
};

// The parts in order as "KIND layer colour [text]"; they are deleted and the list emptied.
std::string Described(std::vector<AcDbEntity*>& parts) {
  std::string text;
  for (AcDbEntity* part : parts) {
    std::unique_ptr<AcDbEntity> owned(part);
    char* layer = part->layer();
    text += std::string(part->isA()->dxfName()) + " " + layer + " " + std::to_string(part->colorIndex());
    std::free(layer);
    if (const auto* shown = AcDbText::cast(part)) text += " " + std::string(shown->textStringConst());
    text += "\n";
  }
  parts.clear();
  return text;
}

TEST(Explode, AReferenceGivesItsPartsAsDrawnByItAndItsAttributesAsTexts) {
  Drawing d;
  const AcDbObjectId parts = d.addLayer("PARTS");
  const AcDbObjectId inner = d.addBlock("INNER");
  d.append(inner, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId block = d.addBlock("OUTER");
  auto* byBlock = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  byBlock->setColorIndex(0);
  d.append(block, byBlock);
  auto* own = new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(2, 1, 0));
  own->setColorIndex(5);
  d.append(block, own);
  d.append(block, new AcDbAttributeDefinition(AcGePoint3d(0, 2, 0), "", "TAG", "Tag?"));
  auto* constant = new AcDbAttributeDefinition(AcGePoint3d(0, 3, 0), "fixed", "KIND", "");
  constant->setConstant(true);
  d.append(block, constant);
  d.append(block, new AcDbBlockReference(AcGePoint3d(5, 5, 0), inner));

  auto* reference = new AcDbBlockReference(AcGePoint3d(10, 0, 0), block);
  reference->setLayer(parts);
  reference->setColorIndex(3);
  auto* attribute = new AcDbAttribute(AcGePoint3d(10, 2, 0), "value", "TAG");
  attribute->setLayer(parts);
  reference->appendAttribute(attribute);
  const AcDbObjectId id = d.append(d.modelSpace(), reference);

  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(opened, id, AcDb::kForRead), Acad::eOk);
  std::vector<AcDbEntity*> got;
  ASSERT_EQ(ExplodedParts(*opened, got), Acad::eOk);
  opened->close();
  // The line by block takes the reference's layer and colour, the other its layer only;
  // the definition goes, the constant one shows its value; the inner reference comes
  // out whole; the attribute's value stays as a text.
  EXPECT_EQ(Described(got),
            "LINE PARTS 3\n"
            "LINE PARTS 5\n"
            "TEXT PARTS 256 fixed\n"
            "INSERT PARTS 256\n"
            "TEXT PARTS 256 value\n");
}

TEST(Explode, PolylinesGiveLinesAndArcsAndOtherEntitiesNothing) {
  Drawing d;
  auto* polyline = new AcDb2dPolyline();
  polyline->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0), 1.0, 2.0, 2.0));
  polyline->appendVertex(new AcDb2dVertex(AcGePoint3d(4, 0, 0)));
  polyline->appendVertex(new AcDb2dVertex(AcGePoint3d(4, 4, 0)));
  const AcDbObjectId id = d.append(d.modelSpace(), polyline);
  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(opened, id, AcDb::kForRead), Acad::eOk);
  std::vector<AcDbEntity*> got;
  EXPECT_EQ(ExplodedParts(*opened, got), Acad::eOk);
  opened->close();
  EXPECT_EQ(Described(got), "ARC 0 256\nLINE 0 256\n");

  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(ExplodedParts(line, got), Acad::eNotApplicable);
  EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace host
