#include "plugin/turning/lathe_stock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Columns no wider than this, and no more of them than this.
constexpr double kFinestColumn = 0.01;
constexpr double kMostColumns = 20000.0;
// Chords stray from the arcs they stand for by no more than this.
constexpr double kChordSagitta = 0.0005;
constexpr int kMostChords = 4096;
// A sharp nose still takes a width of material.
constexpr double kLeastSweep = 0.05;
// Beyond the part of a bore and beyond the axis.
constexpr double kFar = 1e9;

// Narrows [low, high] to the y with least <= factor * y + offset <= most; false when none is left.
bool Bound(double factor, double offset, double least, double most, double& low, double& high) {
  if (factor == 0.0) return offset >= least && offset <= most;
  double from = (least - offset) / factor, to = (most - offset) / factor;
  if (from > to) std::swap(from, to);
  low = std::max(low, from);
  high = std::min(high, to);
  return low <= high;
}

// What lies within the radius of the segment from a to b: its two end discs
// and the band between them.
class Capsule {
 public:
  Capsule(const AcGePoint2d& a, const AcGePoint2d& b, double radius)
      : a_(a), b_(b), dx_(b.x - a.x), dy_(b.y - a.y), length_(std::hypot(dx_, dy_)), radius_(radius) {}

  double left() const { return std::min(a_.x, b_.x) - radius_; }
  double right() const { return std::max(a_.x, b_.x) + radius_; }
  double bottom() const { return std::min(a_.y, b_.y) - radius_; }
  double top() const { return std::max(a_.y, b_.y) + radius_; }

  // Its part of the vertical line at x.
  bool SliceAt(double x, double& low, double& high) const {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    Cap(a_, x, low, high);
    Cap(b_, x, low, high);
    if (length_ > 0.0) {
      double from = -std::numeric_limits<double>::infinity(), to = -from;
      if (Bound(dy_, (x - a_.x) * dx_ - a_.y * dy_, 0.0, length_ * length_, from, to) &&
          Bound(dx_, -a_.y * dx_ - (x - a_.x) * dy_, -radius_ * length_, radius_ * length_, from, to)) {
        low = std::min(low, from);
        high = std::max(high, to);
      }
    }
    return low <= high;
  }

 private:
  void Cap(const AcGePoint2d& end, double x, double& low, double& high) const {
    const double across = x - end.x;
    if (std::fabs(across) > radius_) return;
    const double half = std::sqrt(radius_ * radius_ - across * across);
    low = std::min(low, end.y - half);
    high = std::max(high, end.y + half);
  }

  AcGePoint2d a_, b_;
  double dx_, dy_, length_, radius_;
};

std::vector<AcGePoint2d> ChordPoints(const curve::BulgeSeg& segment) {
  int count = 1;
  if (segment.isArc()) {
    const curve::Arc2 arc = segment.arc();
    const double step = arc.radius > kChordSagitta ? 2.0 * std::acos(1.0 - kChordSagitta / arc.radius) : curve::kPi;
    count = std::clamp(static_cast<int>(std::ceil(std::fabs(arc.sweep) / step)), 1, kMostChords);
  }
  std::vector<AcGePoint2d> points;
  for (int k = 0; k <= count; ++k) points.push_back(segment.pointAt(static_cast<double>(k) / count));
  return points;
}

// The least of a function convex over [low, high].
template <class F>
double LeastOf(F f, double low, double high) {
  for (int i = 0; i < 60 && high - low > 1e-9; ++i) {
    const double third = (high - low) / 3.0;
    if (f(low + third) <= f(high - third)) {
      high -= third;
    } else {
      low += third;
    }
  }
  return f(0.5 * (low + high));
}

}  // namespace

LatheStockModel::LatheStockModel(const std::vector<curve::BulgeSeg>& profile, const AcGePoint2d& stockStart,
                                 const AcGePoint2d& stockEnd, bool outer, double noseRadius)
    : nose_(noseRadius), outer_(outer) {
  if (profile.empty()) return;
  curve::Box2 box;
  for (const curve::BulgeSeg& segment : profile) box.add(segment.box());
  left_ = box.minX;
  // The stock line may reach past the chuck end of the part, into the chuck.
  if (stockStart.x != stockEnd.x) left_ = std::min({left_, stockStart.x, stockEnd.x});
  const double right = std::max({box.maxX, stockStart.x, stockEnd.x}) + std::max(nose_, kLeastSweep) + 1.0;
  if (!(right > left_) || !std::isfinite(right - left_)) return;
  width_ = std::max(kFinestColumn, (right - left_) / kMostColumns);
  columns_.resize(static_cast<std::size_t>(std::ceil((right - left_) / width_)));
  FillColumns(profile, box.maxX, stockStart, stockEnd, outer);
}

