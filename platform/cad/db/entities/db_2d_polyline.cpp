#include "platform/cad/db/entities/db_2d_polyline.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/db/db_database.h"
#include "platform/cad/db/db_object_iterator.h"
#include "platform/cad/db/entities/db_entity_math.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/filing/db_dwg_filer.h"
#include "platform/cad/db/filing/db_dxf_filer.h"
#include "platform/cad/db/runtime/rx_class.h"
#include "platform/cad/ge/ge_ecs.h"

CADDB_DEFINE_BUILTIN_MEMBERS(AcDb2dVertex, AcDbVertex, "VERTEX")
CADDB_DEFINE_BUILTIN_MEMBERS(AcDb2dPolyline, AcDbCurve, "POLYLINE")

using namespace entity_math;

namespace {

// DXF flags of a POLYLINE (group 70).
constexpr int kClosedFlag = 1;
constexpr int kCurveFitFlag = 2;
constexpr int kSplineFitFlag = 4;
constexpr int kPlinegenFlag = 128;
// DXF flags of a VERTEX.
constexpr int kCurveFitVertexFlag = 1;
constexpr int kTangentFlag = 2;
constexpr int kSplineFitVertexFlag = 8;
constexpr int kSplineControlFlag = 16;
// Smooth surface types (group 75) of a spline-fit polyline.
constexpr int kQuadraticSpline = 5;
constexpr int kCubicSpline = 6;

int vertexTypeFlags(int flags) { return flags & (kCurveFitVertexFlag | kSplineFitVertexFlag | kSplineControlFlag); }

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

// ---- vertices ----

AcDb2dVertex::AcDb2dVertex() = default;

AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth,
                           double tangent)
    : position_(position), startWidth_(startWidth), endWidth_(endWidth), bulge_(bulge), tangent_(tangent) {}

AcDb2dVertex::~AcDb2dVertex() = default;

AcDb::Vertex2dType AcDb2dVertex::vertexType() const {
  assertReadEnabled();
  if ((flags_ & kSplineControlFlag) != 0) return AcDb::k2dSplineCtlVertex;
  if ((flags_ & kSplineFitVertexFlag) != 0) return AcDb::k2dSplineFitVertex;
  if ((flags_ & kCurveFitVertexFlag) != 0) return AcDb::k2dCurveFitVertex;
  return AcDb::k2dVertex;
}

AcGePoint3d AcDb2dVertex::position() const {
  assertReadEnabled();
  return position_;
}

Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& position) {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  position_ = position;
  return Acad::eOk;
}

