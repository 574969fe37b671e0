#include "plugin/turning/picked_profile.h"

#include "plugin/core/settings/message_table.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/geometry/forms/operation_form.h"
#include "plugin/turning/lathe_profile.h"

namespace {

bool AllLive(const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : ids) {
    if (!IsLiveEntity(id)) return false;
  }
  return true;
}

bool NotChained(AcDbObjectIdArray& chained) {
  EraseEntityArray(chained);
  ShowFormInformation(MsgLatheProfileNotChained, kFormQuestionCaption);
  return false;
}

}  // namespace

bool ChainPickedProfile(AcDbObjectIdArray& picks, AcDbObjectIdArray& chained, AcDbObjectIdArray* stock) {
  // Only what is picked now is machined: a polyline of an earlier OK goes.
  EraseEntityArray(chained);
  if (stock != nullptr && !AllLive(*stock)) stock->setLogicalLength(0);
  if (!AllLive(picks)) picks.setLogicalLength(0);
  if (picks.isEmpty()) return true;
  if (!ChainLatheProfile(picks, chained)) return NotChained(chained);
  SetEntitiesHighlight(picks, false);
  if (stock != nullptr && !stock->isEmpty() && !AppendStockLine(stock->first(), chained)) return NotChained(chained);
  return true;
}
