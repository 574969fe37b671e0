// What kind of tool stands for a toolpath: the simulation shapes it by this,
// and tool numbers tell tools apart by it.
#pragma once

enum ToolCategory { kMillingTool = 1, kDrillingTool = 2, kTurningTool = 3, kLatheDrillTool = 4 };
