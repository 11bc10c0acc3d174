// bench-exec PROGRAM [ARGS...]: the one way the bench starts every program it measures. It
// prints the clock reading at which it hands over ("exec-at", steady clock in nanoseconds,
// the bench's own clock) and then becomes PROGRAM: the program runs as a process of its own,
// with nothing of the bench's binary or libraries in it, and every side is timed from the
// same moment.
#include <unistd.h>

#include <cstdio>
#include <ctime>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-exec PROGRAM [ARGS...]\n");
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("exec-at %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    execvp(argv[1], argv + 1);
    std::perror("bench-exec");
    return 127;
}
