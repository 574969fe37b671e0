#include "platform/cad/db/entities/db_minsert_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/cad/db/entities/db_entity_test_support_test.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/ge/ge_plane.h"
#include "platform/cad/ge/ge_scale.h"

namespace {

using Segment = std::pair<AcGePoint3d, AcGePoint3d>;

class MInsertBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db_.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    record->setName("PIN");
    ASSERT_EQ(table->add(blockId_, record), Acad::eOk);
    table->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ASSERT_EQ(record->appendAcDbEntity(line), Acad::eOk);
    line->close();
    record->close();
  }

  // At (10, 0), turned a quarter, doubled: 3 columns 5 apart, 2 rows 7 apart.
  std::unique_ptr<AcDbMInsertBlock> grid() const {
    auto array = std::make_unique<AcDbMInsertBlock>(AcGePoint3d(10, 0, 0), blockId_, 3, 2, 5.0, 7.0);
    array->setRotation(std::numbers::pi / 2);
    array->setScaleFactors(AcGeScale3d(2, 2, 2));
    return array;
  }

  static std::vector<Segment> linesOf(const AcDbBlockReference& reference) {
    AcDbVoidPtrArray parts;
    EXPECT_EQ(reference.explode(parts), Acad::eOk);
    std::vector<Segment> lines;
    for (void* part : parts) {
      std::unique_ptr<AcDbLine> line(AcDbLine::cast(static_cast<AcRxObject*>(part)));
      if (line != nullptr) lines.emplace_back(line->startPoint(), line->endPoint());
    }
    return lines;
  }

  static bool sameLines(std::vector<Segment> a, std::vector<Segment> b) {
    auto before = [](const Segment& s, const Segment& t) {
      const double ks = std::round(s.first.x * 1e6) * 1e9 + std::round(s.first.y * 1e6);
      const double kt = std::round(t.first.x * 1e6) * 1e9 + std::round(t.first.y * 1e6);
      return ks < kt;
    };
    std::sort(a.begin(), a.end(), before);
    std::sort(b.begin(), b.end(), before);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].first.distanceTo(b[i].first) > 1e-9 || a[i].second.distanceTo(b[i].second) > 1e-9) {
        return false;
      }
    }
    return true;
  }

  AcDbDatabase db_;
  AcDbObjectId blockId_;
};

TEST_F(MInsertBlockTest, CopiesStepAlongTheTurnedAxesUnscaled) {
  const auto array = grid();
  EXPECT_EQ(array->copyCount(), 6);
  std::vector<Segment> expected;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Turned a quarter: a column steps along y, a row along -x; the pin is 2 long, up.
      const AcGePoint3d start(10 - 7.0 * row, 5.0 * column, 0);
      expected.emplace_back(start, start + AcGeVector3d(0, 2, 0));
    }
  }
  EXPECT_TRUE(sameLines(linesOf(*array), expected));
  AcDbExtents extents;
  ASSERT_EQ(array->getGeomExtents(extents), Acad::eOk);
  EXPECT_POINT_NEAR(extents.minPoint(), AcGePoint3d(3, 0, 0), 1e-9);
  EXPECT_POINT_NEAR(extents.maxPoint(), AcGePoint3d(10, 12, 0), 1e-9);

  // A direction of spacing 0 puts its copies on top of each other: they count once.
  array->setRowSpacing(0.0);
  EXPECT_EQ(array->copyCount(), 3);
  EXPECT_EQ(linesOf(*array).size(), 3u);
}

TEST_F(MInsertBlockTest, TransformsMoveEveryCopyAsTheyMoveItsParts) {
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1, 2, 0), AcGeVector3d(1, 1, 0)));
  const AcGeMatrix3d turnAndScale =
      AcGeMatrix3d::scaling(3.0, AcGePoint3d(4, 4, 0)) * AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis);
  for (const AcGeMatrix3d& xform : {mirror, turnAndScale}) {
    const auto array = grid();
    std::vector<Segment> expected;
    for (const Segment& line : linesOf(*array)) expected.emplace_back(xform * line.first, xform * line.second);
    ASSERT_EQ(array->transformBy(xform), Acad::eOk);
    EXPECT_TRUE(sameLines(linesOf(*array), expected));
  }
  const auto array = grid();
  AcGeMatrix3d stretch;
  AcGeScale3d(1, 2, 1).getMatrix(stretch);
  EXPECT_EQ(array->transformBy(stretch), Acad::eCannotScaleNonUniformly);
}

TEST_F(MInsertBlockTest, DxfAndCopiesKeepTheColumnsAndRows) {
  const auto array = grid();
  const std::vector<DxfItem> items = dxfItemsOf(*array, &db_);
  std::vector<std::string> markers;
  for (const DxfItem& item : items) {
    if (item.code == 100) markers.push_back(item.text);
  }
  EXPECT_EQ(markers, (std::vector<std::string>{"AcDbEntity", "AcDbMInsertBlock"}));
  EXPECT_EQ(findItem(items, 70)->integer, 3);
  EXPECT_EQ(findItem(items, 71)->integer, 2);
  EXPECT_EQ(findItem(items, 44)->reals[0], 5.0);
  EXPECT_EQ(findItem(items, 45)->reals[0], 7.0);
  for (const auto& copy : {dxfCopy(*array, &db_), dwgCopy(*array)}) {
    EXPECT_EQ(copy->columns(), 3);
    EXPECT_EQ(copy->rows(), 2);
    EXPECT_EQ(copy->columnSpacing(), 5.0);
    EXPECT_EQ(copy->rowSpacing(), 7.0);
    EXPECT_TRUE(sameLines(linesOf(*copy), linesOf(*array)));
  }
  // Some programs write the single insert's part; counts out of range are refused.
  std::vector<DxfItem> other = items;
  for (DxfItem& item : other) {
    if (item.text == "AcDbMInsertBlock") item.text = "AcDbBlockReference";
  }
  DxfItemFiler in(other, &db_);
  AcDbMInsertBlock read;
  EXPECT_EQ(read.dxfIn(&in), Acad::eOk);
  EXPECT_EQ(read.columns(), 3);
  for (DxfItem& item : other) {
    if (item.code == 71) item.integer = 0;
  }
  DxfItemFiler none(other, &db_);
  EXPECT_EQ(AcDbMInsertBlock().dxfIn(&none), Acad::eInvalidInput);
  EXPECT_EQ(read.setColumns(0), Acad::eInvalidInput);
  EXPECT_EQ(read.setRowSpacing(std::nan("")), Acad::eInvalidInput);
}

TEST_F(MInsertBlockTest, AnArrayOfTooManyPartsIsNotExploded) {
  AcDbMInsertBlock array(AcGePoint3d(0, 0, 0), blockId_, 1000, 1000, 1.0, 1.0);
  EXPECT_EQ(blockCopyParts(array), 1000000);
  AcDbVoidPtrArray parts;
  EXPECT_EQ(array.explode(parts), Acad::eOutOfRange);
  EXPECT_EQ(parts.length(), 0);
  EXPECT_TRUE(blockCopyOffsets(array).empty());
  const AcDbBlockReference single(AcGePoint3d(0, 0, 0), blockId_);
  ASSERT_EQ(blockCopyOffsets(single).size(), 1u);
  EXPECT_TRUE(blockCopyOffsets(single)[0].isZeroLength());
  EXPECT_EQ(blockCopyCount(single), 1);
}

}  // namespace
