#include "BackgroundTask.h"

#include <QThreadPool>
#include <memory>

namespace zarvok {

BackgroundTask::BackgroundTask(std::function<void()> work) {
    auto done = std::make_shared<std::promise<void>>();
    done_ = done->get_future();
    QThreadPool::globalInstance()->start([done, work = std::move(work)] {
        work();
        done->set_value();
    });
}

BackgroundTask::~BackgroundTask() {
    done_.wait();
}

}  // namespace zarvok
