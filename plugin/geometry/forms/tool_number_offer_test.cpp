#include "plugin/geometry/forms/tool_number_offer.h"

#include <gtest/gtest.h>

#include "plugin/core/toolpaths/toolpath_store.h"
#include "plugin/geometry/tool_shape_dlg.h"

namespace {

// Rough and finish tools alike, the rest tool smaller, in a drawing whose tool 1 is a ball.
TEST(ToolNumberOffer, EachPassToolGetsANumberOfItsOwnAndTheOffsetFollowsWhileItsSwitchIsOff) {
  CToolShapeDlg big, small;
  small.m_Diameter = 10.0f;
  std::vector<NumberedTool> taken = {{1, ToolIdentityOf(kToolpathSolidCut, 2, 6.0, 3.0)}};
  int rough = 1, roughOffset = 1, finish = 1, finishOffset = 1, rest = 2, restOffset = 7;
  OfferToolNumber(MillingToolIdentity(kToolpathPocket, big), rough, roughOffset, 0, &taken);
  OfferToolNumber(MillingToolIdentity(kToolpathPocket, big), finish, finishOffset, 0, &taken);
  OfferToolNumber(MillingToolIdentity(kToolpathPocket, small), rest, restOffset, 1, &taken);
  EXPECT_EQ(rough, 2);
  EXPECT_EQ(roughOffset, 2);
  EXPECT_EQ(finish, 2) << "the same tool, the same number";
  EXPECT_EQ(rest, 3);
  EXPECT_EQ(restOffset, 7) << "an offset the user set stays";
  EXPECT_EQ(taken.size(), 4u);
}

}  // namespace
