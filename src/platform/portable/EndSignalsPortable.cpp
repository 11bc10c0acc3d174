#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "platform/EndSignals.h"

namespace zarvok {

namespace {

// The signal handler only writes one byte into a socket pair, all a handler may safely do;
// the user interface thread reads it and ends the launcher.
int endRequest[2] = {-1, -1};

void requestEnd(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endRequest[0], &byte, 1);
    errno = saved;
}

}  // namespace

void endOnHostRequest(QObject* owner, std::function<void()> end) {
    if (endRequest[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, endRequest) != 0)
        return;
    auto* notifier = new QSocketNotifier(endRequest[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [end = std::move(end)] {
        char bytes[16];
        while (::read(endRequest[1], bytes, sizeof bytes) > 0) {
        }
        end();
    });
    struct sigaction action = {};
    action.sa_handler = requestEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int request : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(request, &action, nullptr);
}

}  // namespace zarvok
