// Records as files before R13 write them (and exporters that follow them): without the
// subclass markers (group code 100) that part a record's groups. They are given the
// parts R2000 gives the same record before they are read, so that every class reads
// them as its own records, and a record kept as it came is written back as R2000
// readers expect it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/cad/db/filing/dxf_item_filer.h"

// True when no group of the record is a subclass marker.
bool lacksSubclassMarkers(const std::vector<DxfItem>& items);
// True when an entity's only subclass marker, if any, is AcDbEntity.
bool lacksOwnParts(const std::vector<DxfItem>& items);

// A TABLE record's head: its part AcDbSymbolTable after the handle and owner (the
// markers it had, if any, are replaced).
void addTableMarkers(std::vector<DxfItem>& items);
// A record of one of the nine tables: AcDbSymbolTableRecord and the table's own part.
void addTableRecordMarkers(std::string_view table, std::vector<DxfItem>& items);
// An entity of R12 (or of a later kind with one part of its own): AcDbEntity for the
// common groups, then each part of its kind with the groups that part holds in R2000,
// the form chosen by its groups where the kind has several (POLYLINE, VERTEX, INSERT,
// DIMENSION). The handle, owner and groups in braces stay ahead and extended data
// behind. An elevation (38) becomes the z of the points that have none. A VERTEX that
// does not tell its form takes that of the POLYLINE with the flags ownerFlags. False,
// changing nothing, for another kind.
bool addEntityMarkers(std::string_view kind, std::vector<DxfItem>& items, std::int64_t ownerFlags = 0);
