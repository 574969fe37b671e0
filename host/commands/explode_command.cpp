#include "host/commands/explode_command.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "host/commands/modeler_command_support.h"
#include "host/drawing_space.h"
#include "host/host_session.h"
#include "platform/cad/db/db_database.h"
#include "platform/cad/db/db_object_iterator.h"
#include "platform/cad/db/db_object_pointer.h"
#include "platform/cad/db/entities/db_2d_polyline.h"
#include "platform/cad/db/entities/db_3d_polyline.h"
#include "platform/cad/db/entities/db_attribute.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_minsert_block.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/db/tables/db_block_table.h"
#include "platform/cad/editor/command_outcome.h"
#include "platform/cad/editor/input/aced_input.h"

namespace host {

namespace {

using OwnedParts = std::vector<std::unique_ptr<AcDbEntity>>;

// A plain text with the text, placing and look of an attribute or its definition.
std::unique_ptr<AcDbEntity> TextOf(const AcDbText& source) {
  auto text = std::make_unique<AcDbText>();
  text->setPropertiesFrom(&source);
  text->setNormal(source.normal());
  text->setTextString(source.textStringConst());
  text->setTextStyle(source.textStyle());
  text->setTextStyleName(source.textStyleName());
  text->setHeight(source.height());
  text->setWidthFactor(source.widthFactor());
  text->setRotation(source.rotation());
  text->setOblique(source.oblique());
  text->setThickness(source.thickness());
  text->mirrorInX(source.isMirroredInX());
  text->mirrorInY(source.isMirroredInY());
  text->setHorizontalMode(source.horizontalMode());
  text->setVerticalMode(source.verticalMode());
  text->setPosition(source.position());
  text->setAlignmentPoint(source.alignmentPoint());
  return text;
}

bool OnLayerZero(const AcDbEntity& entity) {
  char* layer = entity.layer();
  const bool zero = layer != nullptr && std::strcmp(layer, "0") == 0;
  std::free(layer);  // the host hands out malloc'ed copies
  return zero;
}

// What a part drawn "by block" takes from the reference it came out of.
void TakeOverFrom(const AcDbBlockReference& reference, AcDbEntity& part) {
  if (OnLayerZero(part)) part.setLayer(reference.layerId());
  if (part.color().isByBlock()) part.setColor(reference.color());
  const AcDbDatabase* db = reference.database();
  if (db != nullptr && part.linetypeId() == db->byBlockLinetype()) part.setLinetype(reference.linetypeId());
}

// An attribute definition stands for the reference's attribute; a constant one has
// no attribute and shows its value.
std::unique_ptr<AcDbEntity> PartOfBlock(std::unique_ptr<AcDbEntity> part) {
  const auto* definition = AcDbAttributeDefinition::cast(part.get());
  if (definition == nullptr) return part;
  if (!definition->isConstant() || definition->isInvisible()) return nullptr;
  return TextOf(*definition);
}

Acad::ErrorStatus ReferenceParts(const AcDbBlockReference& reference, OwnedParts& parts) {
  AcDbVoidPtrArray raw;
  const Acad::ErrorStatus status = reference.explode(raw);
  if (status != Acad::eOk) return status;
  for (void* part : raw) {
    if (std::unique_ptr<AcDbEntity> kept = PartOfBlock(std::unique_ptr<AcDbEntity>(static_cast<AcDbEntity*>(part)))) {
      parts.push_back(std::move(kept));
    }
  }
  // The attributes stand at the first copy; each copy of an array insert shows them.
  const std::vector<AcGeVector3d> copies = blockCopyOffsets(reference);
  std::unique_ptr<AcDbObjectIterator> attributes(reference.attributeIterator());
  for (attributes->start(); !attributes->done(); attributes->step()) {
    const auto* attribute = AcDbAttribute::cast(attributes->entity());
    if (attribute == nullptr || attribute->isErased() || attribute->isInvisible()) continue;
    for (const AcGeVector3d& offset : copies) {
      std::unique_ptr<AcDbEntity> text = TextOf(*attribute);
      if (!offset.isZeroLength()) text->transformBy(AcGeMatrix3d::translation(offset));
      parts.push_back(std::move(text));
    }
  }
  for (const auto& part : parts) TakeOverFrom(reference, *part);
  return Acad::eOk;
}

Acad::ErrorStatus CurveParts(const AcDbEntity& curve, OwnedParts& parts) {
  AcDbVoidPtrArray raw;
  const Acad::ErrorStatus status = curve.explode(raw);
  for (void* part : raw) parts.emplace_back(static_cast<AcDbEntity*>(part));
  return status;
}

// Why a block reference could not be exploded, in words.
std::string Why(Acad::ErrorStatus status) {
  switch (status) {
    case Acad::eCannotScaleNonUniformly:
      return "its block holds an entity that cannot take its uneven scaling";
    case Acad::eNotApplicable:
      return "its block holds an entity kept as it was read, which cannot be moved";
    case Acad::eOutOfRange:
      return "its copies would make more than " + std::to_string(kMaxArrayInsertParts) + " parts";
    default:
      return acadErrorStatusText(status);
  }
}

std::string HandleOf(const AcDbObjectId& id) {
  char text[AcDbHandle::kStrSiz];
  id.handle().getIntoAsciiBuffer(text);
  return text;
}

// Puts the parts into the block that holds the source and erases it; all or nothing.
bool ReplaceByParts(AcDbObjectId sourceId, std::vector<AcDbEntity*>& parts) {
  OwnedParts owned(parts.begin(), parts.end());
  parts.clear();
  AcDbObjectPointer<AcDbEntity> source(sourceId, AcDb::kForWrite);
  if (source.openStatus() != Acad::eOk) return false;
  AcDbObjectPointer<AcDbBlockTableRecord> block(source->ownerId(), AcDb::kForWrite);
  if (block.openStatus() != Acad::eOk) return false;
  std::vector<AcDbObjectId> added;
  for (auto& part : owned) {
    AcDbObjectId id;
    if (block->appendAcDbEntity(id, part.get()) != Acad::eOk) {
      for (const AcDbObjectId& made : added) EraseEntity(made);
      return false;
    }
    part.release()->close();
    added.push_back(id);
  }
  source->erase();
  return true;
}

}  // namespace

Acad::ErrorStatus ExplodedParts(const AcDbEntity& entity, std::vector<AcDbEntity*>& parts) {
  OwnedParts owned;
  Acad::ErrorStatus status = Acad::eNotApplicable;
  if (const auto* reference = AcDbBlockReference::cast(&entity)) {
    status = ReferenceParts(*reference, owned);
  } else if (AcDbPolyline::cast(&entity) != nullptr || AcDb2dPolyline::cast(&entity) != nullptr ||
             AcDb3dPolyline::cast(&entity) != nullptr) {
    status = CurveParts(entity, owned);
  }
  if (status != Acad::eOk) return status;
  for (auto& part : owned) parts.push_back(part.release());
  return Acad::eOk;
}

void ExplodeCommand(HostSession& /*session*/) {
  std::vector<AcDbObjectId> ids;
  if (!SelectEntities(ids)) return;
  std::size_t exploded = 0, partCount = 0, kept = 0;
  for (const AcDbObjectId& id : ids) {
    std::vector<AcDbEntity*> parts;
    Acad::ErrorStatus status = Acad::eNotApplicable;
    std::string kind;
    bool reference = false;
    {
      AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
      if (entity.openStatus() != Acad::eOk) continue;
      kind = entity->isA()->dxfName()[0] != '\0' ? entity->isA()->dxfName() : entity->isA()->name();
      reference = AcDbBlockReference::cast(entity.object()) != nullptr;
      status = ExplodedParts(*entity, parts);
    }
    if (status == Acad::eNotApplicable && !reference) {
      ++kept;
      continue;
    }
    const std::size_t count = parts.size();
    if (status != Acad::eOk || !ReplaceByParts(id, parts)) {
      const std::string why = kind + " " + HandleOf(id) + " cannot be exploded: " +
                              (status != Acad::eOk ? Why(status) : std::string("its parts could not be added"));
      acutPrintf("\nThe %s.\n", why.c_str());
      cadeditor::ReportCommandFailure("the " + why);
      continue;
    }
    ++exploded;
    partCount += count;
  }
  if (exploded > 0) {
    acutPrintf("\n%s exploded into %s.\n", Counted(exploded, "object", "objects").c_str(),
               Counted(partCount, "part", "parts").c_str());
  }
  if (kept > 0) acutPrintf("\n%s cannot be exploded.\n", Counted(kept, "object", "objects").c_str());
}

}  // namespace host
