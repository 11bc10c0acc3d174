#pragma once

#include "ProcessStarter.h"

namespace zarvok {

class QtProcessStarter : public ProcessStarter {
  public:
    bool start(const QString& program, ShowState show) override;
};

}  // namespace zarvok
