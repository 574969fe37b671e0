#include "platform/cad/dxf/reading/dxf_completed_records.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/cad/db/db_stub.h"
#include "platform/cad/db/tables/db_block_table.h"
#include "platform/cad/db/tables/db_dictionary.h"
#include "platform/cad/dxf/reading/dxf_drawing_completion.h"
#include "platform/cad/dxf/reading/dxf_kept_records.h"

namespace {

std::string handleText(AcDbObjectId id) {
  char text[AcDbHandle::kStrSiz];
  id.handle().getIntoAsciiBuffer(text);
  return text;
}

const AcDbBlockTableRecord* spaceOf(AcDbDatabase& db, const std::string& handle) {
  AcDbObjectId id;
  if (handle.empty() || db.getAcDbObjectId(id, false, AcDbHandle(handle.c_str())) != Acad::eOk || id.isErased()) {
    return nullptr;
  }
  const auto* record = AcDbBlockTableRecord::cast(peekObject(id));
  return record != nullptr && record->isLayout() ? record : nullptr;
}

// A new, empty paper space block "*Paper_SpaceN", N from number on; null id when it
// cannot be made.
AcDbObjectId addPaperSpace(AcDbDatabase& db, long& number) {
  std::string name;
  while (name.empty() || !findSymbolRecord(db.blockTableId(), name.c_str()).isNull()) {
    name = std::string(ACDB_PAPER_SPACE) + std::to_string(number++);
  }
  AcDbBlockTable* table = nullptr;
  if (acdbOpenObject(table, db.blockTableId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  auto* record = new AcDbBlockTableRecord();
  AcDbObjectId id;
  if (record->setName(name.c_str()) != Acad::eOk || table->add(id, record) != Acad::eOk) {
    delete record;
    id.setNull();
  } else {
    record->close();
  }
  table->close();
  return id;
}

DxfItem textItem(int code, const char* text) { return DxfItem::makeText(code, text); }

// A kept LAYOUT: its name and where its link to its block record stands.
struct LayoutLink {
  AcDbObjectId id;
  std::string name;
  std::size_t link = 0;
  std::vector<DxfItem> items;
};

std::vector<LayoutLink> layoutsOf(const std::vector<AcDbObjectId>& ids) {
  std::vector<LayoutLink> layouts;
  for (AcDbObjectId id : ids) {
    const DxfKeptGroups* kept = id.isErased() ? nullptr : keptGroupsOf(peekObject(id));
    if (kept == nullptr || kept->dxfName() != "LAYOUT") continue;
    LayoutLink layout{id, {}, kept->items().size(), kept->items()};
    bool inLayout = false;
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
      const DxfItem& item = layout.items[i];
      if (item.code == AcDb::kDxfSubclass) inLayout = item.text == "AcDbLayout";
      if (inLayout && item.code == 1 && layout.name.empty()) layout.name = item.text;
      if (inLayout && item.code == 330 && layout.link == layout.items.size()) layout.link = i;
    }
    if (layout.link < layout.items.size()) layouts.push_back(std::move(layout));
  }
  return layouts;
}

// The paper spaces no layout links to, in the order of their names.
std::vector<std::string> unlinkedPaperSpaces(AcDbDatabase& db, const std::set<std::string>& linked) {
  std::vector<std::pair<std::string, std::string>> spaces;  // name, handle
  const auto* table = AcDbBlockTable::cast(peekObject(db.blockTableId()));
  if (table == nullptr) return {};
  for (const AcDbObjectId& id : table->recordIds()) {
    const auto* record = AcDbBlockTableRecord::cast(peekObject(id));
    if (record == nullptr || id.isErased() || linked.count(handleText(id)) != 0) continue;
    if (strncasecmp(record->name(), ACDB_PAPER_SPACE, std::strlen(ACDB_PAPER_SPACE)) == 0) {
      spaces.emplace_back(record->name(), handleText(id));
    }
  }
  std::sort(spaces.begin(), spaces.end(),
            [](const auto& a, const auto& b) { return strcasecmp(a.first.c_str(), b.first.c_str()) < 0; });
  std::vector<std::string> handles;
  for (auto& space : spaces) handles.push_back(std::move(space.second));
  return handles;
}

}  // namespace

std::string dxfNameInCapitals(std::string_view name) {
  std::string capitals(name);
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return capitals;
}

void mendLayoutLinks(AcDbDatabase& db, const DxfReadNotes& notes, DxfRepairLog& log) {
  if (notes.layouts.empty()) return;
  const auto& recordOfLayout = notes.recordOfLayout;
  std::vector<LayoutLink> layouts = layoutsOf(notes.layouts);
  std::set<std::string> linked;
  std::vector<LayoutLink*> broken;
  for (LayoutLink& layout : layouts) {
    std::string& target = layout.items[layout.link].text;
    if (spaceOf(db, target) != nullptr) {
      linked.insert(target);
      continue;
    }
    const auto named = recordOfLayout.find(handleText(layout.id));
    if (named != recordOfLayout.end() && spaceOf(db, named->second) != nullptr) {
      target = named->second;
    } else if (strcasecmp(layout.name.c_str(), "Model") == 0) {
      target = handleText(findSymbolRecord(db.blockTableId(), ACDB_MODEL_SPACE));
    } else {
      broken.push_back(&layout);
      continue;
    }
    linked.insert(target);
    log.note(DxfRepairLog::kLayoutLinked);
  }
  // The paper layouts left take the paper spaces no layout has, in order; then new ones.
  std::vector<std::string> spaces = unlinkedPaperSpaces(db, linked);
  long number = 0;
  for (std::size_t i = 0; i < broken.size(); ++i) {
    if (i < spaces.size()) {
      broken[i]->items[broken[i]->link].text = spaces[i];
      log.note(DxfRepairLog::kLayoutLinked);
      continue;
    }
    const AcDbObjectId space = addPaperSpace(db, number);
    if (space.isNull()) continue;
    broken[i]->items[broken[i]->link].text = handleText(space);
    log.note(DxfRepairLog::kLayoutBlockMade);
  }
  for (LayoutLink& layout : layouts) {
    if (keptGroupsOf(peekObject(layout.id))->items()[layout.link].text == layout.items[layout.link].text) continue;
    DxfUnknownObject* kept = nullptr;
    if (acdbOpenObject(kept, layout.id, AcDb::kForWrite) != Acad::eOk) continue;
    kept->setItems(std::move(layout.items));
    kept->close();
  }
}

void adoptDictionaryEntries(AcDbDatabase& db, const DxfReadNotes& notes) {
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> orphans;  // entry, dictionary
  for (AcDbObjectId id : notes.dictionaries) {
    if (id.isErased()) continue;
    auto adopt = [&](AcDbObjectId entry) {
      const AcDbObject* held = entry.isNull() || entry.isErased() ? nullptr : peekObject(entry);
      if (held != nullptr && held->ownerId().isNull() && entry != db.namedObjectsDictionaryId()) {
        orphans.emplace_back(entry, id);
      }
    };
    if (AcDbDictionary::cast(peekObject(id)) != nullptr) {
      AcDbDictionary* dictionary = nullptr;
      if (acdbOpenObject(dictionary, id, AcDb::kForRead) != Acad::eOk) continue;
      std::unique_ptr<AcDbDictionaryIterator> entries(dictionary->newIterator());
      for (; entries != nullptr && !entries->done(); entries->next()) adopt(entries->objectId());
      dictionary->close();
    } else if (const DxfKeptGroups* kept = keptGroupsOf(peekObject(id))) {
      for (const DxfItem& item : kept->items()) {
        AcDbObjectId entry;
        if ((item.code == 350 || item.code == 360) &&
            db.getAcDbObjectId(entry, false, AcDbHandle(item.text.c_str())) == Acad::eOk) {
          adopt(entry);
        }
      }
    }
  }
  for (const auto& [entry, dictionary] : orphans) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, entry, AcDb::kForWrite) != Acad::eOk) continue;
    if (object->ownerId().isNull()) object->setOwnerId(dictionary);
    object->close();
  }
}

