#include "plugin/post/lathe_retracts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plugin/core/selection/selection_queries.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/core/toolpaths/toolpath_store.h"
#include "plugin/post/arc_measure.h"
#include "plugin/post/post_kind_holders.h"
#include "plugin/post/post_move_record.h"
#include "plugin/post/post_values.h"
#include "plugin/turning/lathe_dlg.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSamePoint = 1e-9;

bool IsRapid(int type) { return type == kMoveRapid || type == kMoveRapidAfterRapid; }
bool IsArc(int type) { return type == kMoveCcwArc || type == kMoveCwArc; }

AcGePoint2d Plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// The arc as a segment of the drawing's plane; false for one in another plane
// or a whole turn, which no turning path holds.
bool PlanArc(const AcGePoint3d& from, const AcGePoint3d& end, const AcGePoint3d& centre, int plane, int type,
             curve::BulgeSeg& segment) {
  if (plane != kPlaneXY) return false;
  const double sweep = ArcSweep(from, end, centre, plane, type);
  if (!(sweep < 2.0 * kPi - 1e-9)) return false;
  segment = curve::BulgeSeg{Plan(from), Plan(end), std::tan(sweep / 4.0) * (type == kMoveCwArc ? -1.0 : 1.0)};
  return true;
}

// The part and the stock as the generator saw them: the profile, a polyline,
// and the stock line after it. Nothing without both.
std::optional<LatheStockModel> MaterialOf(const std::vector<EntitySnapshot>& entities, bool outer, double nose) {
  if (entities.size() < 2 || entities[0].kind != kEntityPolyline || entities[1].kind != kEntityLine) return {};
  std::vector<curve::BulgeSeg> profile;
  for (const PolylineSegmentSnapshot& segment : entities[0].segments) {
    if (segment.isEmpty) continue;
    curve::BulgeSeg piece{Plan(segment.start), Plan(segment.end), 0.0};
    if (segment.isArc) {
      int plane = 0, type = 0;
      ArcPlaneAndType(segment.arc.axis, plane, type);
      if (!PlanArc(segment.start, segment.end, segment.arc.centre, plane, type, piece)) return {};
    }
    profile.push_back(piece);
  }
  if (profile.empty()) return {};
  return LatheStockModel(profile, Plan(entities[1].start), Plan(entities[1].end), outer, nose);
}

