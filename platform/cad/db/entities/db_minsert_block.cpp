#include "platform/cad/db/entities/db_minsert_block.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/db/filing/db_dwg_filer.h"
#include "platform/cad/db/filing/db_dxf_filer.h"
#include "platform/cad/db/runtime/rx_class.h"
#include "platform/cad/db/tables/db_block_table.h"

CADDB_DEFINE_BUILTIN_MEMBERS(AcDbMInsertBlock, AcDbBlockReference, "INSERT")

namespace {

// The most columns or rows a DXF file can hold (a 16-bit group).
constexpr int kMaxColumnsOrRows = 32767;

bool isCount(int count) { return count >= 1 && count <= kMaxColumnsOrRows; }

}  // namespace

AcDbMInsertBlock::AcDbMInsertBlock() = default;

AcDbMInsertBlock::AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                                   Adesk::UInt16 rows, double columnSpacing, double rowSpacing)
    : AcDbBlockReference(position, blockTableRecord) {
  setColumns(columns);
  setRows(rows);
  setColumnSpacing(columnSpacing);
  setRowSpacing(rowSpacing);
}

AcDbMInsertBlock::~AcDbMInsertBlock() = default;

Adesk::UInt16 AcDbMInsertBlock::columns() const {
  assertReadEnabled();
  return static_cast<Adesk::UInt16>(array_.columns);
}

