#pragma once

#include <sys/types.h>

#include <vector>

namespace zarvok::bench {

// Memory and processor use of a process and all its descendants, read from /proc.
struct TreeUsage {
    long rssKb = 0;
    long pssKb = 0;  // shared pages divided among the processes that map them
    double cpuSeconds = 0;
    int processes = 0;
};

std::vector<pid_t> processTree(pid_t root);
TreeUsage treeUsage(pid_t root);

}  // namespace zarvok::bench
