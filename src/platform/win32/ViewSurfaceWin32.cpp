#include <QQuickWidget>
#include <QWidget>

#include "platform/browser/ViewSurface.h"

namespace zarvok {

// A hidden widget of the kind the views draw with: a window made while it is on it is made for
// the views.
void prepareWindowForViews(QWidget* control) {
    (new QQuickWidget(control))->hide();
}

void readyWindowForViews(QWidget*) {}

}  // namespace zarvok
