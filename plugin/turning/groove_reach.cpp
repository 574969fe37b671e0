#include "plugin/turning/groove_reach.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace groove {
namespace {

constexpr double kHalfPi = curve::kPi / 2.0;
// Lines steeper than this stand: their ends bound the blade, not their run.
constexpr double kStandingRun = 1e-12;
// Crossings of pieces closer than this are one knot: near a disc's side a
// piece climbs steeply, so a knot merged wider would miss where it crosses.
constexpr double kKnotSame = 1e-9;

// A function of X over [lo, hi] that rises or falls only one way: a line, or
// an arc of a half circle (y = cy + side * sqrt(radius^2 - (x - cx)^2)).
struct Piece {
  double lo = 0.0, hi = 0.0;
  bool arc = false;
  double ylo = 0.0, yhi = 0.0;
  double cx = 0.0, cy = 0.0, radius = 0.0, side = 1.0;
  // An end where a disc's side stands, or the blade's side passes a point: a
  // blade there only touches, so the end bounds nothing.
  bool openLo = false, openHi = false;

  double At(double x) const {
    x = std::clamp(x, lo, hi);
    if (!arc) {
      const double run = hi - lo;
      if (!(run > 0.0)) return std::max(ylo, yhi);
      return ylo + (yhi - ylo) * ((x - lo) / run);
    }
    const double dx = x - cx;
    return cy + side * std::sqrt(std::max(0.0, (radius - dx) * (radius + dx)));
  }

  Piece Moved(double dx, double dy) const {
    Piece p = *this;
    p.lo += dx;
    p.hi += dx;
    p.ylo += dy;
    p.yhi += dy;
    p.cx += dx;
    p.cy += dy;
    return p;
  }

  Piece Mirrored() const {
    Piece p = *this;
    p.lo = -hi;
    p.hi = -lo;
    p.ylo = yhi;
    p.yhi = ylo;
    p.cx = -cx;
    p.openLo = openHi;
    p.openHi = openLo;
    return p;
  }
};

Piece Line(const AcGePoint2d& a, const AcGePoint2d& b) {
  Piece p;
  const bool forward = a.x <= b.x;
  const AcGePoint2d& left = forward ? a : b;
  const AcGePoint2d& right = forward ? b : a;
  p.lo = left.x;
  p.hi = right.x;
  p.ylo = left.y;
  p.yhi = right.y;
  return p;
}

// The blade's flat over a point: its sides there only touch the point.
Piece Flat(double lo, double hi, double y) {
  Piece p = Line(AcGePoint2d(lo, y), AcGePoint2d(hi, y));
  p.openLo = p.openHi = true;
  return p;
}

// The arc of the circle from angle from to angle to (from < to, within a quadrant).
Piece Arc(const AcGePoint2d& centre, double radius, double from, double to) {
  Piece p;
  p.arc = true;
  p.cx = centre.x;
  p.cy = centre.y;
  p.radius = radius;
  p.side = std::sin((from + to) / 2.0) >= 0.0 ? 1.0 : -1.0;
  const double x0 = centre.x + radius * std::cos(from), x1 = centre.x + radius * std::cos(to);
  p.lo = std::min(x0, x1);
  p.hi = std::max(x0, x1);
  return p;
}

// A part of the profile that rises or falls only one way along X and Y.
struct Stroke {
  AcGePoint2d left, right;  // its ends by X
  bool arc = false;
  AcGePoint2d centre;
  double radius = 0.0, from = 0.0, to = 0.0;  // from < to, within a quadrant

