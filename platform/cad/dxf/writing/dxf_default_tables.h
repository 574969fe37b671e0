// The tables a DXF file carries that the drawing does not model (VPORT, STYLE, VIEW,
// UCS, APPID, DIMSTYLE), written with their standard records when the drawing kept
// none from the file it was read from (and always in an R12 file).
#pragma once

#include <functional>
#include <string>

#include "platform/cad/db/db_handle.h"
#include "platform/cad/ge/ge_point3d.h"

class AcDbDatabase;
class DxfGroupWriter;

// moreRecords, when given, writes records of its own before the table ends.
void writeDefaultTableText(DxfGroupWriter& out, const std::string& tableName, const AcDbHandle& tableHandle,
                           const std::function<AcDbHandle()>& newHandle, const AcDbDatabase& database,
                           const std::function<void()>& moreRecords = nullptr);

// The same in the form of DXF R12 (no handles, owners or subclass markers), the
// active viewport on the given extents.
void writeR12DefaultTableText(DxfGroupWriter& out, const std::string& tableName, const AcGePoint3d& extmin,
                              const AcGePoint3d& extmax);

// The fields of a plain text style (font txt, no fixed height), after its name and flags.
void writePlainTextStyleFields(DxfGroupWriter& out);
