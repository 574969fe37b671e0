#include "plugin/turning/groove_generator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/editor/input/aced_input.h"
#include "plugin/core/command_failure.h"
#include "plugin/core/opened_object.h"
#include "plugin/core/settings/message_table.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/geometry/forms/run_size.h"
#include "plugin/geometry/polyline/polyline_vertices.h"
#include "plugin/turning/groove_dlg.h"
#include "plugin/turning/groove_reach.h"

namespace {

// Inner grooving works on the profile seen from the axis: Y and the arcs' turn flip.
struct Frame {
  double flip = 1.0;
  AcGePoint2d Of(const AcGePoint2d& p) const { return {p.x, flip * p.y}; }
  double Bulge(double bulge) const { return flip * bulge; }
};

bool Refuse(const CString& why) {
  acutPrintf("\n %s", why.GetString());
  ReportCommandFailed(why);
  return false;
}

// The chained polyline's segments in the working frame; false when it is no
// plane polyline of the drawing's plan.
bool ReadProfile(AcDbObjectId id, const Frame& frame, std::vector<curve::BulgeSeg>& profile) {
  OpenedObject<AcDbPolyline> polyline(id, AcDb::kForRead);
  if (polyline.openStatus() != Acad::eOk || !(polyline->normal().z > 0.0)) return false;
  std::vector<PolylineVertex> vertices = ReadPolylineVertices(polyline.object());
  if (vertices.size() < 2) return false;
  for (PolylineVertex& v : vertices) {
    v.point = frame.Of(v.point);
    v.bulge = frame.Bulge(v.bulge);
  }
  const std::size_t count = polyline->isClosed() ? vertices.size() : vertices.size() - 1;
  for (std::size_t i = 0; i < count; ++i) profile.push_back(SegmentOf(vertices, i));
  return true;
}

void ProfileBox(const std::vector<curve::BulgeSeg>& profile, curve::Box2& box) {
  for (const curve::BulgeSeg& seg : profile) box.add(seg.box());
}

AcDbObjectId AddContour(const std::vector<curve::BulgeVertex>& vertices, const Frame& frame) {
  auto polyline = std::make_unique<AcDbPolyline>();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    polyline->addVertexAt(static_cast<unsigned int>(i), frame.Of(vertices[i].point), frame.Bulge(vertices[i].bulge));
  }
  AcDbObjectId id;
  if (AppendToModelSpace(polyline.get(), id) != Acad::eOk) return AcDbObjectId();
  polyline.release();
  return id;
}

// Lines and contours of the cuts; false, with what was made erased, when the
// drawing took one of them not.
bool DrawCuts(const std::vector<groove::GrooveCut>& cuts, double clearance, const Frame& frame, GrooveResult& out) {
  for (const groove::GrooveCut& cut : cuts) {
    for (const groove::Plunge& plunge : cut.plunges) {
      const AcGePoint2d top = frame.Of({plunge.x, clearance}), bottom = frame.Of({plunge.x, plunge.bottom});
      const AcDbObjectId line = AddLine(AcGePoint3d(top.x, top.y, 0.0), AcGePoint3d(bottom.x, bottom.y, 0.0));
      if (line.isNull()) return false;
      out.plunges.append(line);
    }
  }
  for (const groove::GrooveCut& cut : cuts) {
    const AcDbObjectId contour = AddContour(cut.contour, frame);
    if (contour.isNull()) return false;
    out.contour.append(contour);
  }
  return true;
}

bool RefuseFit(groove::GrooveFit fit, const CGrooveDlg& dlg, std::size_t segments) {
  CString why;
  switch (fit) {
    case groove::GrooveFit::kBladeTooWide:
      why.Format(MsgGrooveBladeTooWide, static_cast<double>(dlg.m_GrooveTool.m_Width),
                 static_cast<double>(dlg.m_Allowance));
      break;
    case groove::GrooveFit::kTooComplex:
      why.Format(MsgGrooveProfileTooComplex, static_cast<int>(segments));
      break;
    default:
      why = MsgGrooveNoGroove;
      break;
  }
  return Refuse(why);
}

bool BuildGroove(const CGrooveDlg& dlg, const std::vector<curve::BulgeSeg>& profile, const Frame& frame,
                 GrooveResult& out) {
  const double nose = dlg.m_GrooveTool.m_NoseRadius;
  const groove::Blade blade{static_cast<double>(dlg.m_GrooveTool.m_Width) - 2.0 * nose,
                            static_cast<double>(dlg.m_Allowance) + nose};
  if (blade.flat < 0.0) return Refuse(MsgGrooveNoseWiderThanBlade);
  if (blade.keep < 0.0) return Refuse(MsgLatheAllowanceBelowNose);
  if (!(dlg.m_Stepover > 0.0f)) return false;
  curve::Box2 box;
  ProfileBox(profile, box);
  if (!CheckRunSize(1, PassCount(box.maxX - box.minX, dlg.m_Stepover))) return false;
  std::vector<groove::GrooveCut> cuts;
  const groove::GrooveFit fit = groove::FindGrooveCuts(profile, blade, dlg.m_Stepover, cuts);
  if (fit != groove::GrooveFit::kCut) return RefuseFit(fit, dlg, profile.size());
  double clearance = box.maxY + blade.keep + dlg.m_SafetyDistance;
  // From inside a bore the blade comes no farther than the axis.
  if (frame.flip < 0.0) clearance = std::min(clearance, 0.0);
  for (const groove::GrooveCut& cut : cuts) {
    if (clearance < cut.level) return false;
  }
  return DrawCuts(cuts, clearance, frame, out);
}

bool Fail(GrooveResult& made) {
  EraseEntityArray(made.plunges);
  EraseEntityArray(made.contour);
  acutPrintf("%s", MsgGrooveNotMade.GetString());
  return false;
}

}  // namespace

bool CreateGrooveToolpath(CGrooveDlg& dlg, GrooveResult* result) {
  GrooveResult made;
  if (dlg.m_Chained.isEmpty()) return Fail(made);
  const AcDbObjectId chained = dlg.m_Chained.first();
  dlg.m_Chained.setLogicalLength(0);
  AcDbObjectIdArray picked;
  picked.append(chained);
  const bool inRange = CheckGeometryExtent(GeometryDiagonal(picked));
  const Frame frame{dlg.m_OuterOn == 0 ? -1.0 : 1.0};
  std::vector<curve::BulgeSeg> profile;
  const bool read = inRange && ReadProfile(chained, frame, profile);
  EraseObject(chained);
  if (!inRange) return false;
  if (!read || !BuildGroove(dlg, profile, frame, made)) return Fail(made);
  if (result != nullptr) *result = made;
  return true;
}
