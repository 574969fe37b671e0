#include "platform/cad/modeler/step_import.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>

#include "platform/cad/db/entities/db_entity.h"

namespace {

using ReadShapes = Acad::ErrorStatus (*)(const char*, std::vector<std::unique_ptr<AcDbEntity>>&, std::string&);

bool startsLikeStep(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(16, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head.rfind("ISO-10303-21", 0) == 0;
}

// The reader of the library beside this one (step/step_reader.h), loaded once and kept:
// OpenCASCADE keeps state of its own that must not be unloaded.
ReadShapes stepReader(std::string& why) {
  static std::once_flag loaded;
  static ReadShapes reader = nullptr;
  static std::string failure;
  std::call_once(loaded, [] {
    Dl_info self{};
    std::string path = "libcadmodeler_step.so";
    if (::dladdr(reinterpret_cast<void*>(&acmodelerImportStep), &self) != 0 && self.dli_fname != nullptr) {
      const std::string library = self.dli_fname;
      const std::size_t slash = library.rfind('/');
      if (slash != std::string::npos) path = library.substr(0, slash + 1) + path;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      failure = ::dlerror();
      return;
    }
    reader = reinterpret_cast<ReadShapes>(::dlsym(handle, "cadmodelerReadStepShapes"));
    if (reader == nullptr) failure = "the STEP reader lacks its entry point";
  });
  why = failure;
  return reader;
}

}  // namespace

Acad::ErrorStatus acmodelerImportStep(const char* path, std::vector<std::unique_ptr<AcDbEntity>>& entities,
                                      std::string& message) {
  entities.clear();
  message.clear();
  const std::string name = path != nullptr ? path : "";
  struct stat info {};
  if (name.empty() || ::stat(name.c_str(), &info) != 0) {
    message = "cannot find the file \"" + name + "\"";
    return Acad::eFileNotFound;
  }
  if (!S_ISREG(info.st_mode) || ::access(name.c_str(), R_OK) != 0) {
    message = "cannot read the file \"" + name + "\"";
    return Acad::eFileAccessErr;
  }
  if (!startsLikeStep(name.c_str())) {
    message = "\"" + name + "\" is not a STEP file";
    return Acad::eFilerError;
  }
  std::string why;
  const ReadShapes read = stepReader(why);
  if (read == nullptr) {
    message = "cannot read STEP files: " + why;
    return Acad::eFilerError;
  }
  return read(name.c_str(), entities, message);
}
