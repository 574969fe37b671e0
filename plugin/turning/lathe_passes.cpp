#include "plugin/turning/lathe_passes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin/core/selection/selection_queries.h"
#include "plugin/core/settings/message_table.h"
#include "plugin/core/toolpaths/scratch_entities.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/geometry/curve_reverse.h"
#include "plugin/geometry/forms/run_size.h"
#include "plugin/geometry/passes/hatch_passes.h"
#include "plugin/geometry/polyline/polyline_offset.h"
#include "plugin/geometry/polyline/polyline_properties.h"
#include "plugin/turning/lathe_clearance.h"
#include "plugin/turning/lathe_dlg.h"
#include "plugin/turning/lathe_leads.h"

namespace {

constexpr double kRoughingClearance = 0.01;
constexpr double kLeastOffset = 1e-5;
constexpr double kHatchAngle = 180.0;
constexpr double kSameY = 1e-6;
constexpr double kSlack = 1e-6;

bool EndPoints(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
  return GetCurveEndPoints(id, start, end) != kEntityOther;
}

struct PassLine {
  AcGePoint2d start;
  AcGePoint2d end;
};

std::vector<PassLine> RowsOf(const AcGePoint2dArray& starts, const AcGePoint2dArray& ends) {
  std::vector<PassLine> lines;
  for (int i = 0; i < starts.length() && i < ends.length(); ++i) {
    PassLine line{starts[i], ends[i]};
    if (line.start.x < line.end.x) std::swap(line.start, line.end);
    if (line.start.distanceTo(line.end) > 1e-9) lines.push_back(line);
  }
  return lines;
}

// Rows by Y, ascending; within a row from +X. Each line cut toward -X.
void SortRows(std::vector<PassLine>& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const PassLine& a, const PassLine& b) {
    if (std::fabs(a.start.y - b.start.y) > kSameY) return a.start.y < b.start.y;
    return a.start.x > b.start.x;
  });
}

// The stock line's ends, the one toward -X first.
bool StockEnds(AcDbObjectId stock, AcGePoint3d& left, AcGePoint3d& right) {
  if (!EndPoints(stock, left, right)) return false;
  if (left.x > right.x) std::swap(left, right);
  return true;
}

// The region between the stock and the offset curve, as the closing lines
// around the curve in loop order. The region reaches past the stock's free
// end until the nose no longer touches it, and down (outer turning) or up
// (inner) to the curve's start there; across the axis, it reaches lift past
// the stock line. False when an end cannot be read.
bool AddRegionLines(AcDbObjectId offset, AcDbObjectId stock, double reach, double lift, AcDbObjectIdArray& loop,
                    double& right) {
  AcGePoint3d S, E, Ts, Te;
  if (!EndPoints(offset, S, E) || !StockEnds(stock, Ts, Te)) return false;
  Ts.y += lift;
  Te.y += lift;
  right = Te.x + reach;
  const double Xm = std::max(S.x, right);
  auto line = [&](const AcGePoint3d& from, const AcGePoint3d& to) {
    if (from.distanceTo(to) < 1e-9) return true;
    const AcDbObjectId id = AddLine(from, to);
    if (!id.isNull()) loop.append(id);
    return !id.isNull();
  };
  bool made = line(AcGePoint3d(E.x, Ts.y, 0.0), AcGePoint3d(Xm, Te.y, 0.0));
  if (right > S.x) {
    made = made && line(AcGePoint3d(right, Te.y, 0.0), AcGePoint3d(right, S.y, 0.0)) &&
           line(AcGePoint3d(right, S.y, 0.0), S);
  } else {
    made = made && line(AcGePoint3d(S.x, Te.y, 0.0), S);
  }
  loop.append(offset);
  return made && line(E, AcGePoint3d(E.x, Ts.y, 0.0));
}

// The profile as chords, for the checks before roughing.
std::vector<AcGePoint2d> ProfilePoints(const LatheProfileClearance& profile) {
  std::vector<AcGePoint2d> points;
  for (const curve::BulgeSeg& segment : profile.segments()) {
    const int steps = segment.isArc() ? 64 : 1;
    for (int k = 0; k <= steps; ++k) points.push_back(segment.pointAt(static_cast<double>(k) / steps));
  }
  return points;
}

// A profile point on the far side of the stock line (above it for outer
// turning, below it for inner), within the stock's length; false when none.
bool PointBeyondStock(const std::vector<AcGePoint2d>& points, const AcGePoint3d& left, const AcGePoint3d& right,
                      bool outer, AcGePoint2d& found) {
  if (right.x - left.x <= kSlack) return false;
  for (const AcGePoint2d& p : points) {
    if (p.x < left.x || p.x > right.x) continue;
    const double stockY = left.y + (right.y - left.y) * (p.x - left.x) / (right.x - left.x);
    if (outer ? p.y > stockY + kSlack : p.y < stockY - kSlack) {
      found = p;
      return true;
    }
  }
  return false;
}

