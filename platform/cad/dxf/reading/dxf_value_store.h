// DxfValueStore: the text of values that a reader makes itself (the numbers of a
// binary file, strings turned from the drawing's code page into UTF-8). Kept in chunks
// that never move, so views of it stay valid while the store lives, as views of the
// file's own text do.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class DxfValueStore {
 public:
  // Room for up to bytes at the end of the store, to be filled and then kept by keep(length).
  char* room(std::size_t bytes);
  // Keeps the first length bytes of the room just given, as a view.
  std::string_view keep(std::size_t length);
  std::string_view copy(std::string_view text);

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
};
