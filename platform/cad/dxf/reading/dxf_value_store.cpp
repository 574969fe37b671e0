#include "platform/cad/dxf/reading/dxf_value_store.h"

#include <cstring>

namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;

}  // namespace

char* DxfValueStore::room(std::size_t bytes) {
  if (bytes > left_) {
    const std::size_t size = bytes > kChunk ? bytes : kChunk;
    chunks_.push_back(std::make_unique<char[]>(size));
    next_ = chunks_.back().get();
    left_ = size;
  }
  return next_;
}

std::string_view DxfValueStore::keep(std::size_t length) {
  const std::string_view kept(next_, length);
  next_ += length;
  left_ -= length;
  return kept;
}

std::string_view DxfValueStore::copy(std::string_view text) {
  if (!text.empty()) std::memcpy(room(text.size()), text.data(), text.size());
  return text.empty() ? std::string_view() : keep(text.size());
}
