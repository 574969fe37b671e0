// The header variables that every DXF version writes alike: the insertion base, the
// extents, the linetype scale and the point style.
#pragma once

#include "platform/cad/ge/ge_point3d.h"

class AcDbDatabase;
class DxfGroupWriter;

void writeDrawingHeaderVariables(DxfGroupWriter& out, const AcDbDatabase& db, const AcGePoint3d& extmin,
                                 const AcGePoint3d& extmax);
