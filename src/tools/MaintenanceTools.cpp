#include "MaintenanceTools.h"

#include "app/Form.h"

namespace zarvok {

void MaintenanceTools::CleanIECache(QWidget* owner) { Q_UNUSED(owner); }

void MaintenanceTools::CleanSystemJunk() {}

void MaintenanceTools::StartSnapShot(QWidget* owner) { Q_UNUSED(owner); }

}  // namespace zarvok