  bool Standing() const { return !arc && right.x - left.x <= kStandingRun; }
  double Side() const { return std::sin((from + to) / 2.0) >= 0.0 ? 1.0 : -1.0; }
  Piece AsPiece() const {
    if (!arc) return Line(left, right);
    Piece p = Arc(centre, radius, from, to);
    // Its ends where the neighbouring strokes' pieces meet them.
    p.lo = left.x;
    p.hi = right.x;
    return p;
  }
};

Stroke LineStroke(const AcGePoint2d& a, const AcGePoint2d& b) {
  Stroke s;
  s.left = a.x <= b.x ? a : b;
  s.right = a.x <= b.x ? b : a;
  return s;
}

void AddArcStrokes(const curve::BulgeSeg& seg, std::vector<Stroke>& out) {
  const curve::Arc2 a = seg.arc();
  const double first = std::min(a.startAngle, a.startAngle + a.sweep);
  const double last = std::max(a.startAngle, a.startAngle + a.sweep);
  std::vector<double> angles = {first};
  for (double q = std::floor(first / kHalfPi + 1.0) * kHalfPi; q < last - 1e-12; q += kHalfPi) angles.push_back(q);
  angles.push_back(last);
  // The segment's own ends stay exact, so that the strokes meet their neighbours.
  const AcGePoint2d& atFirst = a.sweep > 0 ? seg.start : seg.end;
  const AcGePoint2d& atLast = a.sweep > 0 ? seg.end : seg.start;
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    if (!(angles[i + 1] - angles[i] > 1e-12)) continue;
    Stroke s;
    s.arc = true;
    s.centre = a.center;
    s.radius = a.radius;
    s.from = angles[i];
    s.to = angles[i + 1];
    const AcGePoint2d p0 = i == 0 ? atFirst : a.pointAtAngle(s.from);
    const AcGePoint2d p1 = i + 2 == angles.size() ? atLast : a.pointAtAngle(s.to);
    s.left = p0.x <= p1.x ? p0 : p1;
    s.right = p0.x <= p1.x ? p1 : p0;
    out.push_back(s);
  }
}

std::vector<Stroke> StrokesOf(const std::vector<curve::BulgeSeg>& profile) {
  std::vector<Stroke> strokes;
  for (const curve::BulgeSeg& seg : profile) {
    if (seg.start.isEqualTo(seg.end)) continue;
    if (seg.isArc()) {
      AddArcStrokes(seg, strokes);
    } else {
      strokes.push_back(LineStroke(seg.start, seg.end));
    }
  }
  return strokes;
}

// The lowest height over X at which the blade's flat has the profile points
// of its window (the X range it spans) at least keep below it.
void AddWindowPieces(const Stroke& s, const Blade& b, std::vector<Piece>& out) {
  const double w = b.flat, k = b.keep;
  if (s.Standing()) {
    out.push_back(Flat(s.left.x - w, s.left.x, std::max(s.left.y, s.right.y) + k));
    return;
  }
  const Piece along = s.AsPiece();
  if (s.right.y >= s.left.y) {
    out.push_back(along.Moved(-w, k));
    out.push_back(Flat(s.right.x - w, s.right.x, s.right.y + k));
  } else {
    out.push_back(Flat(s.left.x - w, s.left.x, s.left.y + k));
    out.push_back(along.Moved(0.0, k));
  }
}

// A profile point and whether the profile leaves it to the left and to the right.
struct Corner {
  AcGePoint2d point;
  bool left = false, right = false;
};

// The tops of the discs of radius keep about a profile point, under either
// nose. A disc's side bounds only where the profile leaves the point toward
// it: otherwise the blade's side there only touches the point.
void AddCapPieces(const Corner& c, const Blade& b, std::vector<Piece>& out) {
  if (!(b.keep > 0.0)) return;
  for (double shift : {0.0, -b.flat}) {
    const AcGePoint2d centre(c.point.x + shift, c.point.y);
    Piece left = Arc(centre, b.keep, kHalfPi, curve::kPi);
    left.openLo = !c.left;
    Piece right = Arc(centre, b.keep, 0.0, kHalfPi);
    right.openHi = !c.right;
    out.push_back(left);
    out.push_back(right);
    if (!(b.flat > 0.0)) break;
  }
}

