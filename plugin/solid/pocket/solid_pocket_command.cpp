#include "plugin/solid/pocket/solid_pocket_command.h"

#include <memory>

#include "plugin/core/command_failure.h"
#include "plugin/core/command_handlers.h"
#include "plugin/core/held_drawing_ids.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/core/toolpaths/toolpath_store.h"
#include "plugin/geometry/forms/held_dialog_operation.h"
#include "plugin/solid/pocket/solid_pocket_dlg.h"
#include "plugin/solid/pocket/solid_pocket_generator.h"

namespace {

// The manager's kind-5 holder. A reload clones the stored solids; the
// generator clones them again into the new toolpath, so the reloaded ones go
// whatever the outcome.
class SolidPocketOperation : public HeldDialogOperation<CSolidPocketDlg> {
 public:
  bool ReloadSource(const char* toolpathName) override {
    DiscardUnstoredSource();
    if (!GetSolidPocketModelIds(toolpathName, dialog_.m_ModelId, dialog_.m_StockId)) return false;
    // A cavity toolpath holds no stock.
    if (dialog_.m_MachiningMethod != kSolidPocketCore) {
      EraseObject(dialog_.m_StockId);
      dialog_.m_StockId = AcDbObjectId();
    }
    return dialog_.m_MachiningMethod != kSolidPocketCore || !dialog_.m_StockId.isNull();
  }
  void Generate() override {
    CreateSolidPocketToolpath(dialog_);
    DiscardUnstoredSource();
  }
  void DiscardUnstoredSource() override {
    EraseObject(dialog_.m_ModelId);
    EraseObject(dialog_.m_StockId);
    dialog_.m_ModelId = AcDbObjectId();
    dialog_.m_StockId = AcDbObjectId();
  }
  bool ToolOf(int pass, SimulatedTool& tool) const override {
    if (pass == 0) {
      pass = dialog_.m_RoughOn ? kPocketRoughingPass : dialog_.m_FinishOn ? kPocketFinishingPass : kPocketRestPass;
    }
    return PocketPassToolOf(pass, dialog_.m_RoughTool, dialog_.m_FinishTool, dialog_.m_RestTool, tool);
  }
  void DropDrawingIds() override { DropSolidPocketIds(dialog_); }
};

}  // namespace

std::unique_ptr<ToolpathOperation> MakeSolidPocketOperation() { return MakeOperation<SolidPocketOperation>(); }

void DropSolidPocketIds(CSolidPocketDlg& dialog) {
  dialog.m_ModelId = AcDbObjectId();
  dialog.m_StockId = AcDbObjectId();
}

void SolidPocketCommand() {
  static CSolidPocketDlg dialog;
  static DrawingChangeWatch drawing;
  if (drawing.CurrentDrawingChanged()) DropSolidPocketIds(dialog);
  if (dialog.DoModal() != IDOK) return;
  if (!CreateSolidPocketToolpath(dialog)) ReportToolpathNotStored(dialog.m_ToolpathName);
}
