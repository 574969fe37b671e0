// A large drawing written on several threads, and straight into its file: the same
// bytes and notes as written on one thread into memory, and the same message for the
// first entity that cannot be written, whichever thread meets it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cad/dxf/dxf_large_drawing_test.h"
#include "platform/win/scoped_temp_folder.h"

using namespace dxf_test;

namespace {

std::unique_ptr<AcDbDatabase> largeDrawing() {
  const WorkerLimit oneThread(1);
  return load(largeDrawingText());
}

struct Written {
  Acad::ErrorStatus status;
  std::string text, message;
  std::vector<std::string> notes;
};

Written writeWith(std::size_t workers, const AcDbDatabase& db) {
  const WorkerLimit limit(workers);
  Written written;
  written.status = WriteDxfText(db, written.text, DxfVersion::kR2000, written.message, written.notes);
  return written;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

AcDbObjectId nthEntity(AcDbDatabase& db, std::size_t n) {
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db.getBlockTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId space;
  EXPECT_EQ(table->getAt(ACDB_MODEL_SPACE, space), Acad::eOk);
  table->close();
  return AcDbBlockTableRecord::cast(Opened<AcDbObject>(space).get())->entityIds().at(n);
}

// Gives the first line from the n-th entity of model space on a number that cannot be written.
void spoilLine(AcDbDatabase& db, std::size_t n) {
  while (AcDbLine::cast(Opened<AcDbObject>(nthEntity(db, n)).get()) == nullptr) ++n;
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, nthEntity(db, n), AcDb::kForWrite), Acad::eOk);
  line->setEndPoint(AcGePoint3d(NAN, 0, 0));
  line->close();
}

}  // namespace

TEST(DxfParallelEntities, ALargeDrawingIsWrittenAlikeOnOneThreadAndOnMany) {
  const std::unique_ptr<AcDbDatabase> db = largeDrawing();
  ASSERT_NE(db, nullptr);
  const Written one = writeWith(1, *db), many = writeWith(8, *db);
  ASSERT_EQ(many.status, Acad::eOk) << many.message;
  EXPECT_TRUE(one.text == many.text) << "the texts differ";
  EXPECT_EQ(one.notes, many.notes);
  EXPECT_FALSE(many.notes.empty()) << "the long string is noted";

  // Written straight into the file, as it is made.
  win::ScopedTempFolder folder;
  const std::string path = folder / "large.dxf";
  std::string message;
  {
    const WorkerLimit limit(8);
    ASSERT_EQ(WriteDxfFile(*db, path.c_str(), message), Acad::eOk) << message;
  }
  EXPECT_TRUE(readFile(path) == one.text) << "the file differs from the text";
}

TEST(DxfParallelEntities, TheFirstEntityThatCannotBeWrittenIsTold) {
  // A block reference is written by the caller's thread, a line by any: whichever
  // comes first in the drawing is the one named.
  for (const bool referenceFirst : {false, true}) {
    AcDbDatabase db;
    if (referenceFirst) append(db, new AcDbBlockReference());
    addManyEntities(db, 6000);
    spoilLine(db, referenceFirst ? 5001 : 101);
    if (!referenceFirst) append(db, new AcDbBlockReference());
    const Written one = writeWith(1, db), many = writeWith(8, db);
    EXPECT_EQ(many.status, Acad::eFilerError);
    EXPECT_EQ(one.message, many.message);
    EXPECT_NE(many.message.find(referenceFirst ? "INSERT" : "not finite"), std::string::npos) << many.message;
  }
}

TEST(DxfParallelEntities, ASaveThatFailsMidwayLeavesTheFileAsItWas) {
  const std::unique_ptr<AcDbDatabase> db = largeDrawing();
  ASSERT_NE(db, nullptr);
  spoilLine(*db, 11000);
  win::ScopedTempFolder folder;
  const std::string path = folder / "drawing.dxf";
  { std::ofstream(path) << "old contents"; }
  std::string message;
  const WorkerLimit limit(8);
  EXPECT_EQ(WriteDxfFile(*db, path.c_str(), message), Acad::eFilerError);
  EXPECT_NE(message.find("not finite"), std::string::npos) << message;
  EXPECT_TRUE(readFile(path) == "old contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary file was left";
}

TEST(DxfParallelEntities, ANumberThatIsNotFiniteBeforeARecordIsTold) {
  // A block's origin is written before the block's entities.
  AcDbDatabase db;
  const AcDbObjectId part = addPartBlock(db);
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, part, AcDb::kForWrite), Acad::eOk);
  record->setOrigin(AcGePoint3d(0, NAN, 0));
  record->close();
  std::string text, message;
  EXPECT_EQ(WriteDxfText(db, text, message), Acad::eFilerError);
  EXPECT_EQ(message, "cannot write the drawing: it holds a number that is not finite (group code 20)");
}
