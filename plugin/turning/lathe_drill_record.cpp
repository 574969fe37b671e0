#include "plugin/turning/lathe_drill_record.h"

#include <algorithm>

#include "plugin/core/settings/message_table.h"
#include "plugin/core/toolpaths/toolpath_store.h"
#include "plugin/geometry/forms/groove_lathe_drill_limits.h"
#include "plugin/geometry/forms/record_reader.h"
#include "plugin/geometry/forms/tool_lines.h"
#include "plugin/geometry/record_lines.h"
#include "plugin/milling/drill/drill_form_values.h"
#include "plugin/turning/lathe_drill_dlg.h"

namespace {

const LatheDrillLimits& L = kLatheDrillLimits;

bool ReadLines(RecordReader& r, LatheDrillRecordValues& v) {
  int version = 0, kind = 0;
  return r.Head(version, kind, {{v.cycleIndex, L.cycleIndex}}) && kind == kToolpathLatheDrill &&
         ReadToolNumberLine(r, {v.toolNumberOn, v.toolNumber, v.lengthOffsetOn, v.lengthOffsetNumber}, L.tool) &&
         ReadDrillToolLine(r, v, L) &&
         r.Line({{v.startPointOn, L.startPointOn}, {v.startX, L.startX}, {v.startY, L.startY}}) &&
         ReadDrillTipLine(r, v, L) &&
         r.Line({{v.feed, L.feed}, {v.spindleOn, L.spindleOn}, {v.spindleSpeed, L.spindleSpeed}}) &&
         ReadDrillPeckLine(r, v, L) &&
         r.Line({{v.drillDepth, L.drillDepth},
                 {v.drillPoint, L.drillPoint},
                 {v.returnHeight, L.returnHeight},
                 {v.safetyDistance, L.safetyDistance},
                 {v.returnAbsolute, L.returnAbsolute},
                 {v.safetyAbsolute, L.safetyAbsolute}});
}

}  // namespace

LatheDrillRecordValues LatheDrillRecordValuesOf(const CLatheDrillDlg& d) {
  LatheDrillRecordValues v;
  TakeDrillFormValues(d, v);
  v.drillDepth = d.m_DrillDepth;
  v.drillPoint = d.m_DrillPoint;
  v.returnHeight = d.m_ReturnHeight;
  v.safetyDistance = d.m_SafetyDistance;
  v.returnAbsolute = d.m_ReturnAbsolute;
  v.safetyAbsolute = d.m_SafetyAbsolute;
  return v;
}

void ApplyLatheDrillRecordValues(const LatheDrillRecordValues& v, CLatheDrillDlg& d) {
  ApplyDrillFormValues(v, d);
  d.m_DrillDepth = v.drillDepth;
  d.m_DrillPoint = v.drillPoint;
  d.m_ReturnHeight = v.returnHeight;
  d.m_SafetyDistance = v.safetyDistance;
  d.m_ReturnAbsolute = v.returnAbsolute;
  d.m_SafetyAbsolute = v.safetyAbsolute;
}

CString LatheDrillRecordText(const LatheDrillRecordValues& v) {
  CString text;
  AppendRecordLine(text, "%s %d %d %d\n", kToolpathRecordTag, kLatheDrillRecordVersion,
                   static_cast<int>(kToolpathLatheDrill), v.cycleIndex);
  AppendRecordLine(text, " %d %d %d %d\n", v.toolNumberOn, v.toolNumber, v.lengthOffsetOn, v.lengthOffsetNumber);
  AppendRecordLine(text, " %d %.2f %.2f\n", v.toolType, v.diameter, v.length);
  AppendRecordLine(text, " %d %.2f %.2f\n", v.startPointOn, v.startX, v.startY);
  AppendRecordLine(text, " %d %.2f %.2f %.2f\n", v.tipCompensationOn, v.throughLength, v.tipLength, v.tipAngle);
  AppendRecordLine(text, " %d %d %d\n", v.feed, v.spindleOn, v.spindleSpeed);
  AppendDrillPeckLine(text, v);
  AppendRecordLine(text, " %.2f %.2f %.2f %.2f %d %d\n", v.drillDepth, v.drillPoint, v.returnHeight, v.safetyDistance,
                   v.returnAbsolute, v.safetyAbsolute);
  return text;
}

bool ParseLatheDrillRecord(const char* text, LatheDrillRecordValues& values, CString* refusal) {
  if (!RecordStartsWithTag(text, kToolpathRecordTag)) return false;
  LatheDrillRecordValues read = values;
  if (!ReadRecordInto(text, read, ReadLines, refusal, true)) return false;
  const CString fault = LatheDrillCycleFault(read);
  if (!fault.IsEmpty()) {
    if (refusal != nullptr) *refusal = fault;
    return false;
  }
  values = read;
  return true;
}

double LatheDrillReturnLevel(const LatheDrillRecordValues& v) {
  return v.returnAbsolute ? v.returnHeight : static_cast<double>(v.returnHeight) + v.drillPoint;
}

double LatheDrillSafetyLevel(const LatheDrillRecordValues& v) {
  return v.safetyAbsolute ? v.safetyDistance : static_cast<double>(v.safetyDistance) + v.drillPoint;
}

double LatheDrillBottom(const LatheDrillRecordValues& v) {
  double bottom = v.drillDepth;
  if (v.tipCompensationOn) bottom -= static_cast<double>(v.throughLength) + v.tipLength;
  return bottom;
}

double LatheDrillPeckOf(const LatheDrillRecordValues& v) {
  const double first = v.firstPeck, next = v.nextPeck;
  if (first > 0.0 && next > 0.0) return std::min(first, next);
  return first > 0.0 ? first : next > 0.0 ? next : 0.0;
}

CString LatheDrillCycleFault(const LatheDrillRecordValues& v) {
  CString fault;
  const double face = v.drillPoint, bottom = LatheDrillBottom(v);
  const double safety = LatheDrillSafetyLevel(v), back = LatheDrillReturnLevel(v);
  const bool pecks = v.cycleIndex == kLathePeckDrill || v.cycleIndex == kLatheChipBreak;
  if (!(bottom < face)) {
    fault.Format(MsgLatheDrillBottomNotBelowFace, bottom, face);
  } else if (safety < face) {
    fault.Format(MsgLatheDrillSafetyInsidePart, safety, face);
  } else if (back < safety) {
    fault.Format(MsgLatheDrillReturnBelowSafety, back, safety);
  } else if (pecks && !(LatheDrillPeckOf(v) > 0.0)) {
    fault = MsgLatheDrillNoPeck;
  }
  return fault;
}
