#include "plugin/core/held_drawing_ids.h"

#include <gtest/gtest.h>

#include <memory>

#include "plugin/core/shell_session_test.h"

namespace {

TEST(DrawingChangeWatch, ToldOnceOfEachDrawingThatOpensClosesOrBecomesCurrent) {
  ShellSession session;
  DrawingChangeWatch watch;
  EXPECT_FALSE(watch.CurrentDrawingChanged()) << "a new keeper holds nothing yet";
  EXPECT_FALSE(watch.CurrentDrawingChanged());
  NoteDrawingChange();
  EXPECT_TRUE(watch.CurrentDrawingChanged());
  EXPECT_FALSE(watch.CurrentDrawingChanged());
  session.host().documents().appendDocument(std::make_unique<AcDbDatabase>(), "");
  EXPECT_TRUE(watch.CurrentDrawingChanged()) << "another drawing became current without a message";
  EXPECT_FALSE(watch.CurrentDrawingChanged());
}

}  // namespace
