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

// For each line "DRAWING<TAB>SAVED" of argv[1]: "file DRAWING", then "unreadable"
// when ezdxf cannot read the drawing cleanly (its recover mode, or for a binary file
// its strict reader), else "original KIND=N ...";
// when the saved file is there, "saved KIND=N ...", an "error ..." line for each audit
// error and a "fix ..." line for each fix the drawing itself did not need. A 2D
// POLYLINE and an LWPOLYLINE count as one kind.
const char* const kCompareScript = R"(import sys, os, collections, ezdxf
from ezdxf import recover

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

def compare(original, saved):
    needed = set()
    try:
        doc, auditor = recover.readfile(original)
    except Exception:
        # The recover mode reads no binary DXF; the strict reader does.
        doc = strict(original)
        auditor = doc.audit() if doc is not None else None
    clean = auditor is not None and not auditor.has_errors
    if clean:
        needed = {fix.code for fix in auditor.fixes}
    print("original " + kinds(doc) if clean else "unreadable")
    if not os.path.exists(saved):
        return
    doc = strict(saved) if clean and strict(original) is not None else None
    if doc is not None:
        auditor = doc.audit()
    else:
        try:
            doc, auditor = recover.readfile(saved)
        except Exception as error:
            print("error ezdxf cannot read the saved file:", error)
            return
    print("saved " + kinds(doc))
    for error in auditor.errors:
        print("error", error.message)
    for fix in auditor.fixes:
        if fix.code not in needed:
            print("fix", fix.message)

for line in open(sys.argv[1]):
    original, saved = line.rstrip("\n").split("\t")
    print("file", original)
    compare(original, saved)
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
  return files;
}

std::map<std::string, int> KindsOf(const std::string& line) {
  std::map<std::string, int> kinds;
  std::istringstream words(line);
  std::string word;
  while (words >> word) kinds[word.substr(0, word.find('='))] = std::stoi(word.substr(word.find('=') + 1));
  return kinds;
}

// The lines of a verdict that start with start, without it.
std::vector<std::string> Lines(const std::string& verdict, const std::string& start) {
  std::vector<std::string> found;
  std::istringstream lines(verdict);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(start, 0) == 0) found.push_back(line.substr(start.size()));
  }
  return found;
}

struct Opening {
  int status = -1;
  std::string transcript;
};

void ExpectSound(const std::string& drawing, const Opening& opening, const std::string& saved,
                 const std::string& verdict) {
  SCOPED_TRACE(drawing);
  ASSERT_TRUE(opening.status == 0 || opening.status == 1)
      << "cadhost crashed or hung (status " << opening.status << ")\n"
      << opening.transcript;
  const bool readable = Lines(verdict, "unreadable").empty();
  if (!readable && opening.status == 1) {
    // Refused: one message that names the place of the damage, nothing saved.
    EXPECT_EQ(Count(opening.transcript, "Cannot open"), 1u) << opening.transcript;
    EXPECT_TRUE(opening.transcript.find("line ") != std::string::npos ||
                opening.transcript.find("byte ") != std::string::npos)
        << opening.transcript;
    EXPECT_FALSE(std::ifstream(saved).good());
    return;
  }
  ASSERT_EQ(opening.status, 0) << opening.transcript;
  ASSERT_EQ(Lines(verdict, "saved ").size(), 1u) << "nothing saved\n" << opening.transcript << verdict;
  EXPECT_TRUE(Lines(verdict, "error").empty()) << verdict;
  EXPECT_TRUE(Lines(verdict, "fix").empty()) << verdict;
  if (!readable) return;
  const std::map<std::string, int> before = KindsOf(Lines(verdict, "original ").front());
  const std::map<std::string, int> after = KindsOf(Lines(verdict, "saved ").front());
  if (opening.transcript.find("Repaired while reading") == std::string::npos) {
    EXPECT_EQ(after, before) << verdict;
    return;
  }
  // ezdxf's own recovery may leave out what a mended drawing keeps, never the reverse.
  for (const auto& [kind, count] : before) {
    EXPECT_GE(after.count(kind) != 0 ? after.at(kind) : 0, count) << kind << "\n" << verdict;
  }
}

class DxfCorpusTest : public CadHostTest {};

TEST_F(DxfCorpusTest, DrawingsOpenKeepTheirEntitiesAndSaveWhatEzdxfReads) {
  const std::vector<std::string> drawings = CorpusFiles();
  if (drawings.empty()) GTEST_SKIP() << "no shared/dxf-corpus folder (set VELMORA_DXF_CORPUS)";
  if (!EzdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::vector<Opening> openings;
  std::string pairs;
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    const std::string saved = Path("saved" + std::to_string(i) + ".dxf");
    WriteScript("run.scr", "SAVEAS\n" + saved + "\nQUIT\n");
    // A hang ends in a failure, not in a stuck suite.
    const std::string command = "cd " + Quoted(folder_) + " && HOME=" + Quoted(folder_) +
                                " VELMORA_REGISTRY=" + Quoted(Path("registry.reg")) + " timeout 120 " +
                                Quoted(CADHOST_PATH) + " -s run.scr " + Quoted(drawings[i]) + " >out.txt 2>&1";
    const int raw = std::system(command.c_str());
    openings.push_back({WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(Path("out.txt"))});
    pairs += drawings[i] + "\t" + saved + "\n";
  }
  WriteScript("pairs.txt", pairs);
  WriteScript("compare.py", kCompareScript);
  std::system(("cd " + Quoted(folder_) + " && /usr/bin/python3 compare.py pairs.txt >python.txt 2>&1").c_str());
  const std::string verdicts = ReadFile(Path("python.txt"));
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    const std::size_t start = verdicts.find("file " + drawings[i] + "\n");
    ASSERT_NE(start, std::string::npos) << drawings[i] << "\n"
                                        << verdicts.substr(verdicts.size() > 2000 ? verdicts.size() - 2000 : 0);
    const std::size_t end = verdicts.find("\nfile ", start + 1);
    ExpectSound(drawings[i], openings[i], Path("saved" + std::to_string(i) + ".dxf"),
                verdicts.substr(start, end == std::string::npos ? std::string::npos : end - start));
  }
}

}  // namespace
