// AcDbFace: a 3D face (DXF 3DFACE), three or four corners in world coordinates, each
// edge shown or hidden. A triangle repeats its third corner as the fourth; edge i
// runs from corner i to the next.
#pragma once

#include "platform/cad/db/entities/db_entity.h"
#include "platform/cad/ge/ge_point3d.h"

class AcDbFace : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbFace);

  AcDbFace();
  AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3,
           Adesk::Boolean e0vis = true, Adesk::Boolean e1vis = true, Adesk::Boolean e2vis = true,
           Adesk::Boolean e3vis = true);
  ~AcDbFace() override;

  // idx 0 to 3 (eInvalidIndex otherwise).
  Acad::ErrorStatus getVertexAt(Adesk::UInt16 idx, AcGePoint3d& pntRes) const;
  Acad::ErrorStatus setVertexAt(Adesk::UInt16 idx, const AcGePoint3d& pntVal);
  Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 idx, Adesk::Boolean& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 idx);
  Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 idx);

  // Any transform: the corners move with it.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcGePoint3d corners_[4];
  int hiddenEdges_ = 0;  // bit i: edge i hidden, as DXF group 70 has it
};
