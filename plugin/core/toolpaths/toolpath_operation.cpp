#include "plugin/core/toolpaths/toolpath_operation.h"

#include "plugin/core/toolpaths/manager_boxes.h"

void ToolpathOperation::ReportRegenerated() const { ShowManagerBox("\n 재생성이 완료 되었습니다!!!"); }
