// The tool number a dialog offers a new toolpath: one that no other tool of
// the drawing's toolpaths has, so that a post changes tools between them.
// Called before the dialog shows its fields, and not when a stored toolpath
// is edited or made again:
//
//   if (!m_EditMode) OfferToolNumber(MillingToolIdentity(kToolpathProfile, m_Tool), m_ToolNumber,
//                                    m_LengthOffsetNumber, m_LengthOffsetOn);
#pragma once

#include <vector>

#include "plugin/core/toolpaths/tool_numbers.h"

class CToolShapeDlg;

ToolIdentity MillingToolIdentity(int kind, const CToolShapeDlg& tool);

// The number as ProposeToolNumber gives it against the drawing's toolpaths,
// or against `taken` when given (the tool then joins it). The length-offset
// number follows it while its own switch is off, as it follows a typed number.
void OfferToolNumber(const ToolIdentity& tool, int& number, int& offsetNumber, int lengthOffsetOn,
                     std::vector<NumberedTool>* taken = nullptr);
