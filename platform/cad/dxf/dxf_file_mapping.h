// DxfFileMapping: the bytes of a drawing's file mapped into memory for reading, straight
// from the system's cache: no copy, and no fresh memory to be cleared for them.
// Another program may cut the file short while it is mapped; a page past its new end
// would then kill the program (SIGBUS). While a mapping lives such a page reads as zeros
// instead, and cut() tells that the text read is not the file's. Faults elsewhere go to
// the handler the program had.
#pragma once

#include <cstddef>
#include <string_view>

class DxfFileMapping {
 public:
  DxfFileMapping() = default;
  ~DxfFileMapping();
  DxfFileMapping(const DxfFileMapping&) = delete;
  DxfFileMapping& operator=(const DxfFileMapping&) = delete;

  // Maps the first size bytes of the open file; false, with nothing mapped, where the
  // system cannot (an empty file, too many mappings at once, no memory).
  bool map(int descriptor, std::size_t size);
  std::string_view view() const { return {data_, size_}; }
  // True when a page of the mapping was gone, the file cut short meanwhile.
  bool cut() const;

 private:
  void unmap();

  char* data_ = nullptr;
  std::size_t size_ = 0;
  int slot_ = -1;  // where the fault handler finds the mapping
};
