#include "platform/cad/db/object_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>

namespace object_memory {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnMemory = false;
#else
constexpr bool kOwnMemory = true;
#endif
#else
constexpr bool kOwnMemory = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t sizeClassOf(std::size_t bytes) { return bytes == 0 ? 1 : (bytes + kGranule - 1) / kGranule; }
std::size_t mappedBytes(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

// bytes (a multiple of kHugePage) aligned to a huge page, so that the kernel can back
// them with huge pages.
char* mapHugePages(std::size_t bytes) {
  const std::size_t span = bytes + kHugePage;
  void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<char*>(mapped);
  char* block = start + (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
  if (block > start) ::munmap(start, static_cast<std::size_t>(block - start));
  char* tail = block + bytes;
  if (tail < start + span) ::munmap(tail, static_cast<std::size_t>(start + span - tail));
  // A hint only: without huge pages the memory works the same, a small page at a time.
  ::madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

struct FreeBlock {
  FreeBlock* next;
};

// A chunk is filled to its end: it is faulted in with one call rather than a fault a page.
char* mapFilledChunk() {
  char* chunk = mapHugePages(kHugePage);
  ::madvise(chunk, kHugePage, MADV_POPULATE_WRITE);
  return chunk;
}

// Every object of a drawing being read takes the pool's lock: a mutex costs more than
// the cut of a block, and other threads hold the lock only as briefly.
class SpinLock {
 public:
  void lock() noexcept {
    while (flag_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() noexcept { flag_.clear(std::memory_order_release); }

 private:
  std::atomic_flag flag_;
};

class Pool {
 public:
  void* take(std::size_t sizeClass) {
    const std::size_t bytes = sizeClass * kGranule;
    for (;;) {
      {
        const std::lock_guard<SpinLock> lock(lock_);
        if (FreeBlock* block = free_[sizeClass]; block != nullptr) {
          free_[sizeClass] = block->next;
          freeBytes_ -= bytes;
          return block;
        }
        if (static_cast<std::size_t>(end_ - next_) < bytes && readyCount_ > 0) {
          next_ = ready_[--readyCount_];
          end_ = next_ + kHugePage;
        }
        if (static_cast<std::size_t>(end_ - next_) >= bytes) {
          void* block = next_;
          next_ += bytes;
          return block;
        }
      }
      // A new chunk is mapped without the lock, which other threads take meanwhile.
      char* chunk = mapFilledChunk();
      const std::lock_guard<SpinLock> lock(lock_);
      if (static_cast<std::size_t>(end_ - next_) >= bytes && readyCount_ < ready_.size()) {
        ready_[readyCount_++] = chunk;
      } else {
        next_ = chunk;
        end_ = chunk + kHugePage;
      }
    }
  }

  std::size_t spare() {
    const std::lock_guard<SpinLock> lock(lock_);
    return spareLocked();
  }

  // Chunks to make ready on another thread for bytes to come: those the pool does not
  // hold already, as many as fit.
  std::size_t reserveChunks(std::size_t bytes) {
    const std::lock_guard<SpinLock> lock(lock_);
    const std::size_t held = spareLocked();
    const std::size_t wanted = bytes > held ? (bytes - held) / kHugePage : 0;
    const std::size_t room = ready_.size() - readyCount_ - coming_;
    const std::size_t chunks = wanted < room ? wanted : room;
    coming_ += chunks;
    return chunks;
  }

  void addReady(char* chunk) {
    const std::lock_guard<SpinLock> lock(lock_);
    --coming_;
    if (chunk != nullptr) ready_[readyCount_++] = chunk;
  }

  void give(void* memory, std::size_t sizeClass) noexcept {
    const std::lock_guard<SpinLock> lock(lock_);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = free_[sizeClass];
    free_[sizeClass] = block;
    freeBytes_ += sizeClass * kGranule;
  }

 private:
  std::size_t spareLocked() const {
    return freeBytes_ + static_cast<std::size_t>(end_ - next_) + (readyCount_ + coming_) * kHugePage;
  }

  SpinLock lock_;
  std::array<FreeBlock*, kLargestPooled / kGranule + 1> free_{};
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::array<char*, 64> ready_{};  // chunks made ready ahead, not yet cut
  std::size_t readyCount_ = 0;
  std::size_t coming_ = 0;     // chunks another thread is making ready
  std::size_t freeBytes_ = 0;  // in blocks freed, waiting for the next of their size
};

// Never destroyed: objects may still be freed by other libraries' static destructors.
static_assert(std::is_trivially_destructible_v<Pool>);
constinit Pool pool;

}  // namespace

void* allocate(std::size_t bytes) {
  if (!kOwnMemory || (bytes > kLargestPooled && bytes < kLargeBytes)) return ::operator new(bytes);
  if (bytes >= kLargeBytes) return mapHugePages(mappedBytes(bytes));
  return pool.take(sizeClassOf(bytes));
}

void prepare(std::size_t bytes) {
  if (!kOwnMemory) return;
  const std::size_t chunks = pool.reserveChunks(bytes);
  // Clearing pages is slow where the kernel's host backs them on first touch: a few
  // threads share the chunks.
  constexpr std::size_t kChunksPerThread = 3;
  for (std::size_t first = 0; first < chunks; first += kChunksPerThread) {
    const std::size_t count = std::min(kChunksPerThread, chunks - first);
    try {
      std::thread([count] {
        for (std::size_t i = 0; i < count; ++i) {
          char* chunk = nullptr;
          try {
            chunk = mapFilledChunk();
          } catch (const std::bad_alloc&) {
          }
          pool.addReady(chunk);
        }
      }).detach();
    } catch (const std::system_error&) {
      for (std::size_t i = 0; i < count; ++i) pool.addReady(nullptr);
    }
  }
}

std::size_t spareBytes() { return kOwnMemory ? pool.spare() : 0; }

void deallocate(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (!kOwnMemory || (bytes > kLargestPooled && bytes < kLargeBytes)) {
    ::operator delete(block, bytes);
  } else if (bytes >= kLargeBytes) {
    ::munmap(block, mappedBytes(bytes));
  } else {
    pool.give(block, sizeClassOf(bytes));
  }
}

}  // namespace object_memory
