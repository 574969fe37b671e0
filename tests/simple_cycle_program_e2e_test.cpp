// The five simple cycles with shop values, each posted with the ISO milling
// definition and with the quick post, and every program read by LinuxCNC's
// interpreter: from its canonical moves, the tool is changed to the cycle's
// and the spindle runs at the cycle's speed before the first cut, it keeps
// running under every cut, no rapid climbs above the return height once
// cutting has begun, no feed starts above it, and after a cycle's first entry
// each entry is fed only the last bit: a layer's step (or the drop to the
// next circle) and the clearance over the level cut last.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cadhost_run.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct CycleCase {
  std::string name;
  std::string dialog;  // the cycle's command and its dialog's lines, OK included
  int tool = 0;
  int spindle = 0;
  double returnHeight = 0.0;
  double longestLaterEntry = 0.0;  // how far any entry after the first may be fed down
  double longestFirstEntry = 1e9;  // how far the first may be fed down
};

// The tool dialog of button 271 (276 for the sphere) sets a diameter of 10.
const std::vector<CycleCase>& Cases() {
  static const std::vector<CycleCase> cases = {
      // Facing at Z 0 under a return height 5 over it, run past the edges: every pass
      // starts beside the face, so the tool comes down by rapid to 2 over its level.
      {"Face",
       "SimpFace\nset 200 Face\nset 529 60\nset 533 40\nclick 546\nset 532 8\nset 536 0\nset 490 5\n"
       "set 489 500\nset 322 3\nset 273 2400\nclick 271\nset 275 10\nok\nok\n",
       3, 2400, 5.0, 2.0, 2.0},
      // Three layers of 4 from the top at 0: each entered from 2 over the level above.
      {"Pocket",
       "SimpPock\nset 200 Pocket\nset 469 60\nset 473 40\nset 488 8\nset 472 0\nset 476 -12\n"
       "set 480 4\nset 490 5\nset 322 4\nset 273 3000\nclick 271\nset 275 10\nok\nok\n",
       4, 3000, 5.0, 4.0 + 2.0},
      // Two passes outside, two layers each: the second pass starts again under the top.
      {"Profile",
       "SimpProf\nset 200 Profile\nclick 496\nset 516 2\nset 510 6\nset 502 60\nset 503 40\n"
       "set 513 0\nset 514 -6\nset 511 3\nset 490 5\nset 322 5\nset 273 2800\nclick 271\nset 275 10\nok\nok\n",
       5, 2800, 5.0, 3.0 + 2.0},
      // Radial lines at Z -2, each entered from the return height 5 over an unknown stock.
      {"Radial",
       "SimpRadial\nset 200 Radial\nclick 539\nset 544 20\nset 543 80\nset 542 12\nset 541 -2\nset 490 5\n"
       "set 322 6\nset 273 2000\nclick 271\nset 275 10\nok\nok\n",
       6, 2000, 5.0, 7.0},
      // A dome of radius 30 whose top is at 0, finished from the top down.
      {"Sphere",
       "SimpSphere\nset 200 Sphere\nclick 269\nset 429 30\nset 434 -30\nset 433 60\nset 268 3\nset 521 10\n"
       "set 333 7\nset 273 4000\nclick 276\nset 275 10\nok\nok\n",
       7, 4000, 10.0, 3.0 + 2.0},
  };
  return cases;
}

struct Position {
  double x = 0.0, y = 0.0, z = 0.0;
};

// The first three numbers after the call's "(".
Position ArgumentsOf(const std::string& line) {
  Position p;
  std::sscanf(line.c_str() + line.find('(') + 1, "%lf, %lf, %lf", &p.x, &p.y, &p.z);
  return p;
}

