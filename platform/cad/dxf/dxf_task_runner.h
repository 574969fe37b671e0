// DxfTaskRunner: numbered tasks of reading or writing a large drawing run on the machine's
// cores while the caller takes their results in order. Tasks start in the order of their
// numbers, at most `window` ahead of the last result the caller let go, so the memory
// the results take stays bounded. A task nobody has started yet when the caller waits
// for it runs on the caller's thread: the work gets done even where no thread starts.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class DxfTaskRunner {
 public:
  // task(number, worker): worker 0 is the caller's thread, 1 .. workers-1 the runner's own.
  using Task = std::function<void(std::size_t number, std::size_t worker)>;

  // How many threads a large file's work may use, the caller's among them: the
  // machine's cores, at most the limit set (1: all work on the caller's thread).
  static std::size_t defaultWorkers();
  static void setWorkerLimit(std::size_t workers);

  DxfTaskRunner(std::size_t count, std::size_t window, std::size_t workers, Task task);
  // Stops and waits for the tasks still running.
  ~DxfTaskRunner();
  DxfTaskRunner(const DxfTaskRunner&) = delete;
  DxfTaskRunner& operator=(const DxfTaskRunner&) = delete;

  // Returns when task number is done; numbers are waited for in increasing order. What
  // the task threw is thrown here.
  void waitFor(std::size_t number);
  // The caller is done with the result of task number: a task `window` after it may start.
  void release(std::size_t number);
  // No task starts any more; returns when the running ones are done.
  void stop();

 private:
  void work(std::size_t worker);
  // Under the lock: the number of a task that may start now, or count_.
  std::size_t claimable() const;
  void run(std::size_t number, std::size_t worker, std::unique_lock<std::mutex>& lock);

  const std::size_t count_;
  const std::size_t window_;
  Task task_;
  std::mutex mutex_;
  std::condition_variable workAvailable_, taskDone_;
  std::size_t next_ = 0;   // the first task not yet started
  std::size_t limit_ = 0;  // tasks below it may start
  std::vector<std::atomic<bool>> done_;
  std::vector<std::exception_ptr> thrown_;
  bool stopped_ = false;
  std::size_t idle_ = 0;     // threads waiting for a task
  std::size_t awaited_ = 0;  // the task the caller waits for; count_ when none
  std::vector<std::thread> threads_;
};
