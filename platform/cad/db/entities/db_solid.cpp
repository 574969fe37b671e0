#include "platform/cad/db/entities/db_solid.h"

#include <cmath>

#include "platform/cad/db/entities/db_entity_math.h"
#include "platform/cad/db/filing/db_dwg_filer.h"
#include "platform/cad/db/filing/db_dxf_filer.h"
#include "platform/cad/db/runtime/rx_class.h"
#include "platform/cad/ge/ge_ecs.h"
#include "platform/cad/ge/ge_plane.h"

CADDB_DEFINE_BUILTIN_ABSTRACT_MEMBERS(DbPlaneQuad, AcDbEntity)
CADDB_DEFINE_BUILTIN_MEMBERS(AcDbSolid, DbPlaneQuad, "SOLID")
CADDB_DEFINE_BUILTIN_MEMBERS(AcDbTrace, DbPlaneQuad, "TRACE")

using namespace entity_math;

DbPlaneQuad::DbPlaneQuad() = default;

DbPlaneQuad::DbPlaneQuad(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : corners_{pt0, pt1, pt2, pt3} {}

DbPlaneQuad::~DbPlaneQuad() = default;

Acad::ErrorStatus DbPlaneQuad::getPointAt(Adesk::UInt16 idx, AcGePoint3d& pntRes) const {
  assertReadEnabled();
  if (idx > 3) return Acad::eInvalidIndex;
  pntRes = corners_[idx];
  return Acad::eOk;
}

Acad::ErrorStatus DbPlaneQuad::setPointAt(Adesk::UInt16 idx, const AcGePoint3d& pntVal) {
  if (idx > 3) return Acad::eInvalidIndex;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  corners_[idx] = pntVal;
  return Acad::eOk;
}

double DbPlaneQuad::thickness() const {
  assertReadEnabled();
  return thickness_;
}

Acad::ErrorStatus DbPlaneQuad::setThickness(double thickness) {
  if (!std::isfinite(thickness)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  thickness_ = thickness;
  return Acad::eOk;
}

AcGeVector3d DbPlaneQuad::normal() const {
  assertReadEnabled();
  return normal_;
}

Acad::ErrorStatus DbPlaneQuad::setNormal(const AcGeVector3d& normal) {
  if (normal.isZeroLength()) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  normal_ = normal.normal();
  return Acad::eOk;
}

Acad::ErrorStatus DbPlaneQuad::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  plane.set(corners_[0], unitNormal(normal_));
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Acad::ErrorStatus DbPlaneQuad::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  const AcGeVector3d n = unitNormal(normal_);
  // The image plane's normal, on the side the old normal goes to.
  AcGeVector3d image = (xform * acgeEcsXAxis(n)).crossProduct(xform * acgeEcsYAxis(n));
  const double det = xform.det();
  if (image.isZeroLength() || det == 0.0 || !std::isfinite(det)) return Acad::eInvalidInput;
  image = image.normal();
  if (det < 0.0) image = -image;
  thickness_ = (xform * (n * thickness_)).dotProduct(image);
  normal_ = image;
  for (AcGePoint3d& corner : corners_) corner = xform * corner;
  return Acad::eOk;
}

Acad::ErrorStatus DbPlaneQuad::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents = AcDbExtents();
  for (const AcGePoint3d& corner : corners_) extents.addPoint(corner);
  extrudeExtents(extents, unitNormal(normal_) * thickness_);
  return Acad::eOk;
}

Acad::ErrorStatus DbPlaneQuad::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  for (const AcGePoint3d& corner : corners_) filer->writePoint3d(corner);
  filer->writeDouble(thickness_);
  filer->writeVector3d(normal_);
  return filer->filerStatus();
}

Acad::ErrorStatus DbPlaneQuad::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  for (AcGePoint3d& corner : corners_) filer->readPoint3d(&corner);
  filer->readDouble(&thickness_);
  filer->readVector3d(&normal_);
  return filer->filerStatus();
}

Acad::ErrorStatus DbPlaneQuad::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  const AcGeVector3d n = unitNormal(normal_);
  filer->writeItem(AcDb::kDxfSubclass, "AcDbTrace");
  for (int i = 0; i < 4; ++i) {
    filer->writePoint3d(static_cast<AcDb::DxfCode>(AcDb::kDxfXCoord + i), acgeWorldPointToEcs(corners_[i], n));
  }
  if (thickness_ != 0.0) filer->writeDouble(AcDb::kDxfThickness, thickness_);
  if (n != AcGeVector3d::kZAxis) filer->writeVector3d(AcDb::kDxfNormalX, n);
  return filer->filerStatus();
}

Acad::ErrorStatus DbPlaneQuad::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  if (!filer->atSubclassData("AcDbTrace"))
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eBadDxfSequence;
  AcGePoint3d ecs[4];
  bool given[4] = {false, false, false, false};
  resbuf rb;
  while (filer->readItem(&rb) == Acad::eOk) {
    const double* p = rb.resval.rpoint;
    if (rb.restype >= AcDb::kDxfXCoord && rb.restype <= AcDb::kDxfXCoord + 3) {
      const int i = rb.restype - AcDb::kDxfXCoord;
      ecs[i].set(p[0], p[1], p[2]);
      given[i] = true;
    } else if (rb.restype == AcDb::kDxfThickness) {
      thickness_ = rb.resval.rreal;
    } else if (rb.restype == AcDb::kDxfNormalX) {
      normal_ = unitNormal(AcGeVector3d(p[0], p[1], p[2]));
    } else if (endsDxfSubclassData(rb.restype)) {
      filer->pushBackItem();
      break;
    }
  }
  // A triangle may leave out its fourth corner.
  if (!given[3]) ecs[3] = ecs[2];
  for (int i = 0; i < 4; ++i) corners_[i] = acgeEcsPointToWorld(ecs[i], normal_);
  return Acad::eOk;
}

AcDbSolid::AcDbSolid() = default;
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : DbPlaneQuad(pt0, pt1, pt2, pt3) {}
AcDbSolid::~AcDbSolid() = default;

AcDbTrace::AcDbTrace() = default;
AcDbTrace::AcDbTrace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : DbPlaneQuad(pt0, pt1, pt2, pt3) {}
AcDbTrace::~AcDbTrace() = default;
