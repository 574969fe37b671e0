// Real drawings of other programs (the folder shared/dxf-corpus beside the project, or
// $VELMORA_DXF_CORPUS): each one that ezdxf's recover mode reads without audit errors
// opens in cadhost, keeps its model-space entities by kind, and is saved as a file
// that ezdxf reads and audits clean (no fix that the drawing itself did not need). A
// drawing ezdxf cannot read opens and saves such a file too, or is refused with one
// clear message; no drawing crashes or hangs cadhost. Skipped without the folder.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "tests/cadhost_run.h"

using namespace e2e;

namespace {

// Prints "unreadable" when ezdxf's recover mode cannot read the drawing cleanly, else
// "original KIND=N ..."; then, when the saved file is there, "saved KIND=N ...", an
// "error ..." line for each audit error and a "fix ..." line for each fix the
// drawing itself did not need. A 2D POLYLINE and an LWPOLYLINE count as one kind.
const char* const kCompareScript = R"(import sys, os, collections, ezdxf
from ezdxf import recover
original, saved = sys.argv[1], sys.argv[2]

def kinds(doc):
    count = collections.Counter()
    for entity in doc.modelspace():
        kind = entity.dxftype()
        count["POLYLINE" if kind == "LWPOLYLINE" else kind] += 1
    return " ".join("%s=%d" % item for item in sorted(count.items()))

def strict(path):
    try:
        return ezdxf.readfile(path)
    except Exception:
        return None

needed = set()
try:
    doc, auditor = recover.readfile(original)
    clean = not auditor.has_errors
    needed = {fix.code for fix in auditor.fixes}
except Exception:
    clean = False
print("original " + kinds(doc) if clean else "unreadable")
if os.path.exists(saved):
    doc = strict(saved) if clean and strict(original) is not None else None
    if doc is not None:
        auditor = doc.audit()
    else:
        try:
            doc, auditor = recover.readfile(saved)
        except Exception as error:
            print("error ezdxf cannot read the saved file:", error)
            sys.exit(0)
    print("saved " + kinds(doc))
    for error in auditor.errors:
        print("error", error.message)
    for fix in auditor.fixes:
        if fix.code not in needed:
            print("fix", fix.message)
)";

std::string CorpusFolder() {
  std::vector<std::string> candidates;
  if (const char* given = std::getenv("VELMORA_DXF_CORPUS")) candidates.emplace_back(given);
  // The project's folder, or a worktree of it one folder deeper.
  candidates.emplace_back(std::string(VELMORA_SOURCE_DIR) + "/../shared/dxf-corpus");
  candidates.emplace_back(std::string(VELMORA_SOURCE_DIR) + "/../../shared/dxf-corpus");
  for (const std::string& folder : candidates) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return folder;
  }
  return {};
}

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  const std::string folder = CorpusFolder();
  if (DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      std::string suffix = name.size() > 4 ? name.substr(name.size() - 4) : "";
      std::transform(suffix.begin(), suffix.end(), suffix.begin(), ::tolower);
      if (suffix == ".dxf") files.push_back(folder + "/" + name);
    }
    ::closedir(dir);
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) files.emplace_back();  // one case, which skips
  return files;
}

std::map<std::string, int> KindsOf(const std::string& line) {
  std::map<std::string, int> kinds;
  std::istringstream words(line.substr(line.find(' ') + 1));
  std::string word;
  while (words >> word) kinds[word.substr(0, word.find('='))] = std::stoi(word.substr(word.find('=') + 1));
  return kinds;
}

std::string LineStarting(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return {};
}

class DxfCorpusTest : public CadHostTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DxfCorpusTest, OpensKeepsItsEntitiesAndSavesWhatEzdxfReads) {
  const std::string drawing = GetParam();
  if (drawing.empty()) GTEST_SKIP() << "no shared/dxf-corpus folder (set VELMORA_DXF_CORPUS)";
  if (!EzdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  WriteScript("run.scr", "SAVEAS\n" + Path("saved.dxf") + "\nQUIT\n");
  // A hang ends in a failure, not in a stuck suite.
  const std::string command = "cd " + Quoted(folder_) + " && HOME=" + Quoted(folder_) +
                              " VELMORA_REGISTRY=" + Quoted(Path("registry.reg")) + " timeout 120 " +
                              Quoted(CADHOST_PATH) + " -s run.scr " + Quoted(drawing) + " >out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  const std::string transcript = ReadFile(Path("out.txt")) + ReadFile(Path("err.txt"));
  ASSERT_TRUE(status == 0 || status == 1) << "cadhost crashed or hung (status " << status << ")\n" << transcript;

  WriteScript("compare.py", kCompareScript);
  const std::string compare =
      "cd " + Quoted(folder_) + " && /usr/bin/python3 compare.py " + Quoted(drawing) + " saved.dxf >python.txt 2>&1";
  std::system(compare.c_str());
  const std::string verdict = ReadFile(Path("python.txt"));
  const bool readable = verdict.rfind("unreadable", 0) != 0;
  if (!readable && status == 1) {
    // Refused: one message that names the place of the damage, nothing saved.
    EXPECT_EQ(Count(transcript, "Cannot open"), 1u) << transcript;
    EXPECT_TRUE(transcript.find("line ") != std::string::npos || transcript.find("byte ") != std::string::npos)
        << transcript;
    EXPECT_FALSE(std::ifstream(Path("saved.dxf")).good());
    return;
  }
  ASSERT_EQ(status, 0) << transcript;
  ASSERT_FALSE(LineStarting(verdict, "saved").empty()) << "nothing saved\n" << transcript << verdict;
  EXPECT_EQ(LineStarting(verdict, "error"), "") << verdict;
  EXPECT_EQ(LineStarting(verdict, "fix"), "") << verdict;
  if (!readable) return;
  const std::map<std::string, int> before = KindsOf(LineStarting(verdict, "original"));
  const std::map<std::string, int> after = KindsOf(LineStarting(verdict, "saved"));
  if (transcript.find("Repaired while reading") == std::string::npos) {
    EXPECT_EQ(after, before) << verdict;
    return;
  }
  // ezdxf's own recovery may leave out what a mended drawing keeps, never the reverse.
  for (const auto& [kind, count] : before) {
    EXPECT_GE(after.count(kind) != 0 ? after.at(kind) : 0, count) << kind << "\n" << verdict;
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(info.param.find_last_of('/') + 1);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name.empty() ? "NoCorpus" : name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, DxfCorpusTest, ::testing::ValuesIn(CorpusFiles()), CaseName);

}  // namespace
