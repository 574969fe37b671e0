// Drawings ezdxf writes in every version from R12 to 2018 open with every entity of
// their model space (of a known kind or kept as it came), with nothing to repair, and
// save as R2000 files ezdxf reads and audits clean, with the same entities.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "platform/cad/dxf/dxf_test_support.h"
#include "platform/cad/dxf/reading/dxf_kept_records.h"
#include "platform/cad/dxf/reading/dxf_structure.h"

using namespace dxf_test;

namespace {

// Writes a drawing of the version (argv[2]) to argv[1]; prints its model space by kind.
const char* const kMakeScript = R"(
import sys, collections, ezdxf
path, version = sys.argv[1].split("|")
doc = ezdxf.new(version)
doc.layers.add("CUT", color=1)
doc.styles.add("ROMAN", font="romans.shx")
msp = doc.modelspace()
msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "CUT"})
msp.add_circle((1, 2), 4)
msp.add_arc((5, 5), 2.5, 10, 200)
msp.add_point((7, 8))
msp.add_text("Hello", dxfattribs={"style": "ROMAN", "height": 2.5})
msp.add_solid([(0, 0), (1, 0), (1, 1)])
msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True)
msp.add_polyline3d([(0, 0, 0), (1, 1, 1)])
block = doc.blocks.new("PART")
block.add_circle((0, 0), 1)
block.add_attdef("NAME", (0, -2))
msp.add_blockref("PART", (20, 20)).add_auto_attribs({"NAME": "bolt"})
if version != "R12":
    msp.add_lwpolyline([(0, 0), (5, 0), (5, 5)], close=True)
    msp.add_ellipse((0, 0), major_axis=(3, 0), ratio=0.5)
    msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])
    msp.add_mtext("multi")
msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()
doc.saveas(path)
print(" ".join("%s=%d" % kind for kind in sorted(collections.Counter(e.dxftype() for e in msp).items())))
)";

// Reads argv[1] strictly: "errors N", "fixes N" and the model space by kind.
const char* const kCheckScript = R"(
import sys, collections, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors), [e.message for e in auditor.errors])
print("fixes", len(auditor.fixes), [f.message for f in auditor.fixes])
print(" ".join("%s=%d" % kind for kind in sorted(collections.Counter(e.dxftype() for e in doc.modelspace()).items())))
)";

// The model space by kind, "KIND=N ..." in the order of the names.
std::string kindsOf(AcDbDatabase& db) {
  std::map<std::string, int> kinds;
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db.getBlockTable(table, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* space = nullptr;
  table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
  table->close();
  for (const AcDbObjectId& id : space->entityIds()) {
    const AcDbObject* entity = Opened<AcDbObject>(id).get();
    const DxfKeptGroups* kept = keptGroupsOf(entity);
    // The parts of a polyline kept as it came follow it in the block.
    if (kept != nullptr && isSequencePart(kept->dxfName())) continue;
    ++kinds[kept != nullptr ? kept->dxfName() : entity->isA()->dxfName()];
  }
  space->close();
  std::string text;
  for (const auto& [kind, count] : kinds) text += (text.empty() ? "" : " ") + kind + "=" + std::to_string(count);
  return text;
}

std::string lineStarting(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return {};
}

class DxfVersions : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!ezdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  }
};

TEST_P(DxfVersions, OpenWithTheirEntitiesAndSaveWhatEzdxfReads) {
  // The process's own name: runs of the suite side by side share the folder.
  const std::string path =
      ::testing::TempDir() + "dxf_version_" + std::to_string(::getpid()) + "_" + GetParam() + ".dxf";
  std::string made = runPython(kMakeScript, path + "|" + GetParam());
  while (!made.empty() && made.back() == '\n') made.pop_back();
  ASSERT_EQ(made.find("Error"), std::string::npos) << made;

  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  DxfReadReport report;
  ASSERT_EQ(ReadDxfFile(path.c_str(), db, message, report), Acad::eOk) << message;
  EXPECT_EQ(report.repairs, "") << "a drawing as its program wrote it needs no repair";
  EXPECT_EQ(kindsOf(*db), made);

  const std::string savedPath = path + ".saved.dxf";
  ASSERT_EQ(WriteDxfFile(*db, savedPath.c_str(), message), Acad::eOk) << message;
  const std::string checked = runPython(kCheckScript, savedPath);
  EXPECT_EQ(lineStarting(checked, "errors"), "errors 0 []") << checked;
  EXPECT_EQ(lineStarting(checked, "fixes"), "fixes 0 []") << checked;
  EXPECT_NE(checked.find("\n" + made + "\n"), std::string::npos) << checked << "\nexpected " << made;
  std::remove(path.c_str());
  std::remove(savedPath.c_str());
}

INSTANTIATE_TEST_SUITE_P(Ezdxf, DxfVersions,
                         ::testing::Values("R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"));

}  // namespace
