// A tool shape dialog's values filed as a toolpath's tool information, and
// read back into a dialog.
#pragma once

#include "platform/cad/db/db_object_id.h"

class CToolShapeDlg;

// An invisible point at the entity's start point, and the tool filed under the
// point's handle. False when model space cannot be opened.
bool AttachToolInfoFromDialog(AcDbObjectId& pointId, AcDbObjectId entityId, const CToolShapeDlg& tool, int toolNumber,
                              int lengthOffsetFlag, int lengthOffsetNumber);
// Kind 12 only: the tool into the dialog and the two numbers into the outs.
bool GetToolPathInfoTool(AcDbObjectId pointId, CToolShapeDlg& tool, int& firstNumber, int& secondNumber);

// A type-1 marker at the entity's start, then the point carrying the tool
// information of the dialog and the numbers; each id appended when made.
// 1 when both were made, else 0. The tool-number switch is not stored.
int AddToolInfoMarker(AcDbObjectIdArray& ids, const CToolShapeDlg& tool, int toolNumberOn, int toolNumber,
                      int lengthOffsetOn, int lengthOffsetNumber, AcDbObjectId entityId);
