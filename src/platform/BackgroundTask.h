#pragma once

#include <functional>
#include <thread>

namespace zarvok {

// Runs `work` on a thread of its own from the moment it is made, and waits for it when it
// goes, so the work never outlives what it uses (the application object above all). Not the
// shared pool: work that waits (for a connection) would hold back the pictures read there.
class BackgroundTask {
  public:
    explicit BackgroundTask(std::function<void()> work);
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

  private:
    std::thread thread_;
};

}  // namespace zarvok
