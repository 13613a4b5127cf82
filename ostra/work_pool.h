// A pool of worker threads that runs tasks in the order they were handed in; rendering shares
// one between every GIF being compressed and every script being played.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ostra {

class WorkPool {
 public:
  // threads >= 1 (the page's build always has one: the caller's own).
  explicit WorkPool(int threads);
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;
  // Runs the tasks still waiting, then ends the threads.
  ~WorkPool();

  // A task must not throw.
  void Submit(std::function<void()> task);
  int threads() const { return threads_; }

  // The machine's cores (at least 1).
  static int Cores();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  int threads_;
  std::vector<std::thread> workers_;
};

}  // namespace ostra