// How many levels the roughing would cut, from the stock line to the far
// side of the profile kept the distance off it.
double RoughingLevels(const std::vector<AcGePoint2d>& points, const AcGePoint3d& left, const AcGePoint3d& right,
                      bool outer, double distance, double stepover) {
  curve::Box2 box;
  for (const AcGePoint2d& p : points) box.add(p);
  const double extent = outer ? std::max(left.y, right.y) - std::max(box.minY - distance, 0.0)
                              : box.maxY + distance - std::min(left.y, right.y);
  return PassCount(extent, stepover);
}

// Where the nose would leave stock below the last pass beyond the end face
// (above it for inner turning), the pass at the face's own level.
void AddFaceLevel(AcDbObjectId offset, double right, bool outer, double nose, std::vector<PassLine>& lines) {
  AcGePoint3d S, E;
  if (!EndPoints(offset, S, E) || right <= S.x + kSlack) return;
  bool cut = false;
  for (const PassLine& line : lines) {
    if (line.start.x <= S.x + kSlack) continue;
    if (outer ? line.start.y - nose <= S.y + kSlack : line.start.y + nose >= S.y - kSlack) cut = true;
  }
  if (!cut && (!outer || S.y >= 0.0)) lines.push_back({AcGePoint2d(right, S.y), AcGePoint2d(S.x, S.y)});
}

CString Formatted(const CString& format, double a, double b) {
  CString text;
  text.Format(format.GetString(), a, b);
  return text;
}

}  // namespace

bool LatheProfileRunsBackward(AcDbObjectId profile) {
  AcGePoint3d start, end;
  return EndPoints(profile, start, end) && start.x >= end.x;
}

bool OffsetLatheProfile(AcDbObjectId profile, double distance, AcDbObjectIdArray& curves) {
  curves.setLogicalLength(0);
  // A sharp tool with nothing left on runs on the profile itself.
  if (std::fabs(distance) <= kLeastOffset) {
    AcDbObjectId copy;
    if (!ClonePolylineAtElevation(profile, copy, 0.0)) return false;
    curves.append(copy);
    return true;
  }
  // The side turns the offset to the left, and it tells which arcs the offset
  // shrinks: those are the ones made sharp.
  return OffsetPolylineSimple(profile, curves, std::fabs(distance), 0.0, distance < 0.0 ? 1 : 0);
}

LatheLeadRoom LatheLeadRoomOf(const CLatheDlg& dlg, AcDbObjectId profile, AcDbObjectId stock, double clearance) {
  const LatheProfileClearance path(profile);
  curve::Box2 box;
  for (const curve::BulgeSeg& segment : path.segments()) box.add(segment.box());
  double free = box.maxX;
  AcGePoint3d left, right;
  if (!stock.isNull() && StockEnds(stock, left, right)) free = std::max(free, right.x);
  LatheLeadRoom room;
  room.chuckEnd = box.minX;
  // The tool travels to and from the start point anyway.
  room.freeEnd = std::max(free + std::fabs(clearance), static_cast<double>(dlg.m_StartX));
  return room;
}

