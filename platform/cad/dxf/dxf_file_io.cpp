#include "platform/cad/dxf/dxf_file_io.h"

#include "platform/cad/dxf/dxf_file_mapping.h"
#include "platform/cad/dxf/dxf_text_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/win/atomic_file_writer.h"
#include "platform/win/regular_file_reader.h"

namespace {

// Drawings of this program stay far below; a larger file is no drawing to open.
constexpr std::uintmax_t kLargestDrawing = std::uintmax_t{1} << 30;

std::string systemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Opens the file as every reader does; false with the reason as readWholeFile gives it.
bool openWholeFile(const char* path, win::FileDescriptor& file, struct stat& info, std::string& message, int& error) {
  error = 0;
  const win::FileRead opened = win::OpenRegularFile(path, kLargestDrawing, file, info);
  if (opened == win::FileRead::kRead) return true;
  const bool folder = opened == win::FileRead::kNotAFile && S_ISDIR(info.st_mode);
  error = opened == win::FileRead::kFailed     ? errno
          : opened == win::FileRead::kMissing  ? ENOENT
          : folder                             ? EISDIR
          : opened == win::FileRead::kTooLarge ? EFBIG
                                               : EINVAL;
  const std::string why = folder ? "it is a folder" : win::DescribeFileRead(opened, error, kLargestDrawing);
  message = std::string(opened == win::FileRead::kNotAFile || opened == win::FileRead::kTooLarge ? "cannot read "
                                                                                                 : "cannot open ") +
            path + ": " + why;
  return false;
}

bool readOpenFile(const char* path, const win::FileDescriptor& file, const struct stat& info, DxfTextBuffer& text,
                  std::string& message, int& error) {
  text.clear();
  // The file is read straight into the buffer; one byte more finds the end at once.
  std::size_t room = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : std::size_t{1} << 16;
  for (;;) {
    char* spare = text.spare(room);
    if (spare == nullptr) {
      error = ENOMEM;
      message = std::string("cannot read ") + path + ": not enough memory";
      return false;
    }
    const ssize_t got = ::read(file.Get(), spare, room);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      message = systemError("cannot read", path);
      return false;
    }
    if (got == 0) break;
    text.grow(static_cast<std::size_t>(got));
    // A file that grows while it is read is held to the same cap.
    if (text.size() > kLargestDrawing) {
      error = EFBIG;
      message = std::string("cannot read ") + path + ": " +
                win::DescribeFileRead(win::FileRead::kTooLarge, error, kLargestDrawing);
      return false;
    }
    room = text.capacity() - text.size();
    if (room == 0) room = std::size_t{1} << 20;
  }
  return true;
}

}  // namespace

bool readWholeFile(const char* path, DxfTextBuffer& text, std::string& message, int& error) {
  win::FileDescriptor file;
  struct stat info {};
  return openWholeFile(path, file, info, message, error) && readOpenFile(path, file, info, text, message, error);
}

bool takeWholeFile(const char* path, DxfFileMapping& mapping, DxfTextBuffer& buffer, std::string_view& text,
                   std::string& message, int& error) {
  win::FileDescriptor file;
  struct stat info {};
  if (!openWholeFile(path, file, info, message, error)) return false;
  if (info.st_size > 0 && mapping.map(file.Get(), static_cast<std::size_t>(info.st_size))) {
    text = mapping.view();
    return true;
  }
  if (!readOpenFile(path, file, info, buffer, message, error)) return false;
  text = buffer.view();
  return true;
}

bool replaceFileAtomically(const char* path, std::string_view data, std::string& message) {
  DxfFileSink sink(path);
  sink.put(data);
  return sink.commit(message);
}

DxfFileSink::DxfFileSink(const char* path) : path_(path) {}

DxfFileSink::~DxfFileSink() = default;

void DxfFileSink::fail(SaveResult result) {
  failure_ = DescribeSaveFailure(result, writer_->error(), writer_->target().empty() ? path_ : writer_->target());
  writer_.reset();  // no temporary file stays
}

void DxfFileSink::put(std::string_view text) {
  if (!failure_.empty()) return;
  if (writer_ == nullptr) {
    writer_ = std::make_unique<AtomicFileWriter>(AtomicWriteOptions{{".dxf-save-", ""}});
    const SaveResult opened = writer_->Open(path_);
    if (opened != SaveResult::kSaved) {
      fail(opened);
      return;
    }
  }
  if (!writer_->Write(text.data(), text.size())) fail(SaveResult::kWriteFailed);
}

bool DxfFileSink::commit(std::string& message) {
  if (writer_ == nullptr) put({});
  if (failure_.empty()) {
    const SaveResult result = writer_->Commit();
    if (result == SaveResult::kSaved) return true;
    fail(result);
  }
  message = failure_;
  return false;
}
