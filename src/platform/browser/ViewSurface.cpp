#include "ViewSurface.h"

#include <QQuickWidget>
#include <QWidget>

namespace zarvok {

// A hidden widget of the kind the views draw with: a window made while it is on it is made for
// the views.
void prepareWindowForViews(QWidget* control) {
    (new QQuickWidget(control))->hide();
}

}  // namespace zarvok
