// EXPLODE: the selected block references become their block's entities where they
// stand (one level of nesting at a time; an array insert gives those of each column and
// row), 2D and lightweight polylines their lines and arcs, 3D polylines their lines, as
// a CAD program does.
#pragma once

#include <vector>

#include "platform/cad/db/entities/db_entity.h"

namespace host {

class HostSession;

void ExplodeCommand(HostSession& session);

// The entities the entity explodes into (the caller owns them): a block reference's
// parts take its layer where they are on layer 0 and its colour and linetype where
// theirs are ByBlock; its attributes become texts and the attribute definitions of its
// block are dropped, but for constant ones, which become texts of their value. Not
// eOk, with nothing given, when the entity cannot be exploded (eNotApplicable for a
// kind that has no parts).
Acad::ErrorStatus ExplodedParts(const AcDbEntity& entity, std::vector<AcDbEntity*>& parts);

}  // namespace host
