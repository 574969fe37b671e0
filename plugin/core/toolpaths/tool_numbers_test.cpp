#include "plugin/core/toolpaths/tool_numbers.h"

#include <gtest/gtest.h>

#include "platform/cad/db/entities/db_line.h"
#include "plugin/core/shell_session_test.h"
#include "plugin/core/toolpaths/tool_path_info.h"
#include "plugin/core/toolpaths/toolpath_entities.h"
#include "plugin/core/toolpaths/toolpath_store.h"

namespace {

const ToolIdentity kFaceMill = ToolIdentityOf(kToolpathSimpleFace, 1, 50.0, 0.0);
const ToolIdentity kBall = ToolIdentityOf(kToolpathSolidCut, 2, 6.0, 3.0);
const ToolIdentity kBoringBar = ToolIdentityOf(kToolpathLathe, 1, 20.0, 0.4);
const ToolIdentity kDrill = ToolIdentityOf(kToolpathLatheDrill, 1, 20.0, 0.0);

TEST(ToolNumbers, ANewToolIsOfferedANumberNoOtherToolHas) {
  const std::vector<NumberedTool> taken = {{1, kFaceMill}, {2, kBoringBar}, {4, kBall}};
  EXPECT_EQ(ProposeToolNumber(1, kBall, taken), 4) << "the same tool keeps its number";
  EXPECT_EQ(ProposeToolNumber(1, kDrill, taken), 3) << "a drill of the boring bar's size is another tool";
  EXPECT_EQ(ProposeToolNumber(7, kDrill, taken), 7) << "a free number the user chose stays";
  EXPECT_EQ(ProposeToolNumber(1, kFaceMill, taken), 1);
  // A ball of another diameter, a radius end mill of another corner, a nose of another radius.
  EXPECT_EQ(ProposeToolNumber(4, ToolIdentityOf(kToolpathSolidCut, 2, 8.0, 4.0), taken), 3);
  EXPECT_FALSE(ToolIdentityOf(kToolpathPocket, 3, 10.0, 1.0).Same(ToolIdentityOf(kToolpathPocket, 3, 10.0, 2.0)));
  EXPECT_TRUE(ToolIdentityOf(kToolpathPocket, 1, 10.0, 0.0).Same(ToolIdentityOf(kToolpathProfile, 1, 10.0, 1.0)));
  EXPECT_FALSE(kBoringBar.Same(ToolIdentityOf(kToolpathLathe, 1, 20.0, 0.8)));
}

class StoredTools : public ::testing::Test {
 protected:
  StoredTools() {
    CToolPathInfo::rxInit();
    acrxBuildClassHierarchy();
  }
  ~StoredTools() override { deleteAcRxClass(CToolPathInfo::gpDesc); }

  // A toolpath of one line whose tool information names the tool.
  void Store(const char* name, int kind, int number, int type, double diameter, double corner) {
    const AcDbObjectId line = AddLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbObjectId point;
    ASSERT_TRUE(AttachToolInfo12(point, line, type, diameter, 50.0, corner, number, 1, number));
    AcDbObjectIdArray ids;
    ids.append(point);
    ids.append(line);
    ASSERT_TRUE(CreateToolpathGroup(name, FormatToolpathRecordHeader(1, kind) + "\n", ids));
  }

  ShellSession session_;
};

TEST_F(StoredTools, TheDrawingsToolpathsTellTheirToolsAndANewOneGetsAnotherNumber) {
  Store("Face_1", kToolpathSimpleFace, 1, 1, 50.0, 0.0);
  Store("Cut_1", kToolpathSolidCut, 2, 2, 6.0, 3.0);
  const std::vector<NumberedTool> tools = StoredToolpathTools();
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ(tools[0].number + tools[1].number, 3);
  EXPECT_EQ(ProposeToolNumber(1, kBall, tools), 2);
  EXPECT_EQ(ProposeToolNumber(1, kDrill, tools), 3);
}

}  // namespace
