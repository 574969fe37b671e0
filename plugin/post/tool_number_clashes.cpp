#include "plugin/post/tool_number_clashes.h"

#include <algorithm>

#include "platform/cad/editor/input/aced_input.h"
#include "plugin/core/settings/message_table.h"
#include "plugin/geometry/tool_name.h"

namespace {

CString ToolText(const ToolIdentity& tool, double length) {
  CString text;
  if (tool.category == kTurningTool) {
    text.Format(MsgTurningToolName.GetString(), tool.cornerRadius);
  } else if (tool.category == kMillingTool) {
    text = ToolName(tool.type, tool.diameter, tool.cornerRadius, length);
  } else {
    text = DrillToolName(tool.diameter, length);
  }
  return text;
}

}  // namespace

void ToolNumberClashes::Note(const std::string& toolpath, int kind, const ToolInfoSnapshot& tool) {
  const ToolIdentity identity = ToolIdentityOf(kind, tool.toolType, tool.diameter, tool.cornerRadius);
  const bool known = std::any_of(uses_.begin(), uses_.end(), [&](const Use& use) {
    return use.number == tool.toolNumber && use.tool.Same(identity);
  });
  if (known) return;
  uses_.push_back({tool.toolNumber, identity, toolpath, ToolText(identity, tool.length).GetString()});
}

std::vector<std::string> ToolNumberClashes::Warnings() const {
  std::vector<std::string> warnings;
  std::vector<int> told;
  for (size_t i = 0; i < uses_.size(); ++i) {
    const Use& first = uses_[i];
    if (std::find(told.begin(), told.end(), first.number) != told.end()) continue;
    for (size_t k = i + 1; k < uses_.size(); ++k) {
      const Use& other = uses_[k];
      if (other.number != first.number) continue;
      CString text;
      text.Format(MsgToolNumberShared.GetString(), first.number, first.toolpath.c_str(), first.name.c_str(),
                  other.toolpath.c_str(), other.name.c_str());
      warnings.push_back(text.GetString());
      told.push_back(first.number);
      break;
    }
  }
  return warnings;
}

void ToolNumberClashes::Report() const {
  for (const std::string& warning : Warnings()) acutPrintf("%s", warning.c_str());
}
