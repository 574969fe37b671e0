// What every simple-cycle generator runs once its cut entities exist in model
// space in cutting order: feed tags and links, then the tool marker, the record
// and the group. Whatever a run made and did not store is erased again.
//
//   SimpleCycleEntities cuts;                  // erased unless stored
//   ... AddTwoPointPolyline(...) into cuts.ids() ...
//   AcDbObjectIdArray moves;
//   if (!LinkSimpleCycleCuts(cuts.ids(), dlg.m_Lead, dlg, moves)) return;
//   StoreSimpleCycleToolpath(dlg, moves);
#pragma once

#include <limits>
#include <vector>

#include "platform/cad/db/db_object_id.h"
#include "platform/classlib/cstring.h"
#include "plugin/geometry/passes/lead_in_out_dlg.h"
#include "plugin/milling/simple/simple_cycle_form.h"

// Entities a run has made so far; erased when it ends unless handed on.
class SimpleCycleEntities {
 public:
  SimpleCycleEntities() = default;
  SimpleCycleEntities(const SimpleCycleEntities&) = delete;
  SimpleCycleEntities& operator=(const SimpleCycleEntities&) = delete;
  ~SimpleCycleEntities();
  AcDbObjectIdArray& ids() { return ids_; }
  // The ids go to the caller, who now answers for them.
  void HandTo(AcDbObjectIdArray& owner);

 private:
  AcDbObjectIdArray ids_;
};

// How far above the level it last cut down to the tool ends its rapid descent.
constexpr double kSimpleApproachClearance = 2.0;
// Levels closer than this count as one: no move is made between them.
constexpr double kSimpleLinkTolerance = 1e-6;
// The clear level of a cut over whose entry nothing is known of the stock.
inline constexpr double kClearLevelUnknown = std::numeric_limits<double>::quiet_NaN();

// The level over a cut's entry at entryZ that the tool comes down to by rapid
// before it feeds: the clear level (down to which the stock over the entry is
// known to be gone, or the stock's top) plus the clearance, or the lead's Z
// entry length over the entry where nothing is known; never above the return
// height, never below the entry. A "whole" Z entry feeds from the return
// height; "none" rapids down to the clear level.
double SimpleApproachLevel(const CLeadInOutDlg& lead, double returnHeight, double entryZ, double clearLevel);

// The feed into every cut, then the cuts joined in order: up to the return
// height after each, across, and down over the next by SimpleApproachLevel
// with its clear level (clearLevels runs beside cuts; unknown where short).
// The cuts are handed to moves; false, with the cuts erased, when the linking fails.
bool LinkSimpleCycleCuts(AcDbObjectIdArray& cuts, CLeadInOutDlg& lead, const SimpleCycleFields& fields,
                         AcDbObjectIdArray& moves, const std::vector<double>& clearLevels = {});

// The tool marker at the first move, then the group of the name with the
// record as its description. The old toolpath the user agreed to replace goes
// first. When no group of the name results, everything made is erased and a
// script run fails. True when stored; moves is emptied either way.
bool StoreSimpleCycleToolpathRecord(const SimpleCycleFields& fields, const CString& record, AcDbObjectIdArray& moves);

template <class Dialog>
bool StoreSimpleCycleToolpath(const Dialog& dialog, AcDbObjectIdArray& moves) {
  CString record;
  dialog.WriteParamRecord(record);
  return StoreSimpleCycleToolpathRecord(dialog, record, moves);
}

// A run that cannot cut: the message in a box (and a script run fails).
void RefuseSimpleCycleRun(const CString& message);
// Why a layered cycle whose depth is not below its start height has nothing to cut.
CString SimpleDepthRefusal(double startHeight, double depth);
// False, after RefuseSimpleCycleRun, for such a depth.
bool SimpleCycleDepthAccepted(double startHeight, double depth);
// A ring whose inner diameter is larger than its outer one is no ring.
CString RadialDiameterRefusal(double innerDiameter, double diameter);
// CheckRunSize for a run that is to store under the fields' name; a run too
// large to make stores nothing and says so.
bool SimpleCycleRunFits(const SimpleCycleFields& fields, double levels, double passesPerLevel);