// The stroke moved keep away from the part along its normal, under either nose.
void AddOffsetPieces(const Stroke& s, const Blade& b, std::vector<Piece>& out) {
  const double k = b.keep;
  if (!(k > 0.0) || s.Standing()) return;
  Piece p;
  if (!s.arc) {
    AcGeVector2d d = s.right - s.left;
    d /= d.length();
    const AcGeVector2d up(-d.y, d.x);
    p = Line(s.left + up * k, s.right + up * k);
  } else {
    // Upward is outward on an upper arc, toward the centre on a lower one.
    double radius = s.radius + s.Side() * k, from = s.from, to = s.to;
    if (std::fabs(radius) < 1e-12) return;
    if (radius < 0.0) {
      radius = -radius;
      from += curve::kPi;
      to += curve::kPi;
    }
    p = Arc(s.centre, radius, from, to);
  }
  out.push_back(p);
  if (b.flat > 0.0) out.push_back(p.Moved(-b.flat, 0.0));
}

std::vector<Corner> CornersOf(const std::vector<Stroke>& strokes) {
  std::vector<Corner> corners;
  for (const Stroke& s : strokes) {
    const bool runs = s.right.x > s.left.x;
    corners.push_back({s.left, false, runs});
    corners.push_back({s.right, runs, false});
  }
  const auto before = [](const Corner& p, const Corner& q) {
    return p.point.x < q.point.x || (p.point.x == q.point.x && p.point.y < q.point.y);
  };
  std::sort(corners.begin(), corners.end(), before);
  std::vector<Corner> merged;
  for (const Corner& c : corners) {
    if (!merged.empty() && merged.back().point.x == c.point.x && merged.back().point.y == c.point.y) {
      merged.back().left = merged.back().left || c.left;
      merged.back().right = merged.back().right || c.right;
    } else {
      merged.push_back(c);
    }
  }
  return merged;
}

std::vector<Piece> PiecesOf(const std::vector<Stroke>& strokes, const Blade& b) {
  std::vector<Piece> pieces;
  for (const Stroke& s : strokes) {
    AddWindowPieces(s, b, pieces);
    AddOffsetPieces(s, b, pieces);
  }
  for (const Corner& c : CornersOf(strokes)) AddCapPieces(c, b, pieces);
  return pieces;
}

// Where two pieces' curves cross (their whole lines or circles; extra places do no harm).
void AddCrossings(const Piece& p, const Piece& q, double lo, double hi, std::vector<double>& xs) {
  const auto keep = [&](double x) {
    if (x > lo && x < hi) xs.push_back(x);
  };
  if (!p.arc && !q.arc) {
    const double mp = p.hi > p.lo ? (p.yhi - p.ylo) / (p.hi - p.lo) : 0.0;
    const double mq = q.hi > q.lo ? (q.yhi - q.ylo) / (q.hi - q.lo) : 0.0;
    const double cp = p.ylo - mp * p.lo, cq = q.ylo - mq * q.lo;
    if (mp != mq) keep((cq - cp) / (mp - mq));
    return;
  }
  if (!p.arc || !q.arc) {
    const Piece& line = p.arc ? q : p;
    const Piece& arc = p.arc ? p : q;
    const double m = line.hi > line.lo ? (line.yhi - line.ylo) / (line.hi - line.lo) : 0.0;
    const double c = line.ylo - m * line.lo - arc.cy;
    const double qa = 1.0 + m * m, qb = 2.0 * (m * c - arc.cx);
    const double qc = arc.cx * arc.cx + c * c - arc.radius * arc.radius;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc < -1e-12 * (qb * qb + std::fabs(4.0 * qa * qc))) return;
    const double root = std::sqrt(std::max(0.0, disc));
    keep((-qb - root) / (2.0 * qa));
    keep((-qb + root) / (2.0 * qa));
    return;
  }
  const AcGeVector2d between(q.cx - p.cx, q.cy - p.cy);
  const double d = between.length();
  if (!(d > 0.0)) return;
  const double a = (p.radius * p.radius - q.radius * q.radius + d * d) / (2.0 * d);
  const double h2 = p.radius * p.radius - a * a;
  if (h2 < -1e-12 * p.radius * p.radius) return;
  const double h = std::sqrt(std::max(0.0, h2));
  const AcGeVector2d u = between / d;
  keep(p.cx + a * u.x - h * u.y);
  keep(p.cx + a * u.x + h * u.y);
}

