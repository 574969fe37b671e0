#include "platform/cad/dxf/dxf_sub_entities.h"

#include <memory>

#include "platform/cad/db/db_object_iterator.h"
#include "platform/cad/db/entities/db_2d_polyline.h"
#include "platform/cad/db/entities/db_3d_polyline.h"
#include "platform/cad/db/entities/db_attribute.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_minsert_block.h"

namespace {

void collect(AcDbObjectIterator* iterator, std::vector<const AcDbEntity*>& parts) {
  std::unique_ptr<AcDbObjectIterator> owned(iterator);
  if (owned == nullptr) return;
  for (owned->start(); !owned->done(); owned->step()) {
    if (const AcDbEntity* part = owned->entity()) parts.push_back(part);
  }
}

// DXF flags of a POLYLINE (group 70).
constexpr int k3dPolylineFlag = 8;
constexpr int kPolygonMeshFlag = 16;
constexpr int kPolyfaceMeshFlag = 64;

}  // namespace

AcDbEntity* newPolylineFor(const std::vector<DxfItem>& items) {
  int flags = 0;
  for (const DxfItem& item : items) {
    if (item.code == 70) flags = static_cast<int>(item.integer);
  }
  if ((flags & (kPolygonMeshFlag | kPolyfaceMeshFlag)) != 0) return nullptr;
  if ((flags & k3dPolylineFlag) != 0) return new AcDb3dPolyline();
  return new AcDb2dPolyline();
}

AcDbEntity* newBlockReferenceFor(const std::vector<DxfItem>& items) {
  for (const DxfItem& item : items) {
    const bool array = (item.code == AcDb::kDxfSubclass && item.text == "AcDbMInsertBlock") ||
                       ((item.code == 70 || item.code == 71) && item.integer > 1);
    if (array) return new AcDbMInsertBlock();
  }
  return new AcDbBlockReference();
}

AcDbEntity* newSubEntityFor(const AcDbObject* owner, std::string_view dxfName) {
  if (AcDb2dPolyline::cast(owner) != nullptr && dxfName == "VERTEX") return new AcDb2dVertex();
  return nullptr;
}

bool takesSubEntities(const AcDbObject* entity) {
  return AcDb2dPolyline::cast(entity) != nullptr || AcDb3dPolyline::cast(entity) != nullptr ||
         AcDbBlockReference::cast(entity) != nullptr;
}

Acad::ErrorStatus appendSubEntity(AcDbObject* owner, AcDbEntity* part) {
  if (auto* polyline = AcDb2dPolyline::cast(owner)) {
    auto* vertex = AcDb2dVertex::cast(part);
    return vertex != nullptr ? polyline->appendVertex(vertex) : Acad::eWrongObjectType;
  }
  if (auto* polyline = AcDb3dPolyline::cast(owner)) {
    auto* vertex = AcDb3dPolylineVertex::cast(part);
    return vertex != nullptr ? polyline->appendVertex(vertex) : Acad::eWrongObjectType;
  }
  if (auto* reference = AcDbBlockReference::cast(owner)) {
    auto* attribute = AcDbAttribute::cast(part);
    return attribute != nullptr ? reference->appendAttribute(attribute) : Acad::eWrongObjectType;
  }
  return Acad::eNotApplicable;
}

bool subEntitiesOf(const AcDbObject* entity, std::vector<const AcDbEntity*>& parts) {
  parts.clear();
  if (const auto* polyline = AcDb2dPolyline::cast(entity)) {
    collect(polyline->newIterator(), parts);
    return true;
  }
  if (const auto* polyline = AcDb3dPolyline::cast(entity)) {
    collect(polyline->newIterator(), parts);
    return true;
  }
  if (const auto* reference = AcDbBlockReference::cast(entity)) {
    collect(reference->attributeIterator(), parts);
    return !parts.empty();  // group 66 says none follow
  }
  return false;
}

void setSequenceEndHandle(AcDbObject* owner, const AcDbHandle& handle) {
  if (auto* polyline = AcDb2dPolyline::cast(owner)) polyline->setSequenceEndHandle(handle);
  if (auto* polyline = AcDb3dPolyline::cast(owner)) polyline->setSequenceEndHandle(handle);
  if (auto* reference = AcDbBlockReference::cast(owner)) reference->setSequenceEndHandle(handle);
}

void holdSubEntityHandles(const AcDbObject* entity) {
  if (const auto* polyline = AcDb2dPolyline::cast(entity)) polyline->holdSubEntityHandles();
  if (const auto* polyline = AcDb3dPolyline::cast(entity)) polyline->holdSubEntityHandles();
  if (const auto* reference = AcDbBlockReference::cast(entity)) reference->holdSubEntityHandles();
}

AcDbHandle subEntityHandle(const AcDbEntity* part) {
  if (const auto* vertex = AcDb2dVertex::cast(part)) return vertex->subEntityHandle();
  if (const auto* vertex = AcDb3dPolylineVertex::cast(part)) return vertex->subEntityHandle();
  if (const auto* attribute = AcDbAttribute::cast(part)) return attribute->subEntityHandle();
  return AcDbHandle();
}

AcDbHandle sequenceEndHandle(const AcDbObject* owner) {
  if (const auto* polyline = AcDb2dPolyline::cast(owner)) return polyline->sequenceEndHandle();
  if (const auto* polyline = AcDb3dPolyline::cast(owner)) return polyline->sequenceEndHandle();
  if (const auto* reference = AcDbBlockReference::cast(owner)) return reference->sequenceEndHandle();
  return AcDbHandle();
}
