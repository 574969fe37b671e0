// The SolidPocket command and the toolpath manager's holder of kind 5.
#pragma once

#include <memory>

class CSolidPocketDlg;
class ToolpathOperation;

// The toolpath manager's holder of kind 5.
std::unique_ptr<ToolpathOperation> MakeSolidPocketOperation();

// The dialog's solids belong to a drawing that is no longer the current one.
void DropSolidPocketIds(CSolidPocketDlg& dialog);
