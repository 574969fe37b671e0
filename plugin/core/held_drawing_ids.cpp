#include "plugin/core/held_drawing_ids.h"

#include "platform/cad/db/db_host_services.h"

namespace {

unsigned long drawingChanges = 0;

}  // namespace

void NoteDrawingChange() { ++drawingChanges; }

// A drawing can also become current without a message (a document switch),
// and a new drawing may take the place in memory of a closed one: either sign
// counts.
bool DrawingChangeWatch::CurrentDrawingChanged() {
  const AcDbDatabase* drawing = acdbHostApplicationServices()->workingDatabase();
  const bool changed = started_ && (drawingChanges != seenChanges_ || drawing != seenDrawing_);
  started_ = true;
  seenChanges_ = drawingChanges;
  seenDrawing_ = drawing;
  return changed;
}
