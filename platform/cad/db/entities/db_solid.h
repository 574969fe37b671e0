// AcDbSolid and AcDbTrace: filled plane quadrilaterals (DXF SOLID and TRACE), four
// corners in a plane given by a normal, with a thickness along it. Corners are kept in
// world coordinates; as in DXF, the outline runs through corners 0, 1, 3 and 2, and a
// triangle repeats corner 2 as corner 3.
#pragma once

#include "platform/cad/db/entities/db_entity.h"
#include "platform/cad/ge/ge_point3d.h"
#include "platform/cad/ge/ge_vector3d.h"

// What SOLID and TRACE share; not a class of the host.
class DbPlaneQuad : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(DbPlaneQuad);
  ~DbPlaneQuad() override;

  // idx 0 to 3 (eInvalidIndex otherwise).
  Acad::ErrorStatus getPointAt(Adesk::UInt16 idx, AcGePoint3d& pntRes) const;
  Acad::ErrorStatus setPointAt(Adesk::UInt16 idx, const AcGePoint3d& pntVal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  Adesk::Boolean isPlanar() const override { return true; }
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  // Any transform that keeps the plane a plane: the corners move with it.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The part AcDbTrace, corners in the coordinate system of the normal.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  DbPlaneQuad();
  DbPlaneQuad(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);

 private:
  AcGePoint3d corners_[4];
  double thickness_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d::kZAxis;
};

class AcDbSolid : public DbPlaneQuad {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSolid);
  AcDbSolid();
  AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
  ~AcDbSolid() override;
};

class AcDbTrace : public DbPlaneQuad {
 public:
  ACRX_DECLARE_MEMBERS(AcDbTrace);
  AcDbTrace();
  AcDbTrace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
  ~AcDbTrace() override;
};
