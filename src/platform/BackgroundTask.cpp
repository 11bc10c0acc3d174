/*
 * Runs the work on its own thread and joins it on destruction.
 */
#include "BackgroundTask.h"

namespace zarvok {

BackgroundTask::BackgroundTask(std::function<void()> work) : thread_(std::move(work)) {}

BackgroundTask::~BackgroundTask() {
    thread_.join();
}

}  // namespace zarvok
