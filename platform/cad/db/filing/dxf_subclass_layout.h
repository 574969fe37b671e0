// The entities of DXF R12 and older carry no subclass markers (group code 100): each
// kind's groups simply follow its name. From R13 on the same groups are split into
// parts, each opened by its marker, and that is how the entity classes read and write
// them. This puts the markers of the kind into the groups of such a record, each group
// into the part R13 gives it, so that it reads as any other record and is written
// back, even kept as it came, the way later files have it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/cad/db/filing/dxf_item_filer.h"

// True when no group of the record is a subclass marker.
bool lacksSubclassMarkers(const std::vector<DxfItem>& items);

// Gives the record of that DXF name, which lacks its subclass markers, the parts of its
// kind: AcDbEntity with the common groups, then the kind's own, chosen by its flags
// where the kind has several forms (POLYLINE, VERTEX, INSERT, DIMENSION). The handle
// and owner stay ahead and extended data (1001 on) behind; a group no part of the kind
// has goes into its last part. False, with the items as they were, for a record that
// has markers or a name that is no entity of DXF R12.
bool addSubclassMarkers(std::string_view dxfName, std::vector<DxfItem>& items);
