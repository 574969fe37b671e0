// The material a turning toolpath still meets as the work turns: the stock
// between the stock line and the part, and the part itself. It is kept as narrow columns across
// the turning axis, each holding the spans of radius that no cut has taken
// yet, mirrored about the axis. Cuts take away what the tool nose sweeps;
// rapid moves ask where they would meet what is left.
#pragma once

#include <limits>
#include <vector>

#include "platform/cad/curve/bulge_segment.h"
#include "platform/cad/ge/ge_point2d.h"

class LatheStockModel {
 public:
  // Outer turning: the part lies between the axis and the profile, the stock
  // reaches from there to the stock line; inner turning: both lie beyond
  // them, away from the axis.
  LatheStockModel(const std::vector<curve::BulgeSeg>& profile, const AcGePoint2d& stockStart,
                  const AcGePoint2d& stockEnd, bool outer, double noseRadius);

  // Takes away what the nose sweeps along the move.
  void Cut(const curve::BulgeSeg& move);
  // The first and last fractions of the straight move from a to b at which
  // the nose meets material; false when it meets none. A nose that only
  // touches material (within kGraze) does not meet it.
  bool Meets(const AcGePoint2d& a, const AcGePoint2d& b, double& first, double& last) const;
  // Material left between the radii (both signs of the axis alike) from x0 to
  // x1, as an area.
  double AreaLeft(double x0, double x1, double y0, double y1) const;
  // The least radius (outer turning; the greatest for inner) at which the
  // nose passes along the axis from x0 to x1 over (under) all material left,
  // touching it at most; NaN when it meets none. A nose that only passes
  // beside material beyond its ends is not held up by it.
  double CrossingLevel(double x0, double x1) const;

  // The radius of the material farthest out (outer turning), or nearest the
  // axis (inner), before any cut; NaN when there is none.
  double Reach() const { return reach_; }
  // How thick the stock lies on the part before any cut, the most of: across
  // the axis over the part's length, and along the axis past its free end
  // (+X); 0 without stock. ThickestAt is the X where it is thickest.
  double StockThickness() const { return thickness_; }
  double ThickestAt() const { return thickestAt_; }

  static constexpr double kGraze = 0.002;

 private:
  struct Span {
    double low;
    double high;
  };
  using Column = std::vector<Span>;  // apart and ascending

  double CentreOf(std::size_t column) const { return left_ + (static_cast<double>(column) + 0.5) * width_; }
  // The columns whose centres lie between the two x values.
  bool ColumnsBetween(double x0, double x1, std::size_t& first, std::size_t& last) const;
  void FillColumns(const std::vector<curve::BulgeSeg>& profile, double partEnd, const AcGePoint2d& stockStart,
                   const AcGePoint2d& stockEnd, bool outer);
  void NoteThickness(const std::vector<double>& part, const std::vector<double>& stock, double partEnd, double stockEnd,
                     bool outer);
  void CutStraight(const AcGePoint2d& a, const AcGePoint2d& b);
  static void Remove(Column& column, double low, double high);

  std::vector<Column> columns_;
  double left_ = 0.0;
  double width_ = 1.0;
  double nose_ = 0.0;
  bool outer_ = true;
  double reach_ = std::numeric_limits<double>::quiet_NaN();
  double thickness_ = 0.0;
  double thickestAt_ = 0.0;
};
