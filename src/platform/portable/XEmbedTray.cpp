#include "XEmbedTray.h"

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QScreen>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
bool onX11() {
    return QGuiApplication::platformName() == u"xcb"_s;
}
}  // namespace

XEmbedTray::XEmbedTray(QObject* parent) : QObject(parent) {
    if (!onX11()) return;
    // Declared by the X11 plugin's native interface, which Qt's own tray icon listens to.
    connect(QGuiApplication::platformNativeInterface(), SIGNAL(systemTrayWindowChanged(QScreen*)),
            this, SLOT(trayWindowChanged(QScreen*)));
    present();  // the first look also makes the plugin watch the tray window
}

bool XEmbedTray::present() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return onX11() && screen &&
           QGuiApplication::platformNativeInterface()->nativeResourceForScreen("traywindow",
                                                                               screen);
}

// A tray that replaces another takes the icon over by itself; only no tray at all is a loss.
void XEmbedTray::trayWindowChanged(QScreen*) {
    if (!present()) emit gone();
}

}  // namespace zarvok
