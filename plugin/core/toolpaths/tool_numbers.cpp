#include "plugin/core/toolpaths/tool_numbers.h"

#include <cmath>

#include "platform/classlib/collections/cstring_array.h"
#include "plugin/core/opened_object.h"
#include "plugin/core/selection/selection_queries.h"
#include "plugin/core/toolpaths/tool_path_info.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/core/toolpaths/toolpath_store.h"

namespace {

// Sizes closer than this are one size.
constexpr double kSameSize = 0.001;
// The milling shape whose corner radius makes it another tool.
constexpr int kRadiusEndMillType = 3;

bool SameSize(double a, double b) { return std::abs(a - b) < kSameSize; }

int CategoryOf(int kind) {
  if (kind == kToolpathLathe) return kTurningTool;
  if (kind == kToolpathDrillCycle) return kDrillingTool;
  if (kind == kToolpathLatheDrill) return kLatheDrillTool;
  return kMillingTool;
}

bool TakenByOther(int number, const ToolIdentity& tool, const std::vector<NumberedTool>& taken) {
  for (const NumberedTool& other : taken) {
    if (other.number == number && !other.tool.Same(tool)) return true;
  }
  return false;
}

void AddToolsOf(const CString& name, std::vector<NumberedTool>& tools) {
  AcDbObjectId id;
  CString record;
  if (!FindToolpathByName(name, id)) return;
  const int kind = ReadToolpathTypeCode(id, record);
  AcDbObjectIdArray ids;
  if (!GetToolpathEntityIds(name, ids)) return;
  for (int i = 0; i < ids.length(); ++i) {
    if (GetEntityKind(ids[i]) != kEntityPoint) continue;
    OpenedObject<CToolPathInfo> info;
    if (OpenToolPathInfo(ids[i], info) != Acad::eOk || info->kind() != CToolPathInfo::kToolInformation) continue;
    tools.push_back(
        {info->firstNumber(), ToolIdentityOf(kind, info->toolType(), info->diameter(), info->cornerRadius())});
  }
}

}  // namespace

bool ToolIdentity::Same(const ToolIdentity& other) const {
  if (category != other.category || type != other.type || !SameSize(diameter, other.diameter)) return false;
  const bool cornerCounts = category == kTurningTool || (category == kMillingTool && type == kRadiusEndMillType);
  return !cornerCounts || SameSize(cornerRadius, other.cornerRadius);
}

ToolIdentity ToolIdentityOf(int kind, int type, double diameter, double cornerRadius) {
  return {CategoryOf(kind), type, diameter, cornerRadius};
}

std::vector<NumberedTool> StoredToolpathTools() {
  std::vector<NumberedTool> tools;
  CStringArray names;
  int count = 0;
  if (!ListToolpathNames(names, count)) return tools;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) AddToolsOf(names[i], tools);
  return tools;
}

int ProposeToolNumber(int current, const ToolIdentity& tool, const std::vector<NumberedTool>& taken) {
  if (!TakenByOther(current, tool, taken)) return current;
  for (const NumberedTool& same : taken) {
    if (same.tool.Same(tool) && !TakenByOther(same.number, tool, taken)) return same.number;
  }
  int number = 1;
  while (TakenByOther(number, tool, taken)) ++number;
  return number;
}
