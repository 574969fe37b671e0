#include "platform/cad/dxf/dxf_task_runner.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

namespace {

// The runner's threads take no signals: the program's handlers run on its own threads.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    // A fault is the faulting thread's own: blocked, it would end the program.
    for (int fault : {SIGBUS, SIGSEGV, SIGFPE, SIGILL, SIGTRAP}) sigdelset(&all, fault);
    blocked_ = pthread_sigmask(SIG_SETMASK, &all, &previous_) == 0;
  }
  ~SignalsBlocked() {
    if (blocked_) pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_{};
  bool blocked_ = false;
};

}  // namespace

namespace {

constexpr std::size_t kMostWorkers = 16;
std::atomic<std::size_t> workerLimit{kMostWorkers};

}  // namespace

std::size_t DxfTaskRunner::defaultWorkers() {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, workerLimit.load());
}

void DxfTaskRunner::setWorkerLimit(std::size_t workers) {
  workerLimit.store(std::clamp<std::size_t>(workers, 1, kMostWorkers));
}

DxfTaskRunner::DxfTaskRunner(std::size_t count, std::size_t window, std::size_t workers, Task task)
    : count_(count), window_(std::max<std::size_t>(window, 1)), task_(std::move(task)), done_(count), thrown_(count) {
  limit_ = std::min(count_, window_);
  awaited_ = count_;
  const std::size_t threads = std::min(workers, count_) > 1 ? std::min(workers, count_) - 1 : 0;
  const SignalsBlocked blocked;
  for (std::size_t i = 0; i < threads; ++i) {
    try {
      threads_.emplace_back([this, i] { work(i + 1); });
    } catch (const std::system_error&) {
      break;  // the threads there are do the work
    }
  }
}

DxfTaskRunner::~DxfTaskRunner() { stop(); }

std::size_t DxfTaskRunner::claimable() const { return !stopped_ && next_ < limit_ ? next_ : count_; }

void DxfTaskRunner::run(std::size_t number, std::size_t worker, std::unique_lock<std::mutex>& lock) {
  ++next_;
  lock.unlock();
  std::exception_ptr thrown;
  try {
    task_(number, worker);
  } catch (...) {
    thrown = std::current_exception();
  }
  lock.lock();
  thrown_[number] = thrown;
  done_[number].store(true, std::memory_order_release);
  // Waking a thread costs much on a virtual machine: only the caller waiting for it is
  // woken, and outside the lock, which it takes next.
  if (awaited_ == number) {
    lock.unlock();
    taskDone_.notify_one();
    lock.lock();
  }
}

void DxfTaskRunner::work(std::size_t worker) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ++idle_;
    workAvailable_.wait(lock, [this] { return stopped_ || next_ >= count_ || claimable() < count_; });
    --idle_;
    const std::size_t number = claimable();
    if (number >= count_) return;
    run(number, worker, lock);
  }
}

void DxfTaskRunner::waitFor(std::size_t number) {
  if (number >= count_) return;
  // Mostly the task is done long before: no lock is taken.
  if (!done_[number].load(std::memory_order_acquire)) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (next_ == number && claimable() == number) run(number, 0, lock);
    awaited_ = number;
    taskDone_.wait(lock, [&] { return done_[number].load() || (stopped_ && number >= next_); });
    awaited_ = count_;
    if (!done_[number].load()) return;
  }
  if (thrown_[number] != nullptr) std::rethrow_exception(std::exchange(thrown_[number], nullptr));
}

void DxfTaskRunner::release(std::size_t number) {
  bool wake = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    limit_ = std::max(limit_, std::min(count_, number + 1 + window_));
    // Waking a thread costs much on a virtual machine: one is woken when a few tasks
    // wait for it, and takes them one after the other. A task nobody takes runs in waitFor.
    const std::size_t waiting = limit_ - std::min(limit_, next_);
    wake = idle_ > 0 && waiting >= std::max<std::size_t>(1, window_ / 4);
  }
  if (wake) workAvailable_.notify_one();
}

void DxfTaskRunner::stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    workAvailable_.notify_all();
  }
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
}
