#include "FallbackStyle.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace zarvok {

namespace {
// Room on both sides of a tab's caption together, at 96 dots per inch: a caption of the
// main window ("玩家1") and its room fit the 48 pixels each tab has there.
constexpr int kTabCaptionRoom = 12;
}  // namespace

FallbackStyle::FallbackStyle() : QProxyStyle() {
    setObjectName(QStringLiteral("FallbackStyle"));
}

int FallbackStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
    if (metric == PM_TabBarTabHSpace) {
        // Grown with the screen's text size, as the platform's own room is.
        const qreal scale = widget ? widget->logicalDpiX() / 96.0 : 1.0;
        return qRound(kTabCaptionRoom * scale);
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void FallbackStyle::install() {
    static QPointer<QStyle> installed;
    if (installed) return;
    installed = new FallbackStyle;
    QApplication::setStyle(installed);
}

}  // namespace zarvok