// The arc's ends and the points where it turns through an axis direction.
void AddArc(LatheMaterialExtents& extents, const AcGePoint3d& from, const AcGePoint3d& end, const AcGePoint3d& centre,
            int plane, int type) {
  extents.Add(from.x, from.y);
  extents.Add(end.x, end.y);
  if (plane != kPlaneXY) return;
  const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
  const double sweep = ArcSweep(from, end, centre, plane, type);
  const double start = std::atan2(from.y - centre.y, from.x - centre.x);
  const double sense = type == kMoveCwArc ? -1.0 : 1.0;
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double angle = quarter * kPi / 2.0;
    const double turned = std::remainder(sense * (angle - start), 2.0 * kPi);
    if ((turned < 0.0 ? turned + 2.0 * kPi : turned) <= sweep) {
      extents.Add(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
  }
}

void AddEntity(LatheMaterialExtents& extents, const EntitySnapshot& entity) {
  int plane = 0, type = 0;
  switch (entity.kind) {
    case kEntityLine:
      extents.Add(entity.start.x, entity.start.y);
      extents.Add(entity.end.x, entity.end.y);
      break;
    case kEntityArc:
      ArcPlaneAndType(entity.arc.axis, plane, type);
      AddArc(extents, entity.start, entity.end, entity.arc.centre, plane, type);
      break;
    case kEntityPolyline:
      for (const PolylineSegmentSnapshot& segment : entity.segments) {
        if (!segment.isArc) {
          extents.Add(segment.start.x, segment.start.y);
          extents.Add(segment.end.x, segment.end.y);
          continue;
        }
        ArcPlaneAndType(segment.arc.axis, plane, type);
        AddArc(extents, segment.start, segment.end, segment.arc.centre, plane, type);
      }
      break;
    default:
      break;
  }
}

// The link's geometry in terms where the clear region is x >= xc or y >= yc:
// a bore's radius is turned about, so that inward reads as outward.
class LinkFrame {
 public:
  LinkFrame(const LatheMaterialExtents& extents, bool outer)
      : sense_(outer ? 1.0 : -1.0),
        xc_(extents.maxX + kLatheRetractClearance),
        yc_(outer ? extents.maxY + kLatheRetractClearance : -(extents.minY - kLatheRetractClearance)) {}

  // A bore whose clear region would cross the spindle axis has none.
  bool HasRoom() const { return sense_ > 0.0 || -yc_ >= 0.0; }
  bool Clear(const AcGePoint3d& p) const { return p.x >= xc_ || sense_ * p.y >= yc_; }
  // The nearest point of the region's edge, seen along the axes.
  AcGePoint3d Edge(const AcGePoint3d& p) const {
    return AcGePoint3d(std::min(p.x, xc_), sense_ * std::min(sense_ * p.y, yc_), p.z);
  }
  AcGePoint3d Corner(double z) const { return AcGePoint3d(xc_, sense_ * yc_, z); }
  bool OnFace(const AcGePoint3d& p) const { return p.x >= xc_; }
  bool OnSide(const AcGePoint3d& p) const { return sense_ * p.y >= yc_; }
  // Where the way from a point in the material to a clear one leaves the material.
  AcGePoint3d Leaving(const AcGePoint3d& inside, const AcGePoint3d& clear) const {
    const double big = std::numeric_limits<double>::infinity();
    const double tx = clear.x > inside.x ? (xc_ - inside.x) / (clear.x - inside.x) : big;
    const double ay = sense_ * inside.y, by = sense_ * clear.y;
    const double ty = by > ay ? (yc_ - ay) / (by - ay) : big;
    const double t = std::clamp(std::min(tx, ty), 0.0, 1.0);
    AcGePoint3d at = inside + (clear - inside) * t;
    if (tx <= ty) {
      at.x = xc_;
    } else {
      at.y = sense_ * yc_;
    }
    return at;
  }

 private:
  double sense_;
  double xc_, yc_;
};

}  // namespace

void LatheMaterialExtents::Add(double x, double y) {
  if (!any) {
    minX = maxX = x;
    minY = maxY = y;
    any = true;
    return;
  }
  minX = std::min(minX, x), maxX = std::max(maxX, x);
  minY = std::min(minY, y), maxY = std::max(maxY, y);
}

LatheRetracts::LatheRetracts(ToolpathSink& target, int kind, PostKindHolder* holder, const AcDbObjectIdArray& ids,
                             const AcGeMatrix3d& toUcs)
    : target_(target) {
  if (kind != kToolpathLathe || holder == nullptr) return;
  const auto* lathe = dynamic_cast<const CLatheDlg*>(holder->Dialog());
  if (lathe == nullptr) return;
  outer_ = lathe->m_OuterOn != 0;
  std::vector<EntitySnapshot> entities;
  for (int i = 0; i < ids.length() && GetEntityKind(ids[i]) != kEntityPoint; ++i) {
    EntitySnapshot entity;
    if (!ReadEntitySnapshot(ids[i], toUcs, entity)) continue;
    AddEntity(extents_, entity);
    entities.push_back(std::move(entity));
  }
  material_ = MaterialOf(entities, outer_, std::max(static_cast<double>(lathe->m_NoseRadius), 0.0));
  active_ = true;
}

LatheRetracts::LatheRetracts(ToolpathSink& target, const LatheMaterialExtents& extents, bool outer,
                             std::optional<LatheStockModel> material)
    : target_(target), active_(true), outer_(outer), extents_(extents), material_(std::move(material)) {}

