#pragma once

#include <QString>
#include <functional>

class QObject;

namespace zarvok {

// Asks the desktop which program opens addresses of `scheme` (on Linux desktops `xdg-mime`),
// without waiting: `found` runs once on the interface thread with the program's name, or empty
// when there is none or the desktop did not say within a few seconds. Not while `context` is
// gone.
void findOtherProgram(const QString& scheme, QObject* context,
                      std::function<void(const QString& program)> found);

}  // namespace zarvok
