// Where a grooving blade may plunge into a turned profile, worked out exactly
// from the profile's lines and arcs.
//
// The part lies below the profile (inner grooving is the outer one mirrored
// across the axis). The blade is the flat between its two nose centres,
// swept away from the part and widened by the nose radius; it keeps the
// allowance when that core keeps allowance + nose radius from the profile.
// The blade never leaves the profile's X range (less that distance), so
// whatever lies beside the picked profile is not touched, and the part beside
// it is taken to go on at the height of the profile's outermost points.
//
// Heights are those of the left nose centre over its X: the lowest one at
// each X is the envelope. A groove is where the envelope holds water between
// the heights on either side (its level, the nose centre on the surface
// beside the groove); plunges go where the nose centre gets below that
// surface, the first and last at the walls, the rest spread evenly.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/cad/curve/bulge_segment.h"

namespace groove {

// A blade that overlaps the allowance by no more than this fits, as the
// single-precision values of the dialogs require; heights closer are one.
constexpr double kReachSame = 1e-6;
// The most work one run may do: pieces of the envelope times those each meets.
constexpr double kMostReachWork = 2e8;
// The most lines and arc quarters of a profile, each a dozen pieces of the envelope.
constexpr std::size_t kMostProfileStrokes = 50000;

struct Blade {
  double flat = 0.0;  // between the nose centres: the width less two nose radii
  double keep = 0.0;  // from the profile to the flat: allowance plus nose radius
};

// One plunge of the left nose centre: its X and the lowest height it reaches.
struct Plunge {
  double x = 0.0;
  double bottom = 0.0;
};

// One groove: its plunges right to left, and the contour of the left nose
// centre, right to left from the level beside the groove down over its floor
// and back up to the level.
struct GrooveCut {
  double level = 0.0;
  std::vector<Plunge> plunges;
  std::vector<curve::BulgeVertex> contour;
};

enum class GrooveFit {
  kCut,           // cuts were found
  kBladeTooWide,  // the nose alone would fit somewhere, the blade nowhere
  kNoGroove,      // the profile holds no groove below the surface beside it
  kTooComplex,    // the profile asks for more than kMostReachWork
};

// The grooves of the profile (a chain of segments) for the blade, plunging at
// most stepover apart. keep must not be negative, flat and stepover positive
// or flat 0.
GrooveFit FindGrooveCuts(const std::vector<curve::BulgeSeg>& profile, const Blade& blade, double stepover,
                         std::vector<GrooveCut>& cuts);

}  // namespace groove