bool LatheStockModel::ColumnsBetween(double x0, double x1, std::size_t& first, std::size_t& last) const {
  if (columns_.empty() || !(x0 <= x1)) return false;
  const double from = std::ceil((x0 - left_) / width_ - 0.5), to = std::floor((x1 - left_) / width_ - 0.5);
  const double most = static_cast<double>(columns_.size() - 1);
  if (to < 0.0 || from > most || from > to) return false;
  first = static_cast<std::size_t>(std::max(from, 0.0));
  last = static_cast<std::size_t>(std::min(to, most));
  return true;
}

void LatheStockModel::FillColumns(const std::vector<curve::BulgeSeg>& profile, double partEnd,
                                  const AcGePoint2d& stockStart, const AcGePoint2d& stockEnd, bool outer) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  // The profile's farthest radius from the stock line's side in each column.
  std::vector<double> part(columns_.size(), none), stock(columns_.size(), none);
  auto keep = [outer](double& into, double y) {
    if (std::isnan(into) || (outer ? y > into : y < into)) into = y;
  };
  auto along = [this](const AcGePoint2d& p, const AcGePoint2d& q, std::vector<double>& into, auto&& take) {
    if (p.x == q.x) return;
    std::size_t first = 0, last = 0;
    if (!ColumnsBetween(std::min(p.x, q.x), std::max(p.x, q.x), first, last)) return;
    for (std::size_t i = first; i <= last; ++i) take(into[i], p.y + (q.y - p.y) * (CentreOf(i) - p.x) / (q.x - p.x));
  };
  for (const curve::BulgeSeg& segment : profile) {
    const std::vector<AcGePoint2d> points = ChordPoints(segment);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) along(points[k], points[k + 1], part, keep);
  }
  along(stockStart, stockEnd, stock, [](double& into, double y) { into = y; });
  if (stockStart.x != stockEnd.x) NoteThickness(part, stock, partEnd, std::max(stockStart.x, stockEnd.x), outer);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    double edge = part[i];
    if (!std::isnan(stock[i])) keep(edge, stock[i]);
    if (std::isnan(edge)) continue;
    reach_ = std::isnan(reach_) ? edge : outer ? std::max(reach_, edge) : std::min(reach_, edge);
    if (outer) {
      if (edge > 0.0) columns_[i] = {{-edge, edge}};
    } else if (edge > 0.0) {
      columns_[i] = {{-kFar, -edge}, {edge, kFar}};
    } else {
      columns_[i] = {{-kFar, kFar}};
    }
  }
}

void LatheStockModel::NoteThickness(const std::vector<double>& part, const std::vector<double>& stock, double partEnd,
                                    double stockEnd, bool outer) {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // NaN where either is missing: no comparison holds.
    const double over = outer ? stock[i] - part[i] : part[i] - stock[i];
    if (over > thickness_) {
      thickness_ = over;
      thickestAt_ = CentreOf(i);
    }
  }
  if (stockEnd - partEnd > thickness_) {
    thickness_ = stockEnd - partEnd;
    thickestAt_ = stockEnd;
  }
}

