// AcDb2dPolyline: the older, heavy form of a plane polyline (a DXF POLYLINE that is
// neither 3D nor a mesh). Its vertices are AcDb2dVertex entities owned by the
// polyline, added with appendVertex and walked with newIterator; as with the 3D
// polyline they stay in the polyline's memory and are filed with it, their handles
// and the SEQEND's held in the drawing (SubEntityHandle).
//
// Vertex positions lie in the entity's coordinate system (that of the normal) at the
// polyline's elevation; each vertex carries the bulge and widths of the segment that
// leaves it. A curve-fit or spline-fit polyline keeps the vertices it was fitted
// through: its curve runs through the fit vertices, the spline's control points
// (k2dSplineCtlVertex) are not on it. The curve functions answer for that curve,
// which is the lightweight polyline AcDbPolyline::convertFrom makes of it: parameter
// i lies on the i-th vertex of the curve.
#pragma once

#include <memory>
#include <vector>

#include "platform/cad/db/curves/db_curve.h"
#include "platform/cad/db/db_sub_entity_handle.h"
#include "platform/cad/db/db_sub_entity_run.h"
#include "platform/cad/db/entities/db_vertex.h"

class AcDb2dPolyline;
class AcDbObjectIterator;
class AcDbPolyline;

namespace AcDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
}  // namespace AcDb

class AcDb2dVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);

  AcDb2dVertex();
  AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0,
               double tangent = 0.0);
  ~AcDb2dVertex() override;

  AcDb::Vertex2dType vertexType() const;
  // In the polyline's coordinate system.
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double startWidth() const;
  Acad::ErrorStatus setStartWidth(double width);
  double endWidth() const;
  Acad::ErrorStatus setEndWidth(double width);
  double bulge() const;
  Acad::ErrorStatus setBulge(double bulge);
  // The curve-fit tangent direction in radians, used when isTangentUsed.
  double tangent() const;
  Acad::ErrorStatus setTangent(double tangent);
  Adesk::Boolean isTangentUsed() const;
  Acad::ErrorStatus useTangent();
  Acad::ErrorStatus ignoreTangent();

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The VERTEX entity's data (subclasses AcDbVertex and AcDb2dVertex).
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The handle of the VERTEX record (null until the polyline's drawing gives one).
  AcDbHandle subEntityHandle() const { return handle_.handle(); }

 private:
  friend class AcDb2dPolyline;
  friend class AcDbPolyline;
  template <class Part>
  friend class SubEntityRun;
  enum : int { kStartWidthDefault = 1, kEndWidthDefault = 2 };
  // A tangent that is used, or one a file gave without saying so, which is kept.
  bool keepsTangent() const;

  AcGePoint3d position_;
  double startWidth_ = 0.0;
  double endWidth_ = 0.0;
  double bulge_ = 0.0;
  double tangent_ = 0.0;
  int flags_ = 0;  // the DXF vertex flags (group 70)
  // The widths a file left out: the polyline's default widths apply when it takes the vertex.
  int defaultWidths_ = 0;
  mutable SubEntityHandle handle_;
};

class AcDb2dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);

  AcDb2dPolyline();
  // Vertices in the coordinate system of the normal (+Z here); their z is the elevation.
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                 Adesk::Boolean closed = false, double defaultStartWidth = 0.0, double defaultEndWidth = 0.0);
  ~AcDb2dPolyline() override;

  // Takes ownership of the vertex (null: eNullObjectPointer).
  Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDb2dVertex* vertex);
  // Walks every vertex in order, control points included; the caller deletes the iterator.
  AcDbObjectIterator* newIterator() const;
  // A vertex's position in world coordinates.
  AcGePoint3d vertexPosition(const AcDb2dVertex& vertex) const;

  AcDb::Poly2dType polyType() const;
  // Only the kind is set: the vertices are kept as they are.
  Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  Acad::ErrorStatus setClosed(Adesk::Boolean closed) { return closed ? makeClosed() : makeOpen(); }
  Adesk::Boolean isLinetypeGenerationOn() const;
  Acad::ErrorStatus setLinetypeGenerationOn();
  Acad::ErrorStatus setLinetypeGenerationOff();

  double defaultStartWidth() const;
  Acad::ErrorStatus setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  Acad::ErrorStatus setDefaultEndWidth(double width);
  // eInvalidInput when the vertices' widths differ.
  Acad::ErrorStatus constantWidth(double& width) const;
  Acad::ErrorStatus setConstantWidth(double width);
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  Acad::ErrorStatus length(double& length) const;

  Adesk::Boolean isClosed() const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
  Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
  Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  using AcDbCurve::getClosestPointTo;
  Acad::ErrorStatus getArea(double& area) const override;

  Adesk::Boolean isPlanar() const override { return true; }
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  // As the lightweight polyline: non-uniform scaling only without arcs
  // (eCannotScaleNonUniformly); a mirror negates the bulges.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  // Lines and arcs of the curve, with the polyline's properties; widths are dropped.
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The POLYLINE entity's own data; the DXF writer files the vertices after it as
  // VERTEX entities and a SEQEND.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Joining a drawing claims the vertices' handles there.
  Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId) override;
  // The handle of the SEQEND record after the vertices; a read one is claimed at once
  // when the polyline is in a drawing.
  AcDbHandle sequenceEndHandle() const { return vertices_.sequenceEndHandle(); }
  void setSequenceEndHandle(const AcDbHandle& handle);
  // Gives the vertices and the SEQEND that lack one a handle of the drawing, so every
  // save writes the same handles.
  void holdSubEntityHandles() const;

 private:
  friend class AcDbPolyline;
  std::unique_ptr<AcDbPolyline> curve() const;

  SubEntityRun<AcDb2dVertex> vertices_;
  AcDb::Poly2dType type_ = AcDb::k2dSimplePoly;
  bool closed_ = false;
  bool plinegen_ = false;
  double defaultStartWidth_ = 0.0;
  double defaultEndWidth_ = 0.0;
  double elevation_ = 0.0;
  double thickness_ = 0.0;
  AcGeVector3d normal_ = AcGeVector3d::kZAxis;
};

// The curve of a 2D polyline as a new lightweight polyline (AcDbPolyline::convertFrom,
// the 2D polyline left as it is).
std::unique_ptr<AcDbPolyline> lightweightCurveOf(const AcDb2dPolyline& polyline);
