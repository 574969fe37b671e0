// The manager's table of operations, one maker for each kind of toolpath; the
// manager asks the table and knows no operation by name.
#pragma once

#include <map>
#include <memory>

#include "plugin/core/toolpaths/toolpath_operation.h"

// A new holder for the kind; null when no operation of that kind is there yet.
std::unique_ptr<ToolpathOperation> MakeToolpathOperation(int kind);

// The manager's holders, one per kind, made when first needed and kept, so
// that a dialog shows the values it was last given.
class ToolpathOperations {
 public:
  // Null when no operation of the kind exists yet.
  ToolpathOperation* For(int kind);
  void DropDrawingIds();

 private:
  std::map<int, std::unique_ptr<ToolpathOperation>> holders_;
};

// The box that says a stored toolpath is of a kind no operation here makes.
void ShowKindNotAvailable(const char* toolpathName, int kind);
