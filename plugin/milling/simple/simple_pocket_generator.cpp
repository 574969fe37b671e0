#include "plugin/milling/simple/simple_pocket_generator.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/editor/input/aced_input.h"
#include "plugin/core/selection/selection_queries.h"
#include "plugin/core/settings/message_table.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/geometry/forms/run_size.h"
#include "plugin/geometry/passes/pass_geometry.h"
#include "plugin/geometry/passes/plunge_moves.h"
#include "plugin/milling/simple/simple_cycle_layers.h"
#include "plugin/milling/simple/simple_cycle_tail.h"
#include "plugin/milling/simple/simple_pocket_dlg.h"
#include "plugin/milling/simple/simple_pocket_rings.h"

namespace {

constexpr double kLinkGap = 0.00001;
constexpr int kFeedMoveKind = 4;

void TellLayer(const CString& format, double z, double first = 0.0, double second = 0.0) {
  CString text;
  text.Format(format.GetString(), z, first, second);
  acutPrintf("\n%s", text.GetString());
}

// True when the layer was made; clearLevel then becomes its level.
bool AddLayer(CSimplePocketDlg& dlg, const SimplePocketLayer& layer, double& clearLevel, AcDbObjectIdArray& ids) {
  if (layer.vertices.size() < 2) {
    TellLayer(MsgPocketLayerTooSmall, layer.z, dlg.m_Tool.m_Diameter, dlg.m_Allowance);
    return false;
  }
  if (layer.startPointMoved) TellLayer(MsgPocketStartPointOutside, layer.z, dlg.m_StartX, dlg.m_StartY);
  const AcDbObjectId pass = AddPolylineOfVertices(layer.vertices, layer.z, false);
  if (pass.isNull()) return false;
  AddSimplePocketEntry(dlg, pass, layer.vertices.front().point, layer.z, clearLevel, ids);
  SetCurveTagNumber(pass, dlg.m_Feed);
  ids.append(pass);
  clearLevel = layer.z;
  return true;
}

// The plunge conditions with their length fitted so that the plunge begins at
// the approach level (drop above the pass) rather than above or below it.
void FitPlungeToApproach(const CPlungeDlg& given, double drop, bool fromReturnHeight, CPlungeDlg& plunge) {
  const CString record = PlungeRecordText(given);
  const char* cursor = record;
  ReadPlungeRecordText(cursor, plunge);
  plunge.m_DefaultFeed = given.m_DefaultFeed;
  const float length = static_cast<float>(drop);
  switch (plunge.m_PlungeMethod) {
    case kPlungeCircular:
      plunge.m_HelixLength = length;
      break;
    case kPlungeStraightSlot:
      plunge.m_SlotPlungeLength = length;
      break;
    default:
      if (plunge.m_Extent == kPlungeWhole || plunge.m_ZAngle >= 90.0f) {
        // Straight down: fed from the approach level.
        plunge.m_ZAngle = 90.0f;
        plunge.m_Extent = fromReturnHeight ? kPlungeWhole : kPlungeLength;
        plunge.m_AnglePlungeLength = length;
      } else {
        plunge.m_AnglePlungeLength = static_cast<float>(drop / std::sin(plunge.m_ZAngle * kSimpleDegreeFactor));
      }
      break;
  }
}

}  // namespace

void AddSimplePocketEntry(CSimplePocketDlg& dlg, AcDbObjectId pass, const AcGePoint2d& first, double z,
                          double clearLevel, AcDbObjectIdArray& ids) {
  const double height = dlg.m_ReturnHeight;
  const double level = std::max(z, std::min(clearLevel + kSimpleApproachClearance, height));
  const AcGePoint3d over(first.x, first.y, height);
  const AcGePoint3d start(first.x, first.y, z);
  CPlungeDlg plunge;
  FitPlungeToApproach(dlg.m_Plunge, level - z, level >= height - kSimpleLinkTolerance, plunge);
  if (AddPlungeMove(plunge, pass, AcDbObjectIdArray(), ids, over, start)) return;
  TellLayer(MsgPocketPlungeFedDown, z);
  const AcGePoint3d approach(first.x, first.y, level);
  if (level < height - kSimpleLinkTolerance) {
    const AcDbObjectId down = AddMoveLine(over, approach, ToolpathMoveEncoding::kRapidMoveKind);
    if (!down.isNull()) ids.append(down);
  }
  const AcDbObjectId fed = AddMoveLineWithFeed(approach, start, kFeedMoveKind, dlg.m_Feed);
  if (!fed.isNull()) ids.append(fed);
}

void AddSimplePocketRapidLinks(const AcDbObjectIdArray& entities, double returnHeight, AcDbObjectIdArray& linked) {
  for (int i = 0; i < entities.length(); ++i) {
    if (i > 0) {
      AcGePoint3d previousStart, previousEnd, start, end;
      GetCurveEndPoints(entities[i - 1], previousStart, previousEnd);
      GetCurveEndPoints(entities[i], start, end);
      if (previousEnd.distanceTo(start) > kLinkGap) {
        const AcGePoint3d over(previousEnd.x, previousEnd.y, returnHeight);
        const AcDbObjectId up = AddMoveLine(previousEnd, over, ToolpathMoveEncoding::kRapidMoveKind);
        if (!up.isNull()) linked.append(up);
        const AcDbObjectId across = AddMoveLine(over, start, ToolpathMoveEncoding::kRapidMoveKind);
        if (!across.isNull()) linked.append(across);
      }
    }
    linked.append(entities[i]);
  }
}

void CreateSimplePocketToolpath(CSimplePocketDlg& dlg) {
  if (!SimpleCycleDepthAccepted(dlg.m_StartHeight, dlg.m_Depth)) return;
  if (!SimpleCycleRunFits(dlg, SimplePocketLayerCount(dlg), SimplePocketRingCount(dlg))) return;
  dlg.m_Plunge.m_DefaultFeed = dlg.m_Feed;
  SimpleCycleEntities made;
  // The start height is the stock's top; below it, each layer's spiral clears the next one's entry.
  double clearLevel = dlg.m_StartHeight;
  for (const SimplePocketLayer& layer : MakeSimplePocketLayers(dlg)) AddLayer(dlg, layer, clearLevel, made.ids());
  AcDbObjectIdArray moves;
  SimpleCycleEntities links;
  AddSimplePocketRapidLinks(made.ids(), dlg.m_ReturnHeight, links.ids());
  made.ids().setLogicalLength(0);  // the linked list holds them now
  links.HandTo(moves);
  // Without moves nothing is stored, and the run says so.
  StoreSimpleCycleToolpath(dlg, moves);
}
