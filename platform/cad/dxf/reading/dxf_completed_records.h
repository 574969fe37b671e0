// Records of a drawing read from a file that the reader mends or adds once everything
// is read: the links of layouts to their blocks and the text styles texts name.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/cad/db/db_database.h"
#include "platform/cad/dxf/reading/dxf_repair_log.h"

// Each LAYOUT kept from the file names (330 in its AcDbLayout part) the block record of
// its space. A link to nothing of the kind is mended: to the block record that names
// the layout (recordOfLayout: handle of the layout -> handle of the block record), to
// *Model_Space for the model's layout, else to a new, empty paper space.
void mendLayoutLinks(AcDbDatabase& db, const std::unordered_map<std::string, std::string>& recordOfLayout,
                     DxfRepairLog& log);

// Objects that name no owner (older files in the shape of R2000 leave it out) take as
// owner the dictionary that lists them.
void adoptDictionaryEntries(AcDbDatabase& db);

// Text styles that texts name and the STYLE table lacks (files before R13 need not list
// them) are added to it, as plain styles of the font "txt".
void addMissingTextStyles(AcDbDatabase& db);
