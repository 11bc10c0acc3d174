#pragma once

#include <sys/types.h>

#include <QString>
#include <map>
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

// The tree's proportional memory (PSS, kB) by kind of process: "main" for the root, the
// engine's own processes by their type ("zygote", "gpu-process", "renderer", "utility").
struct KindUsage {
    long pssKb = 0;
    int processes = 0;
};
std::map<QString, KindUsage> pssByKind(pid_t root);

}  // namespace zarvok::bench
