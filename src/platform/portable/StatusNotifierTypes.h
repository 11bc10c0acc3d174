#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

namespace zarvok {

// A picture as a D-Bus panel reads it: width, height and the pixels as 32-bit ARGB, each in
// network byte order, row after row (D-Bus type (iiay)).
struct StatusNotifierImage {
    int width = 0;
    int height = 0;
    QByteArray pixels;
};
using StatusNotifierImages = QList<StatusNotifierImage>;

// An icon's tip: a picture by name or by pixels, a title and a text below it (sa(iiay)ss).
struct StatusNotifierToolTip {
    QString iconName;
    StatusNotifierImages images;
    QString title;
    QString text;
};

// The icon's pictures for a panel: every size it has up to 64 pixels, and the 16 and 24
// pixels that panels draw at, made square.
StatusNotifierImages statusNotifierImages(const QIcon& icon);

// Makes the types known to D-Bus; called before an object that uses them is put on the bus.
void registerStatusNotifierTypes();

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierImage& image);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierImage& image);
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& tip);

}  // namespace zarvok

Q_DECLARE_METATYPE(zarvok::StatusNotifierImage)
Q_DECLARE_METATYPE(zarvok::StatusNotifierToolTip)
