// The moves that link the passes of a lathe turning toolpath through the
// start point and the return height, kept out of the stock not yet cut.
#pragma once

#include "platform/cad/db/db_object_id.h"

class CLatheDlg;
class LatheStockModel;

// The passes with the moves between them, from the start point and back to
// it through the return height (moved out of the stock and the part where it
// lies within them), as the move list (the passes included): rapid where the
// nose meets no material of the model, at the feed from just before it meets
// material to just after it leaves it; the model loses what every feed and
// pass cuts.
// False, with the moves made here erased and the passes left to the caller,
// when a pass cannot be read.
bool LinkLathePasses(const CLatheDlg& dlg, const AcDbObjectIdArray& passes, int feed, LatheStockModel& stock,
                     AcDbObjectIdArray& linked);