double Crossing(const Piece& p, double a, double b, double level) {
  const bool belowAtA = p.At(a) < level;
  for (int i = 0; i < 200 && b - a > 1e-14 * std::max(1.0, std::fabs(a)); ++i) {
    const double m = 0.5 * (a + b);
    if ((p.At(m) < level) == belowAtA) {
      a = m;
    } else {
      b = m;
    }
  }
  return 0.5 * (a + b);
}

// The lowest height of the left nose centre along X, as knots with their
// heights and the highest piece between each two.
struct Envelope {
  std::vector<Piece> pieces;
  std::vector<double> knots;
  std::vector<double> knotValue;
  std::vector<int> top;  // top[i]: over (knots[i], knots[i + 1])
  double wallLeft = 0.0, wallRight = 0.0;

  int Knots() const { return static_cast<int>(knots.size()); }
  int Elements() const { return 2 * Knots() - 1; }
  const Piece& Top(int span) const { return pieces[static_cast<std::size_t>(top[static_cast<std::size_t>(span)])]; }

  double At(double x) const {
    const int n = Knots();
    int i = static_cast<int>(std::upper_bound(knots.begin(), knots.end(), x) - knots.begin()) - 1;
    i = std::clamp(i, 0, n - 1);
    if (std::fabs(x - knots[static_cast<std::size_t>(i)]) <= kKnotSame || i + 1 >= n)
      return knotValue[static_cast<std::size_t>(i)];
    if (knots[static_cast<std::size_t>(i) + 1] - x <= kKnotSame) return knotValue[static_cast<std::size_t>(i) + 1];
    return Top(i).At(x);
  }

  // The knot within kReachSame of x, else x: what crosses a height close by a knot ends there.
  double Snapped(double x) const {
    const auto it = std::lower_bound(knots.begin(), knots.end(), x);
    if (it != knots.end() && *it - x <= kReachSame) return *it;
    if (it != knots.begin() && x - *(it - 1) <= kReachSame) return *(it - 1);
    return x;
  }

  // A knot's height with the part beside the ends.
  double Water(int knot) const {
    double v = knotValue[static_cast<std::size_t>(knot)];
    if (knot == 0) v = std::max(v, wallLeft);
    if (knot == Knots() - 1) v = std::max(v, wallRight);
    return v;
  }

  // Element 2i is knot i, element 2i + 1 the span after it.
  double High(int element) const {
    if (element % 2 == 0) return Water(element / 2);
    const int span = element / 2;
    const Piece& p = Top(span);
    return std::max(p.At(knots[static_cast<std::size_t>(span)]), p.At(knots[static_cast<std::size_t>(span) + 1]));
  }

  Envelope Mirrored() const {
    Envelope m;
    for (const Piece& p : pieces) m.pieces.push_back(p.Mirrored());
    for (auto it = knots.rbegin(); it != knots.rend(); ++it) m.knots.push_back(-*it);
    m.knotValue.assign(knotValue.rbegin(), knotValue.rend());
    m.top.assign(top.rbegin(), top.rend());
    m.wallLeft = wallRight;
    m.wallRight = wallLeft;
    return m;
  }
};

std::vector<std::size_t> ByLo(const std::vector<Piece>& pieces) {
  std::vector<std::size_t> order(pieces.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return pieces[a].lo < pieces[b].lo; });
  return order;
}

