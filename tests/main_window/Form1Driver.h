#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include "main_window/Form1.h"

namespace zarvok::test {

// Drives the main window's fade timer tick by tick: the timer keeps running with a long
// interval so that only the ticks sent here arrive.
inline void holdFadeTimer(Form1& form) {
    if (form.Timer1->isActive()) form.Timer1->setInterval(60 * 60 * 1000);
}

// Shows the window and waits for its first frame: the panes then start and the fade-in's
// timer runs.
inline bool showFirstFrame(Form1& form) {
    form.show();
    return QTest::qWaitFor([&] { return form.Timer1->isActive(); }, 10000);
}

// Sends `count` ticks; ticks sent while the timer is stopped do nothing, as with a real timer.
inline void tick(Form1& form, int count = 1) {
    for (int i = 0; i < count; ++i) {
        holdFadeTimer(form);
        if (!form.Timer1->isActive()) return;
        QTimerEvent event(form.Timer1->timerId());
        QCoreApplication::sendEvent(form.Timer1, &event);
    }
}

}  // namespace zarvok::test
