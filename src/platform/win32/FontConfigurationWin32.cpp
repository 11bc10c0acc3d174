#include "platform/FontConfiguration.h"

namespace zarvok {

// Windows lists its fonts itself; there is nothing to read ahead.
void startReadingFontConfiguration() {}

void finishReadingFontConfiguration() {}

}  // namespace zarvok
