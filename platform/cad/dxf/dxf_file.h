// Reading drawings from DXF files of R10 to 2018, and writing them as DXF R2000 (AC1015) files or,
// their geometry only, as DXF R12 (AC1009) files.
//
// Reading builds a new drawing and hands it out only when the whole file was read;
// a damaged file gives "line N: ..." in message and leaves out untouched. Writing
// goes to a temporary file beside the target that then replaces it, so the old file
// stays whole on any failure.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/db/error_status.h"

class AcDbDatabase;

// What reading a drawing has to tell: a line for each record of a known kind that is kept
// as it came because it does not read as that kind (the drawing holds it, but cannot
// use it), and one line that sums up what was mended in a damaged file (empty when
// nothing was).
struct DxfReadReport {
  std::vector<std::string> warnings;
  std::string repairs;
};

// eFileNotFound or eFileAccessErr when the file cannot be read, eBadDxfSequence for a
// damaged one that cannot be mended: then message names the line and out is untouched.
Acad::ErrorStatus ReadDxfFile(const char* path, std::unique_ptr<AcDbDatabase>& out, std::string& message);
Acad::ErrorStatus ReadDxfFile(const char* path, std::unique_ptr<AcDbDatabase>& out, std::string& message,
                              std::vector<std::string>& warnings);
Acad::ErrorStatus ReadDxfText(std::string_view text, std::unique_ptr<AcDbDatabase>& out, std::string& message);
Acad::ErrorStatus ReadDxfText(std::string_view text, std::unique_ptr<AcDbDatabase>& out, std::string& message,
                              std::vector<std::string>& warnings);
Acad::ErrorStatus ReadDxfFile(const char* path, std::unique_ptr<AcDbDatabase>& out, std::string& message,
                              DxfReadReport& report);
Acad::ErrorStatus ReadDxfText(std::string_view text, std::unique_ptr<AcDbDatabase>& out, std::string& message,
                              DxfReadReport& report);

enum class DxfVersion { kR2000, kR12 };

// eFileAccessErr when the file cannot be written, eFilerError when an object cannot be.
// notes gets a line for each kind of what the version cannot hold as the drawing has
// it (written as read, in another form, or left out), its records counted.
Acad::ErrorStatus WriteDxfFile(const AcDbDatabase& database, const char* path, std::string& message);
Acad::ErrorStatus WriteDxfFile(const AcDbDatabase* database, const char* path, std::string& message);
Acad::ErrorStatus WriteDxfFile(const AcDbDatabase& database, const char* path, DxfVersion version, std::string& message,
                               std::vector<std::string>& notes);
Acad::ErrorStatus WriteDxfText(const AcDbDatabase& database, std::string& text, std::string& message);
Acad::ErrorStatus WriteDxfText(const AcDbDatabase& database, std::string& text, DxfVersion version,
                               std::string& message, std::vector<std::string>& notes);