double AcDb2dVertex::startWidth() const {
  assertReadEnabled();
  return startWidth_;
}

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double width) {
  if (!(width >= 0.0) || !std::isfinite(width)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  startWidth_ = width;
  defaultWidths_ &= ~kStartWidthDefault;
  return Acad::eOk;
}

double AcDb2dVertex::endWidth() const {
  assertReadEnabled();
  return endWidth_;
}

Acad::ErrorStatus AcDb2dVertex::setEndWidth(double width) {
  if (!(width >= 0.0) || !std::isfinite(width)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  endWidth_ = width;
  defaultWidths_ &= ~kEndWidthDefault;
  return Acad::eOk;
}

double AcDb2dVertex::bulge() const {
  assertReadEnabled();
  return bulge_;
}

Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge) {
  if (!std::isfinite(bulge)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  bulge_ = bulge;
  return Acad::eOk;
}

double AcDb2dVertex::tangent() const {
  assertReadEnabled();
  return tangent_;
}

Acad::ErrorStatus AcDb2dVertex::setTangent(double tangent) {
  if (!std::isfinite(tangent)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  tangent_ = tangent;
  return Acad::eOk;
}

Adesk::Boolean AcDb2dVertex::isTangentUsed() const {
  assertReadEnabled();
  return (flags_ & kTangentFlag) != 0;
}

bool AcDb2dVertex::keepsTangent() const { return (flags_ & kTangentFlag) != 0 || tangent_ != 0.0; }

Acad::ErrorStatus AcDb2dVertex::useTangent() {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  flags_ |= kTangentFlag;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::ignoreTangent() {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  flags_ &= ~kTangentFlag;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writePoint3d(position_);
  filer->writeDouble(startWidth_);
  filer->writeDouble(endWidth_);
  filer->writeDouble(bulge_);
  filer->writeDouble(tangent_);
  filer->writeInt16(static_cast<Adesk::Int16>(flags_));
  filer->writeInt16(static_cast<Adesk::Int16>(defaultWidths_));
  handle_.dwgOut(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dVertex::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::Int16 flags = 0;
  Adesk::Int16 defaultWidths = 0;
  filer->readPoint3d(&position_);
  filer->readDouble(&startWidth_);
  filer->readDouble(&endWidth_);
  filer->readDouble(&bulge_);
  filer->readDouble(&tangent_);
  filer->readInt16(&flags);
  filer->readInt16(&defaultWidths);
  flags_ = flags;
  defaultWidths_ = defaultWidths;
  handle_.dwgIn(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dVertex::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeItem(AcDb::kDxfSubclass, "AcDbVertex");
  filer->writeItem(AcDb::kDxfSubclass, "AcDb2dVertex");
  filer->writePoint3d(AcDb::kDxfXCoord, position_);
  // Always written: a vertex without them takes the polyline's default widths.
  filer->writeDouble(static_cast<AcDb::DxfCode>(40), startWidth_);
  filer->writeDouble(static_cast<AcDb::DxfCode>(41), endWidth_);
  if (bulge_ != 0.0) filer->writeDouble(static_cast<AcDb::DxfCode>(42), bulge_);
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(flags_));
  if (keepsTangent()) filer->writeAngle(AcDb::kDxfAngle, tangent_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dVertex::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // A vertex never joins the drawing itself: its owner holds the handle for it.
  handle_.setRead(pendingHandle());
  setPendingHandle(AcDbHandle());
  // The vertex groups are those of every kind of vertex: a 3D marker is taken too.
  if (!filer->atSubclassData("AcDbVertex") ||
      !(filer->atSubclassData("AcDb2dVertex") || filer->atSubclassData("AcDb3dPolylineVertex")))
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eBadDxfSequence;
  defaultWidths_ = kStartWidthDefault | kEndWidthDefault;
  resbuf rb;
  while (filer->readItem(&rb) == Acad::eOk) {
    const double* p = rb.resval.rpoint;
    bool more = true;
    switch (rb.restype) {
      case AcDb::kDxfXCoord:
        position_.set(p[0], p[1], finiteOr(p[2], 0.0));
        break;
      case 40:
        startWidth_ = std::max(0.0, finiteOr(rb.resval.rreal, 0.0));
        defaultWidths_ &= ~kStartWidthDefault;
        break;
      case 41:
        endWidth_ = std::max(0.0, finiteOr(rb.resval.rreal, 0.0));
        defaultWidths_ &= ~kEndWidthDefault;
        break;
      case 42:
        bulge_ = finiteOr(rb.resval.rreal, 0.0);
        break;
      case AcDb::kDxfAngle:
        tangent_ = degreesToRadians(finiteOr(rb.resval.rreal, 0.0));
        break;
      case AcDb::kDxfInt16:
        flags_ = rb.resval.rint;
        break;
      default:
        if (endsDxfSubclassData(rb.restype)) {
          filer->pushBackItem();
          more = false;
        }
        break;  // a group of another program's vertex, skipped
    }
    if (!more) break;
  }
  return Acad::eOk;
}

// ---- polyline ----

AcDb2dPolyline::AcDb2dPolyline() = default;

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               Adesk::Boolean closed, double defaultStartWidth, double defaultEndWidth)
    : type_(type),
      closed_(closed),
      defaultStartWidth_(defaultStartWidth),
      defaultEndWidth_(defaultEndWidth),
      elevation_(elevation) {
  for (const AcGePoint3d& p : vertices) {
    vertices_.parts().push_back(
        std::make_unique<AcDb2dVertex>(AcGePoint3d(p.x, p.y, elevation), 0.0, defaultStartWidth, defaultEndWidth));
  }
}

AcDb2dPolyline::~AcDb2dPolyline() = default;

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) {
  if (const Acad::ErrorStatus refused = vertices_.refusal(vertex); refused != Acad::eOk) return refused;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  if ((vertex->defaultWidths_ & AcDb2dVertex::kStartWidthDefault) != 0) vertex->startWidth_ = defaultStartWidth_;
  if ((vertex->defaultWidths_ & AcDb2dVertex::kEndWidthDefault) != 0) vertex->endWidth_ = defaultEndWidth_;
  vertex->defaultWidths_ = 0;
  vertices_.append(vertex, database());
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& vertexId, AcDb2dVertex* vertex) {
  vertexId = AcDbObjectId::kNull;
  return appendVertex(vertex);
}

AcDbObjectIterator* AcDb2dPolyline::newIterator() const { return vertices_.newIterator(); }

AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex) const {
  assertReadEnabled();
  const AcGePoint3d p = vertex.position_;
  return acgeEcsPointToWorld(AcGePoint3d(p.x, p.y, elevation_), unitNormal(normal_));
}

Acad::ErrorStatus AcDb2dPolyline::setOwnerId(AcDbObjectId ownerId) {
  Acad::ErrorStatus es = AcDbCurve::setOwnerId(ownerId);
  if (es == Acad::eOk) vertices_.holdHandles(database(), !vertices_.parts().empty());
  return es;
}

void AcDb2dPolyline::setSequenceEndHandle(const AcDbHandle& handle) {
  vertices_.setSequenceEndHandle(handle, database());
}

void AcDb2dPolyline::holdSubEntityHandles() const { vertices_.holdHandles(database(), true); }

AcDb::Poly2dType AcDb2dPolyline::polyType() const {
  assertReadEnabled();
  return type_;
}

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) {
  if (type < AcDb::k2dSimplePoly || type > AcDb::k2dCubicSplinePoly) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  type_ = type;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed() {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  closed_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeOpen() {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  closed_ = false;
  return Acad::eOk;
}

Adesk::Boolean AcDb2dPolyline::isLinetypeGenerationOn() const {
  assertReadEnabled();
  return plinegen_;
}

Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOn() {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  plinegen_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOff() {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  plinegen_ = false;
  return Acad::eOk;
}

double AcDb2dPolyline::defaultStartWidth() const {
  assertReadEnabled();
  return defaultStartWidth_;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double width) {
  if (!(width >= 0.0) || !std::isfinite(width)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  defaultStartWidth_ = width;
  return Acad::eOk;
}

double AcDb2dPolyline::defaultEndWidth() const {
  assertReadEnabled();
  return defaultEndWidth_;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double width) {
  if (!(width >= 0.0) || !std::isfinite(width)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  defaultEndWidth_ = width;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::constantWidth(double& width) const {
  assertReadEnabled();
  const auto& vertices = vertices_.parts();
  width = vertices.empty() ? defaultStartWidth_ : vertices.front()->startWidth_;
  for (const auto& v : vertices) {
    if (v->startWidth_ != width || v->endWidth_ != width) return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setConstantWidth(double width) {
  if (!(width >= 0.0) || !std::isfinite(width)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  defaultStartWidth_ = defaultEndWidth_ = width;
  for (auto& v : vertices_.parts()) v->startWidth_ = v->endWidth_ = width;
  return Acad::eOk;
}

double AcDb2dPolyline::elevation() const {
  assertReadEnabled();
  return elevation_;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation) {
  if (!std::isfinite(elevation)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  elevation_ = elevation;
  for (auto& v : vertices_.parts()) v->position_.z = elevation;
  return Acad::eOk;
}

double AcDb2dPolyline::thickness() const {
  assertReadEnabled();
  return thickness_;
}

Acad::ErrorStatus AcDb2dPolyline::setThickness(double thickness) {
  if (!std::isfinite(thickness)) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  thickness_ = thickness;
  return Acad::eOk;
}

AcGeVector3d AcDb2dPolyline::normal() const {
  assertReadEnabled();
  return normal_;
}

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal) {
  if (normal.isZeroLength()) return Acad::eInvalidInput;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  normal_ = normal.normal();
  return Acad::eOk;
}

std::unique_ptr<AcDbPolyline> AcDb2dPolyline::curve() const { return lightweightCurveOf(*this); }

std::unique_ptr<AcDbPolyline> lightweightCurveOf(const AcDb2dPolyline& polyline) {
  auto made = std::make_unique<AcDbPolyline>();
  // convertFrom only reads the 2D polyline when it does not take its place.
  AcDbEntity* source = const_cast<AcDb2dPolyline*>(&polyline);
  made->convertFrom(source, false);
  return made;
}

Acad::ErrorStatus AcDb2dPolyline::length(double& length) const {
  const auto c = curve();
  double end = 0.0;
  if (c->getEndParam(end) != Acad::eOk) {
    length = 0.0;
    return Acad::eOk;
  }
  return c->getDistAtParam(end, length);
}

// ---- the curve ----

Adesk::Boolean AcDb2dPolyline::isClosed() const {
  assertReadEnabled();
  return closed_;
}

Acad::ErrorStatus AcDb2dPolyline::getStartParam(double& param) const { return curve()->getStartParam(param); }
Acad::ErrorStatus AcDb2dPolyline::getEndParam(double& param) const { return curve()->getEndParam(param); }
Acad::ErrorStatus AcDb2dPolyline::getStartPoint(AcGePoint3d& point) const { return curve()->getStartPoint(point); }
Acad::ErrorStatus AcDb2dPolyline::getEndPoint(AcGePoint3d& point) const { return curve()->getEndPoint(point); }

Acad::ErrorStatus AcDb2dPolyline::getPointAtParam(double param, AcGePoint3d& point) const {
  return curve()->getPointAtParam(param, point);
}

Acad::ErrorStatus AcDb2dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  return curve()->getParamAtPoint(point, param);
}

Acad::ErrorStatus AcDb2dPolyline::getDistAtParam(double param, double& dist) const {
  return curve()->getDistAtParam(param, dist);
}

Acad::ErrorStatus AcDb2dPolyline::getParamAtDist(double dist, double& param) const {
  return curve()->getParamAtDist(dist, param);
}

Acad::ErrorStatus AcDb2dPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  return curve()->getDistAtPoint(point, dist);
}

Acad::ErrorStatus AcDb2dPolyline::getPointAtDist(double dist, AcGePoint3d& point) const {
  return curve()->getPointAtDist(dist, point);
}

Acad::ErrorStatus AcDb2dPolyline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const {
  return curve()->getFirstDeriv(param, firstDeriv);
}

Acad::ErrorStatus AcDb2dPolyline::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const {
  return curve()->getFirstDeriv(point, firstDeriv);
}

Acad::ErrorStatus AcDb2dPolyline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const {
  return curve()->getSecondDeriv(param, secDeriv);
}

Acad::ErrorStatus AcDb2dPolyline::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const {
  return curve()->getSecondDeriv(point, secDeriv);
}

Acad::ErrorStatus AcDb2dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const {
  return curve()->getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Acad::ErrorStatus AcDb2dPolyline::getArea(double& area) const { return curve()->getArea(area); }

Acad::ErrorStatus AcDb2dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  return curve()->getPlane(plane, planarity);
}

Acad::ErrorStatus AcDb2dPolyline::getGeomExtents(AcDbExtents& extents) const {
  return curve()->getGeomExtents(extents);
}

Acad::ErrorStatus AcDb2dPolyline::explode(AcDbVoidPtrArray& entitySet) const { return curve()->explode(entitySet); }

// Every vertex, control points included, follows the transform the way the vertices
// of a lightweight polyline do.
Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbPolyline all;
  for (unsigned int i = 0; i < vertices_.parts().size(); ++i) {
    const AcDb2dVertex& v = *vertices_.parts()[i];
    all.addVertexAt(i, AcGePoint2d(v.position_.x, v.position_.y), v.bulge_, v.startWidth_, v.endWidth_);
  }
  all.setNormal(unitNormal(normal_));
  all.setElevation(elevation_);
  all.setThickness(thickness_);
  all.setClosed(closed_);
  const AcGeMatrix3d oldEcsToWorld = acgeEcsToWorld(unitNormal(normal_));
  Acad::ErrorStatus es = all.transformBy(xform);
  if (es != Acad::eOk) return es;
  const double widthScale = xform.isUniScaledOrtho() ? (xform * (oldEcsToWorld * AcGeVector3d::kXAxis)).length() : 1.0;
  normal_ = all.normal();
  elevation_ = all.elevation();
  thickness_ = all.thickness();
  const AcGeMatrix3d worldToNewEcs = acgeWorldToEcs(normal_);
  for (unsigned int i = 0; i < vertices_.parts().size(); ++i) {
    AcDb2dVertex& v = *vertices_.parts()[i];
    AcGePoint2d p;
    all.getPointAt(i, p);
    all.getBulgeAt(i, v.bulge_);
    all.getWidthsAt(i, v.startWidth_, v.endWidth_);
    v.position_.set(p.x, p.y, elevation_);
    if (v.keepsTangent()) {
      const AcGeVector3d along = oldEcsToWorld * AcGeVector3d(std::cos(v.tangent_), std::sin(v.tangent_), 0.0);
      const AcGeVector3d moved = worldToNewEcs * (xform * along);
      v.tangent_ = std::atan2(moved.y, moved.x);
    }
  }
  defaultStartWidth_ *= widthScale;
  defaultEndWidth_ *= widthScale;
  return Acad::eOk;
}

// ---- filing ----

Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeInt16(static_cast<Adesk::Int16>(type_));
  filer->writeBool(closed_);
  filer->writeBool(plinegen_);
  filer->writeDouble(defaultStartWidth_);
  filer->writeDouble(defaultEndWidth_);
  filer->writeDouble(elevation_);
  filer->writeDouble(thickness_);
  filer->writeVector3d(normal_);
  return vertices_.dwgOut(filer);
}

Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::Int16 type = 0;
  filer->readInt16(&type);
  filer->readBool(&closed_);
  filer->readBool(&plinegen_);
  filer->readDouble(&defaultStartWidth_);
  filer->readDouble(&defaultEndWidth_);
  filer->readDouble(&elevation_);
  filer->readDouble(&thickness_);
  filer->readVector3d(&normal_);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  type_ = type >= AcDb::k2dSimplePoly && type <= AcDb::k2dCubicSplinePoly ? static_cast<AcDb::Poly2dType>(type)
                                                                          : AcDb::k2dSimplePoly;
  return vertices_.dwgIn(filer);
}

Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  int flags = closed_ ? kClosedFlag : 0;
  if (type_ == AcDb::k2dFitCurvePoly) flags |= kCurveFitFlag;
  if (type_ == AcDb::k2dQuadSplinePoly || type_ == AcDb::k2dCubicSplinePoly) flags |= kSplineFitFlag;
  if (plinegen_) flags |= kPlinegenFlag;
  filer->writeItem(AcDb::kDxfSubclass, "AcDb2dPolyline");
  filer->writeInt16(AcDb::kDxfHasSubentities, 1);
  filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(0.0, 0.0, elevation_));
  if (thickness_ != 0.0) filer->writeDouble(AcDb::kDxfThickness, thickness_);
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(flags));
  if (defaultStartWidth_ != 0.0) filer->writeDouble(static_cast<AcDb::DxfCode>(40), defaultStartWidth_);
  if (defaultEndWidth_ != 0.0) filer->writeDouble(static_cast<AcDb::DxfCode>(41), defaultEndWidth_);
  if (type_ == AcDb::k2dQuadSplinePoly) filer->writeInt16(static_cast<AcDb::DxfCode>(75), kQuadraticSpline);
  if (type_ == AcDb::k2dCubicSplinePoly) filer->writeInt16(static_cast<AcDb::DxfCode>(75), kCubicSpline);
  if (normal_ != AcGeVector3d::kZAxis) filer->writeVector3d(AcDb::kDxfNormalX, normal_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  if (!filer->atSubclassData("AcDb2dPolyline"))
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eBadDxfSequence;
  int flags = 0;
  int smoothType = 0;
  resbuf rb;
  while (filer->readItem(&rb) == Acad::eOk) {
    const double* p = rb.resval.rpoint;
    bool more = true;
    switch (rb.restype) {
      case AcDb::kDxfXCoord:
        elevation_ = finiteOr(p[2], 0.0);
        break;
      case AcDb::kDxfThickness:
        thickness_ = finiteOr(rb.resval.rreal, 0.0);
        break;
      case AcDb::kDxfInt16:
        flags = rb.resval.rint;
        break;
      case 40:
        defaultStartWidth_ = std::max(0.0, finiteOr(rb.resval.rreal, 0.0));
        break;
      case 41:
        defaultEndWidth_ = std::max(0.0, finiteOr(rb.resval.rreal, 0.0));
        break;
      case 75:
        smoothType = rb.resval.rint;
        break;
      case AcDb::kDxfNormalX:
        normal_ = unitNormal(AcGeVector3d(finiteOr(p[0], 0.0), finiteOr(p[1], 0.0), finiteOr(p[2], 1.0)));
        break;
      default:
        if (endsDxfSubclassData(rb.restype)) {
          filer->pushBackItem();
          more = false;
        }
        break;  // 66, the mesh counts and the groups of other programs
    }
    if (!more) break;
  }
  closed_ = (flags & kClosedFlag) != 0;
  plinegen_ = (flags & kPlinegenFlag) != 0;
  type_ = (flags & kSplineFitFlag) != 0
              ? (smoothType == kQuadraticSpline ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly)
          : (flags & kCurveFitFlag) != 0 ? AcDb::k2dFitCurvePoly
                                         : AcDb::k2dSimplePoly;
  return Acad::eOk;
}

// ---- the lightweight form ----

// The vertices the curve runs through: a spline-fit polyline's fit vertices (its
// control points when it has none), every other polyline's vertices but stray control points.
Acad::ErrorStatus AcDbPolyline::convertFrom(AcDbEntity*& pPline, Adesk::Boolean transferId) {
  const auto* source = AcDb2dPolyline::cast(pPline);
  if (source == nullptr) return Acad::eWrongObjectType;
  if (transferId) return Acad::eNotImplemented;
  if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
  const bool spline = source->type_ == AcDb::k2dQuadSplinePoly || source->type_ == AcDb::k2dCubicSplinePoly;
  const bool hasFit = std::any_of(source->vertices_.parts().begin(), source->vertices_.parts().end(),
                                  [](const auto& v) { return (v->flags_ & kSplineFitVertexFlag) != 0; });
  auto onCurve = [&](const AcDb2dVertex& v) {
    if (v.isErased()) return false;
    const int type = vertexTypeFlags(v.flags_);
    if (spline && hasFit) return (type & kSplineFitVertexFlag) != 0;
    return spline || (type & kSplineControlFlag) == 0;
  };
  reset(false, 0);
  for (const auto& v : source->vertices_.parts()) {
    if (!onCurve(*v)) continue;
    // Fitted splines are straight between their fit vertices.
    addVertexAt(numVerts(), AcGePoint2d(v->position_.x, v->position_.y), spline ? 0.0 : v->bulge_, v->startWidth_,
                v->endWidth_);
  }
  setNormal(source->normal_);
  setElevation(source->elevation_);
  setThickness(source->thickness_);
  setClosed(source->closed_);
  setPlinegen(source->plinegen_);
  setPropertiesFrom(source);
  return Acad::eOk;
}
