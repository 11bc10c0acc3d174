// The title row: dragging the window, the close button and the icon buttons.
#include <QCheckBox>
#include <QMouseEvent>
#include <QWindow>

#include "Form1.h"
#include "app/FormRegistry.h"
#include "dialogs/Form2.h"
#include "dialogs/Form3.h"
#include "dialogs/Form4.h"
#include "platform/controls/ImageControl.h"
#include "settings/Form6.h"

namespace zarvok {

using namespace Qt::StringLiterals;

void Form1::wireChrome() {
    // Moves over the bare background reset the close button. Presses there, and on Label1,
    // which lets them through, move the window (PictureWindow).
    setMouseTracking(true);
    using Img = ImageControl;
    connect(Image4, &Img::MouseMove, this, &Form1::Image4_MouseMove);
    connect(Image4, &Img::MouseDown, this, &Form1::Image4_MouseDown);
    connect(Image4, &Img::Click, this, &Form1::Image4_Click);
    connect(aicAlphaImage6, &Img::Click, this, &Form1::aicAlphaImage6_Click);
    connect(aicAlphaImage7, &Img::Click, this, &Form1::aicAlphaImage7_Click);
    connect(aicAlphaImage8, &Img::Click, this, &Form1::aicAlphaImage8_Click);
    // aicAlphaImage5, the crown, does nothing.
}

// Moves over controls that do not take them come up to the window as well; only the bare
// background counts.
void Form1::mouseMoveEvent(QMouseEvent* event) {
    if (childAt(event->position().toPoint()) == nullptr) Form_MouseMove();
    PictureWindow::mouseMoveEvent(event);
}

// One handler for both: the close button first, then the icon's restore test.
void Form1::Form_MouseMove(std::optional<TrayIcon::Activation> notification) {
    Image4->setPicture(Image3->picture());
    TrayRestoreTest(notification);
}

// The close button's look is only ever copied from the hidden holders: Image3 normal,
// Image1 hover, Image2 pressed. A button coming up changes nothing.
void Form1::Image4_MouseMove() {
    Image4->setPicture(Image1->picture());
}
void Form1::Image4_MouseDown() {
    Image4->setPicture(Image2->picture());
}
void Form1::Image4_Click() {
    forms().get<Form2>().followBandOf(*this);
    forms().get<Form2>().showModeless();
}

// The on-top setting is what the settings panel's box holds now, applied or not.
bool Form1::OnTopIsTicked() {
    return forms().get<Form6>().Check1->checkState() != Qt::Unchecked;
}

// A dialog under an on-top main window could not be seen.
void Form1::WarnOnTop() {
    platform().messages.show(this, MessageIcon::Warning,
                             u"请先关闭前置，否则由于主界面前置，无法看见此窗口！"_s);
}

// The guard reads the box, not the window's band: after OK with Check1 ticked and the box
// cleared since, the dialogs open while the window is still kept on top.
void Form1::aicAlphaImage6_Click() {
    if (OnTopIsTicked()) {
        WarnOnTop();
        return;
    }
    Form3& about = forms().get<Form3>();
    KeepAbove(about);
    about.showModal();
}

void Form1::aicAlphaImage7_Click() {
    if (OnTopIsTicked()) {
        WarnOnTop();
        return;
    }
    Form4& feedback = forms().get<Form4>();
    KeepAbove(feedback);
    feedback.showModal();
}

void Form1::aicAlphaImage8_Click() {
    Form6& panel = forms().get<Form6>();
    if (!panel.isVisible()) panel.setWindowModality(Qt::ApplicationModal);
    KeepAbove(panel);
    panel.show();
    panel.raise();
    panel.activateWindow();
}

// A modal window opened from the main window joins its band and belongs to it, so that it
// shows above it also while the main window is kept on top; beneath it, it would block the
// launcher unseen.
void Form1::KeepAbove(PictureWindow& window) {
    window.followBandOf(*this);
    if (window.isVisible() || !windowHandle()) return;
    window.winId();  // gives the window its native window
    window.windowHandle()->setTransientParent(windowHandle());
}

}  // namespace zarvok
