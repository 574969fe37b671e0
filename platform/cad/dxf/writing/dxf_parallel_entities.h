// DxfParallelEntities: the entities of a large block written on the machine's cores. Each
// task writes a run of entities into a text of its own; the runs are joined in order, so
// the file is the same byte for byte as one written entity after entity. An entity that
// another thread cannot write safely stays in its place for the caller's thread: one of a
// class other than those whose fields name nothing but symbol table records (a block
// reference opens its block, a plug-in's class may do anything), and one whose parts
// still need handles (handles are given in the order of the file).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/cad/dxf/writing/dxf_record_writer.h"

class AcRxClass;

class DxfParallelEntities {
 public:
  // Blocks of fewer entities are written by the caller alone.
  static bool worthIt(std::size_t entities);

  // main: the file writer's own record writer, for the entities left to the caller's
  // thread; its notes gather those of the other threads.
  DxfParallelEntities(AcDbDatabase& database, const DxfRecordWriter::Reactors& reactors, DxfRecordWriter& main);

  // As the file writer's loop over a block's entities: false with main's message at the
  // first entity (in the order of ids) that cannot be written. entities: how many were.
  bool write(DxfGroupWriter& out, const std::vector<AcDbObjectId>& ids, long& entities);

 private:
  struct Run;

  void writeRun(Run& run, DxfRecordWriter& records, const std::vector<AcDbObjectId>& ids) const;
  bool onAnyThread(const AcDbObject* object) const;
  bool joinRun(DxfGroupWriter& out, Run& run, const std::vector<AcDbObjectId>& ids, long& entities);

  AcDbDatabase& db_;
  const DxfRecordWriter::Reactors& reactors_;
  DxfRecordWriter& main_;
  std::vector<const AcRxClass*> anyThreadClasses_;
};
