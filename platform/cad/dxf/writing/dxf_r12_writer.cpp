#include "platform/cad/dxf/writing/dxf_r12_writer.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "platform/cad/db/db_object_pointer.h"
#include "platform/cad/db/db_stub.h"
#include "platform/cad/db/entities/db_ellipse.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_spline.h"
#include "platform/cad/db/runtime/rx_class.h"
#include "platform/cad/db/tables/db_block_table.h"
#include "platform/cad/db/tables/db_group.h"
#include "platform/cad/db/tables/db_layer_table.h"
#include "platform/cad/db/tables/db_linetype_table.h"
#include "platform/cad/dxf/dxf_sub_entities.h"
#include "platform/cad/dxf/reading/dxf_kept_records.h"
#include "platform/cad/dxf/writing/dxf_default_tables.h"
#include "platform/cad/dxf/writing/dxf_file_text.h"
#include "platform/cad/dxf/writing/dxf_header_variables.h"
#include "platform/cad/dxf/writing/dxf_r12_forms.h"
#include "platform/cad/dxf/writing/dxf_r12_polyline.h"
#include "platform/cad/dxf/writing/dxf_r12_text.h"

namespace {

bool isLive(AcDbObjectId id) { return !id.isNull() && !id.isErased() && peekObject(id) != nullptr; }

const char* recordName(AcDbObjectId id) {
  const auto* record = AcDbSymbolTableRecord::cast(peekObject(id));
  return record != nullptr ? record->name() : nullptr;
}

std::string dxfNameOf(const AcDbObject& object) {
  if (const DxfKeptGroups* kept = keptGroupsOf(&object)) return kept->dxfName();
  const char* name = object.isA()->dxfName();
  return name[0] != '\0' ? name : object.isA()->name();
}

// The entity's own part of its items: up to the subclass marker after AcDbEntity.
std::size_t commonPartEnd(const std::vector<DxfItem>& items) {
  int markers = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].code == 100 && ++markers == 2) return i;
  }
  return items.size();
}

// The property a group R12 has no place for gives the entity, or null for a group
// of the file's structure (handles, owners, markers).
const char* droppedProperty(int code) {
  if (code == 48) return "linetype scale";
  if (code == 370) return "lineweight";
  if (code >= 420 && code <= 427) return "true colour";
  if (code >= 430 && code <= 437) return "colour name";
  if (code >= 440 && code <= 447) return "transparency";
  if (code == 390) return "plot style";
  if (code == 347) return "material";
  if (code == 284) return "shadow mode";
  if (code >= 1000) return "extended data";
  return nullptr;
}

bool isSpace(const char* name, const char* space) { return name != nullptr && strcasecmp(name, space) == 0; }

std::string toleranceText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

DxfR12Writer::DxfR12Writer(AcDbDatabase& database) : db_(database) {}

bool DxfR12Writer::fail(const std::string& what) {
  if (message_.empty()) message_ = what;
  return false;
}

bool DxfR12Writer::write(DxfTextBuffer& text, std::string& message) {
  notes_.setHeading(DxfSaveNotes::kAsPolylines, "Written to the DXF R12 file as polylines within " +
                                                    toleranceText(kR12CurveTolerance) + " drawing units (larger ones " +
                                                    toleranceText(kR12CurveRelativeTolerance) + " of their size)");
  // The body first: the header and tables name what its records use.
  DxfGroupWriter body;
  body.reserve(static_cast<std::size_t>(db_.approxNumObjects()) * 200 + 65536);
  DxfGroupWriter head;
  if (!writeBlocks(body) || !writeEntities(body)) {
    message = message_;
    return false;
  }
  writeHeader(head);
  if (!writeTables(head)) {
    message = message_;
    return false;
  }
  body.plain(0, "EOF");
  noteObjects();
  const char* const tables[] = {"LAYER", "LTYPE", "STYLE", "BLOCK"};
  for (int table = 0; table < kNameTables; ++table) {
    if (names_[table].changed() > 0) notes_.add(DxfSaveNotes::kRenamed, tables[table], names_[table].changed());
  }
  // Its texts carry the characters of ANSI_1252 as bytes already, and its names are plain.
  return finishDxfText(head, body, DxfCodePageChoice(), text, message);
}

