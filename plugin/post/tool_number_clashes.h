// Tools of different shapes under one number in one program: the control
// would cut with whichever tool it holds. The posts note each tool a
// toolpath calls and warn once per such number.
#pragma once

#include <string>
#include <vector>

#include "plugin/core/toolpaths/tool_numbers.h"
#include "plugin/post/toolpath_snapshot.h"

class ToolNumberClashes {
 public:
  // The tool a toolpath of the kind calls.
  void Note(const std::string& toolpath, int kind, const ToolInfoSnapshot& tool);
  // One warning per shared number, naming the first two toolpaths and their tools.
  std::vector<std::string> Warnings() const;
  // The warnings on the prompt line.
  void Report() const;
  void Clear() { uses_.clear(); }

 private:
  struct Use {
    int number;
    ToolIdentity tool;
    std::string toolpath, name;
  };
  std::vector<Use> uses_;
};
