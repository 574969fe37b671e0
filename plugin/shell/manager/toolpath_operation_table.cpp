#include "plugin/shell/manager/toolpath_operation_table.h"

#include "plugin/core/settings/message_table.h"
#include "plugin/core/toolpaths/manager_boxes.h"
#include "plugin/core/toolpaths/toolpath_store.h"
#include "plugin/shell/manager/lathe_drill_operation.h"
#include "plugin/shell/manager/lathe_operation.h"
#include "plugin/shell/manager/milling_operations.h"
#include "plugin/shell/manager/simple_cycle_operations.h"
#include "plugin/shell/manager/solid_cut_operations.h"
#include "plugin/solid/pocket/solid_pocket_command.h"

namespace {

// Every operation of the plug-in is listed here once; the manager itself
// names none of them.
std::map<int, ToolpathOperationMaker>& Makers() {
  static std::map<int, ToolpathOperationMaker> makers = [] {
    std::map<int, ToolpathOperationMaker> table;
    for (const auto& [kind, maker] : MillingOperationMakers()) table[kind] = maker;
    for (const auto& [kind, maker] : SolidCutOperationMakers()) table[kind] = maker;
    table[kToolpathLathe] = &MakeLatheOperation;
    table[kToolpathSolidPocket] = &MakeSolidPocketOperation;
    for (const auto& [kind, maker] : LatheDrillOperationMakers()) table[kind] = maker;
    for (const auto& [kind, maker] : SimpleCycleOperationMakers()) table[kind] = maker;
    return table;
  }();
  return makers;
}

}  // namespace

std::unique_ptr<ToolpathOperation> MakeToolpathOperation(int kind) {
  const auto found = Makers().find(kind);
  return found != Makers().end() ? found->second() : nullptr;
}

ToolpathOperation* ToolpathOperations::For(int kind) {
  std::unique_ptr<ToolpathOperation>& holder = holders_[kind];
  if (holder == nullptr) holder = MakeToolpathOperation(kind);
  return holder.get();
}

void ToolpathOperations::DropDrawingIds() {
  for (auto& [kind, holder] : holders_) {
    if (holder != nullptr) holder->DropDrawingIds();
  }
}

void ShowKindNotAvailable(const char* toolpathName, int kind) {
  CString kindText = ToolpathKindName(kind);
  if (kindText.IsEmpty()) kindText.Format("kind %d", kind);
  CString text;
  text.Format(MsgKindNotKnown, toolpathName, kindText.GetString());
  ShowManagerBox(text);
}
