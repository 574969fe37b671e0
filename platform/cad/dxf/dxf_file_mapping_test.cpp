// A drawing's file mapped for reading: another program cutting it short meanwhile
// costs the reader its text, not the program its life; other faults stay the program's.
#include "platform/cad/dxf/dxf_file_mapping.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/dxf/dxf_test_support.h"
#include "platform/win/scoped_temp_folder.h"

using namespace dxf_test;

namespace {

volatile sig_atomic_t othersSeen = 0;
void countOther(int /*signal*/) { othersSeen = othersSeen + 1; }

}  // namespace

TEST(DxfFileMapping, AFileCutShortWhileMappedReadsAsZerosAndSaysSo) {
  win::ScopedTempFolder folder;
  const std::string path = folder / "drawing.dxf";
  const std::string text(1 << 20, 'x');
  {
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  const int descriptor = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(descriptor, 0);
  DxfFileMapping mapping;
  ASSERT_TRUE(mapping.map(descriptor, text.size()));
  EXPECT_TRUE(mapping.view() == text);
  EXPECT_FALSE(mapping.cut());

  ASSERT_EQ(::ftruncate(descriptor, 4096), 0);
  std::size_t zeros = 0;
  for (char c : mapping.view()) zeros += c == '\0' ? 1 : 0;
  EXPECT_EQ(mapping.view().substr(0, 4096), text.substr(0, 4096));
  EXPECT_EQ(zeros, text.size() - 4096);
  EXPECT_TRUE(mapping.cut());
  ::close(descriptor);

  // A bus error elsewhere still reaches the program's own handler.
  struct sigaction own {
  }, before{};
  own.sa_handler = countOther;
  ::sigaction(SIGBUS, &own, &before);
  DxfFileMapping other;
  const int again = ::open(path.c_str(), O_RDONLY);
  ASSERT_TRUE(other.map(again, 4096));
  ::raise(SIGBUS);
  EXPECT_EQ(othersSeen, 1);
  ::close(again);
  ::sigaction(SIGBUS, &before, nullptr);
}

TEST(DxfFileMapping, ADrawingIsReadFromItsMappedFile) {
  win::ScopedTempFolder folder;
  AcDbDatabase db;
  append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)));
  const std::string path = folder / "drawing.dxf";
  std::string message;
  ASSERT_EQ(WriteDxfFile(db, path.c_str(), message), Acad::eOk) << message;
  std::unique_ptr<AcDbDatabase> read;
  ASSERT_EQ(ReadDxfFile(path.c_str(), read, message), Acad::eOk) << message;
  EXPECT_EQ(save(*read), save(db));
  // An empty file maps to nothing and is read as the damaged file it is.
  const std::string empty = folder / "empty.dxf";
  std::fclose(std::fopen(empty.c_str(), "w"));
  EXPECT_EQ(ReadDxfFile(empty.c_str(), read, message), Acad::eBadDxfSequence);
}
