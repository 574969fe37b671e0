#include "plugin/milling/simple/simple_cycle_tail.h"

#include <algorithm>
#include <cmath>

#include "platform/win/message_box.h"
#include "plugin/core/command_failure.h"
#include "plugin/core/selection/region_helpers.h"
#include "plugin/core/selection/selection_queries.h"
#include "plugin/core/settings/message_table.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/core/toolpaths/toolpath_store.h"
#include "plugin/geometry/forms/run_size.h"
#include "plugin/geometry/forms/toolpath_name_rule.h"
#include "plugin/geometry/passes/lead_moves.h"
#include "plugin/geometry/tool_shape_info.h"
#include "plugin/milling/simple/simple_cycle_layers.h"
#include "plugin/milling/toolpath_curve_links.h"

SimpleCycleEntities::~SimpleCycleEntities() { EraseEntityArray(ids_); }

void SimpleCycleEntities::HandTo(AcDbObjectIdArray& owner) {
  owner.append(ids_);
  ids_.setLogicalLength(0);
}

double SimpleApproachLevel(const CLeadInOutDlg& lead, double returnHeight, double entryZ, double clearLevel) {
  const bool known = !std::isnan(clearLevel);
  double level = returnHeight;
  if (lead.m_ZEntryMode == kZEntryNone) {
    level = known ? clearLevel : entryZ;
  } else if (lead.m_ZEntryMode != kZEntryWhole) {
    level = known ? clearLevel + std::min<double>(lead.m_ZEntryLength, kSimpleApproachClearance)
                  : entryZ + lead.m_ZEntryLength;
  }
  return std::max(entryZ, std::min(level, returnHeight));
}

namespace {

AcGePoint3d Raised(const AcGePoint3d& point, double z) { return AcGePoint3d(point.x, point.y, z); }

void Rapid(AcDbObjectIdArray& out, const AcGePoint3d& from, const AcGePoint3d& to) {
  const AcDbObjectId id = AddMoveLine(from, to, ToolpathMoveEncoding::kRapidMoveKind);
  if (!id.isNull()) out.append(id);
}

// Rapid from the return height down to the approach level, fed from there.
void AddApproach(const CLeadInOutDlg& lead, double returnHeight, const AcGePoint3d& entry, double clearLevel,
                 AcDbObjectIdArray& out) {
  const double level = SimpleApproachLevel(lead, returnHeight, entry.z, clearLevel);
  CLeadInOutDlg approach;
  ScaleLeadMoves(lead, 1.0, approach);
  if (level >= returnHeight - kSimpleLinkTolerance) {
    approach.m_ZEntryMode = kZEntryWhole;
  } else if (level <= entry.z + kSimpleLinkTolerance) {
    approach.m_ZEntryMode = kZEntryNone;
  } else {
    approach.m_ZEntryMode = kZEntryLength;
    approach.m_ZEntryLength = static_cast<float>(level - entry.z);
  }
  AddZEntryMoves(approach, out, Raised(entry, returnHeight), entry);
}

}  // namespace

bool LinkSimpleCycleCuts(AcDbObjectIdArray& cuts, CLeadInOutDlg& lead, const SimpleCycleFields& f,
                         AcDbObjectIdArray& moves, const std::vector<double>& clearLevels) {
  AcDbObjectIdArray tagged = cuts;  // the tagging frees its list
  SetCurvesTagNumber(tagged, f.m_Feed);
  lead.m_DefaultFeed = f.m_Feed;
  const double height = f.m_ReturnHeight;
  AcDbObjectIdArray linked;
  bool first = true;
  AcGePoint3d previousEnd;
  for (int i = 0; i < cuts.length(); ++i) {
    const AcDbObjectId id = cuts[i];
    if (GetEntityKind(id) == kEntityPoint) continue;
    SetEntityVisibility(id, 1);
    AcGePoint3d start, end;
    if (GetCurveEndPoints(id, start, end) == kEntityOther) {
      EraseEntityArray(linked);
      EraseEntityArray(cuts);
      return false;
    }
    if (!first) Rapid(linked, Raised(previousEnd, height), Raised(start, height));
    const double clear = i < static_cast<int>(clearLevels.size()) ? clearLevels[i] : kClearLevelUnknown;
    AddApproach(lead, height, start, clear, linked);
    linked.append(id);
    Rapid(linked, end, Raised(end, height));
    previousEnd = end;
    first = false;
  }
  cuts.setLogicalLength(0);  // the linked moves hold them now
  moves.append(linked);
  return true;
}

bool StoreSimpleCycleToolpathRecord(const SimpleCycleFields& f, const CString& record, AcDbObjectIdArray& moves) {
  AcDbObjectIdArray members;
  if (!moves.isEmpty()) {
    AddToolInfoMarker(members, f.m_Tool, f.m_ToolNumberOn, f.m_ToolNumber, f.m_LengthOffsetOn, PostedLengthOffset(f),
                      moves.first());
  }
  members.append(moves);
  moves.setLogicalLength(0);
  CString name = f.m_ToolpathName;
  name.Trim();
  if (members.isEmpty() || name.IsEmpty()) {
    EraseEntityArray(members);
    ReportToolpathNotStored(f.m_ToolpathName);
    return false;
  }
  // The user agreed on OK that a toolpath of the name may go.
  if (f.m_RecordMode == 0) ReplaceAgreedToolpath(f.m_ToolpathName);
  AcDbObjectIdArray made = members;
  CreateToolpathGroup(f.m_ToolpathName, record, members);
  if (IsToolpathGroupName(f.m_ToolpathName)) return true;
  EraseEntityArray(made);
  ReportToolpathNotStored(f.m_ToolpathName);
  return false;
}

void RefuseSimpleCycleRun(const CString& message) {
  ::MessageBox(nullptr, message, "Ostrivo message", MB_OK | MB_ICONINFORMATION);
  ReportCommandFailed(message);
}

CString SimpleDepthRefusal(double startHeight, double depth) {
  CString text;
  text.Format(MsgSimpleDepthNotBelowStart.GetString(), depth, startHeight);
  return text;
}

bool SimpleCycleDepthAccepted(double startHeight, double depth) {
  if (SimpleDepthBelowStart(startHeight, depth)) return true;
  RefuseSimpleCycleRun(SimpleDepthRefusal(startHeight, depth));
  return false;
}

CString RadialDiameterRefusal(double innerDiameter, double diameter) {
  CString text;
  text.Format(MsgRadialInnerAboveOuter.GetString(), innerDiameter, diameter);
  return text;
}

bool SimpleCycleRunFits(const SimpleCycleFields& f, double levels, double passesPerLevel) {
  if (CheckRunSize(levels, passesPerLevel)) return true;
  ReportToolpathNotStored(f.m_ToolpathName);
  return false;
}
