#include "platform/cad/db/entities/db_face.h"

#include "platform/cad/db/filing/db_dwg_filer.h"
#include "platform/cad/db/filing/db_dxf_filer.h"
#include "platform/cad/db/runtime/rx_class.h"

CADDB_DEFINE_BUILTIN_MEMBERS(AcDbFace, AcDbEntity, "3DFACE")

namespace {
constexpr int kAllEdges = 15;
}  // namespace

AcDbFace::AcDbFace() = default;

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3,
                   Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : corners_{pt0, pt1, pt2, pt3},
      hiddenEdges_((e0vis ? 0 : 1) | (e1vis ? 0 : 2) | (e2vis ? 0 : 4) | (e3vis ? 0 : 8)) {}

AcDbFace::~AcDbFace() = default;

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 idx, AcGePoint3d& pntRes) const {
  assertReadEnabled();
  if (idx > 3) return Acad::eInvalidIndex;
  pntRes = corners_[idx];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 idx, const AcGePoint3d& pntVal) {
  if (idx > 3) return Acad::eInvalidIndex;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  corners_[idx] = pntVal;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 idx, Adesk::Boolean& visible) const {
  assertReadEnabled();
  if (idx > 3) return Acad::eInvalidIndex;
  visible = (hiddenEdges_ & (1 << idx)) == 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 idx) {
  if (idx > 3) return Acad::eInvalidIndex;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  hiddenEdges_ &= ~(1 << idx);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 idx) {
  if (idx > 3) return Acad::eInvalidIndex;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  hiddenEdges_ |= 1 << idx;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  for (AcGePoint3d& corner : corners_) corner = xform * corner;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents = AcDbExtents();
  for (const AcGePoint3d& corner : corners_) extents.addPoint(corner);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  for (const AcGePoint3d& corner : corners_) filer->writePoint3d(corner);
  filer->writeInt16(static_cast<Adesk::Int16>(hiddenEdges_));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::Int16 hidden = 0;
  for (AcGePoint3d& corner : corners_) filer->readPoint3d(&corner);
  filer->readInt16(&hidden);
  hiddenEdges_ = hidden & kAllEdges;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeItem(AcDb::kDxfSubclass, "AcDbFace");
  for (int i = 0; i < 4; ++i) filer->writePoint3d(static_cast<AcDb::DxfCode>(AcDb::kDxfXCoord + i), corners_[i]);
  if (hiddenEdges_ != 0) filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(hiddenEdges_));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  if (!filer->atSubclassData("AcDbFace"))
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eBadDxfSequence;
  bool fourth = false;
  resbuf rb;
  while (filer->readItem(&rb) == Acad::eOk) {
    const double* p = rb.resval.rpoint;
    if (rb.restype >= AcDb::kDxfXCoord && rb.restype <= AcDb::kDxfXCoord + 3) {
      corners_[rb.restype - AcDb::kDxfXCoord].set(p[0], p[1], p[2]);
      fourth = fourth || rb.restype == AcDb::kDxfXCoord + 3;
    } else if (rb.restype == AcDb::kDxfInt16) {
      hiddenEdges_ = rb.resval.rint & kAllEdges;
    } else if (endsDxfSubclassData(rb.restype)) {
      filer->pushBackItem();
      break;
    }
  }
  // A triangle may leave out its fourth corner.
  if (!fourth) corners_[3] = corners_[2];
  return Acad::eOk;
}
