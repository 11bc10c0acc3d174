// Window effects on hosts without Win32: Qt's own calls do all of it (QtWindowEffects.cpp).
#include "platform/QtWindowEffects.h"

namespace zarvok {

bool QtWindowEffects::hostDropShadow(QWidget*) {
    return false;
}

bool QtWindowEffects::hostRoundRegion(QWidget*, int, int, int, int) {
    return false;
}

bool QtWindowEffects::hostOnTop(QWidget*, bool) {
    return false;
}

bool QtWindowEffects::hostSystemMove(QWidget*) {
    return false;
}

}  // namespace zarvok
