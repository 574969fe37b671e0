// The records DXF R12 (AC1009) has and the group codes each holds: a record of a
// later version becomes its R12 form by dropping subclass markers, handles, owners
// and every group not listed here.
#pragma once

#include <string_view>

// What a group of an R12 record is, beyond its value.
enum class R12Group {
  kNone,      // not in the record's R12 form
  kValue,     // written as it is (numbers, points; strings as text)
  kLayer,     // a name of the LAYER table
  kLinetype,  // a name of the LTYPE table
  kStyle,     // a name of the STYLE table
  kBlock,     // a name of a block
  kOwnName,   // the table record's own name
};

// Whether DXF R12 has records of this name (entities and the table records written
// from a later form).
bool hasR12Form(std::string_view recordName);
// The part a group code plays in the record's R12 form.
R12Group r12GroupOf(std::string_view recordName, int code);