void DxfR12Writer::writeHeader(DxfGroupWriter& out) {
  out.plain(0, "SECTION");
  out.plain(2, "HEADER");
  out.plain(9, "$ACADVER");
  out.plain(1, "AC1009");
  out.plain(9, "$DWGCODEPAGE");
  out.plain(3, "ANSI_1252");
  const AcDbExtents extents = modelExtents();
  writeDrawingHeaderVariables(out, db_, extents.minPoint(), extents.maxPoint());
  const char* layer = recordName(db_.clayer());
  out.plain(9, "$CLAYER");
  out.plain(8, names_[kLayers].of(layer != nullptr ? layer : "0"));
  const char* linetype = recordName(db_.celtype());
  out.plain(9, "$CELTYPE");
  out.plain(6, names_[kLinetypes].of(linetype != nullptr ? linetype : "ByLayer"));
  out.plain(0, "ENDSEC");
}

AcDbExtents DxfR12Writer::modelExtents() const {
  return hasExtents_ ? extents_ : AcDbExtents(db_.extmin(), db_.extmax());
}

bool DxfR12Writer::writeTables(DxfGroupWriter& out) {
  out.plain(0, "SECTION");
  out.plain(2, "TABLES");
  const AcDbExtents extents = modelExtents();
  const AcGePoint3d extmin = extents.minPoint(), extmax = extents.maxPoint();
  writeR12DefaultTableText(out, "VPORT", extmin, extmax);
  if (!writeSymbolTable(out, "LTYPE", db_.linetypeTableId()) || !writeSymbolTable(out, "LAYER", db_.layerTableId())) {
    return false;
  }
  writeStyles(out);
  for (const char* table : {"VIEW", "UCS", "APPID", "DIMSTYLE"}) writeR12DefaultTableText(out, table, extmin, extmax);
  out.plain(0, "ENDSEC");
  return true;
}

