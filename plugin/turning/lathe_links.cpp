#include "plugin/turning/lathe_links.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cad/db/entities/db_polyline.h"
#include "plugin/core/opened_object.h"
#include "plugin/core/selection/selection_queries.h"
#include "plugin/core/toolpaths/scratch_entities.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/geometry/polyline/polyline_vertices.h"
#include "plugin/turning/lathe_dlg.h"
#include "plugin/turning/lathe_stock.h"

namespace {

// A rapid move stops this short of the material it would meet; a feed goes on.
constexpr double kApproachClearance = 1.0;
constexpr int kRapid = ToolpathMoveEncoding::kRapidMoveKind;
constexpr int kFeedMove = 4;

bool EndPoints(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
  return GetCurveEndPoints(id, start, end) != kEntityOther;
}

AcGePoint2d Plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// The moves between passes as they are made: each one rapid, or where it
// would meet material a rapid up to it, a feed through it and a rapid on.
class LatheLinks {
 public:
  LatheLinks(LatheStockModel& stock, int feed) : stock_(stock), feed_(feed) {}

  void Travel(AcDbObjectIdArray& into, AcGePoint3d& at, const AcGePoint3d& to) {
    double first = 0.0, last = 0.0;
    const double length = at.distanceTo(to);
    if (length <= 1e-9 || !stock_.Meets(Plan(at), Plan(to), first, last)) {
      Rapid(into, at, to);
      return;
    }
    const double margin = kApproachClearance / length;
    const AcGeVector3d way = to - at;
    const AcGePoint3d from = at + way * std::max(0.0, first - margin);
    const AcGePoint3d through = at + way * std::min(1.0, last + margin);
    Rapid(into, at, from);
    Feed(into, at, through);
    Rapid(into, at, to);
  }

  // The model loses what the pass cuts.
  void Cut(AcDbObjectId pass) {
    OpenedObject<AcDbPolyline> polyline(pass, AcDb::kForRead);
    if (polyline.openStatus() != Acad::eOk) return;
    const std::vector<PolylineVertex> vertices = ReadPolylineVertices(polyline.object());
    const std::size_t count = polyline->isClosed() ? vertices.size() : vertices.size() - 1;
    for (std::size_t i = 0; i < count && vertices.size() > 1; ++i) stock_.Cut(SegmentOf(vertices, i));
  }

 private:
  static void Rapid(AcDbObjectIdArray& into, AcGePoint3d& at, const AcGePoint3d& to) {
    if (at.distanceTo(to) > 1e-9) {
      const AcDbObjectId id = AddMoveLine(at, to, kRapid);
      if (!id.isNull()) into.append(id);
    }
    at = to;
  }

  void Feed(AcDbObjectIdArray& into, AcGePoint3d& at, const AcGePoint3d& to) {
    if (at.distanceTo(to) > 1e-9) {
      const AcDbObjectId id = AddMoveLineWithFeed(at, to, kFeedMove, feed_);
      if (!id.isNull()) into.append(id);
      stock_.Cut(curve::BulgeSeg{Plan(at), Plan(to), 0.0});
    }
    at = to;
  }

  LatheStockModel& stock_;
  int feed_;
};

// The return height, moved out of the stock and the part where it lies
// within them: outer turning above them, inner turning toward the axis.
double LinkHeight(const CLatheDlg& dlg, const LatheStockModel& stock) {
  const double height = dlg.m_ReturnHeight;
  const double reach = stock.Reach();
  if (std::isnan(reach)) return height;
  const double clear = std::max(static_cast<double>(dlg.m_NoseRadius), 0.0) + kApproachClearance;
  return dlg.m_OuterOn ? std::max(height, reach + clear) : std::min(height, std::max(reach - clear, 0.0));
}

}  // namespace

bool LinkLathePasses(const CLatheDlg& dlg, const AcDbObjectIdArray& passes, int feed, LatheStockModel& stock,
                     AcDbObjectIdArray& linked) {
  ScratchEntities moves;
  AcDbObjectIdArray list;
  LatheLinks links(stock, feed);
  const AcGePoint3d home(dlg.m_StartX, dlg.m_StartY, 0.0);
  const double height = LinkHeight(dlg, stock);
  AcGePoint3d at = home;
  for (int i = 0; i < passes.length(); ++i) {
    AcGePoint3d start, end;
    if (!EndPoints(passes[i], start, end)) return false;
    SetEntityVisibility(passes[i], 1);
    AcDbObjectIdArray before;
    double first = 0.0, last = 0.0;
    // Outer turning comes straight from the start point to its first pass, where nothing is in the way.
    if (i == 0 && dlg.m_OuterOn && !stock.Meets(Plan(at), Plan(start), first, last)) {
      links.Travel(before, at, start);
    } else {
      if (i == 0) links.Travel(before, at, AcGePoint3d(home.x, height, 0.0));
      links.Travel(before, at, AcGePoint3d(start.x, height, 0.0));
      links.Travel(before, at, start);
    }
    links.Cut(passes[i]);
    at = end;
    AcDbObjectIdArray after;
    links.Travel(after, at, AcGePoint3d(end.x, height, 0.0));
    moves.ids().append(before);
    moves.ids().append(after);
    list.append(before);
    list.append(passes[i]);
    list.append(after);
  }
  if (list.length() > 1) {
    AcDbObjectIdArray back;
    if (!dlg.m_OuterOn) links.Travel(back, at, AcGePoint3d(home.x, height, 0.0));
    links.Travel(back, at, home);
    moves.ids().append(back);
    list.append(back);
  }
  moves.ids().setLogicalLength(0);
  linked.append(list);
  return true;
}