void addMissingTextStyles(AcDbDatabase& db, const DxfReadNotes& notes) {
  std::vector<std::string> missing;
  for (const auto& [capitals, name] : notes.usedStyles) {
    if (notes.listedStyles.count(capitals) == 0) missing.push_back(name);
  }
  if (missing.empty()) return;
  AcDbObjectId styleTable = notes.styleTable;
  if (styleTable.isNull()) {
    // The table made here replaces the one a save would write, with its "Standard".
    auto* table = new DxfUnknownObject();
    table->setRole(DxfKeptGroups::kTable);
    table->setDxfName("TABLE");
    table->setTableName("STYLE");
    table->setItems({textItem(AcDb::kDxfSubclass, "AcDbSymbolTable"), DxfItem::makeInteger(70, 0)});
    if (db.addAcDbObject(styleTable, table) != Acad::eOk) {
      delete table;
      return;
    }
    table->close();
    if (std::none_of(missing.begin(), missing.end(),
                     [](const std::string& name) { return dxfNameInCapitals(name) == "STANDARD"; })) {
      missing.insert(missing.begin(), "Standard");
    }
  }
  for (const std::string& name : missing) {
    auto* style = new DxfUnknownObject();
    style->setRole(DxfKeptGroups::kTableRecord);
    style->setDxfName("STYLE");
    style->setOwnerId(styleTable);
    style->setItems({textItem(AcDb::kDxfSubclass, "AcDbSymbolTableRecord"),
                     textItem(AcDb::kDxfSubclass, "AcDbTextStyleTableRecord"), textItem(2, name.c_str()),
                     DxfItem::makeInteger(70, 0), DxfItem::makeReal(40, 0.0), DxfItem::makeReal(41, 1.0),
                     DxfItem::makeReal(50, 0.0), DxfItem::makeInteger(71, 0), DxfItem::makeReal(42, 2.5),
                     textItem(3, "txt"), textItem(4, "")});
    if (db.addAcDbObject(style) != Acad::eOk) {
      delete style;
      return;
    }
    style->close();
  }
}
