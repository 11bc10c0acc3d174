#include "StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "StatusNotifierItemAdaptor.h"
#include "StatusNotifierWatcher.h"

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {

const QString kItemPath = u"/StatusNotifierItem"_s;  // where panels look for a named item
const QString kWatcher = u"org.kde.StatusNotifierWatcher"_s;
const QString kWatcherPath = u"/StatusNotifierWatcher"_s;
const QString kBus = u"org.freedesktop.DBus"_s;
const QString kBusPath = u"/org/freedesktop/DBus"_s;
constexpr uint kDoNotQueue = 4;    // RequestName: fail rather than wait for the name
constexpr uint kPrimaryOwner = 1;  // RequestName's answers that give the name
constexpr uint kAlreadyOwner = 4;

QDBusMessage busCall(const QString& method, const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, method);
    call << name;
    return call;
}

// Whether an error is the peer's answer rather than none within the bus's time.
bool isAnswer(const QDBusError& error) {
    return error.type() != QDBusError::NoReply && error.type() != QDBusError::Timeout &&
           error.type() != QDBusError::TimedOut;
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(StatusNotifierWatcher& watcher, QObject* parent)
    : AreaIcon(parent),
      adaptor_(new StatusNotifierItemAdaptor(
          this, [this](TrayIcon::Activation activation) { relay(activation); })) {
    registerStatusNotifierTypes();
    // A new watcher knows none of the icons registered before it.
    connect(&watcher, &StatusNotifierWatcher::newWatcher, this, [this] {
        if (isShown() && serviceOwned_) registerWithWatcher();
    });
}

StatusNotifierItem::~StatusNotifierItem() {
    hide();
}

void StatusNotifierItem::show(const QString& tip, const QIcon& icon) {
    adaptor_->setLook(tip, statusNotifierImages(icon));
    if (isShown()) return;
    // Only this process's own bookkeeping: nothing is asked of the bus.
    if (!QDBusConnection::sessionBus().registerObject(kItemPath, this,
                                                      QDBusConnection::ExportAdaptors))
        return;
    service_ = u"org.kde.StatusNotifierItem-%1-%2"_s.arg(QCoreApplication::applicationPid())
                   .arg(++showings_);
    serviceOwned_ = false;
    requestName();
}

void StatusNotifierItem::hide() {
    if (!isShown()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kItemPath);
    // The bus takes requests in order: a name still being asked for is let go after it is
    // given. Nothing waits for the answer.
    bus.send(busCall(u"ReleaseName"_s, service_));
    service_.clear();
    serviceOwned_ = false;
}

// The bus daemon answers at once as a rule, but the answer is not waited for all the same.
void StatusNotifierItem::requestName() {
    QDBusMessage call = busCall(u"RequestName"_s, service_);
    call << kDoNotQueue;
    auto* pending =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, service = service_] {
        pending->deleteLater();
        const QDBusPendingReply<uint> reply = *pending;
        if (service != service_) return;  // hidden meanwhile
        if (reply.isValid() && (reply.value() == kPrimaryOwner || reply.value() == kAlreadyOwner)) {
            serviceOwned_ = true;
            registerWithWatcher();
        } else if (reply.isValid() || isAnswer(reply.error())) {
            refuse();
        }
    });
}

// Only a refusal is looked at: a panel that takes the icon reads it from the bus, a watcher
// that ends is learned from its name, and one that is busy may answer after the bus has given
// up waiting.
void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kWatcher,
                                                       u"RegisterStatusNotifierItem"_s);
    call << service_;
    auto* pending =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, service = service_] {
        pending->deleteLater();
        if (service == service_ && pending->isError() && isAnswer(pending->error())) refuse();
    });
}

// The icon the area turned away is hidden, so that the launcher does not count on it.
void StatusNotifierItem::refuse() {
    hide();
    emit refused();
}

// A call that was on its way while the icon was taken out is not the user's answer to it.
void StatusNotifierItem::relay(TrayIcon::Activation activation) {
    if (isShown()) emit activated(activation);
}

}  // namespace zarvok
