#include <fontconfig/fontconfig.h>

#include <thread>

#include "platform/FontConfiguration.h"

namespace zarvok {

// Fontconfig keeps one configuration for the process and makes it ready once, safely from any
// thread; Qt's font database takes the one read here.
void startReadingFontConfiguration() {
    std::thread([] { FcInit(); }).detach();
}

}  // namespace zarvok
