// SubEntityRun: the parts a complex entity keeps in its own memory, in order (a
// polyline's vertices, a block reference's attributes), with the handles of their
// records and of the SEQEND closing them in a DXF file. The parts have no ids; their
// handles are held in the owner's drawing (SubEntityHandle). Part is an entity class
// with a `mutable SubEntityHandle handle_` that befriends SubEntityRun<Part>.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/cad/db/db_object_iterator.h"
#include "platform/cad/db/db_sub_entity_handle.h"
#include "platform/cad/db/filing/db_dwg_filer.h"

template <class Part>
class SubEntityRun {
 public:
  using Parts = std::vector<std::unique_ptr<Part>>;

  const Parts& parts() const { return parts_; }
  Parts& parts() { return parts_; }

  // Why the part cannot join: null, in a drawing already, or one of these; eOk else.
  Acad::ErrorStatus refusal(const Part* part) const {
    if (part == nullptr) return Acad::eNullObjectPointer;
    if (part->isDatabaseResident()) return Acad::eAlreadyInDb;
    const bool held = std::any_of(parts_.begin(), parts_.end(), [part](const auto& p) { return p.get() == part; });
    return held ? Acad::eInvalidInput : Acad::eOk;
  }
  // Takes the part at the end and claims a handle for it in the owner's drawing.
  void append(Part* part, AcDbDatabase* db) {
    parts_.emplace_back(part);
    part->handle_.hold(db, true);
  }

  AcDbHandle sequenceEndHandle() const { return sequenceEnd_.handle(); }
  void setSequenceEndHandle(const AcDbHandle& handle, AcDbDatabase* db) {
    sequenceEnd_.setRead(handle);
    sequenceEnd_.hold(db, true);
  }
  // Claims the handles read for the parts and the SEQEND in db, new ones for parts
  // without, and a new one for the SEQEND only with newSequenceEnd: a reader sets the
  // SEQEND's own handle after the parts, and a new one then would be lost.
  void holdHandles(AcDbDatabase* db, bool newSequenceEnd) const {
    if (db == nullptr) return;
    for (const auto& part : parts_) part->handle_.hold(db, true);
    sequenceEnd_.hold(db, newSequenceEnd);
  }

  // The caller owns the iterator; the parts stay the owner's.
  AcDbObjectIterator* newIterator() const {
    std::vector<AcDbEntity*> entities;
    entities.reserve(parts_.size());
    for (const auto& part : parts_) entities.push_back(part.get());
    return new AcDbObjectIterator(std::move(entities));
  }

  // The count, each part's fields, then the SEQEND's handle.
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const {
    filer->writeUInt32(static_cast<Adesk::UInt32>(parts_.size()));
    for (const auto& part : parts_) {
      const Acad::ErrorStatus es = part->dwgOutFields(filer);
      if (es != Acad::eOk) return es;
    }
    sequenceEnd_.dwgOut(filer);
    return filer->filerStatus();
  }
  // All or nothing: the parts are replaced only when every one was read.
  Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) {
    Adesk::UInt32 count = 0;
    filer->readUInt32(&count);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    Parts read;
    for (Adesk::UInt32 i = 0; i < count; ++i) {
      auto part = std::make_unique<Part>();
      const Acad::ErrorStatus es = part->dwgInFields(filer);
      if (es != Acad::eOk) return es;
      read.push_back(std::move(part));
    }
    parts_ = std::move(read);
    sequenceEnd_.dwgIn(filer);
    return filer->filerStatus();
  }

 private:
  Parts parts_;
  mutable SubEntityHandle sequenceEnd_;
};
