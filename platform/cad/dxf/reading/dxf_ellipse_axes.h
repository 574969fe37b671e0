// An ELLIPSE whose ratio (40) is above 1 names its minor axis as the major one. Other
// readers take it as the same ellipse with its axes swapped: the longer axis becomes
// the major one, the ratio its inverse, and the parameters (41, 42) of an elliptical
// arc move back a quarter turn so that each stands at the same point.
#pragma once

#include <vector>

#include "platform/cad/db/filing/dxf_item_filer.h"

// The groups of the ellipse (in R2000 form) with the axes swapped; false, changing
// nothing, unless the ratio is a finite number above 1 and the axes are sound.
bool swapEllipseAxes(std::vector<DxfItem>& items);
