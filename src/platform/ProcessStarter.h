#pragma once

class QString;

namespace zarvok {

// How a started program's first window appears.
enum class ShowState { Normal = 1, Minimized = 2 };

class ProcessStarter {
  public:
    virtual ~ProcessStarter() = default;
    // Starts the program (a batch file runs under the host's command interpreter) in the
    // current working directory and returns at once, true when the process was started. A
    // relative path is taken from the current working directory.
    virtual bool start(const QString& program, ShowState show) = 0;
    // Whether the host has a command interpreter that runs batch files.
    virtual bool runsBatchFiles() const = 0;
};

}  // namespace zarvok