// Pieces and the pairs of them that meet along X, times the most that meet
// at one X: the measure of the envelope's work.
double EnvelopeWork(const std::vector<Piece>& pieces) {
  std::vector<double> los;
  for (const Piece& p : pieces) los.push_back(p.lo);
  std::sort(los.begin(), los.end());
  double pairs = 0.0;
  const std::vector<std::size_t> order = ByLo(pieces);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto met = std::upper_bound(los.begin(), los.end(), pieces[order[i]].hi) - los.begin();
    pairs += static_cast<double>(met) - static_cast<double>(i) - 1.0;
  }
  std::vector<std::pair<double, int>> ends;
  for (const Piece& p : pieces) {
    ends.emplace_back(p.lo, -1);
    ends.emplace_back(p.hi, 1);
  }
  std::sort(ends.begin(), ends.end());
  int open = 0, most = 0;
  for (const auto& [x, change] : ends) {
    open -= change;
    most = std::max(most, open);
  }
  return (static_cast<double>(pieces.size()) + 2.0 * pairs) * (most + 1);
}

std::vector<double> MergedKnots(std::vector<double> xs, double first, double last) {
  std::sort(xs.begin(), xs.end());
  std::vector<double> knots = {first};
  std::size_t i = 0;
  while (i < xs.size()) {
    std::size_t j = i;
    while (j + 1 < xs.size() && xs[j + 1] - xs[i] <= kKnotSame) ++j;
    const double x = 0.5 * (xs[i] + xs[j]);
    if (x - knots.back() > kKnotSame && last - x > kKnotSame) knots.push_back(x);
    i = j + 1;
  }
  if (last - knots.back() > kKnotSame) knots.push_back(last);
  return knots;
}

void FillKnotValues(Envelope& e) {
  const std::vector<std::size_t> order = ByLo(e.pieces);
  std::vector<std::size_t> active;
  std::size_t next = 0;
  for (double b : e.knots) {
    while (next < order.size() && e.pieces[order[next]].lo <= b + kKnotSame) active.push_back(order[next++]);
    double best = -1e300;
    for (std::size_t k = 0; k < active.size();) {
      const Piece& p = e.pieces[active[k]];
      if (p.hi < b - kKnotSame) {
        active[k] = active.back();
        active.pop_back();
        continue;
      }
      ++k;
      if ((p.openLo && std::fabs(b - p.lo) <= kReachSame) || (p.openHi && std::fabs(b - p.hi) <= kReachSame)) continue;
      best = std::max(best, p.At(b));
    }
    e.knotValue.push_back(best);
  }
}

void FillTops(Envelope& e) {
  const std::vector<std::size_t> order = ByLo(e.pieces);
  std::vector<std::size_t> active;
  std::size_t next = 0;
  for (std::size_t i = 0; i + 1 < e.knots.size(); ++i) {
    const double m = 0.5 * (e.knots[i] + e.knots[i + 1]);
    while (next < order.size() && e.pieces[order[next]].lo <= m) active.push_back(order[next++]);
    double best = -1e300;
    int chosen = -1;
    for (std::size_t k = 0; k < active.size();) {
      const Piece& p = e.pieces[active[k]];
      if (p.hi < m) {
        active[k] = active.back();
        active.pop_back();
        continue;
      }
      ++k;
      const double v = p.At(m);
      if (v > best) {
        best = v;
        chosen = static_cast<int>(active[k - 1]);
      }
    }
    e.top.push_back(chosen);
  }
}

enum class Built { kEnvelope, kNoRoom, kTooComplex };

