// Turns the groups of one DXF record into the typed items that objects read through
// their filer: numbers parsed, strings decoded, the x, y (and z) groups of a point
// joined into one item, binary chunks unpacked.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/db/filing/dxf_item_filer.h"
#include "platform/cad/dxf/reading/dxf_group_reader.h"

// For a group where a handle belongs that holds no number (a name, as some programs
// write): the handle to put there instead, or empty to leave the group out. It may be
// asked twice for the same group.
using DxfHandleRepair = std::function<std::string(const DxfGroup& group, std::string_view value)>;

// Appends the items of groups [begin, end) to items. On a value that does not fit its
// code, false with "line N: ..." in message. lines (when given) gets each item's line.
// Without repair a handle that is no number is such a value.
bool appendDxfItems(const DxfGroup* begin, const DxfGroup* end, std::vector<DxfItem>& items, std::string& message,
                    std::vector<long>* lines = nullptr, const DxfHandleRepair* repair = nullptr);
