// AcDbMInsertBlock: an array insert (DXF INSERT with the part AcDbMInsertBlock, MINSERT
// in a CAD program): copies of the block in columns and rows. The copies step along the
// reference's X and Y axes in the coordinate system of its normal, turned with its
// rotation but not scaled with it; a spacing of 0 puts a direction's copies on top of
// each other, and they count as one, as other readers take them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cad/db/entities/db_block_reference.h"

class AcDbMInsertBlock : public AcDbBlockReference {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMInsertBlock);

  AcDbMInsertBlock();
  AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                   Adesk::UInt16 rows, double columnSpacing, double rowSpacing);
  ~AcDbMInsertBlock() override;

  Adesk::UInt16 columns() const;
  // eInvalidInput for 0 or more than a DXF file can hold (32767), likewise for rows.
  Acad::ErrorStatus setColumns(Adesk::UInt16 columns);
  Adesk::UInt16 rows() const;
  Acad::ErrorStatus setRows(Adesk::UInt16 rows);
  double columnSpacing() const;
  // eInvalidInput for a spacing that is not finite.
  Acad::ErrorStatus setColumnSpacing(double spacing);
  double rowSpacing() const;
  Acad::ErrorStatus setRowSpacing(double spacing);

  // The copies that stand apart: columns times rows, a direction of spacing 0 counting once.
  std::int64_t copyCount() const;
  // The world move from the first copy to the one of that row and column.
  AcGeVector3d copyOffset(int row, int column) const;

  // Uniform scale only (eCannotScaleNonUniformly): the spacings scale with it.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  // The boxes of all copies.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  // The parts of every copy, column by column and row by row; eOutOfRange, giving
  // nothing, when they would be more than kMaxArrayInsertParts.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The part AcDbMInsertBlock (or AcDbBlockReference, as some programs write it) with
  // the columns (70), rows (71) and spacings (44, 45).
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  ArrayGroups array_;
};

// The most parts (copies times the entities of the block) an array insert is exploded,
// drawn or searched into: beyond it the work would run away.
constexpr std::int64_t kMaxArrayInsertParts = 200000;

// The copies of the block a reference places: those of an array insert, else 1.
std::int64_t blockCopyCount(const AcDbBlockReference& reference);
// The world move of each copy from the first (row by row, column by column in a row):
// one zero move for a single insert; nothing when the copies alone are more than
// kMaxArrayInsertParts.
std::vector<AcGeVector3d> blockCopyOffsets(const AcDbBlockReference& reference);
// The entities of the reference's block times its copies: the work of walking it whole.
std::int64_t blockCopyParts(const AcDbBlockReference& reference);
