// Lead moves on turning passes that keep off the part, off the other side of
// the axis and out of the chuck: a pass may start or end against a shoulder,
// at the chuck end or on the axis, where whole leads would run where no tool
// may go.
#pragma once

#include "platform/cad/curve/bulge_segment.h"
#include "platform/cad/db/db_object_id.h"

class CLeadInOutDlg;

// Where lead moves may go: never below the axis, not past the profile's chuck
// end (its least X), and no farther the other way than the free end.
struct LatheLeadRoom {
  double chuckEnd = 0.0;
  double freeEnd = 0.0;

  bool Holds(const curve::Box2& box) const;
};

// Adds the lead moves to every pass, each end on its own, each as large as
// keeps it at least the clearance from the profile and within the room: the
// settings' own shape whole, at half or a quarter size, then the same without
// the arc, then without the line; else none at that end (told in the run's
// lead failure report).
void AddLatheLeadMoves(const CLeadInOutDlg& lead, const AcDbObjectIdArray& passes, AcDbObjectId profile,
                       double clearance, const LatheLeadRoom& room);