bool DxfR12Writer::writeSymbolTable(DxfGroupWriter& out, const char* tableName, AcDbObjectId tableId) {
  AcDbObjectPointer<AcDbSymbolTable> table(tableId, AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return fail(std::string("the drawing has no ") + tableName + " table");
  std::vector<AcDbObjectId> records;
  for (const AcDbObjectId& id : table->recordIds()) {
    const char* name = recordName(id);
    // ByLayer and ByBlock are no linetypes of an R12 file, only words.
    if (isLive(id) && !isSpace(name, "ByLayer") && !isSpace(name, "ByBlock")) records.push_back(id);
  }
  out.plain(0, "TABLE");
  out.plain(2, tableName);
  out.integer(70, static_cast<std::int64_t>(records.size()));
  for (AcDbObjectId id : records) {
    AcDbObjectPointer<AcDbObject> record(id, AcDb::kForRead);
    std::vector<DxfItem> items;
    if (record.openStatus() != Acad::eOk)
      return fail(std::string("cannot open a record of the ") + tableName + " table");
    if (!itemsOf(*record, tableName, items)) return false;
    out.plain(0, tableName);
    writeFlattened(out, tableName, items);
  }
  out.plain(0, "ENDTAB");
  return true;
}

// The text styles the drawing kept from its file, and a plain one for every other
// style a text names.
void DxfR12Writer::writeStyles(DxfGroupWriter& out) {
  std::vector<const DxfKeptGroups*> kept;
  AcDbObjectIdArray ids;
  db_.getAllObjectIds(ids);
  for (int i = 0; i < ids.length(); ++i) {
    const AcDbObject* object = isLive(ids[i]) ? peekObject(ids[i]) : nullptr;
    const DxfKeptGroups* record = keptGroupsOf(object);
    if (record == nullptr || record->role() != DxfKeptGroups::kTableRecord) continue;
    const DxfKeptGroups* table = keptGroupsOf(peekObject(object->ownerId()));
    if (table == nullptr || table->tableName() != "STYLE") continue;
    const auto name = std::find_if(record->items().begin(), record->items().end(),
                                   [](const DxfItem& item) { return item.code == 2; });
    // A shape file's entry has no name; R12 SHAPE records are not written.
    if (name != record->items().end() && !name->text.empty()) kept.push_back(record);
  }
  std::set<std::string> written;
  for (const DxfKeptGroups* record : kept) {
    for (const DxfItem& item : record->items()) {
      if (item.code == 2) written.insert(names_[kStyles].of(item.text));
    }
  }
  std::vector<std::string> plain;
  usedStyles_.insert(names_[kStyles].of("Standard"));
  for (const std::string& name : usedStyles_) {
    if (written.count(name) == 0) plain.push_back(name);
  }
  out.plain(0, "TABLE");
  out.plain(2, "STYLE");
  out.integer(70, static_cast<std::int64_t>(kept.size() + plain.size()));
  for (const DxfKeptGroups* record : kept) {
    out.plain(0, "STYLE");
    writeFlattened(out, "STYLE", record->items());
  }
  for (const std::string& name : plain) {
    out.plain(0, "STYLE");
    out.plain(2, name);
    out.integer(70, 0);
    writePlainTextStyleFields(out);
  }
  out.plain(0, "ENDTAB");
}

bool DxfR12Writer::writeBlocks(DxfGroupWriter& out) {
  out.plain(0, "SECTION");
  out.plain(2, "BLOCKS");
  AcDbObjectPointer<AcDbSymbolTable> table(db_.blockTableId(), AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return fail("the drawing has no block table");
  for (const AcDbObjectId& id : table->recordIds()) {
    if (!isLive(id)) continue;
    AcDbObjectPointer<AcDbBlockTableRecord> record(id, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk) return fail("cannot open a block of the drawing");
    const char* name = record->name();
    // The two spaces keep their entities in the ENTITIES section; R12 has no other layouts.
    if (isSpace(name, ACDB_MODEL_SPACE) || isSpace(name, ACDB_PAPER_SPACE)) continue;
    if (record->isLayout()) {
      const auto live = std::count_if(record->entityIds().begin(), record->entityIds().end(), isLive);
      if (live > 0) notes_.add(DxfSaveNotes::kLeftOut, "entities of other layouts", live);
      continue;
    }
    if (!writeBlock(out, *record)) return false;
  }
  out.plain(0, "ENDSEC");
  return true;
}

bool DxfR12Writer::writeBlock(DxfGroupWriter& out, const AcDbBlockTableRecord& record) {
  const std::string& name = names_[kBlocks].of(record.name());
  out.plain(0, "BLOCK");
  out.plain(8, "0");
  out.plain(2, name);
  out.integer(70, (record.isAnonymous() ? 1 : 0) | (record.hasAttributeDefinitions() ? 2 : 0));
  const AcGePoint3d origin = record.origin();
  out.point(10, origin.x, origin.y, origin.z);
  out.plain(3, name);
  const char* path = nullptr;
  record.pathName(path);
  if (path != nullptr && path[0] != '\0') out.plain(1, encodeR12String(path));
  const char* comments = nullptr;
  record.comments(comments);
  if (comments != nullptr && comments[0] != '\0') notes_.add(DxfSaveNotes::kDropped, "block description");
  if (!writeBlockEntities(out, record)) return false;
  out.plain(0, "ENDBLK");
  out.plain(8, "0");
  return true;
}

bool DxfR12Writer::writeEntities(DxfGroupWriter& out) {
  out.plain(0, "SECTION");
  out.plain(2, "ENTITIES");
  AcDbObjectPointer<AcDbBlockTable> table(db_.blockTableId(), AcDb::kForRead);
  if (table.openStatus() != Acad::eOk) return fail("the drawing has no block table");
  for (const char* space : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE}) {
    AcDbObjectId id;
    if (table->getAt(space, id) != Acad::eOk) continue;
    AcDbObjectPointer<AcDbBlockTableRecord> record(id, AcDb::kForRead);
    const bool model = space == std::string(ACDB_MODEL_SPACE);
    if (record.openStatus() == Acad::eOk && !writeBlockEntities(out, *record, model)) return false;
  }
  out.plain(0, "ENDSEC");
  return true;
}

bool DxfR12Writer::writeBlockEntities(DxfGroupWriter& out, const AcDbBlockTableRecord& record, bool modelSpace) {
  for (const AcDbObjectId& id : record.entityIds()) {
    if (!isLive(id)) continue;
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return fail("cannot open an entity of the drawing for saving");
    if (!writeEntity(out, *entity)) return false;
    AcDbExtents extents;
    // Readers of R12 files zoom to the extents the header names.
    if (modelSpace && entity->visibility() == AcDb::kVisible && entity->getGeomExtents(extents) == Acad::eOk) {
      if (hasExtents_) {
        extents_.addExt(extents);
      } else {
        extents_ = extents;
      }
      hasExtents_ = true;
    }
  }
  return true;
}

bool DxfR12Writer::writeEntity(DxfGroupWriter& out, const AcDbEntity& entity) {
  const std::string name = dxfNameOf(entity);
  if (entity.visibility() == AcDb::kInvisible) {
    notes_.add(DxfSaveNotes::kLeftOut, "invisible " + name);
    return true;
  }
  const bool polyline = AcDbPolyline::cast(&entity) != nullptr;
  const auto* curve = AcDbEllipse::cast(&entity) != nullptr || AcDbSpline::cast(&entity) != nullptr
                          ? AcDbCurve::cast(&entity)
                          : nullptr;
  if (!polyline && curve == nullptr && !hasR12Form(name)) {
    notes_.add(DxfSaveNotes::kLeftOut, name);
    return true;
  }
  std::vector<DxfItem> items;
  if (!itemsOf(entity, name, items)) return false;
  if (keptGroupsOf(&entity) == nullptr && !entity.xDataAppNames().empty()) {
    notes_.add(DxfSaveNotes::kDropped, "extended data");
  }
  if (polyline) {
    writePolyline(out, items, r12PolylineOf(*AcDbPolyline::cast(&entity)));
  } else if (curve != nullptr) {
    R12Polyline pline;
    if (!r12PolylineOfCurve(*curve, pline)) {
      notes_.add(DxfSaveNotes::kLeftOut, "degenerate " + name);
      return true;
    }
    notes_.add(DxfSaveNotes::kAsPolylines, name);
    writePolyline(out, items, pline);
  } else {
    return writeWithParts(out, entity, name, items);
  }
  return true;
}

// Properties R12 has no place for are counted once for the entity, not for each part.
void DxfR12Writer::noteDropped(const std::string& form, const std::vector<DxfItem>& items) {
  std::vector<const char*> dropped;
  for (const DxfItem& item : items) {
    const char* property = r12GroupOf(form, item.code) == R12Group::kNone ? droppedProperty(item.code) : nullptr;
    if (property != nullptr && std::find(dropped.begin(), dropped.end(), property) == dropped.end()) {
      dropped.push_back(property);
      notes_.add(DxfSaveNotes::kDropped, property);
    }
  }
}

// A record R12 has, and the parts that follow it (vertices, attributes) closed by a
// SEQEND. 2D and 3D polylines come this way, through their own R2000 groups.
bool DxfR12Writer::writeWithParts(DxfGroupWriter& out, const AcDbEntity& entity, const std::string& name,
                                  const std::vector<DxfItem>& items) {
  noteDropped(name, items);
  out.plain(0, name);
  writeFlattened(out, name, items);
  std::vector<const AcDbEntity*> parts;
  const bool hasParts = subEntitiesOf(&entity, parts);
  const bool saysPartsFollow =
      std::any_of(items.begin(), items.end(), [](const DxfItem& item) { return item.code == 66; });
  // R12 readers know a POLYLINE's vertices follow only by this flag.
  if (name == "POLYLINE" && !saysPartsFollow) out.integer(66, 1);
  if (!hasParts) return true;
  for (const AcDbEntity* part : parts) {
    std::vector<DxfItem> partItems;
    const std::string partName = dxfNameOf(*part);
    if (!itemsOf(*part, partName, partItems)) return false;
    out.plain(0, partName);
    writeFlattened(out, partName, partItems);
  }
  out.plain(0, "SEQEND");
  writeFlattened(out, "SEQEND", std::vector<DxfItem>(items.begin(), items.begin() + commonPartEnd(items)));
  return true;
}

void DxfR12Writer::writePolyline(DxfGroupWriter& out, const std::vector<DxfItem>& items, const R12Polyline& pline) {
  const std::vector<DxfItem> common(items.begin(), items.begin() + commonPartEnd(items));
  noteDropped("POLYLINE", common);
  out.plain(0, "POLYLINE");
  writeFlattened(out, "SEQEND", common);
  out.integer(66, 1);
  out.point(10, 0.0, 0.0, pline.is3d ? 0.0 : pline.elevation);
  if (pline.thickness != 0.0) out.real(39, pline.thickness);
  out.integer(70, (pline.closed ? 1 : 0) | (pline.is3d ? 8 : 0) | (pline.plinegen ? 128 : 0));
  if (!pline.is3d && pline.normal != AcGeVector3d::kZAxis) {
    out.point(210, pline.normal.x, pline.normal.y, pline.normal.z);
  }
  for (const R12Vertex& vertex : pline.vertices) {
    out.plain(0, "VERTEX");
    writeFlattened(out, "SEQEND", common);
    out.point(10, vertex.point.x, vertex.point.y, vertex.point.z);
    if (vertex.startWidth != 0.0 || vertex.endWidth != 0.0) {
      out.real(40, vertex.startWidth);
      out.real(41, vertex.endWidth);
    }
    if (vertex.bulge != 0.0) out.real(42, vertex.bulge);
    out.integer(70, pline.is3d ? 32 : 0);
  }
  out.plain(0, "SEQEND");
  writeFlattened(out, "SEQEND", common);
}

void DxfR12Writer::writeFlattened(DxfGroupWriter& out, const std::string& name, const std::vector<DxfItem>& items) {
  bool inBraces = false;
  for (const DxfItem& item : items) {
    if (item.code == 102) {
      inBraces = item.text != "}";
      continue;
    }
    if (!inBraces) writeGroup(out, name, item);
  }
}

void DxfR12Writer::writeGroup(DxfGroupWriter& out, const std::string& record, const DxfItem& item) {
  switch (r12GroupOf(record, item.code)) {
    case R12Group::kNone:
      return;
    case R12Group::kValue:
      if (item.kind == AcDb::kDxfValueString || item.kind == AcDb::kDxfValueUnknown) {
        out.plain(item.code, encodeR12String(item.text));
      } else {
        out.item(item);
      }
      return;
    case R12Group::kLayer:
      out.plain(item.code, names_[kLayers].of(item.text));
      return;
    case R12Group::kLinetype:
      out.plain(item.code, names_[kLinetypes].of(item.text));
      return;
    case R12Group::kStyle: {
      const std::string& style = names_[kStyles].of(item.text);
      usedStyles_.insert(style);
      out.plain(item.code, style);
      return;
    }
    case R12Group::kBlock:
      out.plain(item.code, names_[kBlocks].of(item.text));
      return;
    case R12Group::kOwnName: {
      const NameTable table = record == "LAYER" ? kLayers : record == "LTYPE" ? kLinetypes : kStyles;
      out.plain(item.code, names_[table].of(item.text));
      return;
    }
  }
}

// Objects hold no geometry, and R12 has no OBJECTS section: those a user or a program
// made (groups, the objects of a program's classes) are named as left out.
void DxfR12Writer::noteObjects() {
  AcDbObjectIdArray ids;
  db_.getAllObjectIds(ids);
  for (int i = 0; i < ids.length(); ++i) {
    const AcDbObject* object = isLive(ids[i]) ? peekObject(ids[i]) : nullptr;
    if (object == nullptr || AcDbEntity::cast(object) != nullptr || keptGroupsOf(object) != nullptr) continue;
    const AcRxClass* rxClass = object->isA();
    if (AcDbGroup::cast(object) != nullptr) {
      notes_.add(DxfSaveNotes::kLeftOut, "GROUP");
    } else if (rxClass->dxfName()[0] != '\0' && rxClass->appName()[0] != '\0') {
      notes_.add(DxfSaveNotes::kLeftOut, rxClass->dxfName());
    }
  }
}

bool DxfR12Writer::itemsOf(const AcDbObject& object, const std::string& name, std::vector<DxfItem>& items) {
  DxfItemFiler filer(&db_);
  const Acad::ErrorStatus es = object.dxfOut(&filer);
  if (es != Acad::eOk) {
    std::string what = "cannot write " + name + ": " + acadErrorStatusText(es);
    if (filer.errorMessage()[0] != '\0') what += std::string(" (") + filer.errorMessage() + ")";
    return fail(what);
  }
  items = filer.takeItems();
  return true;
}
