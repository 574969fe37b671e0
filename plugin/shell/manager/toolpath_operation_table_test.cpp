#include "plugin/shell/manager/toolpath_operation_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plugin/core/shell_session_test.h"
#include "plugin/core/toolpaths/toolpath_store.h"
#include "plugin/milling/drill/multi_cycle_dlg.h"
#include "plugin/turning/groove_dlg.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every program starts the spindle at the speed typed: a switch beside the
// speed would promise an "off" that nothing obeys.
void ExpectNoSpindleSwitch(const std::string& shown) {
  ASSERT_TRUE(Contains(shown, "> show")) << shown;
  ASSERT_TRUE(Contains(shown, "\"주축회전")) << shown;
  EXPECT_FALSE(Contains(shown, "check \"주축회전")) << shown;
  for (const char* id : {"\n  327 check", "\n  328 check", "\n  337 check"}) EXPECT_FALSE(Contains(shown, id)) << shown;
}

TEST(ToolpathOperationTable, NoOperationDialogShowsASpindleSwitch) {
  for (int kind = kToolpathPocket; kind <= kToolpathLatheDrill; ++kind) {
    SCOPED_TRACE(kind);
    ShellSession session("show\ncancel\n");
    const std::unique_ptr<ToolpathOperation> operation = MakeToolpathOperation(kind);
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->RunDialog());
    ExpectNoSpindleSwitch(session.transcript());
  }
  {
    ShellSession session("show\ncancel\n");
    CGrooveDlg groove;
    EXPECT_EQ(groove.DoModal(), IDCANCEL);
    ExpectNoSpindleSwitch(session.transcript());
  }
  {
    ShellSession session("show\ncancel\n");
    CMultiCycleDlg multiCycle;
    EXPECT_EQ(multiCycle.DoModal(), IDCANCEL);
    ExpectNoSpindleSwitch(session.transcript());
  }
}

}  // namespace
