// The grooving generator: radial plunge lines into each groove of the picked
// profile and the contour of the blade's left nose centre along it, left in
// the drawing as plain lines and polylines (grooving stores no toolpath).
#pragma once

#include "platform/cad/db/db_object_id.h"

class CGrooveDlg;

// What one grooving run left in the drawing.
struct GrooveResult {
  AcDbObjectIdArray plunges;  // right to left, each running into its groove
  AcDbObjectIdArray contour;  // one polyline a groove, right to left
};

// Grooves the dialog's chained profile (the part lies below it, or above it
// for inner grooving): the blade, both noses and the allowance kept, stays
// over the profile's X range, and plunges from the clearance height (the
// profile's top, the allowance, the nose radius and the safety distance
// above it). The chained polyline is used up; no stored toolpath is touched,
// whatever the dialog's name. False, with a message and the drawing as it
// was, when nothing could be made.
bool CreateGrooveToolpath(CGrooveDlg& dlg, GrooveResult* result = nullptr);
