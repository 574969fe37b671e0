#include "plugin/post/tool_number_clashes.h"

#include <gtest/gtest.h>

#include <string>

#include "plugin/milling/profile/profile_dlg.h"
#include "plugin/post/quick/quick_post_test_drawing_test.h"

namespace {

using namespace quicktest;

constexpr const char* kWarning = "경고: 공구번호 1를 서로 다른 공구가 함께 씁니다";

class ToolNumberClashTest : public ::testing::Test {
 protected:
  // A pass at depth -1 with a tool of the shape numbered as given.
  void Store(const char* name, int number, int type, double diameter, double corner) {
    ToolpathBuilder path(session_);
    const AcDbObjectId first = path.Rapid(AcGePoint3d(0, 0, 5), AcGePoint3d(0, 0, -1));
    path.Cut(AcGePoint3d(0, 0, -1), AcGePoint3d(40, 0, -1), 200);
    AcDbObjectId point;
    ASSERT_TRUE(AttachToolInfo12(point, first, type, diameter, 50.0, corner, number, 1, number));
    path.Marker(1, 0.0, first);
    path.Append(point);
    path.Marker(5, 1000.0, first);
    CProfileDlg profile;
    CString record;
    profile.WriteParamRecord(record);
    ASSERT_TRUE(path.Store(name, record));
  }

  std::string PostBoth(const std::vector<CString>& names) {
    Post(IsoMill(), holders_, names);
    QuickPost(holders_, names, QuickPostOptions());
    return session_.transcript();
  }

  const ScopedInfoClass infoClass_;
  ShellSession session_;
  PostKindHolders holders_;
};

TEST_F(ToolNumberClashTest, AFaceMillAndABallUnderOneNumberAreToldByEachPostOnce) {
  Store("Face", 1, 1, 50.0, 0.0);
  Store("Ball", 1, 2, 6.0, 3.0);
  Store("FaceAgain", 1, 1, 50.0, 0.0);
  const std::string transcript = PostBoth({"Face", "Ball", "FaceAgain"});
  EXPECT_EQ(Count(transcript, std::string(kWarning) + ": \"Face\"의 F50.0-0.0-50.0, \"Ball\"의 B6.0-3.0-50.0."), 2)
      << transcript;
}

TEST_F(ToolNumberClashTest, OneToolUnderOneNumberAndTwoToolsUnderTwoAreNotTold) {
  Store("Face", 1, 1, 50.0, 0.0);
  Store("FaceAgain", 1, 1, 50.0, 0.0);
  Store("Ball", 2, 2, 6.0, 3.0);
  const std::string transcript = PostBoth({"Face", "FaceAgain", "Ball"});
  EXPECT_EQ(transcript.find("경고: 공구번호"), std::string::npos) << transcript;
}

}  // namespace
