#include "platform/cad/dxf/writing/dxf_parallel_entities.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "platform/cad/db/db_stub.h"
#include "platform/cad/db/entities/db_2d_polyline.h"
#include "platform/cad/db/entities/db_3d_polyline.h"
#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_attribute.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_circle.h"
#include "platform/cad/db/entities/db_ellipse.h"
#include "platform/cad/db/entities/db_face.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_point.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_spline.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/db/runtime/rx_class.h"
#include "platform/cad/db/tables/db_block_table.h"
#include "platform/cad/dxf/dxf_sub_entities.h"
#include "platform/cad/dxf/dxf_task_runner.h"
#include "platform/cad/dxf/reading/dxf_kept_records.h"
#include "platform/cad/dxf/reading/dxf_structure.h"
#include "platform/cad/dxf/writing/dxf_text_sink.h"

namespace {

// Below this many entities a block costs less than starting the threads.
constexpr std::size_t kFewestEntities = 4096;
// Entities a task writes: enough that joining the runs costs little, few enough that
// the threads finish together.
constexpr std::size_t kRunEntities = 1024;
// Text handed on to the file at a time, while the threads write more.
constexpr std::size_t kDrainBytes = std::size_t{1} << 20;
constexpr std::size_t kNotFailed = std::numeric_limits<std::size_t>::max();

}  // namespace

// A run of entities written by one task, with the entities it left to the caller's thread.
struct DxfParallelEntities::Run {
  struct LeftOut {
    std::size_t at;     // where in text its record goes
    std::size_t index;  // in ids
    AcDbHandle owner;   // as the caller writes it: the whole a kept part belongs to
  };
  std::size_t begin = 0, end = 0;  // [begin, end) of ids
  DxfGroupWriter text;
  std::vector<LeftOut> leftOut;
  std::size_t failedAt = kNotFailed;  // the index of the entity that could not be written
  std::string message;
  long entities = 0;

  void reset(std::size_t from, std::size_t to) {
    begin = from;
    end = to;
    text.clear();
    leftOut.clear();
    failedAt = kNotFailed;
    message.clear();
    entities = 0;
  }
};

bool DxfParallelEntities::worthIt(std::size_t entities) {
  return entities >= kFewestEntities && DxfTaskRunner::defaultWorkers() > 1;
}

DxfParallelEntities::DxfParallelEntities(AcDbDatabase& database, const DxfRecordWriter::Reactors& reactors,
                                         DxfRecordWriter& main)
    : db_(database),
      reactors_(reactors),
      main_(main),
      // Their fields name only layers and linetypes, which a record finds without opening them.
      anyThreadClasses_{AcDbLine::desc(),       AcDbArc::desc(),        AcDbCircle::desc(),
                        AcDbPoint::desc(),      AcDbPolyline::desc(),   AcDbEllipse::desc(),
                        AcDbSpline::desc(),     AcDbText::desc(),       AcDbFace::desc(),
                        AcDb2dPolyline::desc(), AcDb3dPolyline::desc(), DxfUnknownEntity::desc()} {
  // The other threads ask these of parts: a class's first lookup fills its cache.
  for (const AcRxClass* rxClass : {AcDbBlockReference::desc(), AcDbAttribute::desc(), AcDb2dVertex::desc(),
                                   AcDb3dPolylineVertex::desc(), AcDbBlockTableRecord::desc()}) {
    (void)rxClass;
  }
}

bool DxfParallelEntities::onAnyThread(const AcDbObject* object) const {
  if (std::find(anyThreadClasses_.begin(), anyThreadClasses_.end(), object->isA()) == anyThreadClasses_.end()) {
    return false;
  }
  std::vector<const AcDbEntity*> parts;
  if (!subEntitiesOf(object, parts)) return true;
  const bool handled =
      std::none_of(parts.begin(), parts.end(), [](const AcDbEntity* part) { return subEntityHandle(part).isNull(); });
  return handled && !sequenceEndHandle(object).isNull();
}

void DxfParallelEntities::writeRun(Run& run, DxfRecordWriter& records, const std::vector<AcDbObjectId>& ids) const {
  // The parts of a complex entity kept as it came name the entity before them.
  AcDbHandle whole;
  for (std::size_t i = run.begin; i-- > 0;) {
    if (!dxfIsLiveObject(ids[i])) continue;
    const DxfKeptGroups* kept = keptGroupsOf(peekObject(ids[i]));
    if (kept != nullptr && isSequencePart(kept->dxfName())) continue;
    whole = ids[i].handle();
    break;
  }
  for (std::size_t i = run.begin; i < run.end; ++i) {
    const AcDbObjectId id = ids[i];
    if (!dxfIsLiveObject(id)) continue;
    const AcDbObject* object = peekObject(id);
    const DxfKeptGroups* kept = keptGroupsOf(object);
    const bool part = kept != nullptr && isSequencePart(kept->dxfName());
    DxfRecordWriter::Options options;
    if (part) options.owner = whole;
    if (!part) whole = id.handle();
    if (!onAnyThread(object)) {
      run.leftOut.push_back({run.text.text().size(), i, options.owner});
      continue;
    }
    if (!records.writeRecord(run.text, id, options) || !records.writeSubEntities(run.text, id)) {
      run.failedAt = i;
      run.message = records.takeMessage();
      return;
    }
    ++run.entities;
  }
}

bool DxfParallelEntities::joinRun(DxfGroupWriter& out, Run& run, const std::vector<AcDbObjectId>& ids, long& entities) {
  if (run.text.failed()) return main_.fail(kDxfNoMemoryForText);
  const std::string_view text = run.text.text();
  std::size_t from = 0;
  for (const Run::LeftOut& left : run.leftOut) {
    out.append(text.substr(from, left.at - from));
    from = left.at;
    DxfRecordWriter::Options options;
    options.owner = left.owner;
    if (!main_.writeRecord(out, ids[left.index], options) || !main_.writeSubEntities(out, ids[left.index])) {
      return false;
    }
    ++entities;
  }
  out.append(text.substr(from));
  if (run.failedAt != kNotFailed) return main_.fail(run.message);
  entities += run.entities;
  return true;
}

bool DxfParallelEntities::write(DxfGroupWriter& out, const std::vector<AcDbObjectId>& ids, long& entities) {
  const std::size_t workers = DxfTaskRunner::defaultWorkers();
  const std::size_t window = 2 * workers;
  const std::size_t count = (ids.size() + kRunEntities - 1) / kRunEntities;
  std::vector<Run> runs(std::min(window, count));
  std::vector<std::unique_ptr<DxfRecordWriter>> records;
  for (std::size_t w = 0; w < workers; ++w)
    records.push_back(std::make_unique<DxfRecordWriter>(db_, reactors_, nullptr));
  DxfTaskRunner runner(count, window, workers, [&](std::size_t number, std::size_t worker) {
    Run& run = runs[number % runs.size()];
    run.reset(number * kRunEntities, std::min(ids.size(), (number + 1) * kRunEntities));
    writeRun(run, *records[worker], ids);
  });
  bool ok = true;
  for (std::size_t number = 0; ok && number < count; ++number) {
    runner.waitFor(number);
    ok = joinRun(out, runs[number % runs.size()], ids, entities);
    if (ok && !out.drain(kDrainBytes)) ok = main_.fail(kDxfNoMemoryForText);
    runner.release(number);
  }
  runner.stop();
  for (const auto& workerRecords : records) main_.notes().merge(workerRecords->notes());
  return ok;
}
