#include "platform/cad/dxf/dxf_file_mapping.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

// The mappings the fault handler knows; a reader beyond them reads the file instead.
struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::size_t> size{0};
  std::atomic<bool> cut{false};
};
constinit std::array<Slot, 16> slots;
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

std::size_t pageSize = 4096;
struct sigaction previousHandler {};

// A page of a mapping that the file no longer has becomes a page of zeros, and the
// access that faulted reads it. Other faults go where they went before.
void onBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  // A signal another process or raise() sent has no address: it is not a fault here.
  for (Slot& slot : slots) {
    const std::uintptr_t begin = slot.begin.load();
    if (info->si_code <= 0 || begin == 0 || address < begin || address - begin >= slot.size.load()) continue;
    void* page = reinterpret_cast<void*>(address - address % pageSize);
    if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      slot.cut.store(true);
      return;
    }
  }
  if ((previousHandler.sa_flags & SA_SIGINFO) != 0 && previousHandler.sa_sigaction != nullptr) {
    previousHandler.sa_sigaction(signal, info, context);
  } else if (previousHandler.sa_handler != SIG_DFL && previousHandler.sa_handler != SIG_IGN) {
    previousHandler.sa_handler(signal);
  } else {
    // A fault happens again, a signal sent is sent again: either does what it did before.
    ::sigaction(signal, &previousHandler, nullptr);
    if (info->si_code <= 0) ::raise(signal);
  }
}

// Installs the handler unless it is the one in place: the program may have put its
// own there since, which then gets the faults that are not a mapping's.
void installHandler() {
  static std::mutex installing;
  const std::lock_guard<std::mutex> lock(installing);
  pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction current {};
  if (::sigaction(SIGBUS, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == onBusError) return;
  struct sigaction action {};
  action.sa_sigaction = onBusError;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  previousHandler = current;
  ::sigaction(SIGBUS, &action, nullptr);
}

}  // namespace

DxfFileMapping::~DxfFileMapping() { unmap(); }

bool DxfFileMapping::map(int descriptor, std::size_t size) {
  unmap();
  if (size == 0) return false;
  int free = -1;
  for (std::size_t i = 0; i < slots.size() && free < 0; ++i) {
    bool expected = false;
    if (slots[i].taken.compare_exchange_strong(expected, true)) free = static_cast<int>(i);
  }
  if (free < 0) return false;
  installHandler();
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
  if (mapped == MAP_FAILED) {
    slots[static_cast<std::size_t>(free)].taken.store(false);
    return false;
  }
  Slot& slot = slots[static_cast<std::size_t>(free)];
  slot.cut.store(false);
  slot.size.store(size);
  slot.begin.store(reinterpret_cast<std::uintptr_t>(mapped));
  data_ = static_cast<char*>(mapped);
  size_ = size;
  slot_ = free;
  return true;
}

bool DxfFileMapping::cut() const { return slot_ >= 0 && slots[static_cast<std::size_t>(slot_)].cut.load(); }

void DxfFileMapping::unmap() {
  if (data_ == nullptr) return;
  Slot& slot = slots[static_cast<std::size_t>(slot_)];
  slot.begin.store(0);
  slot.size.store(0);
  ::munmap(data_, size_);
  slot.taken.store(false);
  data_ = nullptr;
  size_ = 0;
  slot_ = -1;
}