void LatheRetracts::AddCutsToExtents() {
  AcGePoint3d at;
  for (const Event& event : events_) {
    if (const auto* first = std::get_if<First>(&event)) at = first->point;
    const auto* move = std::get_if<ToolpathMove>(&event);
    if (move == nullptr) continue;
    if (IsArc(move->type)) {
      AddArc(extents_, at, move->end, move->centre, move->plane, move->type);
    } else if (!IsRapid(move->type)) {
      extents_.Add(at.x, at.y);
      extents_.Add(move->end.x, move->end.y);
    }
    at = move->end;
  }
}

void LatheRetracts::Send(const Event& event) {
  if (const auto* move = std::get_if<ToolpathMove>(&event)) {
    target_.Move(*move);
  } else if (const auto* first = std::get_if<First>(&event)) {
    target_.FirstPosition(first->point);
  } else if (const auto* info = std::get_if<ToolInfoSnapshot>(&event)) {
    target_.ToolFromInfo(*info);
  } else if (const auto* tool = std::get_if<Tool>(&event)) {
    target_.ToolNumber(tool->number);
  } else if (const auto* offset = std::get_if<Offset>(&event)) {
    target_.OffsetNumber(offset->number);
  } else if (const auto* speed = std::get_if<Speed>(&event)) {
    target_.Spindle(speed->speed);
  } else if (const auto* set = std::get_if<Set>(&event)) {
    target_.PassSet(set->set);
  }
}

void LatheRetracts::Flush() {
  if (!active_) return;
  AddCutsToExtents();
  AcGePoint3d at;
  bool cut = false;
  int tool = -1;
  const auto note = [&](const Event& event) {
    if (const auto* move = std::get_if<ToolpathMove>(&event)) at = move->end;
    if (const auto* first = std::get_if<First>(&event)) at = first->point;
    if (const auto* info = std::get_if<ToolInfoSnapshot>(&event)) tool = info->toolNumber;
    if (const auto* number = std::get_if<Tool>(&event)) tool = number->number;
  };
  const auto isWork = [](const Event& event) {
    const auto* move = std::get_if<ToolpathMove>(&event);
    return move != nullptr && !IsRapid(move->type);
  };
  size_t i = 0;
  while (i < events_.size()) {
    const auto* move = std::get_if<ToolpathMove>(&events_[i]);
    if (move == nullptr || !IsRapid(move->type)) {
      if (move != nullptr) CutMaterial(at, *move);
      Send(events_[i]);
      note(events_[i]);
      cut = cut || isWork(events_[i]);
      ++i;
      continue;
    }
    size_t end = i;
    bool toolChanges = false;
    for (; end < events_.size() && !isWork(events_[end]); ++end) {
      const Event& event = events_[end];
      const auto* info = std::get_if<ToolInfoSnapshot>(&event);
      const auto* number = std::get_if<Tool>(&event);
      const int next = info != nullptr ? info->toolNumber : number != nullptr ? number->number : tool;
      toolChanges = toolChanges || next != tool;
    }
    // The approach before the first cut and the way back after the last stay
    // as they are, and so does a link where the tool changes: all at the start point.
    SendLink(at, i, end, !cut || end == events_.size() || toolChanges);
    for (size_t k = i; k < end; ++k) note(events_[k]);
    i = end;
  }
  events_.clear();
}

void LatheRetracts::SendRapid(const AcGePoint3d& to, AcGePoint3d& at) {
  if (to.distanceTo(at) <= kSamePoint) return;
  ToolpathMove move;
  move.type = kMoveRapid;
  move.end = to;
  target_.Move(move);
  at = to;
}

void LatheRetracts::CutMaterial(const AcGePoint3d& from, const ToolpathMove& move) {
  if (!material_) return;
  curve::BulgeSeg segment{Plan(from), Plan(move.end), 0.0};
  if (IsArc(move.type) && !PlanArc(from, move.end, move.centre, move.plane, move.type, segment)) {
    // What the model cannot follow, no low link may trust.
    material_.reset();
    return;
  }
  material_->Cut(segment);
}

