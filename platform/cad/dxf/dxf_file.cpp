#include "platform/cad/dxf/dxf_file.h"

#include <cerrno>

#include "platform/cad/db/db_database.h"
#include "platform/cad/dxf/dxf_file_io.h"
#include "platform/cad/dxf/dxf_file_mapping.h"
#include "platform/cad/dxf/dxf_text_buffer.h"
#include "platform/cad/dxf/reading/dxf_file_reader.h"
#include "platform/cad/dxf/writing/dxf_file_writer.h"
#include "platform/cad/dxf/writing/dxf_r12_writer.h"

Acad::ErrorStatus ReadDxfText(std::string_view text, std::unique_ptr<AcDbDatabase>& out, std::string& message,
                              DxfReadReport& report) {
  DxfFileReader reader(text);
  std::unique_ptr<AcDbDatabase> database = reader.read(message);
  if (database == nullptr) return Acad::eBadDxfSequence;
  out = std::move(database);
  message.clear();
  report.warnings = reader.warnings();
  report.repairs = reader.repairSummary();
  return Acad::eOk;
}

Acad::ErrorStatus ReadDxfText(std::string_view text, std::unique_ptr<AcDbDatabase>& out, std::string& message,
                              std::vector<std::string>& warnings) {
  DxfReadReport report;
  const Acad::ErrorStatus es = ReadDxfText(text, out, message, report);
  warnings = std::move(report.warnings);
  return es;
}

Acad::ErrorStatus ReadDxfText(std::string_view text, std::unique_ptr<AcDbDatabase>& out, std::string& message) {
  std::vector<std::string> warnings;
  return ReadDxfText(text, out, message, warnings);
}

Acad::ErrorStatus ReadDxfFile(const char* path, std::unique_ptr<AcDbDatabase>& out, std::string& message) {
  std::vector<std::string> warnings;
  return ReadDxfFile(path, out, message, warnings);
}

Acad::ErrorStatus ReadDxfFile(const char* path, std::unique_ptr<AcDbDatabase>& out, std::string& message,
                              std::vector<std::string>& warnings) {
  DxfReadReport report;
  const Acad::ErrorStatus es = ReadDxfFile(path, out, message, report);
  warnings = std::move(report.warnings);
  return es;
}

Acad::ErrorStatus ReadDxfFile(const char* path, std::unique_ptr<AcDbDatabase>& out, std::string& message,
                              DxfReadReport& report) {
  if (path == nullptr) {
    message = "no file name";
    return Acad::eInvalidInput;
  }
  DxfFileMapping mapping;
  DxfTextBuffer buffer;
  std::string_view text;
  int error = 0;
  if (!takeWholeFile(path, mapping, buffer, text, message, error)) {
    return error == ENOENT ? Acad::eFileNotFound : Acad::eFileAccessErr;
  }
  std::unique_ptr<AcDbDatabase> read;
  Acad::ErrorStatus es = ReadDxfText(text, read, message, report);
  if (mapping.cut()) {
    message = std::string("cannot read ") + path + ": the file was cut short while it was read";
    return Acad::eFileAccessErr;
  }
  if (es != Acad::eOk) {
    message = std::string(path) + ": " + message;
    return es;
  }
  out = std::move(read);
  return es;
}

namespace {

template <class Writer>
Acad::ErrorStatus writeWith(Writer&& writer, DxfTextBuffer& text, std::string& message,
                            std::vector<std::string>& notes) {
  if (!writer.write(text, message)) return Acad::eFilerError;
  message.clear();
  notes = writer.notes().lines();
  return Acad::eOk;
}

Acad::ErrorStatus writeDxf(const AcDbDatabase& database, DxfVersion version, DxfTextBuffer& text, std::string& message,
                           std::vector<std::string>& notes) {
  // Saving changes nothing; objects are only opened for read on the way.
  auto& db = const_cast<AcDbDatabase&>(database);
  if (version == DxfVersion::kR12) return writeWith(DxfR12Writer(db), text, message, notes);
  return writeWith(DxfFileWriter(db), text, message, notes);
}

// An R2000 file is written as its text is made: a large drawing's text is never held whole.
Acad::ErrorStatus writeDxfFile(const AcDbDatabase& database, const char* path, std::string& message,
                               std::vector<std::string>& notes) {
  DxfFileWriter writer(const_cast<AcDbDatabase&>(database));
  DxfFileSink sink(path);
  if (!writer.write(sink, message)) return Acad::eFilerError;
  if (!sink.commit(message)) return Acad::eFileAccessErr;
  message.clear();
  notes = writer.notes().lines();
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus WriteDxfText(const AcDbDatabase& database, std::string& text, DxfVersion version,
                               std::string& message, std::vector<std::string>& notes) {
  DxfTextBuffer buffer;
  const Acad::ErrorStatus es = writeDxf(database, version, buffer, message, notes);
  if (es == Acad::eOk) text.assign(buffer.view());
  return es;
}

Acad::ErrorStatus WriteDxfText(const AcDbDatabase& database, std::string& text, std::string& message) {
  std::vector<std::string> notes;
  return WriteDxfText(database, text, DxfVersion::kR2000, message, notes);
}

Acad::ErrorStatus WriteDxfFile(const AcDbDatabase& database, const char* path, DxfVersion version, std::string& message,
                               std::vector<std::string>& notes) {
  if (path == nullptr || *path == '\0') {
    message = "no file name";
    return Acad::eInvalidInput;
  }
  if (version == DxfVersion::kR2000) return writeDxfFile(database, path, message, notes);
  DxfTextBuffer text;
  Acad::ErrorStatus es = writeDxf(database, version, text, message, notes);
  if (es != Acad::eOk) return es;
  if (!replaceFileAtomically(path, text.view(), message)) return Acad::eFileAccessErr;
  return Acad::eOk;
}

Acad::ErrorStatus WriteDxfFile(const AcDbDatabase& database, const char* path, std::string& message) {
  std::vector<std::string> notes;
  return WriteDxfFile(database, path, DxfVersion::kR2000, message, notes);
}

Acad::ErrorStatus WriteDxfFile(const AcDbDatabase* database, const char* path, std::string& message) {
  if (database == nullptr) {
    message = "no drawing";
    return Acad::eNoDatabase;
  }
  return WriteDxfFile(*database, path, message);
}
