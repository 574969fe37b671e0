#include "platform/cad/db/entities/db_vertex.h"

#include "platform/cad/db/runtime/rx_class.h"

CADDB_DEFINE_BUILTIN_ABSTRACT_MEMBERS(AcDbVertex, AcDbEntity)

AcDbVertex::AcDbVertex() = default;
AcDbVertex::~AcDbVertex() = default;
