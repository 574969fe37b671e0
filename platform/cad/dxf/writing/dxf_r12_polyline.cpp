#include "platform/cad/dxf/writing/dxf_r12_polyline.h"

#include <algorithm>

#include "platform/cad/db/curves/db_curve_geometry.h"
#include "platform/cad/db/entities/db_polyline.h"

namespace {

double toleranceFor(const AcDbCurve& curve) {
  AcDbExtents extents;
  const double size =
      curve.getGeomExtents(extents) == Acad::eOk ? (extents.maxPoint() - extents.minPoint()).length() : 0.0;
  return std::max(kR12CurveTolerance, kR12CurveRelativeTolerance * size);
}

AcGePoint3d pointAt(const AcDbCurve& curve, double t) {
  AcGePoint3d p;
  curve.getPointAtParam(t, p);
  return p;
}

double distanceToChord(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d chord = b - a;
  const double length2 = chord.lengthSqrd();
  const double f = length2 > 0.0 ? std::clamp((p - a).dotProduct(chord) / length2, 0.0, 1.0) : 0.0;
  return p.distanceTo(a + chord * f);
}

// Chords from t0 (whose point is written already) to t1, halved until each keeps
// within tol of the curve at its quarter points.
void appendChords(const AcDbCurve& curve, double t0, double t1, const AcGePoint3d& p0, const AcGePoint3d& p1,
                  double tol, int halvings, std::vector<R12Vertex>& out) {
  double error = 0.0;
  for (double f : {0.25, 0.5, 0.75})
    error = std::max(error, distanceToChord(pointAt(curve, t0 + (t1 - t0) * f), p0, p1));
  if (error > tol && halvings < kR12MostChordHalvings) {
    const double tm = (t0 + t1) / 2;
    const AcGePoint3d pm = pointAt(curve, tm);
    appendChords(curve, t0, tm, p0, pm, tol, halvings + 1, out);
    appendChords(curve, tm, t1, pm, p1, tol, halvings + 1, out);
    return;
  }
  out.push_back({p1});
}

bool chordPolyline(const AcDbCurve& curve, R12Polyline& out) {
  double start = 0.0, end = 0.0;
  if (curve.getStartParam(start) != Acad::eOk || curve.getEndParam(end) != Acad::eOk || !(end > start)) return false;
  constexpr int kPieces = 16;
  out = R12Polyline();
  out.is3d = true;
  out.closed = curve.isClosed();
  const double tol = toleranceFor(curve);
  AcGePoint3d previous = pointAt(curve, start);
  out.vertices.push_back({previous});
  for (int i = 0; i < kPieces; ++i) {
    const double a = start + (end - start) * i / kPieces;
    const double b = i + 1 == kPieces ? end : start + (end - start) * (i + 1) / kPieces;
    const AcGePoint3d next = pointAt(curve, b);
    appendChords(curve, a, b, previous, next, tol, 0, out.vertices);
    previous = next;
  }
  if (out.closed && out.vertices.size() > 1) out.vertices.pop_back();  // the start again
  return out.vertices.size() > 1;
}

}  // namespace

R12Polyline r12PolylineOf(const AcDbPolyline& pline) {
  R12Polyline out;
  out.closed = pline.isClosed();
  out.plinegen = pline.hasPlinegen();
  out.elevation = pline.elevation();
  out.thickness = pline.thickness();
  out.normal = pline.normal();
  for (unsigned int i = 0; i < pline.numVerts(); ++i) {
    AcGePoint2d point;
    R12Vertex vertex;
    pline.getPointAt(i, point);
    pline.getBulgeAt(i, vertex.bulge);
    pline.getWidthsAt(i, vertex.startWidth, vertex.endWidth);
    vertex.point.set(point.x, point.y, out.elevation);
    out.vertices.push_back(vertex);
  }
  return out;
}

bool r12PolylineOfCurve(const AcDbCurve& curve, R12Polyline& out) {
  AcGeVector3d normal;
  db_curve::PlanePath plane;
  if (!db_curve::curveNormal(&curve, normal) ||
      db_curve::planePathOf(&curve, normal, plane, toleranceFor(curve)) != Acad::eOk) {
    return chordPolyline(curve, out);
  }
  out = R12Polyline();
  out.closed = plane.path.closed;
  out.elevation = plane.elevation;
  out.normal = plane.normal;
  for (const curve::BulgeVertex& vertex : plane.path.vertices) {
    out.vertices.push_back({AcGePoint3d(vertex.point.x, vertex.point.y, plane.elevation), vertex.bulge});
  }
  return out.vertices.size() > 1;
}