// What the interpreter's canonical output says about one program; faults as text.
std::string CheckCanon(const std::string& canon, const CycleCase& c) {
  std::ostringstream faults;
  std::istringstream lines(canon);
  std::string line;
  int selected = -1;
  bool changed = false, offset = false, running = false, cutting = false;
  double speed = 0.0;
  int entries = 0;
  Position at;
  while (std::getline(lines, line)) {
    if (line.find("SELECT_TOOL(") != std::string::npos) {
      selected = std::atoi(line.c_str() + line.find('(') + 1);
    } else if (line.find("CHANGE_TOOL(") != std::string::npos) {
      changed = true;
    } else if (line.find("USE_TOOL_LENGTH_OFFSET(") != std::string::npos) {
      offset = true;
    } else if (line.find("SET_SPINDLE_SPEED(") != std::string::npos) {
      std::sscanf(line.c_str() + line.find(',') + 1, "%lf", &speed);
    } else if (line.find("START_SPINDLE_CLOCKWISE") != std::string::npos) {
      running = true;
    } else if (line.find("STOP_SPINDLE_TURNING") != std::string::npos) {
      running = false;
    } else if (line.find("STRAIGHT_TRAVERSE(") != std::string::npos) {
      const Position to = ArgumentsOf(line);
      if (cutting && to.z > c.returnHeight + 1e-3) faults << "a rapid climbs to Z " << to.z << "\n";
      at = to;
    } else if (line.find("STRAIGHT_FEED(") != std::string::npos || line.find("ARC_FEED(") != std::string::npos) {
      const bool arc = line.find("ARC_FEED(") != std::string::npos;
      Position to = ArgumentsOf(line);
      if (arc) std::sscanf(line.c_str() + line.find('(') + 1, "%lf, %lf, %*f, %*f, %*d, %lf", &to.x, &to.y, &to.z);
      if (!cutting) {
        if (selected != c.tool || !changed) faults << "cuts before tool " << c.tool << " is changed to\n";
        if (!offset) faults << "cuts before a length offset is called\n";
      }
      if (!running || std::fabs(speed - c.spindle) > 1e-6) {
        faults << "feeds at " << to.x << "," << to.y << "," << to.z << " with the spindle "
               << (running ? "at " + std::to_string(speed) : std::string("standing")) << "\n";
      }
      const bool down = !arc && std::fabs(to.x - at.x) < 1e-6 && std::fabs(to.y - at.y) < 1e-6 && to.z < at.z - 1e-6;
      if (down) {
        if (at.z > c.returnHeight + 1e-3) faults << "feeds down from Z " << at.z << "\n";
        const double limit = entries++ > 0 ? c.longestLaterEntry : c.longestFirstEntry;
        if (at.z - to.z > limit + 1e-3) {
          faults << "feeds " << at.z - to.z << " down to Z " << to.z << "\n";
        }
      }
      cutting = true;
      at = to;
    }
  }
  if (!cutting) faults << "cuts nothing\n";
  return faults.str();
}

class SimpleCycleProgramTest : public CadHostTest {
 protected:
  void SetUp() override {
    CadHostTest::SetUp();
    if (std::system("command -v rs274 >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    fs::copy_file(std::string(HOST_SAMPLES) + "/posts/iso_mill.ppr", Path("iso_mill.ppr"));
    std::ofstream table(Path("tools.tbl"));
    for (const CycleCase& c : Cases()) table << "T" << c.tool << " P" << c.tool << " D10 Z0\n";
  }

  // The canonical output; empty, with a failure, when the program does not read.
  std::string Interpret(const std::string& nc) const {
    const std::string command =
        "cd " + Quoted(folder_) + " && HOME=. rs274 -t tools.tbl -g " + Quoted(nc) + " >canon.txt 2>&1 </dev/null";
    const int raw = std::system(command.c_str());
    const std::string canon = ReadFile(Path("canon.txt"));
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << nc << "\n" << canon;
    return canon;
  }
};

TEST_F(SimpleCycleProgramTest, EveryCycleStartsItsToolAndSpindleBeforeTheFirstCutAndEntersFromJustAboveTheLastCut) {
  std::string script;
  for (const CycleCase& c : Cases()) script += c.dialog;
  for (const CycleCase& c : Cases()) {
    script += "post\n" + c.name + ".nc\nclick 417\niso_mill.ppr\nselect 313 \"" + c.name + "\"\nclick 314\nok\n";
    script += "qpost\n" + c.name + "_iso.nc\nuncheck 214\nselect 313 \"" + c.name + "\"\nclick 314\nok\n";
  }
  script += kQuitWithoutSaving;
  const HostRun run = Run({"--plugin", OSTRIVO_PATH, "-s", WriteScript("cycles.scr", script)});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  for (const CycleCase& c : Cases()) {
    for (const std::string& nc : {c.name + ".nc", c.name + "_iso.nc"}) {
      const std::string program = ReadFile(Path(nc));
      ASSERT_FALSE(program.empty()) << nc << "\n" << run.out;
      // The length offset of the cycle's own tool, as "장보정" is off.
      EXPECT_NE(program.find("H" + std::to_string(c.tool) + "\r\n"), std::string::npos) << nc << "\n" << program;
      EXPECT_EQ(CheckCanon(Interpret(nc), c), "") << nc;
    }
  }
}

}  // namespace
}  // namespace e2e
