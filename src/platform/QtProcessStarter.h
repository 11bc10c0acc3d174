#pragma once

#include "ProcessStarter.h"

namespace zarvok {

// Starts programs detached from the launcher, in the current working directory; they live on
// after it ends.
class QtProcessStarter : public ProcessStarter {
  public:
    bool start(const QString& program, ShowState show) override;
    bool runsBatchFiles() const override;  // the host's part, beside startProgramFile

  private:
    // The host's part (win32/ or portable/): starts an existing program file, given by its
    // absolute path, with the show state where the host has one.
    static bool startProgramFile(const QString& path, bool batchFile, ShowState show);
};

}  // namespace zarvok
