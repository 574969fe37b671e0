// The turning dialogs (lathe, groove) chain their picks, and the dialogs
// propose their names, by one rule each.
#include "plugin/turning/picked_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_text.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/core/toolpaths/toolpath_store.h"
#include "plugin/milling/drill/drill_test_drawing.h"
#include "plugin/turning/groove_dlg.h"
#include "plugin/turning/lathe_dlg.h"
#include "plugin/turning/lathe_drill_dlg.h"

namespace {

using drill_test::Contains;
using drill_test::ModelSpaceCount;

struct Outcome {
  int result = 0;
  int made = 0;  // entities the run left in the drawing
  AcGePoint3d start, end;
  std::string transcript;
};

// The kept picks are offered (yes), OK chains them, and a message OK shows is answered.
template <class Dialog>
Outcome OkWithPicks(bool chainable) {
  ShellSession session("ok\nok\nok\ncancel\n");
  Dialog dlg;
  if (chainable) {
    dlg.m_Selection.append(session.add(new AcDbLine(AcGePoint3d(84, 20, 0), AcGePoint3d(80, 20, 0))));
    dlg.m_Selection.append(session.add(new AcDbLine(AcGePoint3d(80, 20, 0), AcGePoint3d(80, 12, 0))));
  } else {
    // A text has no ends to chain by.
    dlg.m_Selection.append(session.add(new AcDbText(AcGePoint3d(80, 20, 0), "groove", AcDbObjectId::kNull, 2.0)));
  }
  const int before = ModelSpaceCount(session);
  Outcome outcome;
  outcome.result = static_cast<int>(dlg.DoModal());
  outcome.made = ModelSpaceCount(session) - before;
  if (dlg.m_Chained.length() == 1) GetCurveEndPoints(dlg.m_Chained[0], outcome.start, outcome.end);
  outcome.transcript = session.transcript();
  return outcome;
}

constexpr const char* kNotChained = "선택된 Entity들을 하나의 Profile로 연결할 수 없습니다.!!";

}  // namespace

TEST(ChainPickedProfile, TheLatheAndTheGrooveDialogsChainTheirPicksAlike) {
  for (const Outcome& chained : {OkWithPicks<CLatheDlg>(true), OkWithPicks<CGrooveDlg>(true)}) {
    EXPECT_EQ(chained.result, IDOK) << chained.transcript;
    EXPECT_EQ(chained.made, 1) << "one polyline";
    EXPECT_EQ(chained.start, AcGePoint3d(84, 20, 0));
    EXPECT_EQ(chained.end, AcGePoint3d(80, 12, 0));
  }
  for (const Outcome& refused : {OkWithPicks<CLatheDlg>(false), OkWithPicks<CGrooveDlg>(false)}) {
    EXPECT_EQ(refused.result, IDCANCEL);
    EXPECT_TRUE(Contains(refused.transcript, kNotChained)) << refused.transcript;
    EXPECT_EQ(refused.made, 0) << "nothing new in the drawing";
  }
}

TEST(ChainPickedProfile, PicksErasedSinceAreForgottenAndEarlierPolylinesGo) {
  ShellSession session;
  AcDbObjectIdArray picks, chained;
  picks.append(session.add(new AcDbLine(AcGePoint3d(84, 20, 0), AcGePoint3d(80, 20, 0))));
  ASSERT_TRUE(ChainPickedProfile(picks, chained));
  ASSERT_EQ(chained.length(), 1);
  const AcDbObjectId earlier = chained[0];
  const AcDbObjectId gone = session.add(new AcDbLine(AcGePoint3d(80, 20, 0), AcGePoint3d(80, 12, 0)));
  picks.append(gone);
  EraseObject(gone);
  EXPECT_TRUE(ChainPickedProfile(picks, chained));
  EXPECT_TRUE(picks.isEmpty());
  EXPECT_TRUE(chained.isEmpty()) << "for the caller's \"nothing picked\"";
  EXPECT_TRUE(earlier.isErased()) << "only what is picked now is machined";
}

TEST(ProposedToolpathName, EveryDialogProposesTheFirstFreeNameOfItsBaseOrKeepsItsOwn) {
  ShellSession session("cancel\ncancel\ncancel\ncancel\ncancel\ncancel\n");
  AcDbObjectIdArray ids;
  for (const char* name : {"Groove_1", "LatheDrill_1", "Lathe_1"}) {
    ids.setLogicalLength(0);
    ids.append(AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    ASSERT_TRUE(CreateToolpathGroup(name, "Ostrivo_ToolPath 1 13 0\n", ids));
  }
  CGrooveDlg groove;
  groove.DoModal();
  EXPECT_EQ(groove.m_ToolpathName, "Groove_2");
  CLatheDrillDlg drill;
  drill.DoModal();
  EXPECT_EQ(drill.m_ToolpathName, "LatheDrill_2");
  CLatheDlg lathe;
  lathe.DoModal();
  EXPECT_EQ(lathe.m_ToolpathName, "Lathe_2");
  // Made again, a toolpath keeps the name it has.
  CLatheDrillDlg again;
  again.m_Regenerate = 1;
  again.m_ToolpathName = "LatheDrill_1";
  again.DoModal();
  EXPECT_EQ(again.m_ToolpathName, "LatheDrill_1");
  CLatheDlg edited;
  edited.m_EditMode = 1;
  edited.m_ExistingName = "Lathe_1";
  edited.DoModal();
  EXPECT_EQ(edited.m_ToolpathName, "Lathe_1");
  CGrooveDlg kept;
  kept.m_Regenerate = 1;
  kept.m_ToolpathName = "Mine";
  kept.DoModal();
  EXPECT_EQ(kept.m_ToolpathName, "Mine");
}
