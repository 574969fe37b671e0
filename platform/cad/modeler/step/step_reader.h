// The STEP reader, in a library of its own that the modeler loads at the first import
// (step_import.h): OpenCASCADE's STEP libraries are large, and linking them would slow
// the start of every program that links the modeler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cad/db/error_status.h"

class AcDbEntity;

// The shapes of a file that opens as STEP (step_import.h says what becomes of them);
// eFilerError or eInvalidInput with message for a damaged file or one without shapes.
// Found by name in the loaded library, hence without C++ name mangling.
extern "C" Acad::ErrorStatus cadmodelerReadStepShapes(const char* path, std::vector<std::unique_ptr<AcDbEntity>>& entities,
                                                      std::string& message);
