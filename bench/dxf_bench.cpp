// DXF load and save of a generated drawing of about 17 MB (mostly lines, arcs,
// lightweight polylines and points, as toolpaths are): entities per second and MB/s,
// in memory, through files as cadhost's OPEN and SAVEAS go, and through the whole
// cadhost program (start, OPEN, SAVEAS, QUIT: MB_per_s of the drawing over the whole
// run, the goal being 100 or more); where Debian's libdxflib-dev is installed, the same
// file read by dxflib for comparison. Reading and writing a drawing this large use the
// machine's cores: on a busy machine the wall-clock figures count the waits for others.
// `dxf_bench --write_sample=PATH` writes the drawing to PATH for timing cadhost by hand.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/cad/db/db.h"
#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_point.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/dxf/dxf_file.h"

#ifdef VELMORA_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

namespace {

constexpr std::size_t kTargetBytes = 17u << 20;

// Appends count entities of the usual mix to model space.
void addEntities(AcDbDatabase& db, int count, std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
  AcDbBlockTable* table = nullptr;
  db.getBlockTable(table, AcDb::kForRead);
  AcDbBlockTableRecord* modelSpace = nullptr;
  table->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForWrite);
  table->close();
  for (int i = 0; i < count; ++i) {
    AcDbEntity* entity = nullptr;
    const double x = coordinate(random), y = coordinate(random), z = coordinate(random) / 100.0;
    switch (i % 8) {
      case 0:
      case 1:
      case 2:
      case 3:
        entity = new AcDbLine(AcGePoint3d(x, y, z), AcGePoint3d(coordinate(random), coordinate(random), z));
        break;
      case 4:
      case 5:
        entity = new AcDbArc(AcGePoint3d(x, y, z), std::fabs(coordinate(random)) + 0.1, 0.25, 2.5);
        break;
      case 6: {
        auto* pline = new AcDbPolyline();
        for (unsigned v = 0; v < 4; ++v) {
          pline->addVertexAt(v, AcGePoint2d(x + v, coordinate(random)), v % 2 == 0 ? 0.0 : 0.41421356237309503);
        }
        entity = pline;
        break;
      }
      default: {
        auto* point = new AcDbPoint(AcGePoint3d(x, y, z));
        point->setThickness(1.000001e-7);
        point->setVisibility(AcDb::kInvisible);
        entity = point;
        break;
      }
    }
    modelSpace->appendAcDbEntity(entity);
    entity->close();
  }
  modelSpace->close();
}

std::string saveText(const AcDbDatabase& db) {
  std::string text, message;
  WriteDxfText(db, text, message);
  return text;
}

// The drawing and its text, made once for all benchmarks.
struct Sample {
  std::unique_ptr<AcDbDatabase> db = std::make_unique<AcDbDatabase>();
  std::string text;
  int entities = 0;

  Sample() {
    std::mt19937 random(7);
    const int pilot = 8000;
    addEntities(*db, pilot, random);
    const double bytesPerEntity = static_cast<double>(saveText(*db).size()) / pilot;
    entities = static_cast<int>(kTargetBytes / bytesPerEntity);
    addEntities(*db, entities - pilot, random);
    text = saveText(*db);
  }
};

Sample& sample() {
  static Sample instance;
  return instance;
}

