// The passes of a lathe turning toolpath: the profile's offsets, the roughing
// lines between stock and profile and the finishing curves along the profile.
// Drawing X runs along the spindle, drawing Y is the radius; the chuck lies
// toward -X, where roughing cuts.
#pragma once

#include "platform/cad/db/db_object_id.h"
#include "platform/classlib/cstring.h"
#include "plugin/turning/lathe_leads.h"

class CLatheDlg;

// The profile's offset curves at the signed distance (positive to the right
// of its direction), new in model space at elevation 0; arcs that the offset
// would turn inside out become sharp corners first. False, with the list
// empty, when the host gives no curve.
bool OffsetLatheProfile(AcDbObjectId profile, double distance, AcDbObjectIdArray& curves);

// True when the profile runs toward -X (its start X at least its end X).
bool LatheProfileRunsBackward(AcDbObjectId profile);

// Where the lead moves of passes kept the clearance off the profile may go:
// from the profile's chuck end to the clearance beyond the part and the stock
// (stock may be null), or on to the start point when that lies farther.
LatheLeadRoom LatheLeadRoomOf(const CLatheDlg& dlg, AcDbObjectId profile, AcDbObjectId stock, double clearance);

// Roughing: two-point passes parallel to X at the rough stepover, between the
// stock line (its free end passed by the nose) and the profile kept nose
// radius + rough allowance (+ 0.01) off it, outermost first for outer turning
// and innermost first for inner, each cut toward -X, with feed and lead
// moves; the stock beyond the end face is cut down to the face's own level,
// so that no pip stays on the axis. False, with nothing new left in the
// drawing and why in refusal, when the stock line lies inside the part, the
// passes would be more than a run may make, or there is nothing to rough.
bool BuildLatheRoughingPasses(CLatheDlg& dlg, AcDbObjectId profile, AcDbObjectId stock, AcDbObjectIdArray& passes,
                              CString& refusal);

// Finishing: the profile's offsets at nose radius + allowance + (i-1)
// stepover on the tool's side, from the farthest pass to the final one, with
// feed and lead moves within the room. An offset that fails leaves out its
// pass. False when no pass was made.
bool BuildLatheFinishingPasses(CLatheDlg& dlg, AcDbObjectId profile, AcDbObjectId stock, AcDbObjectIdArray& passes);
