// The parts of an exploded block reference: its block's entities under the reference's
// transform, which may scale unevenly. Entities that follow any transform are copied
// and transformed; under uneven scaling a circle or arc becomes an ellipse (an arc of
// one), an ellipse another ellipse, a polyline with arcs its lines and those arcs, a
// text keeps its letters upright and takes the stretch in its height and width factor.
#pragma once

#include "platform/cad/db/entities/db_entity.h"

// Appends the new parts (owned by the caller) to parts; on failure nothing is appended
// and the status tells why: eCannotScaleNonUniformly for an entity that cannot follow
// the uneven scaling (a hatch, a skewed block reference), eNotApplicable for one that
// cannot be transformed at all (a record kept as it came).
Acad::ErrorStatus appendTransformedParts(const AcDbEntity& entity, const AcGeMatrix3d& xform, AcDbVoidPtrArray& parts);
