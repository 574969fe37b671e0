#include "platform/cad/db/entities/db_transformed_parts.h"

#include <cmath>
#include <memory>

#include "platform/cad/db/entities/db_2d_polyline.h"
#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_circle.h"
#include "platform/cad/db/entities/db_ellipse.h"
#include "platform/cad/db/entities/db_entity_math.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/ge/ge_ecs.h"
#include "platform/cad/ge/ge_plane.h"

using namespace entity_math;

namespace {

// An image this close to round is drawn as a circle or a circular arc.
constexpr double kRoundTolerance = 1e-9;
// In-plane axes whose images differ this little in length and squareness are scaled evenly.
constexpr double kEvenTolerance = 1e-9;

void deleteFrom(AcDbVoidPtrArray& parts, int from) {
  for (int i = parts.length() - 1; i >= from; --i) {
    delete static_cast<AcDbEntity*>(parts[i]);
    parts.removeAt(i);
  }
}

// The curve center + u cos t + v sin t for t from start to end (u and v conjugate
// semi-diameters of an ellipse): an ellipse, or a circle or arc when it is round. Null
// when the transform flattened it.
std::unique_ptr<AcDbCurve> conicOf(const AcGePoint3d& center, const AcGeVector3d& u, const AcGeVector3d& v,
                                   double start, double end, bool whole) {
  if (u.crossProduct(v).isZeroLength()) return nullptr;
  // The longest diameter lies at t0, the shortest a quarter turn on.
  const double t0 = 0.5 * std::atan2(2.0 * u.dotProduct(v), u.dotProduct(u) - v.dotProduct(v));
  const AcGeVector3d major = u * std::cos(t0) + v * std::sin(t0);
  const AcGeVector3d minor = v * std::cos(t0) - u * std::sin(t0);
  const AcGeVector3d normal = major.crossProduct(minor).normal();
  const double ratio = minor.length() / major.length();
  if (std::fabs(ratio - 1.0) <= kRoundTolerance) {
    const double radius = major.length();
    if (whole) return std::make_unique<AcDbCircle>(center, normal, radius);
    const double a0 = ecsAngleOf(center + u * std::cos(start) + v * std::sin(start), center, normal);
    return std::make_unique<AcDbArc>(center, normal, radius, a0, a0 + (end - start));
  }
  auto ellipse = std::make_unique<AcDbEllipse>(center, normal, major, ratio);
  if (!whole) {
    ellipse->setStartParam(start - t0);
    ellipse->setEndParam(end - t0);
  }
  return ellipse;
}

// Circles, arcs and ellipses by their conjugate semi-diameters.
Acad::ErrorStatus appendConic(const AcDbEntity& entity, const AcGeMatrix3d& xform, AcDbVoidPtrArray& parts) {
  AcGePoint3d center;
  AcGeVector3d u, v;
  double start = 0.0, end = kTwoPi;
  bool whole = true;
  if (const auto* arc = AcDbArc::cast(&entity)) {
    const AcGeVector3d n = unitNormal(arc->normal());
    center = arc->center();
    u = acgeEcsXAxis(n) * arc->radius();
    v = acgeEcsYAxis(n) * arc->radius();
    start = arc->startAngle();
    end = start + arc->totalAngle();
    whole = false;
  } else if (const auto* circle = AcDbCircle::cast(&entity)) {
    const AcGeVector3d n = unitNormal(circle->normal());
    center = circle->center();
    u = acgeEcsXAxis(n) * circle->radius();
    v = acgeEcsYAxis(n) * circle->radius();
  } else if (const auto* ellipse = AcDbEllipse::cast(&entity)) {
    center = ellipse->center();
    u = ellipse->majorAxis();
    v = ellipse->minorAxis();
    ellipse->getStartParam(start);
    ellipse->getEndParam(end);
    whole = ellipse->isClosed();
  } else {
    return Acad::eCannotScaleNonUniformly;
  }
  std::unique_ptr<AcDbCurve> image = conicOf(xform * center, xform * u, xform * v, start, end, whole);
  if (image == nullptr) return Acad::eCannotScaleNonUniformly;
  image->setPropertiesFrom(&entity);
  parts.append(image.release());
  return Acad::eOk;
}

// A text stays upright in the plane the transform gives it: the stretch along its
// baseline goes into its width factor, the one across into its height.
Acad::ErrorStatus appendText(const AcDbText& text, const AcGeMatrix3d& xform, AcDbVoidPtrArray& parts) {
  const AcGeVector3d n = unitNormal(text.normal());
  const AcGeMatrix3d toWorld = acgeEcsToWorld(n);
  const AcGeVector3d along = toWorld * AcGeVector3d(std::cos(text.rotation()), std::sin(text.rotation()), 0.0);
  const AcGeVector3d up = n.crossProduct(along);
  const AcGeVector3d newAlong = xform * along;
  const AcGeVector3d upImage = xform * up;
  const AcGeVector3d newUp = upImage - newAlong * (upImage.dotProduct(newAlong) / newAlong.lengthSqrd());
  if (newAlong.isZeroLength() || newUp.isZeroLength()) return Acad::eCannotScaleNonUniformly;
  const AcGePoint3d origin = text.position();
  const AcGeMatrix3d turn = AcGeMatrix3d::alignCoordSys(origin, along, up, n, xform * origin, newAlong.normal(),
                                                        newUp.normal(), newAlong.normal().crossProduct(newUp.normal()));
  AcDbEntity* copy = nullptr;
  Acad::ErrorStatus es = text.getTransformedCopy(turn, copy);
  if (es != Acad::eOk) return es;
  auto* image = AcDbText::cast(copy);
  image->setHeight(text.height() * newUp.length());
  image->setWidthFactor(text.widthFactor() * newAlong.length() / newUp.length());
  image->setAlignmentPoint(xform * text.alignmentPoint());
  parts.append(image);
  return Acad::eOk;
}

// Polylines with arcs: their lines and arcs, each transformed.
Acad::ErrorStatus appendPieces(const AcDbEntity& entity, const AcGeMatrix3d& xform, AcDbVoidPtrArray& parts) {
  AcDbVoidPtrArray pieces;
  Acad::ErrorStatus es = entity.explode(pieces);
  const int first = parts.length();
  for (int i = 0; i < pieces.length() && es == Acad::eOk; ++i) {
    es = appendTransformedParts(*static_cast<AcDbEntity*>(pieces[i]), xform, parts);
  }
  deleteFrom(pieces, 0);
  if (es != Acad::eOk) deleteFrom(parts, first);
  return es;
}

// A transform that scales a plane entity evenly within its plane (a block reference
// scaled alike in X and Y but not in Z) acts on it as the similarity that agrees with
// it on that plane.
bool similarityInPlane(const AcDbEntity& entity, const AcGeMatrix3d& xform, AcGeMatrix3d& similar) {
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  if (!entity.isPlanar() || entity.getPlane(plane, planarity) != Acad::eOk || planarity != AcDb::kPlanar) {
    return false;
  }
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  u.normalize();
  v = plane.normal().crossProduct(u).normal();
  const AcGeVector3d U = xform * u;
  const AcGeVector3d V = xform * v;
  const double scale = U.length();
  if (!(scale > 0.0) || std::fabs(V.length() - scale) > kEvenTolerance * scale ||
      std::fabs(U.dotProduct(V)) > kEvenTolerance * scale * scale) {
    return false;
  }
  AcGeMatrix3d from, to;
  from.setCoordSystem(origin, u, v, u.crossProduct(v));
  to.setCoordSystem(xform * origin, U, V, U.crossProduct(V) / scale);
  similar = to * from.inverse();
  return true;
}

}  // namespace

Acad::ErrorStatus appendTransformedParts(const AcDbEntity& entity, const AcGeMatrix3d& xform, AcDbVoidPtrArray& parts) {
  AcDbEntity* copy = nullptr;
  const Acad::ErrorStatus es = entity.getTransformedCopy(xform, copy);
  if (es == Acad::eOk) {
    parts.append(copy);
    return Acad::eOk;
  }
  if (es != Acad::eCannotScaleNonUniformly) return es;
  AcGeMatrix3d similar;
  if (similarityInPlane(entity, xform, similar) && entity.getTransformedCopy(similar, copy) == Acad::eOk) {
    parts.append(copy);
    return Acad::eOk;
  }
  if (AcDbCircle::cast(&entity) != nullptr || AcDbArc::cast(&entity) != nullptr ||
      AcDbEllipse::cast(&entity) != nullptr) {
    return appendConic(entity, xform, parts);
  }
  if (const auto* text = AcDbText::cast(&entity)) return appendText(*text, xform, parts);
  if (AcDbPolyline::cast(&entity) != nullptr || AcDb2dPolyline::cast(&entity) != nullptr) {
    return appendPieces(entity, xform, parts);
  }
  return es;
}
