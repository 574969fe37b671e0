// The one polyline that the OK of a turning dialog (lathe, groove) makes of
// the profile curves picked for it.
#pragma once

#include "platform/cad/db/db_object_id.h"

// Erases the polylines an earlier OK left in chained, then chains the picks
// into one new polyline there, followed by a line along the stock curve when
// stock holds one. Picks erased since they were made are forgotten, leaving
// chained empty for the caller's "nothing picked"; so is an erased stock
// curve. False, with a message box and nothing new in the drawing, when the
// picks make no one polyline.
bool ChainPickedProfile(AcDbObjectIdArray& picks, AcDbObjectIdArray& chained, AcDbObjectIdArray* stock = nullptr);