std::vector<AcGePoint3d> LatheRetracts::LowLink(const AcGePoint3d& from, const AcGePoint3d& to) const {
  if (!material_) return {};
  const double sense = outer_ ? 1.0 : -1.0;
  double level = sense * std::max(sense * from.y, sense * to.y);
  const double left = material_->CrossingLevel(from.x, to.x);
  if (!std::isnan(left)) level = sense * std::max(sense * level, sense * left + kLatheRetractClearance);
  // Inner turning has no way back across the axis.
  if (!outer_ && level < 0.0) return {};
  const AcGePoint3d up(from.x, level, from.z), over(to.x, level, to.z);
  double first = 0.0, last = 0.0;
  if (material_->Meets(Plan(from), Plan(up), first, last) || material_->Meets(Plan(over), Plan(to), first, last)) {
    return {};
  }
  return {up, over, to};
}

std::vector<AcGePoint3d> LatheRetracts::RoundLink(const std::vector<AcGePoint3d>& points) const {
  const LinkFrame frame(extents_, outer_);
  if (points.size() < 3 || !frame.HasRoom()) return {};
  for (size_t k = 1; k + 1 < points.size(); ++k) {
    if (!frame.Clear(points[k])) return {};
  }
  // Out of the material the way the link went, along the clear region's edge,
  // and back in the way the link came.
  const AcGePoint3d& from = points.front();
  const AcGePoint3d& to = points.back();
  const AcGePoint3d out = frame.Clear(from) ? from : frame.Leaving(from, points[1]);
  const AcGePoint3d in = frame.Clear(to) ? to : frame.Leaving(to, points[points.size() - 2]);
  const AcGePoint3d outEdge = frame.Edge(out), inEdge = frame.Edge(in);
  std::vector<AcGePoint3d> way = {out, outEdge};
  const bool turns =
      (frame.OnSide(outEdge) && !frame.OnFace(outEdge) && frame.OnFace(inEdge) && !frame.OnSide(inEdge)) ||
      (frame.OnFace(outEdge) && !frame.OnSide(outEdge) && frame.OnSide(inEdge) && !frame.OnFace(inEdge));
  if (turns) way.push_back(frame.Corner(from.z));
  way.push_back(inEdge);
  way.push_back(in);
  way.push_back(to);
  return way;
}

void LatheRetracts::SendLink(const AcGePoint3d& from, size_t begin, size_t end, bool keep) {
  // The turning points of the link, from where the tool stands.
  std::vector<AcGePoint3d> points = {from};
  for (size_t k = begin; k < end; ++k) {
    if (const auto* move = std::get_if<ToolpathMove>(&events_[k])) points.push_back(move->end);
    if (const auto* first = std::get_if<First>(&events_[k])) points.push_back(first->point);
  }
  const auto length = [&from](const std::vector<AcGePoint3d>& corners) {
    double sum = 0.0;
    AcGePoint3d at = from;
    for (const AcGePoint3d& p : corners) sum += at.distanceTo(p), at = p;
    return sum;
  };
  // The shortest of the way round the stock and the low way over what is
  // left, where either is shorter than the link; the way in begins at the
  // last two corners of the one, at the last of the other.
  std::vector<AcGePoint3d> way;
  size_t wayIn = 0;
  if (!keep && points.size() >= 2) {
    double best = length(std::vector<AcGePoint3d>(points.begin() + 1, points.end()));
    std::vector<AcGePoint3d> round = RoundLink(points);
    if (!round.empty() && length(round) < best) best = length(round), way = std::move(round), wayIn = way.size() - 2;
    std::vector<AcGePoint3d> low = LowLink(from, points.back());
    if (!low.empty() && length(low) < best) way = std::move(low), wayIn = way.size() - 1;
  }
  if (way.empty()) {
    for (size_t k = begin; k < end; ++k) Send(events_[k]);
    return;
  }
  AcGePoint3d at = from;
  for (size_t k = 0; k < wayIn; ++k) SendRapid(way[k], at);
  // The spindle and tool markers of the next pass, where the tool waits clear of the stock.
  for (size_t k = begin; k < end; ++k) {
    const Event& event = events_[k];
    if (!std::holds_alternative<ToolpathMove>(event) && !std::holds_alternative<First>(event)) Send(event);
  }
  for (size_t k = wayIn; k < way.size(); ++k) SendRapid(way[k], at);
}
