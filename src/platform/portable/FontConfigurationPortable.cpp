#include <fontconfig/fontconfig.h>

#include <thread>

#include "platform/FontConfiguration.h"

namespace zarvok {

namespace {
std::thread reading;
}

// Fontconfig keeps one configuration for the process and makes it ready once, safely from any
// thread; Qt's font database takes the one read here.
void startReadingFontConfiguration() {
    if (!reading.joinable()) reading = std::thread([] { FcInit(); });
}

void finishReadingFontConfiguration() {
    if (reading.joinable()) reading.join();
}

}  // namespace zarvok
