// Whole-file reading and safe replacement of a file for the DXF reader and writer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/cad/dxf/writing/dxf_text_sink.h"

class DxfFileMapping;
class DxfTextBuffer;

// Reads the file into text; false with a message (and the errno value in error) when it cannot.
bool readWholeFile(const char* path, DxfTextBuffer& text, std::string& message, int& error);
// The file's text: mapped where the system can map it, else read into buffer. False as
// readWholeFile.
bool takeWholeFile(const char* path, DxfFileMapping& mapping, DxfTextBuffer& buffer, std::string_view& text,
                   std::string& message, int& error);
// Writes data to a new file beside path and renames it over path, so that the old
// file stays whole on any failure. A new file gets the usual permissions, a replaced
// one keeps its own. Only a regular file is written (atomic_file_writer.h).
bool replaceFileAtomically(const char* path, std::string_view data, std::string& message);

class AtomicFileWriter;
enum class SaveResult;

// The text of a file written straight into a new file beside path, which replaces path
// at commit(), as replaceFileAtomically does. The new file is made when the first text
// comes; a sink that goes without commit() leaves nothing behind. Once writing failed,
// text is dropped and commit() fails.
class DxfFileSink : public DxfTextSink {
 public:
  explicit DxfFileSink(const char* path);
  ~DxfFileSink() override;
  DxfFileSink(const DxfFileSink&) = delete;
  DxfFileSink& operator=(const DxfFileSink&) = delete;

  void put(std::string_view text) override;
  std::string failure() const override { return failure_; }
  // False with the reason in message.
  bool commit(std::string& message);

 private:
  void fail(SaveResult result);

  std::string path_;
  std::unique_ptr<AtomicFileWriter> writer_;
  std::string failure_;
};
