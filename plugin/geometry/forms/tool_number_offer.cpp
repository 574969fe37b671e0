#include "plugin/geometry/forms/tool_number_offer.h"

#include "plugin/geometry/tool_shape_dlg.h"

ToolIdentity MillingToolIdentity(int kind, const CToolShapeDlg& tool) {
  return ToolIdentityOf(kind, tool.m_ToolType, tool.m_Diameter, tool.m_CornerRadius);
}

void OfferToolNumber(const ToolIdentity& tool, int& number, int& offsetNumber, int lengthOffsetOn,
                     std::vector<NumberedTool>* taken) {
  const int offered = taken != nullptr ? ProposeToolNumber(number, tool, *taken)
                                       : ProposeToolNumber(number, tool, StoredToolpathTools());
  if (taken != nullptr) taken->push_back({offered, tool});
  if (offered == number) return;
  number = offered;
  if (lengthOffsetOn == 0) offsetNumber = offered;
}
