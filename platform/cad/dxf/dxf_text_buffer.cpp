#include "platform/cad/dxf/dxf_text_buffer.h"

#include <sys/mman.h>

#include <mutex>
#include <type_traits>
#include <utility>

namespace {

constexpr std::size_t kSmallest = std::size_t{1} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Buffers of this size and more hand their mapping on; a smaller one has little to hand.
constexpr std::size_t kParkedFrom = 2 * kHugePage;
// Room in front of the text for the header of a drawing.
constexpr std::size_t kFrontRoom = std::size_t{64} << 10;

std::size_t roundedSize(std::size_t wanted, std::size_t current) {
  std::size_t size = current < kSmallest ? kSmallest : current;
  while (size < wanted) {
    if (size > (static_cast<std::size_t>(-1) >> 2)) return wanted;
    size *= 2;
  }
  return (size + kHugePage - 1) / kHugePage * kHugePage;
}

// The mapping of the last large buffer that went, for the next large one.
class ParkedMapping {
 public:
  // A mapping of at least `bytes` (null when there is none to take), grown in place
  // where it can be.
  void* take(std::size_t& bytes) {
    void* mapping = nullptr;
    std::size_t length = 0;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      mapping = std::exchange(mapping_, nullptr);
      length = std::exchange(length_, 0);
    }
    if (mapping == nullptr) return nullptr;
    if (length >= bytes) {
      bytes = length;
      return mapping;
    }
    void* grown = ::mremap(mapping, length, bytes, MREMAP_MAYMOVE);
    if (grown != MAP_FAILED) return grown;
    ::munmap(mapping, length);
    return nullptr;
  }
  // Keeps the larger of the parked mapping and this one; the other is unmapped.
  void give(void* mapping, std::size_t length) {
    // The pages stay until the kernel needs them; what they held does not matter.
    ::madvise(mapping, length, MADV_FREE);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (length > length_) {
        std::swap(mapping, mapping_);
        std::swap(length, length_);
      }
    }
    if (mapping != nullptr) ::munmap(mapping, length);
  }

 private:
  std::mutex mutex_;
  void* mapping_ = nullptr;
  std::size_t length_ = 0;
};

// Never destroyed: buffers may go in the static destructors of other libraries.
static_assert(std::is_trivially_destructible_v<ParkedMapping>);
constinit ParkedMapping parkedMapping;

ParkedMapping& parked() { return parkedMapping; }

void* newMapping(std::size_t& bytes) {
  if (bytes >= kParkedFrom) {
    if (void* mapping = parked().take(bytes)) return mapping;
  }
  void* mapping = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return mapping == MAP_FAILED ? nullptr : mapping;
}

}  // namespace

DxfTextBuffer::~DxfTextBuffer() { release(); }

DxfTextBuffer::DxfTextBuffer(DxfTextBuffer&& other) noexcept
    : mapping_(std::exchange(other.mapping_, nullptr)),
      mapped_(std::exchange(other.mapped_, 0)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      failed_(std::exchange(other.failed_, false)) {}

DxfTextBuffer& DxfTextBuffer::operator=(DxfTextBuffer&& other) noexcept {
  if (this != &other) {
    release();
    mapping_ = std::exchange(other.mapping_, nullptr);
    mapped_ = std::exchange(other.mapped_, 0);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    failed_ = std::exchange(other.failed_, false);
  }
  return *this;
}

void DxfTextBuffer::release() {
  if (mapping_ != nullptr) {
    if (mapped_ >= kParkedFrom) {
      parked().give(mapping_, mapped_);
    } else {
      ::munmap(mapping_, mapped_);
    }
  }
  mapping_ = data_ = nullptr;
  mapped_ = size_ = capacity_ = 0;
}

bool DxfTextBuffer::reserve(std::size_t bytes) {
  if (bytes <= capacity_) return true;
  if (failed_ || bytes < size_ || bytes > (static_cast<std::size_t>(-1) >> 2)) {
    failed_ = true;
    return false;
  }
  const std::size_t front = mapping_ != nullptr ? static_cast<std::size_t>(data_ - mapping_) : kFrontRoom;
  std::size_t length = roundedSize(front + bytes, mapped_);
  void* memory = nullptr;
  if (mapping_ == nullptr) {
    memory = newMapping(length);
  } else {
    memory = ::mremap(mapping_, mapped_, length, MREMAP_MAYMOVE);
    if (memory == MAP_FAILED) memory = nullptr;
  }
  if (memory == nullptr) {
    failed_ = true;
    return false;
  }
  // Only a hint: without huge pages the buffer works the same, just slower. A small
  // buffer (one a thread writes a part of a drawing into) keeps small pages: the first
  // touch of a huge page costs more than the text that goes into it.
  if (length >= kParkedFrom) ::madvise(memory, length, MADV_HUGEPAGE);
  mapping_ = static_cast<char*>(memory);
  mapped_ = length;
  data_ = mapping_ + front;
  capacity_ = length - front;
  return true;
}

void DxfTextBuffer::prepend(std::string_view text) {
  if (text.empty()) return;
  if (mapping_ != nullptr && text.size() <= static_cast<std::size_t>(data_ - mapping_)) {
    data_ -= text.size();
    capacity_ += text.size();
  } else {
    if (!reserve(size_ + text.size())) return;
    std::memmove(data_ + text.size(), data_, size_);
  }
  std::memcpy(data_, text.data(), text.size());
  size_ += text.size();
}