void LatheStockModel::Remove(Column& column, double low, double high) {
  // In place: a column holds a span or two, and most cuts trim or drop one.
  for (std::size_t i = 0; i < column.size();) {
    Span& span = column[i];
    if (span.high <= low || span.low >= high) {
      ++i;
    } else if (span.low < low && span.high > high) {
      const Span above{high, span.high};
      span.high = low;
      column.insert(column.begin() + static_cast<std::ptrdiff_t>(i) + 1, above);
      return;
    } else if (span.low < low) {
      span.high = low;
      ++i;
    } else if (span.high > high) {
      span.low = high;
      ++i;
    } else {
      column.erase(column.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void LatheStockModel::CutStraight(const AcGePoint2d& a, const AcGePoint2d& b) {
  const Capsule swept(a, b, std::max(nose_, kLeastSweep));
  std::size_t first = 0, last = 0;
  if (!ColumnsBetween(swept.left(), swept.right(), first, last)) return;
  for (std::size_t i = first; i <= last; ++i) {
    double low = 0.0, high = 0.0;
    if (columns_[i].empty() || !swept.SliceAt(CentreOf(i), low, high)) continue;
    Remove(columns_[i], low, high);
    Remove(columns_[i], -high, -low);
  }
}

void LatheStockModel::Cut(const curve::BulgeSeg& move) {
  const std::vector<AcGePoint2d> points = ChordPoints(move);
  for (std::size_t k = 0; k + 1 < points.size(); ++k) CutStraight(points[k], points[k + 1]);
}

bool LatheStockModel::Meets(const AcGePoint2d& a, const AcGePoint2d& b, double& first, double& last) const {
  // Wider columns may hide material up to their width from their centres.
  const double radius = std::max(nose_, kLeastSweep) - kGraze + (width_ - kFinestColumn);
  const AcGeVector2d d = b - a;
  const double length = d.length();
  first = 1.0;
  last = 0.0;
  bool met = false;
  const Capsule swept(a, b, radius);
  std::size_t from = 0, to = 0;
  if (!ColumnsBetween(swept.left(), swept.right(), from, to)) return false;
  for (std::size_t i = from; i <= to; ++i) {
    double low = 0.0, high = 0.0;
    const double x = CentreOf(i);
    const Column& column = columns_[i];
    if (column.empty() || column.back().high <= swept.bottom() || column.front().low >= swept.top()) continue;
    if (!swept.SliceAt(x, low, high)) continue;
    for (const Span& span : column) {
      const double u = std::max(low, span.low), v = std::min(high, span.high);
      if (!(v > u)) continue;
      met = true;
      if (length <= 0.0) {
        first = last = 0.0;
        continue;
      }
      // Along the move, where the nose reaches the material point (x, y) first and leaves it last.
      auto reach = [&](double y, double sign) {
        const AcGeVector2d p = AcGePoint2d(x, y) - a;
        const double along = p.dotProduct(d) / (length * length);
        const double off = (d.x * p.y - d.y * p.x) / length;
        const double half = std::sqrt(std::max(0.0, radius * radius - off * off)) / length;
        return std::clamp(along + sign * half, 0.0, 1.0);
      };
      first = std::min(first, LeastOf([&](double y) { return reach(y, -1.0); }, u, v));
      last = std::max(last, -LeastOf([&](double y) { return -reach(y, 1.0); }, u, v));
    }
  }
  return met;
}

double LatheStockModel::AreaLeft(double x0, double x1, double y0, double y1) const {
  std::size_t first = 0, last = 0;
  if (!ColumnsBetween(x0, x1, first, last)) return 0.0;
  double area = 0.0;
  for (std::size_t i = first; i <= last; ++i) {
    for (const Span& span : columns_[i]) area += std::max(0.0, std::min(span.high, y1) - std::max(span.low, y0));
  }
  return area * width_;
}

double LatheStockModel::CrossingLevel(double x0, double x1) const {
  if (x0 > x1) std::swap(x0, x1);
  const double radius = std::max(nose_, kLeastSweep) - kGraze + (width_ - kFinestColumn);
  double level = std::numeric_limits<double>::quiet_NaN();
  std::size_t first = 0, last = 0;
  if (!ColumnsBetween(x0 - radius, x1 + radius, first, last)) return level;
  for (std::size_t i = first; i <= last; ++i) {
    const double across = std::max({x0 - CentreOf(i), CentreOf(i) - x1, 0.0});
    if (across >= radius) continue;
    const double rise = std::sqrt(radius * radius - across * across);
    // Only the axis's near side counts; the spans are ascending.
    const Column& column = columns_[i];
    const auto side = std::find_if(column.begin(), column.end(), [](const Span& span) { return span.high > 0.0; });
    if (side == column.end()) continue;
    const double need = outer_ ? column.back().high + rise : std::max(side->low, 0.0) - rise;
    if (std::isnan(level) || (outer_ ? need > level : need < level)) level = need;
  }
  return level;
}
