#include <gtest/gtest.h>

#include "platform/cad/db/entities/db_line.h"
#include "plugin/core/shell_session_test.h"
#include "plugin/milling/drill/drill_dlg.h"
#include "plugin/milling/pocket/pocket_dlg.h"
#include "plugin/milling/profile/profile_dlg.h"

namespace {

TEST(HeldDialogs, ForgetTheirPicksOutlinesAndHolesOfADrawingGoneTheirPicksOutlinesAndHoles) {
  ShellSession session;
  const AcDbObjectId line = session.add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  CPocketDlg pocket;
  pocket.m_Selection.append(line);
  pocket.m_Boundary = line;
  pocket.m_Islands.append(line);
  pocket.DropDrawingIds();
  EXPECT_TRUE(pocket.m_Selection.isEmpty());
  EXPECT_TRUE(pocket.m_Boundary.isNull());
  EXPECT_TRUE(pocket.m_Islands.isEmpty());
  CProfileDlg profile;
  profile.m_Selection.append(line);
  profile.m_Curves.append(line);
  profile.DropDrawingIds();
  EXPECT_TRUE(profile.m_Selection.isEmpty());
  EXPECT_TRUE(profile.m_Curves.isEmpty());
  CDrillDlg drill;
  drill.m_Points.append(AcGePoint3d(1, 2, 3));
  drill.m_CircleIds.append(line);
  drill.DropDrawingIds();
  EXPECT_TRUE(drill.m_Points.isEmpty());
  EXPECT_TRUE(drill.m_CircleIds.isEmpty());
}

}  // namespace
