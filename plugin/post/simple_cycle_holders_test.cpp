#include <gtest/gtest.h>

#include "plugin/core/shell_session_test.h"
#include "plugin/milling/simple/simple_face_dlg.h"
#include "plugin/milling/simple/simple_pocket_dlg.h"
#include "plugin/milling/simple/simple_profile_dlg.h"
#include "plugin/milling/simple/simple_radial_dlg.h"
#include "plugin/milling/simple/simple_sphere_dlg.h"
#include "plugin/post/post_kind_holders.h"
#include "plugin/post/post_run.h"
#include "plugin/post/post_test_drawing_test.h"

namespace {

using namespace posttest;

template <class Dialog>
CString RecordOfDialog(int toolNumber = 1, int spindle = 1000) {
  Dialog dialog;
  dialog.m_ToolNumber = toolNumber;
  dialog.m_SpindleSpeed = spindle;
  CString text;
  dialog.WriteParamRecord(text);
  return text;
}

// The record's tool and spindle are what the program starts with, so a record
// that does not read keeps its toolpath out of the program, with the reason.
TEST(SimpleCycleHolders, ReadTheirRecordsAndRefuseOnesThatDoNotRead) {
  ShellSession session;
  PostKindHolders holders;
  const std::pair<int, CString> kinds[] = {{kToolpathSimplePocket, RecordOfDialog<CSimplePocketDlg>()},
                                           {kToolpathSimpleFace, RecordOfDialog<CSimpleFaceDlg>()},
                                           {kToolpathSimpleProfile, RecordOfDialog<CSimpleProfileDlg>()},
                                           {kToolpathSimpleRadial, RecordOfDialog<CSimpleRadialDlg>()},
                                           {kToolpathSimpleSphere, RecordOfDialog<CSimpleSphereDlg>()}};
  for (const auto& [kind, record] : kinds) {
    PostKindHolder* holder = holders.Find(kind);
    ASSERT_NE(holder, nullptr) << kind;
    CString refusal;
    EXPECT_TRUE(holder->ReadRecord(record, refusal)) << refusal.str();
    EXPECT_NE(holder->Dialog(), nullptr);
    RecordToolStart start;
    EXPECT_TRUE(holder->RecordStart(start)) << kind;
    EXPECT_EQ(start.spindle, 1000) << kind;
    EXPECT_GT(holder->CutFeed(), 0) << kind;
    EXPECT_FALSE(holder->ReadRecord(record.Left(record.GetLength() / 2), refusal));
    EXPECT_FALSE(refusal.IsEmpty()) << kind;
  }

  const ScopedInfoClass infoClass;
  ToolpathBuilder path(session);
  const AcDbObjectId first = path.Rapid(AcGePoint3d(0, 0, 5), AcGePoint3d(0, 0, 0));
  path.Cut(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), 200);
  path.Head(first);
  ASSERT_TRUE(path.Store("Face", RecordOf(3, kToolpathSimpleFace, " broken\n")));
  int kind = 0;
  PostKindHolder* holder = nullptr;
  EXPECT_FALSE(PrepareToolpath("Face", holders, kind, holder));
  EXPECT_NE(session.transcript().find("\"Face\"의 파라메타를 읽을 수 없어"), std::string::npos) << session.transcript();
}

// As a simple cycle stores it: the first-position marker and the tool marker
// (with the length offset it had when off), then the moves; no spindle marker.
void BuildSimpleToolpath(ShellSession& session, const char* name, const CString& record) {
  ToolpathBuilder path(session);
  const AcDbObjectId first = AddMoveLine(AcGePoint3d(0, 0, 100), AcGePoint3d(0, 0, 2), 2);
  path.Marker(1, 0.0, first);
  path.Tool(1, 0, first);
  path.Append(first);
  path.Cut(AcGePoint3d(0, 0, 2), AcGePoint3d(0, 0, -3), 300);
  path.Cut(AcGePoint3d(0, 0, -3), AcGePoint3d(40, 0, -3), 300);
  ASSERT_TRUE(path.Store(name, record));
}

TEST(SimpleCycleHolders, TheProgramChangesToTheRecordsToolAndStartsItsSpindleBeforeTheFirstCut) {
  ShellSession session;
  const ScopedInfoClass infoClass;
  BuildSimpleToolpath(session, "Pocket", RecordOfDialog<CSimplePocketDlg>(7, 2400));
  BuildSimpleToolpath(session, "Sphere", RecordOfDialog<CSimpleSphereDlg>(3, 4000));
  PostKindHolders holders;
  std::string failure;
  const std::string nc = Post(IsoMill(), holders, {"Pocket", "Sphere"}, &failure);
  EXPECT_TRUE(failure.empty()) << failure;
  const std::size_t firstCut = nc.find("G01");
  ASSERT_NE(firstCut, std::string::npos) << nc;
  // Length offset off: the offset number follows the tool number.
  const std::size_t tool = nc.find("T7 M06\r\nG43 H7\r\n");
  const std::size_t spindle = nc.find("S2400 M03\r\n");
  EXPECT_LT(tool, spindle) << nc;
  EXPECT_LT(spindle, firstCut) << nc;
  EXPECT_NE(nc.find("T3 M06\r\nG43 H3\r\nS4000 M03\r\n"), std::string::npos) << nc;
  EXPECT_EQ(nc.find("H0"), std::string::npos) << nc;

  if (!Rs274Available()) GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
  win::ScopedTempFolder folder;
  const Rs274Run run = RunRs274(folder.path(), nc);
  ASSERT_EQ(run.status, 0) << run.out;
  const std::size_t started = run.out.find("START_SPINDLE_CLOCKWISE");
  EXPECT_LT(run.out.find("SET_SPINDLE_SPEED(0, 2400.0000)"), started) << run.out;
  EXPECT_LT(run.out.find("CHANGE_TOOL"), started) << run.out;
  EXPECT_LT(started, run.out.find("STRAIGHT_FEED")) << run.out;
}

}  // namespace
