/*
 * Implements recording fakes of the host parts. Window-effects and tray calls each append one text
 * line naming the window by its object name, so tests compare call lists. The browser, message-box
 * and mail fakes answer from fields a test sets beforehand. The mail transport keeps each send's
 * promise until release(), which finishes every waiting one with the shared result; hold() must
 * precede send() for the answer to wait.
 */
#include "FakePlatform.h"

#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace zarvok::test {

namespace {
QString nameOf(QWidget* window) {
    return window->objectName();
}
}  // namespace

void FakeWindowEffects::setLayered(QWidget* window, bool layered) {
    calls << u"%1 layered %2"_s.arg(nameOf(window), layered ? "on" : "off");
}
void FakeWindowEffects::setLayeredAlpha(QWidget* window, int alpha) {
    calls << u"%1 alpha %2"_s.arg(nameOf(window)).arg(alpha);
}
void FakeWindowEffects::addDropShadow(QWidget* window) {
    calls << u"%1 shadow"_s.arg(nameOf(window));
}
void FakeWindowEffects::setRoundRegion(QWidget* window, int width, int height, int cornerWidth,
                                       int cornerHeight) {
    // Each .arg fills the next lowest placeholder, so a 300 by 200 window with 10 by 10 corners
    // records "Form1 region 300x200 10x10".
    calls << u"%1 region %2x%3 %4x%5"_s.arg(nameOf(window))
                 .arg(width)
                 .arg(height)
                 .arg(cornerWidth)
                 .arg(cornerHeight);
}
void FakeWindowEffects::setAlwaysOnTop(QWidget* window, bool onTop) {
    calls << u"%1 on-top %2"_s.arg(nameOf(window), onTop ? "on" : "off");
}
void FakeWindowEffects::startSystemMove(QWidget* window) {
    calls << u"%1 move"_s.arg(nameOf(window));
}
// Keeps recorded order; a prefix naming one window selects that window's calls.
QStringList FakeWindowEffects::callsMatching(const QString& prefix) const {
    QStringList out;
    for (const QString& call : calls)
        if (call.startsWith(prefix)) out << call;
    return out;
}

void FakeBrowser::setPageZoom(double factor, std::function<void(bool)> done) {
    zooms.append(factor);
    // A refused zoom leaves the earlier applied factor, and done runs before this returns.
    if (zoomSucceeds) appliedZoom = factor;
    done(zoomSucceeds);
}

Browser* FakeBrowserFactory::createBrowser(int pane, QWidget* parent) {
    auto* browser = new FakeBrowser(parent);
    browser->hide();
    // Pane 2 fills slot 1, any other pane number slot 0; a later browser for the same slot
    // replaces the pointer.
    browsers[pane == 2 ? 1 : 0] = browser;
    return browser;
}

bool FakeMessageBoxes::isShowing(const QString& text) const {
    for (const ShownMessage& m : shown)
        if (m.open && m.text == text) return true;
    return false;
}
void FakeMessageBoxes::answerAll() {
    // Boxes stay in shown, so texts() still lists answered ones.
    for (ShownMessage& m : shown) m.open = false;
}

QStringList FakeMessageBoxes::texts() const {
    QStringList out;
    for (const ShownMessage& m : shown) out << m.text;
    return out;
}

// Answered through the event loop, as a send on a worker thread would be.
QFuture<MailResult> FakeMailTransport::send(const MailSettings&, const MailMessage& message) {
    sent_.append(message);
    QPromise<MailResult> promise;
    promise.start();
    QFuture<MailResult> answer = promise.future();
    waiting_.push_back(std::move(promise));
    if (!held_) release();
    return answer;
}
void FakeMailTransport::hold() {
    held_ = true;
}
void FakeMailTransport::release() {
    held_ = false;
    // The result is read now, not at send(), so a test may change it while held.
    for (QPromise<MailResult>& promise : waiting_) {
        promise.addResult(result);
        promise.finish();
    }
    waiting_.clear();
}

void FakeTrayIcon::add(QWidget* owner, int number, const QString& tip, const QIcon& picture) {
    calls << u"add %1 %2 %3"_s.arg(owner ? owner->objectName() : QString()).arg(number).arg(tip);
    icon = picture;
    // The call line is recorded even when the add is refused.
    shown = addSucceeds;
}
void FakeTrayIcon::remove() {
    calls << u"remove"_s;
    shown = false;
}
void FakeTrayIcon::loseNotificationArea() {
    calls << u"area gone"_s;
    shown = false;
    emit notificationAreaGone();
}

}  // namespace zarvok::test
