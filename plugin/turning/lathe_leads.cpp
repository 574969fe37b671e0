#include "plugin/turning/lathe_leads.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/cad/db/entities/db_polyline.h"
#include "plugin/core/opened_object.h"
#include "plugin/geometry/passes/lead_in_out_dlg.h"
#include "plugin/geometry/passes/lead_moves.h"
#include "plugin/geometry/polyline/polyline_vertices.h"
#include "plugin/turning/lathe_clearance.h"

namespace {

constexpr double kRoomSlack = 1e-6;

enum class LeadEnd { kEntry, kExit };

struct LeadShape {
  double factor;
  int arcOn;
  int lineOn;
};

// The shapes tried at one end, largest first.
std::vector<LeadShape> ShapesOf(const CLeadInOutDlg& lead, LeadEnd end) {
  const int arc = end == LeadEnd::kEntry ? lead.m_EntryArcOn : lead.m_ExitArcOn;
  const int line = end == LeadEnd::kEntry ? lead.m_EntryLineOn : lead.m_ExitLineOn;
  std::vector<std::pair<int, int>> kinds = {{arc, line}};
  if (arc == 1) kinds.push_back({0, line});
  if (line == 1) kinds.push_back({arc, 0});
  std::vector<LeadShape> shapes;
  for (const auto& [arcOn, lineOn] : kinds) {
    if (arcOn != 1 && lineOn != 1) continue;
    for (double factor : kLeadShortenings) shapes.push_back({factor, arcOn, lineOn});
  }
  return shapes;
}

// The settings with only the one end, in the shape.
void Shape(const CLeadInOutDlg& lead, const LeadShape& shape, LeadEnd end, CLeadInOutDlg& into) {
  ScaleLeadMoves(lead, shape.factor, into);
  if (end == LeadEnd::kEntry) {
    into.m_ExitOn = 0;
    into.m_EntryArcOn = shape.arcOn;
    into.m_EntryLineOn = shape.lineOn;
  } else {
    into.m_EntryOn = 0;
    into.m_ExitArcOn = shape.arcOn;
    into.m_ExitLineOn = shape.lineOn;
  }
}

// The lead segments of a pass (those whose start vertex carries a feed) keep
// the clearance and the room.
bool LeadsFit(const AcDbPolyline& trial, const LatheProfileClearance& profile, double clearance,
              const LatheLeadRoom& room) {
  const std::vector<PolylineVertex> vertices = ReadPolylineVertices(&trial);
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    if (vertices[i].startWidth <= 0.0) continue;
    const curve::BulgeSeg segment = SegmentOf(vertices, i);
    if (!room.Holds(segment.box()) || !profile.KeepsClear(segment, clearance)) return false;
  }
  return true;
}

// A copy of the pass outside the drawing.
std::unique_ptr<AcDbPolyline> TrialOf(AcDbObjectId pass) {
  OpenedObject<AcDbPolyline> polyline(pass, AcDb::kForRead);
  if (polyline.openStatus() != Acad::eOk) return nullptr;
  auto trial = std::make_unique<AcDbPolyline>();
  WritePolylineVertices(trial.get(), ReadPolylineVertices(polyline.object()));
  trial->setClosed(polyline->isClosed());
  return trial;
}

// The first shape that fits at the end, in into; false when none does.
bool FitEnd(const CLeadInOutDlg& lead, LeadEnd end, AcDbObjectId pass, const LatheProfileClearance& profile,
            double clearance, const LatheLeadRoom& room, CLeadInOutDlg& into) {
  for (const LeadShape& shape : ShapesOf(lead, end)) {
    std::unique_ptr<AcDbPolyline> trial = TrialOf(pass);
    if (trial == nullptr) return false;
    Shape(lead, shape, end, into);
    if (AddLeadMovesToPolyline(into, trial.get()) && LeadsFit(*trial, profile, clearance, room)) return true;
  }
  return false;
}

void TakeExit(const CLeadInOutDlg& from, CLeadInOutDlg& into) {
  into.m_ExitOn = from.m_ExitOn;
  into.m_ExitArcOn = from.m_ExitArcOn;
  into.m_ExitLineOn = from.m_ExitLineOn;
  into.m_ExitArcRadius = from.m_ExitArcRadius;
  into.m_ExitLineLength = from.m_ExitLineLength;
}

AcGePoint3d EndPoint(AcDbObjectId pass, LeadEnd end) {
  OpenedObject<AcDbPolyline> polyline(pass, AcDb::kForRead);
  AcGePoint3d point;
  if (polyline.openStatus() == Acad::eOk) {
    if (end == LeadEnd::kEntry) {
      polyline->getStartPoint(point);
    } else {
      polyline->getEndPoint(point);
    }
  }
  return point;
}

}  // namespace

bool LatheLeadRoom::Holds(const curve::Box2& box) const {
  return box.minY >= -kRoomSlack && box.minX >= chuckEnd - kRoomSlack && box.maxX <= freeEnd + kRoomSlack;
}

void AddLatheLeadMoves(const CLeadInOutDlg& lead, const AcDbObjectIdArray& passes, AcDbObjectId profile,
                       double clearance, const LatheLeadRoom& room) {
  const LatheProfileClearance path(profile);
  if (!path.valid()) return;
  for (const AcDbObjectId& pass : passes) {
    CLeadInOutDlg entry, exit;
    const bool entered = lead.m_EntryOn == 1 && FitEnd(lead, LeadEnd::kEntry, pass, path, clearance, room, entry);
    const bool left = lead.m_ExitOn == 1 && FitEnd(lead, LeadEnd::kExit, pass, path, clearance, room, exit);
    if (lead.m_EntryOn == 1 && !entered) LeadFailureReport::Add(EndPoint(pass, LeadEnd::kEntry));
    if (lead.m_ExitOn == 1 && !left) LeadFailureReport::Add(EndPoint(pass, LeadEnd::kExit));
    if (!entered && !left) continue;
    if (!entered) {
      ScaleLeadMoves(exit, 1.0, entry);
      entry.m_EntryOn = 0;
    }
    if (left) {
      TakeExit(exit, entry);
    } else {
      entry.m_ExitOn = 0;
    }
    AddLeadMoves(entry, pass);
  }
}
