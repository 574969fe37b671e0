// Tool numbers of the drawing's toolpaths: which tool each number stands for,
// so that a new toolpath is offered a number no other tool uses and a post
// can tell when two tools share one.
#pragma once

#include <vector>

#include "plugin/core/toolpaths/tool_category.h"

// A tool as its toolpath's tool information describes it; its length is
// left out, as the same tool may be set out longer or shorter.
struct ToolIdentity {
  int category = kMillingTool;  // ToolCategory
  int type = 0;
  double diameter = 0.0;
  double cornerRadius = 0.0;  // a turning tool's nose radius
  bool Same(const ToolIdentity& other) const;
};

// The tool of a toolpath of the kind (ToolpathKind) as its tool information keeps it.
ToolIdentity ToolIdentityOf(int kind, int type, double diameter, double cornerRadius);

struct NumberedTool {
  int number = 0;
  ToolIdentity tool;
};

// Every number and tool that the working drawing's toolpaths keep.
std::vector<NumberedTool> StoredToolpathTools();

// The number to offer a new toolpath's tool: the current one while no other
// tool of `taken` has it; else the number a same tool has, if that is free of
// others; else the smallest number no other tool has.
int ProposeToolNumber(int current, const ToolIdentity& tool, const std::vector<NumberedTool>& taken);
