// The worker threads: each takes the oldest waiting task. The page's build has no threads: there
// the pool runs each task at once on the thread that hands it in.
#include "ostra/work_pool.h"

namespace ostra {

#ifdef __EMSCRIPTEN__

WorkPool::WorkPool(int) : threads_(1) {}

WorkPool::~WorkPool() = default;

void WorkPool::Submit(std::function<void()> task) {
  task();
}

int WorkPool::Cores() {
  return 1;
}

void WorkPool::Work() {}

#else

WorkPool::WorkPool(int threads) : threads_(threads) {
  workers_.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void WorkPool::Submit(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

int WorkPool::Cores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

void WorkPool::Work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

#endif

}  // namespace ostra