// The envelope over the X range where the blade stays over the profile.
Built BuildEnvelope(const std::vector<Stroke>& strokes, const Blade& b, Envelope& e) {
  double xmin = 1e300, xmax = -1e300;
  for (const Stroke& s : strokes) {
    xmin = std::min(xmin, s.left.x);
    xmax = std::max(xmax, s.right.x);
  }
  e.wallLeft = e.wallRight = -1e300;
  for (const Stroke& s : strokes) {
    for (const AcGePoint2d& p : {s.left, s.right}) {
      if (p.x <= xmin) e.wallLeft = std::max(e.wallLeft, p.y + b.keep);
      if (p.x >= xmax) e.wallRight = std::max(e.wallRight, p.y + b.keep);
    }
  }
  double first = xmin + b.keep, last = xmax - b.keep - b.flat;
  if (last < first - kReachSame) return Built::kNoRoom;
  if (last < first) first = last = 0.5 * (first + last);

  for (const Piece& p : PiecesOf(strokes, b)) {
    if (p.hi >= first - kReachSame && p.lo <= last + kReachSame) e.pieces.push_back(p);
  }
  if (EnvelopeWork(e.pieces) > kMostReachWork) return Built::kTooComplex;

  std::vector<double> xs;
  for (const Piece& p : e.pieces) {
    xs.push_back(p.lo);
    xs.push_back(p.hi);
  }
  const std::vector<std::size_t> order = ByLo(e.pieces);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Piece& p = e.pieces[order[i]];
    for (std::size_t j = i + 1; j < order.size() && e.pieces[order[j]].lo <= p.hi; ++j) {
      const Piece& q = e.pieces[order[j]];
      AddCrossings(p, q, std::max({q.lo, first}), std::min({p.hi, q.hi, last}), xs);
    }
  }
  xs.erase(std::remove_if(xs.begin(), xs.end(), [&](double x) { return !(x > first && x < last); }), xs.end());
  e.knots = MergedKnots(std::move(xs), first, last);
  FillKnotValues(e);
  FillTops(e);
  // The blade's window pieces cover the whole range; a gap would be a fault here.
  if (std::find(e.top.begin(), e.top.end(), -1) != e.top.end()) return Built::kNoRoom;
  return Built::kEnvelope;
}

struct Valley {
  double from = 0.0, to = 0.0, level = 0.0;
};

// The valleys seen from the left, over elements 1 to last: where the envelope
// lies below the highest height met so far.
void ValleysFromLeft(const Envelope& e, int last, std::vector<Valley>& out) {
  if (last < 1) return;
  double high = e.Water(0);
  bool in = false;
  Valley v;
  const auto open = [&](double x) {
    if (in) return;
    in = true;
    v.from = x;
    v.level = high;
  };
  const auto close = [&](double x) {
    if (!in) return;
    in = false;
    v.to = x;
    out.push_back(v);
  };
  double end = e.knots[0];
  for (int el = 1; el <= last; ++el) {
    if (el % 2 == 0) {
      const int i = el / 2;
      const double x = e.knots[static_cast<std::size_t>(i)], value = e.Water(i);
      end = x;
      if (value < high - kReachSame) {
        open(x);
      } else {
        close(x);
        high = std::max(high, value);
      }
      continue;
    }
    const int span = el / 2;
    const Piece& p = e.Top(span);
    const double lo = e.knots[static_cast<std::size_t>(span)], hi = e.knots[static_cast<std::size_t>(span) + 1];
    const double vlo = p.At(lo), vhi = p.At(hi);
    end = hi;
    if (vhi >= vlo) {
      if (vlo < high - kReachSame) {
        open(lo);
        if (vhi >= high - kReachSame) {
          close(Crossing(p, lo, hi, high));
          high = std::max(high, vhi);
        }
      } else {
        close(lo);
        high = std::max(high, vhi);
      }
    } else if (vlo >= high - kReachSame) {
      close(lo);
      high = std::max(high, vlo);
      if (vhi < high - kReachSame) open(Crossing(p, lo, hi, high));
    } else {
      open(lo);
    }
  }
  close(end);
}