void BM_DxfSave(benchmark::State& state) {
  Sample& s = sample();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = saveText(*s.db);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * s.entities);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_DxfSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxfSaveFile(benchmark::State& state) {
  Sample& s = sample();
  const std::string path = "/tmp/dxf_bench_" + std::to_string(::getpid()) + ".dxf";
  std::string message;
  for (auto _ : state) {
    if (WriteDxfFile(*s.db, path.c_str(), message) != Acad::eOk) state.SkipWithError(message.c_str());
  }
  ::unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * s.entities);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.text.size()));
}
BENCHMARK(BM_DxfSaveFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DxfLoad(benchmark::State& state) {
  Sample& s = sample();
  std::string message;
  for (auto _ : state) {
    std::unique_ptr<AcDbDatabase> db;
    if (ReadDxfText(s.text, db, message) != Acad::eOk) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(db.get());
  }
  state.SetItemsProcessed(state.iterations() * s.entities);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.text.size()));
}
BENCHMARK(BM_DxfLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// As cadhost's OPEN: each load runs in a new process, so the memory of the drawing is
// fresh from the system each time, not memory a drawing before it freed (the drawing's
// own memory is never given back). The process times the load alone and prints it.
const char* const kLoadOnceOption = "--load_once=";

int loadOnce(const char* path) {
  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  const auto start = std::chrono::steady_clock::now();
  if (ReadDxfFile(path, db, message) != Acad::eOk) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.9f\n", took.count());
  std::fflush(stdout);
  ::_exit(0);  // as cadhost keeps a drawing it opened: its teardown is no part of OPEN
}

double timeLoadInNewProcess(const std::string& path) {
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1.0;
  self[length] = '\0';
  std::string option = kLoadOnceOption + path;
  char* arguments[] = {self, option.data(), nullptr};
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1.0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t child = -1;
  const bool spawned = ::posix_spawn(&child, self, &actions, nullptr, arguments, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  char printed[64] = {};
  const ssize_t got = spawned ? ::read(pipeEnds[0], printed, sizeof printed - 1) : -1;
  ::close(pipeEnds[0]);
  int status = -1;
  if (spawned) ::waitpid(child, &status, 0);
  if (got <= 0 || status != 0) return -1.0;
  return std::strtod(printed, nullptr);
}

void BM_DxfLoadFile(benchmark::State& state) {
  Sample& s = sample();
  const std::string path = "/tmp/dxf_bench_load_" + std::to_string(::getpid()) + ".dxf";
  std::string message;
  if (WriteDxfFile(*s.db, path.c_str(), message) != Acad::eOk) state.SkipWithError(message.c_str());
  for (auto _ : state) {
    const double seconds = timeLoadInNewProcess(path);
    if (seconds < 0.0) {
      state.SkipWithError("the load in a new process failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  ::unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * s.entities);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.text.size()));
}
BENCHMARK(BM_DxfLoadFile)->Unit(benchmark::kMillisecond)->UseManualTime();

#ifdef CADHOST_PATH
// cadhost as a user runs it: started on the drawing, SAVEAS to another file, QUIT.
void BM_CadhostOpenSaveAs(benchmark::State& state) {
  Sample& s = sample();
  const std::string base = "/tmp/dxf_bench_cadhost_" + std::to_string(::getpid());
  const std::string drawing = base + ".dxf", saved = base + "_saved.dxf", script = base + ".scr";
  std::string message;
  if (WriteDxfFile(*s.db, drawing.c_str(), message) != Acad::eOk) state.SkipWithError(message.c_str());
  if (FILE* file = std::fopen(script.c_str(), "w")) {
    std::fprintf(file, "SAVEAS\n%s\nQUIT\n", saved.c_str());
    std::fclose(file);
  }
  std::string program = CADHOST_PATH, scriptOption = "-s";
  char* arguments[] = {program.data(), scriptOption.data(), const_cast<char*>(script.c_str()),
                       const_cast<char*>(drawing.c_str()), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  double seconds = 0.0;
  for (auto _ : state) {
    ::unlink(saved.c_str());  // a new file each time: no question whether to replace it
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    int status = -1;
    if (::posix_spawn(&child, program.c_str(), &quiet, nullptr, arguments, environ) != 0 ||
        ::waitpid(child, &status, 0) != child || status != 0) {
      state.SkipWithError("cadhost failed");
      break;
    }
    const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(run);
    seconds += run;
  }
  posix_spawn_file_actions_destroy(&quiet);
  for (const std::string& path : {drawing, saved, script}) ::unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * s.entities);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.text.size()));
  // The goal, in the units it is set in: MB (10^6 bytes) of the drawing a second of the
  // whole run, at least 100.
  if (state.iterations() > 0 && seconds > 0.0) {
    state.counters["MB_per_s"] = static_cast<double>(s.text.size()) / 1e6 / (seconds / state.iterations());
  }
}
BENCHMARK(BM_CadhostOpenSaveAs)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
#endif

#ifdef VELMORA_HAVE_DXFLIB
// dxflib hands each entity to a creation interface; this one keeps them as they come,
// as the least a reader that builds a drawing does.
class KeptEntities : public DL_CreationAdapter {
 public:
  void addLine(const DL_LineData& data) override { lines.push_back(data); }
  void addArc(const DL_ArcData& data) override { arcs.push_back(data); }
  void addPoint(const DL_PointData& data) override { points.push_back(data); }
  void addPolyline(const DL_PolylineData& data) override { polylines.push_back(data); }
  void addVertex(const DL_VertexData& data) override { vertices.push_back(data); }
  std::size_t entities() const { return lines.size() + arcs.size() + points.size() + polylines.size(); }

 private:
  std::vector<DL_LineData> lines;
  std::vector<DL_ArcData> arcs;
  std::vector<DL_PointData> points;
  std::vector<DL_PolylineData> polylines;
  std::vector<DL_VertexData> vertices;
};

void BM_DxflibLoadFile(benchmark::State& state) {
  Sample& s = sample();
  const std::string path = "/tmp/dxf_bench_dxflib_" + std::to_string(::getpid()) + ".dxf";
  std::string message;
  if (WriteDxfFile(*s.db, path.c_str(), message) != Acad::eOk) state.SkipWithError(message.c_str());
  for (auto _ : state) {
    KeptEntities kept;
    DL_Dxf dxf;
    if (!dxf.in(path, &kept)) state.SkipWithError("dxflib cannot read the file");
    if (kept.entities() != static_cast<std::size_t>(s.entities)) state.SkipWithError("dxflib lost entities");
    benchmark::DoNotOptimize(kept.entities());
  }
  ::unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * s.entities);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.text.size()));
}
BENCHMARK(BM_DxflibLoadFile)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kLoadOnceOption, std::strlen(kLoadOnceOption)) == 0) {
    return loadOnce(argv[1] + std::strlen(kLoadOnceOption));
  }
  const char* const option = "--write_sample=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], option, std::strlen(option)) != 0) continue;
    std::string message;
    if (WriteDxfFile(*sample().db, argv[i] + std::strlen(option), message) != Acad::eOk) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
