#include "plugin/geometry/tool_shape_info.h"

#include "plugin/core/opened_object.h"
#include "plugin/core/toolpaths/tool_path_info.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/geometry/tool_shape_dlg.h"

bool AttachToolInfoFromDialog(AcDbObjectId& pointId, AcDbObjectId entityId, const CToolShapeDlg& tool, int toolNumber,
                              int lengthOffsetFlag, int lengthOffsetNumber) {
  return AttachToolInfo12(pointId, entityId, tool.m_ToolType, tool.m_Diameter, tool.m_Length, tool.m_CornerRadius,
                          toolNumber, lengthOffsetFlag, lengthOffsetNumber);
}

bool GetToolPathInfoTool(AcDbObjectId pointId, CToolShapeDlg& tool, int& firstNumber, int& secondNumber) {
  OpenedObject<CToolPathInfo> info;
  if (OpenToolPathInfo(pointId, info) != Acad::eOk) return false;
  const bool isTool = info->kind() == CToolPathInfo::kToolInformation;
  if (isTool) {
    tool.m_ToolType = info->toolType();
    tool.m_Diameter = static_cast<float>(info->diameter());
    tool.m_CornerRadius = static_cast<float>(info->cornerRadius());
    tool.m_Length = static_cast<float>(info->length());
    firstNumber = info->firstNumber();
    secondNumber = info->secondNumber();
  }
  return isTool;
}

int AddToolInfoMarker(AcDbObjectIdArray& ids, const CToolShapeDlg& tool, int /*toolNumberOn*/, int toolNumber,
                      int lengthOffsetOn, int lengthOffsetNumber, AcDbObjectId entityId) {
  AcDbObjectId markerId;
  const bool marked = AddMarkerPoint(1, markerId, 0.0, entityId);
  if (marked) ids.append(markerId);
  AcDbObjectId infoId;
  const bool attached =
      AttachToolInfoFromDialog(infoId, entityId, tool, toolNumber, lengthOffsetOn, lengthOffsetNumber) &&
      !infoId.isNull();
  if (attached) ids.append(infoId);
  return marked && attached ? 1 : 0;
}