Acad::ErrorStatus AcDbMInsertBlock::setColumns(Adesk::UInt16 columns) {
  if (!isCount(columns)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  array_.columns = columns;
  return Acad::eOk;
}

Adesk::UInt16 AcDbMInsertBlock::rows() const {
  assertReadEnabled();
  return static_cast<Adesk::UInt16>(array_.rows);
}

Acad::ErrorStatus AcDbMInsertBlock::setRows(Adesk::UInt16 rows) {
  if (!isCount(rows)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  array_.rows = rows;
  return Acad::eOk;
}

double AcDbMInsertBlock::columnSpacing() const {
  assertReadEnabled();
  return array_.columnSpacing;
}

Acad::ErrorStatus AcDbMInsertBlock::setColumnSpacing(double spacing) {
  if (!std::isfinite(spacing)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  array_.columnSpacing = spacing;
  return Acad::eOk;
}

double AcDbMInsertBlock::rowSpacing() const {
  assertReadEnabled();
  return array_.rowSpacing;
}

Acad::ErrorStatus AcDbMInsertBlock::setRowSpacing(double spacing) {
  if (!std::isfinite(spacing)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  array_.rowSpacing = spacing;
  return Acad::eOk;
}

std::int64_t AcDbMInsertBlock::copyCount() const {
  assertReadEnabled();
  const std::int64_t columns = array_.columnSpacing != 0.0 ? array_.columns : 1;
  const std::int64_t rows = array_.rowSpacing != 0.0 ? array_.rows : 1;
  return columns * rows;
}

AcGeVector3d AcDbMInsertBlock::copyOffset(int row, int column) const {
  assertReadEnabled();
  AcGeVector3d offset(column * array_.columnSpacing, row * array_.rowSpacing, 0.0);
  return offset.transformBy(orientation());
}

Acad::ErrorStatus AcDbMInsertBlock::transformBy(const AcGeMatrix3d& xform) {
  if (!xform.isUniScaledOrtho()) return Acad::eCannotScaleNonUniformly;
  AcGeVector3d columnStep = copyOffset(0, 1);
  AcGeVector3d rowStep = copyOffset(1, 0);
  const Acad::ErrorStatus es = AcDbBlockReference::transformBy(xform);
  if (es != Acad::eOk) return es;
  // The steps move with the drawing; a mirror may turn a direction round.
  const AcGeMatrix3d turned = orientation();
  array_.columnSpacing = columnStep.transformBy(xform).dotProduct(AcGeVector3d(AcGeVector3d::kXAxis).transformBy(turned));
  array_.rowSpacing = rowStep.transformBy(xform).dotProduct(AcGeVector3d(AcGeVector3d::kYAxis).transformBy(turned));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::getGeomExtents(AcDbExtents& extents) const {
  AcDbExtents first;
  const Acad::ErrorStatus es = AcDbBlockReference::getGeomExtents(first);
  if (es != Acad::eOk) return es;
  extents = AcDbExtents();
  // The copies move the first one along straight lines: the corner copies bound them all.
  const int lastColumn = array_.columnSpacing != 0.0 ? array_.columns - 1 : 0;
  const int lastRow = array_.rowSpacing != 0.0 ? array_.rows - 1 : 0;
  for (const int row : {0, lastRow}) {
    for (const int column : {0, lastColumn}) {
      AcDbExtents copy = first;
      copy.transformBy(AcGeMatrix3d::translation(copyOffset(row, column)));
      extents.addExt(copy);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::explode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  if (blockCopyParts(*this) > kMaxArrayInsertParts) return Acad::eOutOfRange;
  const AcGeMatrix3d first = blockTransform();
  std::vector<AcGeMatrix3d> xforms;
  for (const AcGeVector3d& offset : blockCopyOffsets(*this)) xforms.push_back(AcGeMatrix3d::translation(offset) * first);
  return explodeCopies(xforms, entitySet);
}

Acad::ErrorStatus AcDbMInsertBlock::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = AcDbBlockReference::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeInt32(array_.columns);
  filer->writeInt32(array_.rows);
  filer->writeDouble(array_.columnSpacing);
  filer->writeDouble(array_.rowSpacing);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbMInsertBlock::dwgInFields(AcDbDwgFiler* filer) {
  const Acad::ErrorStatus es = AcDbBlockReference::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::Int32 columns = 1, rows = 1;
  filer->readInt32(&columns);
  filer->readInt32(&rows);
  filer->readDouble(&array_.columnSpacing);
  filer->readDouble(&array_.rowSpacing);
  array_.columns = columns;
  array_.rows = rows;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbMInsertBlock::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return dxfOutReferenceFields(filer, "AcDbMInsertBlock", &array_);
}

Acad::ErrorStatus AcDbMInsertBlock::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  if (!filer->atSubclassData("AcDbMInsertBlock") && !filer->atSubclassData("AcDbBlockReference"))
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eBadDxfSequence;
  ArrayGroups array;
  es = dxfInReferenceFields(filer, &array);
  if (es != Acad::eOk) return es;
  if (!isCount(array.columns) || !isCount(array.rows)) {
    return filer->setError(Acad::eInvalidInput, "INSERT of %d columns and %d rows (each from 1 to %d)", array.columns,
                           array.rows, kMaxColumnsOrRows);
  }
  if (!std::isfinite(array.columnSpacing) || !std::isfinite(array.rowSpacing)) {
    return filer->setError(Acad::eInvalidInput, "INSERT with a spacing that is no number");
  }
  array_ = array;
  return Acad::eOk;
}

std::int64_t blockCopyCount(const AcDbBlockReference& reference) {
  const auto* array = AcDbMInsertBlock::cast(&reference);
  return array != nullptr ? array->copyCount() : 1;
}

std::vector<AcGeVector3d> blockCopyOffsets(const AcDbBlockReference& reference) {
  const auto* array = AcDbMInsertBlock::cast(&reference);
  if (array == nullptr) return {AcGeVector3d(0.0, 0.0, 0.0)};
  if (array->copyCount() > kMaxArrayInsertParts) return {};
  const int columns = array->columnSpacing() != 0.0 ? array->columns() : 1;
  const int rows = array->rowSpacing() != 0.0 ? array->rows() : 1;
  std::vector<AcGeVector3d> offsets;
  offsets.reserve(static_cast<std::size_t>(array->copyCount()));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) offsets.push_back(array->copyOffset(row, column));
  }
  return offsets;
}

std::int64_t blockCopyParts(const AcDbBlockReference& reference) {
  std::int64_t entities = 0;
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, reference.blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
    entities = static_cast<std::int64_t>(record->entityIds().size());
    record->close();
  }
  return blockCopyCount(reference) * std::max<std::int64_t>(entities, 1);
}