bool BuildLatheRoughingPasses(CLatheDlg& dlg, AcDbObjectId profile, AcDbObjectId stock, AcDbObjectIdArray& passes,
                              CString& refusal) {
  refusal = MsgLatheRoughingNotMade;
  const LatheProfileClearance clearance(profile);
  AcGePoint3d left, right;
  if (!clearance.valid() || !StockEnds(stock, left, right)) return false;
  const bool outer = dlg.m_OuterOn != 0;
  const std::vector<AcGePoint2d> points = ProfilePoints(clearance);
  AcGePoint2d inside;
  if (PointBeyondStock(points, left, right, outer, inside)) {
    refusal = Formatted(MsgLatheStockInsidePart, inside.x, inside.y);
    return false;
  }
  double distance = dlg.m_RoughAllowance + dlg.m_NoseRadius + kRoughingClearance;
  // An allowance that eats more than the nose would rough inside the part.
  if (distance <= 0.0) return false;
  const double levels = RoughingLevels(points, left, right, outer, distance, dlg.m_RoughStepover);
  if (!(levels <= kMostLevels)) {
    refusal.Format(MsgLatheTooManyRoughingPasses.GetString(), static_cast<long long>(std::fmin(levels, 9e18)),
                   static_cast<long long>(kMostLevels));
    return false;
  }

  ScratchEntities made;
  // Roughing reads the profile as running toward -X, whichever way it was drawn.
  AcDbObjectId copy;
  if (!ClonePolylineAtElevation(profile, copy, 0.0)) return false;
  made.ids().append(copy);
  if (!LatheProfileRunsBackward(copy) && !ReversePolyline(copy)) return false;
  if (!outer) distance = -distance;
  AcDbObjectIdArray offsets;
  if (!OffsetLatheProfile(copy, distance, offsets)) return false;
  made.ids().append(offsets);

  // Rows lie whole stepovers in from the one whose nose touches the stock's
  // surface, so that the first takes a stepover (not a stepover and a nose
  // radius) and no ring of stock stays outside it; the region reaches as far
  // out as a row that still cuts.
  const double side = outer ? 1.0 : -1.0;
  const double lift = side * (dlg.m_NoseRadius - kRoughingClearance);
  const double surface = outer ? std::max(left.y, right.y) : std::min(left.y, right.y);
  const AcGePoint2d touching(0.0, surface + side * dlg.m_NoseRadius);
  AcDbObjectIdArray loop;
  double regionRight = 0.0;
  const bool closed =
      AddRegionLines(offsets.first(), stock, dlg.m_NoseRadius + kRoughingClearance, lift, loop, regionRight);
  for (const AcDbObjectId& id : loop) {
    if (id != offsets.first()) made.ids().append(id);
  }
  if (!closed) return false;
  double factor = kFirstHatchSpacingFactor, spacing = 0.0;
  AcGePoint2dArray starts, ends;
  // A region too thin for the hatch has no rows, but may have its face level.
  if (!HatchLoopsAtStepover({loop}, kHatchAngle, dlg.m_RoughStepover, 0.0, factor, starts, ends, spacing, touching)) {
    starts.setLogicalLength(0);
    ends.setLogicalLength(0);
  }
  std::vector<PassLine> lines = RowsOf(starts, ends);
  AddFaceLevel(offsets.first(), regionRight, outer, dlg.m_NoseRadius, lines);
  SortRows(lines);
  // Outer turning cuts from the stock inward, inner turning from the bore outward.
  if (outer) std::reverse(lines.begin(), lines.end());
  if (lines.empty()) {
    refusal.Format(MsgLatheNothingToRough.GetString(), std::fabs(distance));
    return false;
  }
  const double kept = dlg.m_RoughAllowance + dlg.m_NoseRadius;
  ScratchEntities cut;
  for (const PassLine& line : lines) {
    // A pass that would cut into the part tells of a stock line folded over it.
    if (!clearance.KeepsClear(curve::BulgeSeg{line.start, line.end, 0.0}, kept)) {
      refusal = Formatted(MsgLatheStockInsidePart, line.end.x, line.end.y);
      return false;
    }
    const AcDbObjectId id = AddTwoPointPolyline(line.start, line.end, 0.0);
    if (id.isNull()) return false;
    cut.ids().append(id);
  }
  AcDbObjectIdArray tagged = cut.ids();  // the tagging frees the list it is given
  SetCurvesTagNumber(tagged, dlg.m_RoughFeed);
  dlg.m_RoughLead.m_Side = outer ? 1 : 0;
  dlg.m_RoughLead.m_DefaultFeed = dlg.m_RoughFeed;
  AddLatheLeadMoves(dlg.m_RoughLead, cut.ids(), profile, kept, LatheLeadRoomOf(dlg, profile, stock, kept));
  cut.HandTo(passes);
  refusal.Empty();
  return true;
}

bool BuildLatheFinishingPasses(CLatheDlg& dlg, AcDbObjectId profile, AcDbObjectId stock, AcDbObjectIdArray& passes) {
  const bool backward = LatheProfileRunsBackward(profile);
  // Outer turning keeps the tool above the profile, inner turning below it.
  const bool toTheLeft = (!dlg.m_OuterOn && backward) || (dlg.m_OuterOn && !backward);
  dlg.m_FinishLead.m_Side = toTheLeft ? 0 : 1;
  dlg.m_FinishLead.m_DefaultFeed = dlg.m_FinishFeed;
  ScratchEntities made;
  // The farthest pass first: each later one cuts what the one before left.
  for (int i = dlg.m_FinishPasses; i >= 1; --i) {
    const double distance =
        (i - 1) * static_cast<double>(dlg.m_FinishStepover) + dlg.m_FinishAllowance + dlg.m_NoseRadius;
    AcDbObjectIdArray curves;
    // An allowance that eats more than the nose would turn the other side of the profile.
    if (distance < 0.0 || !OffsetLatheProfile(profile, toTheLeft ? -distance : distance, curves)) continue;
    made.ids().append(curves);
    AcDbObjectIdArray tagged = curves;  // the tagging frees the list it is given
    SetCurvesTagNumber(tagged, dlg.m_FinishFeed);
    AddLatheLeadMoves(dlg.m_FinishLead, curves, profile, distance, LatheLeadRoomOf(dlg, profile, stock, distance));
  }
  if (made.ids().isEmpty()) return false;
  made.HandTo(passes);
  return true;
}
