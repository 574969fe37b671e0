#include "plugin/turning/lathe_generator.h"

#include "platform/cad/editor/input/aced_input.h"
#include "platform/win/message_box.h"
#include "plugin/core/command_failure.h"
#include "plugin/core/settings/message_table.h"
#include "plugin/core/toolpaths/marker_points.h"
#include "plugin/core/toolpaths/tool_path_info.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/core/toolpaths/toolpath_store.h"
#include "plugin/geometry/forms/toolpath_name_rule.h"
#include "plugin/geometry/passes/lead_moves.h"
#include "plugin/geometry/tool_shape_info.h"
#include "plugin/turning/lathe_clearance.h"
#include "plugin/turning/lathe_dlg.h"
#include "plugin/turning/lathe_links.h"
#include "plugin/turning/lathe_passes.h"
#include "plugin/turning/lathe_stock.h"

namespace {

constexpr const char* kNothingMadeText = "공구경로를 생성할 수 없습니다.!!!";
constexpr const char* kNoNameText = "\n 공구경로 이름을 입력하시요.!!";

bool IsLive(const AcDbObjectId& id) { return !id.isNull() && id.isValid() && !id.isErased(); }

// Tool and spindle markers ahead of the phase's moves.
void AddPhaseMarkers(CLatheDlg& dlg, int spindle, AcDbObjectIdArray& moves) {
  const AcDbObjectId first = moves.first();
  dlg.m_Tool.m_CornerRadius = dlg.m_NoseRadius;
  AcDbObjectIdArray markers;
  AcDbObjectId point;
  if (AddMarkerPoint(kMarkerTool, point, 0.0, first)) markers.append(point);
  if (AttachToolInfoFromDialog(point, first, dlg.m_Tool, dlg.m_ToolNumber, dlg.m_LengthOffsetOn,
                               dlg.m_LengthOffsetNumber)) {
    markers.append(point);
  }
  if (AddMarkerPoint(kMarkerSpindle, point, spindle, first)) markers.append(point);
  markers.append(moves);
  moves = markers;
}

// The phase's passes linked and marked; false, with all of it erased, when
// the linking fails.
bool FinishPhase(CLatheDlg& dlg, AcDbObjectIdArray& passes, int feed, int spindle, LatheStockModel& stock,
                 AcDbObjectIdArray& moves) {
  if (!LinkLathePasses(dlg, passes, feed, stock, moves)) {
    EraseEntityArray(passes);
    return false;
  }
  AddPhaseMarkers(dlg, spindle, moves);
  return true;
}

// The stock and the part as the run finds them; without a stock line, the part alone.
LatheStockModel StockModelOf(const CLatheDlg& dlg, AcDbObjectId profile, AcDbObjectId stockLine) {
  AcGePoint3d start, end;
  if (stockLine.isNull() || GetCurveEndPoints(stockLine, start, end) == kEntityOther) start = end = AcGePoint3d();
  return LatheStockModel(LatheProfileClearance(profile).segments(), AcGePoint2d(start.x, start.y),
                         AcGePoint2d(end.x, end.y), dlg.m_OuterOn != 0, dlg.m_NoseRadius);
}

// Nothing is stored: the user and a script run are told why.
void RefuseRun(const CString& why) {
  ::MessageBox(nullptr, why, "Error message", MB_OK | MB_ICONINFORMATION);
  ReportCommandFailed(why);
}

// Finishing alone may meet no more stock than its last pass is made to cut:
// the allowance it leaves and one stepover (within a graze). More passes do
// not raise this: they are offsets of the profile, and over a recess
// narrower than their reach they bridge it, so the pass that dips in meets
// all the stock under the bridge. Empty when the stock, if any is known, is
// thin enough.
CString StockTooThickToFinish(const CLatheDlg& dlg, const LatheStockModel& stock) {
  const double depth = static_cast<double>(dlg.m_FinishAllowance) + dlg.m_FinishStepover;
  CString why;
  if (stock.StockThickness() > depth + LatheStockModel::kGraze) {
    why.Format(MsgLatheStockTooThickToFinish.GetString(), stock.StockThickness(), stock.ThickestAt(), depth);
  }
  return why;
}

}  // namespace

void CreateLatheToolpath(CLatheDlg& dlg) {
  LeadFailureReport leadFailures;
  if (dlg.m_ToolpathName.IsEmpty()) {
    acutPrintf("%s", kNoNameText);
    return;
  }
  if (dlg.m_Chained.isEmpty() || !IsLive(dlg.m_Chained.first())) {
    ::MessageBox(nullptr, kNothingMadeText, "Error message", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const AcDbObjectId profile = dlg.m_Chained.first();
  const AcDbObjectId stockLine =
      dlg.m_Chained.length() >= 2 && IsLive(dlg.m_Chained[1]) ? dlg.m_Chained[1] : AcDbObjectId();
  LatheStockModel stock = StockModelOf(dlg, profile, stockLine);
  const bool finishes = dlg.m_FinishOn && dlg.m_FinishPasses > 0;
  if (finishes && !dlg.m_RoughOn) {
    if (const CString why = StockTooThickToFinish(dlg, stock); !why.IsEmpty()) {
      RefuseRun(why);
      return;
    }
  }
  AcDbObjectIdArray roughing, finishing;
  if (dlg.m_RoughOn && !stockLine.isNull()) {
    AcDbObjectIdArray passes;
    CString refusal;
    if (!BuildLatheRoughingPasses(dlg, profile, stockLine, passes, refusal)) {
      RefuseRun(refusal);
      return;
    }
    if (!FinishPhase(dlg, passes, dlg.m_RoughFeed, dlg.m_RoughSpindle, stock, roughing)) {
      RefuseRun(MsgLatheRoughingNotMade);
      return;
    }
  }
  if (finishes) {
    AcDbObjectIdArray passes;
    if (BuildLatheFinishingPasses(dlg, profile, stockLine, passes)) {
      FinishPhase(dlg, passes, dlg.m_FinishFeed, dlg.m_FinishSpindle, stock, finishing);
    }
  }
  if (roughing.isEmpty() && finishing.isEmpty()) {
    ::MessageBox(nullptr, kNothingMadeText, "Error message", MB_OK | MB_ICONINFORMATION);
    return;
  }
  CString record;
  dlg.WriteParamRecord(record);
  // The user agreed on OK that a toolpath of the name may go.
  if (dlg.m_EditMode == 0) ReplaceAgreedToolpath(dlg.m_ToolpathName);
  AcDbObjectIdArray members = dlg.m_Chained;
  members.append(roughing);
  members.append(finishing);
  CreateToolpathGroup(dlg.m_ToolpathName, record, members);
  if (!IsToolpathGroupName(dlg.m_ToolpathName)) {
    EraseEntityArray(roughing);
    EraseEntityArray(finishing);
  }
}
