// The POLYLINE of a DXF R12 file (with its VERTEX records) for the curves R12 has no
// record of: lightweight polylines as they are, ellipses and splines as arcs (or, off
// a plane, as chords) within a tolerance.
#pragma once

#include <vector>

#include "platform/cad/ge/ge_point3d.h"
#include "platform/cad/ge/ge_vector3d.h"

class AcDbCurve;
class AcDbPolyline;

// An ellipse or spline leaves its polyline by at most the larger of these: a
// thousandth of a drawing unit, or a millionth of the curve's size.
constexpr double kR12CurveTolerance = 1e-3;
constexpr double kR12CurveRelativeTolerance = 1e-6;
// A curve off any plane becomes chords: each piece halved at most this often
// (bounds the vertices at 16 * 2^12 a curve).
constexpr int kR12MostChordHalvings = 12;

struct R12Vertex {
  AcGePoint3d point;  // OCS of a 2D polyline (z unused), world of a 3D one
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
};

struct R12Polyline {
  bool is3d = false;
  bool closed = false;
  bool plinegen = false;
  double elevation = 0.0;
  double thickness = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  std::vector<R12Vertex> vertices;
};

R12Polyline r12PolylineOf(const AcDbPolyline& pline);
// An ellipse or spline; false for a degenerate one.
bool r12PolylineOfCurve(const AcDbCurve& curve, R12Polyline& out);