// Every valley: from the left up to the last highest element, from the right beyond it.
std::vector<Valley> Valleys(const Envelope& e) {
  // Where the blade has but one place, the part on both sides holds the water.
  if (e.Knots() == 1) {
    const double level = std::min(e.wallLeft, e.wallRight);
    if (e.knotValue[0] < level - kReachSame) return {{e.knots[0], e.knots[0], level}};
    return {};
  }
  const int elements = e.Elements();
  double highest = -1e300;
  for (int el = 0; el < elements; ++el) highest = std::max(highest, e.High(el));
  int last = 0;
  for (int el = 0; el < elements; ++el) {
    if (e.High(el) >= highest - kReachSame) last = el;
  }
  // A span falling from the highest height belongs to the right side.
  if (last % 2 == 1) {
    const Piece& p = e.Top(last / 2);
    if (p.At(e.knots[static_cast<std::size_t>(last / 2)]) > p.At(e.knots[static_cast<std::size_t>(last / 2) + 1]))
      --last;
  }
  std::vector<Valley> valleys;
  ValleysFromLeft(e, last, valleys);
  std::vector<Valley> right;
  ValleysFromLeft(e.Mirrored(), elements - 2 - last, right);
  for (const Valley& v : right) valleys.push_back({-v.to, -v.from, v.level});
  for (Valley& v : valleys) {
    v.from = e.Snapped(v.from);
    v.to = e.Snapped(v.to);
  }
  std::sort(valleys.begin(), valleys.end(), [](const Valley& a, const Valley& b) { return a.from > b.from; });
  return valleys;
}

// Where within the valley the envelope lies below the height, left to right.
std::vector<std::pair<double, double>> BelowParts(const Envelope& e, const Valley& valley, double height) {
  std::vector<std::pair<double, double>> parts;
  bool in = false;
  double start = 0.0;
  // Parts closer than kReachSame are one: a blade that fits within it.
  const auto open = [&](double x) {
    if (!in) start = x;
    if (!in && !parts.empty() && x - parts.back().second <= kReachSame) {
      start = parts.back().first;
      parts.pop_back();
    }
    in = true;
  };
  const auto close = [&](double x) {
    if (in) parts.emplace_back(e.Snapped(start), e.Snapped(x));
    in = false;
  };
  const auto below = [&](double v) { return v < height - kReachSame; };
  for (int i = 0; i < e.Knots(); ++i) {
    const double x = e.knots[static_cast<std::size_t>(i)];
    if (x >= valley.from - kKnotSame && x <= valley.to + kKnotSame) {
      if (below(e.knotValue[static_cast<std::size_t>(i)])) {
        open(x);
      } else {
        close(x);
      }
    }
    if (i + 1 >= e.Knots()) break;
    const double a = std::max(x, valley.from), b = std::min(e.knots[static_cast<std::size_t>(i) + 1], valley.to);
    if (!(b - a > kKnotSame)) continue;
    const Piece& p = e.Top(i);
    const bool ba = below(p.At(a)), bb = below(p.At(b));
    if (ba && bb) {
      open(a);
    } else if (ba) {
      open(a);
      close(Crossing(p, a, b, height));
    } else if (bb) {
      close(a);
      open(Crossing(p, a, b, height));
    } else {
      close(a);
    }
  }
  close(valley.to);
  return parts;
}

// Right to left: first and last at the ends, none more than stepover apart.
void AddPlunges(const Envelope& e, double from, double to, double stepover, std::vector<Plunge>& out) {
  const double width = to - from;
  int steps = 0;
  if (width > kReachSame)
    steps = stepover > 0.0 ? std::max(1, static_cast<int>(std::ceil(width / stepover - 1e-9))) : 1;
  for (int i = 0; i <= steps; ++i) {
    const double x = steps == 0 ? from : (i == steps ? from : to - width * i / steps);
    out.push_back({x, e.At(x)});
  }
}

// A polyline's vertices, a point met twice kept once.
class VertexPath {
 public:
  void Add(double x, double y, double bulge = 0.0) {
    const AcGePoint2d p(x, y);
    if (!vertices_.empty() && vertices_.back().point.distanceTo(p) < kKnotSame) {
      vertices_.back().bulge = bulge;
      return;
    }
    vertices_.push_back({p, bulge});
  }
  std::vector<curve::BulgeVertex> Take() {
    if (!vertices_.empty()) vertices_.back().bulge = 0.0;
    return std::move(vertices_);
  }

