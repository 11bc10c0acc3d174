#pragma once

#include <functional>
#include <future>

namespace zarvok {

// Runs `work` on a worker thread from the moment it is made, and waits for it when it goes,
// so the work never outlives what it uses (the application object above all).
class BackgroundTask {
  public:
    explicit BackgroundTask(std::function<void()> work);
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

  private:
    std::future<void> done_;
};

}  // namespace zarvok
