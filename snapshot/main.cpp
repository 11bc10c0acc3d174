// SnapShot: captures the screen at start, lets the user pick a rectangle of it, and saves
// the rectangle as a PNG in the Pictures folder and on the clipboard.
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QScreen>

#include "SnapShotSession.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"SnapShot"_s);
    QApplication::setOrganizationName(u"Zarvok"_s);
    QApplication::setQuitOnLastWindowClosed(false);

    // The screen under the pointer, as it is before any window of ours shows.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    QImage picture = screen ? screen->grabWindow(0).toImage() : QImage();
    if (picture.isNull()) {
        QDialog* notice = zarvok::snapshot::makeNotice(u"无法截取屏幕。"_s);
        QObject::connect(notice, &QDialog::finished, &app, &QApplication::quit);
        notice->show();
        return QApplication::exec();
    }
    // The grab has the screen's device pixels; the picking surface works in logical ones.
    picture.setDevicePixelRatio(qreal(picture.width()) / screen->geometry().width());

    zarvok::snapshot::SnapShotSession session(picture, zarvok::snapshot::defaultShotFolder());
    QObject::connect(&session, &zarvok::snapshot::SnapShotSession::finished, &app,
                     &QApplication::quit);
    session.start(screen);
    return QApplication::exec();
}