 private:
  std::vector<curve::BulgeVertex> vertices_;
};

// The bulge of the piece run from X from to X to.
double BulgeAlong(const Piece& p, double from, double to) {
  if (!p.arc) return 0.0;
  const double chord = AcGePoint2d(from, p.At(from)).distanceTo(AcGePoint2d(to, p.At(to)));
  if (!(chord > 1e-12)) return 0.0;
  const double half = std::asin(std::min(1.0, chord / (2.0 * p.radius)));
  // An upper arc run leftward turns counter-clockwise, a lower one clockwise.
  const double sweep = 2.0 * half * (to < from ? p.side : -p.side);
  return curve::bulgeOfSweep(sweep);
}

std::vector<curve::BulgeVertex> ContourOf(const Envelope& e, const Valley& v) {
  VertexPath path;
  path.Add(v.to, v.level);
  path.Add(v.to, e.At(v.to));
  for (int i = e.Knots() - 2; i >= 0; --i) {
    const double lo = e.knots[static_cast<std::size_t>(i)], hi = e.knots[static_cast<std::size_t>(i) + 1];
    if (hi < v.from - kKnotSame) break;
    const double a = std::max(lo, v.from), b = std::min(hi, v.to);
    if (b - a > kKnotSame) {
      const Piece& p = e.Top(i);
      path.Add(b, p.At(b), BulgeAlong(p, b, a));
      path.Add(a, p.At(a));
    }
    if (lo >= v.from - kKnotSame && lo <= v.to + kKnotSame) path.Add(lo, e.knotValue[static_cast<std::size_t>(i)]);
  }
  path.Add(v.from, e.At(v.from));
  path.Add(v.from, v.level);
  return path.Take();
}

std::vector<GrooveCut> CutsOf(const Envelope& e, const Blade& b, double stepover) {
  std::vector<GrooveCut> cuts;
  for (const Valley& v : Valleys(e)) {
    // Plunges go where the nose centre gets below the surface beside the groove.
    const std::vector<std::pair<double, double>> parts = BelowParts(e, v, v.level - b.keep);
    if (parts.empty()) continue;
    GrooveCut cut;
    cut.level = v.level;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
      AddPlunges(e, it->first, it->second, stepover, cut.plunges);
    cut.contour = ContourOf(e, v);
    cuts.push_back(std::move(cut));
  }
  return cuts;
}

}  // namespace

GrooveFit FindGrooveCuts(const std::vector<curve::BulgeSeg>& profile, const Blade& blade, double stepover,
                         std::vector<GrooveCut>& cuts) {
  cuts.clear();
  if (profile.size() > kMostProfileStrokes) return GrooveFit::kTooComplex;
  const std::vector<Stroke> strokes = StrokesOf(profile);
  if (strokes.size() > kMostProfileStrokes) return GrooveFit::kTooComplex;
  if (strokes.empty() || !(blade.keep >= 0.0) || !(blade.flat >= 0.0)) return GrooveFit::kNoGroove;
  Envelope envelope;
  const Built built = BuildEnvelope(strokes, blade, envelope);
  if (built == Built::kTooComplex) return GrooveFit::kTooComplex;
  if (built == Built::kEnvelope) cuts = CutsOf(envelope, blade, stepover);
  if (!cuts.empty()) return GrooveFit::kCut;
  if (blade.flat > 0.0) {
    const Blade nose{0.0, blade.keep};
    Envelope alone;
    if (BuildEnvelope(strokes, nose, alone) == Built::kEnvelope && !CutsOf(alone, nose, stepover).empty()) {
      return GrooveFit::kBladeTooWide;
    }
  }
  return GrooveFit::kNoGroove;
}

}  // namespace groove
