#include "PageDialogRequests.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "GamePage.h"

namespace zarvok {

using namespace Qt::StringLiterals;

const QByteArray PageDialogRequests::kScheme = "zarvok-dialog";

namespace {

// A scheme is known to the engine only when given before the engine starts, so it is given
// as the program starts. Pages of any origin may ask it (their own dialogs), and it counts as
// secure so that secure pages may ask too.
void registerDialogScheme() {
    QWebEngineUrlScheme scheme(PageDialogRequests::kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}
Q_CONSTRUCTOR_FUNCTION(registerDialogScheme)

// Long enough for any message a dialog can show.
constexpr int kLongestText = 4000;

void reply(const QPointer<QWebEngineUrlRequestJob>& job, bool accepted, const QString& text,
           bool stopped) {
    if (!job) return;  // the page went meanwhile
    auto* body = new QBuffer(job.data());
    body->setData(
        QJsonDocument(QJsonObject{{u"ok"_s, accepted}, {u"text"_s, text}, {u"stop"_s, stopped}})
            .toJson(QJsonDocument::Compact));
    body->open(QIODevice::ReadOnly);
    job->reply("application/json", body);
}

}  // namespace

PageDialogRequests* PageDialogRequests::of(QWebEngineProfile* profile) {
    // The profile hands out its handlers as constant; this one is the launcher's own.
    auto* handler = const_cast<PageDialogRequests*>(
        qobject_cast<const PageDialogRequests*>(profile->urlSchemeHandler(kScheme)));
    if (!handler) {
        handler = new PageDialogRequests(profile);
        profile->installUrlSchemeHandler(kScheme, handler);
    }
    return handler;
}

// Each dialog asks synchronously, which holds only the page's own script until the answer,
// as the engine's dialogs do. Where the page forbids the request (its content security
// policy), the engine's own dialog is used. Once the player has stopped the page's dialogs,
// the document's dialogs return at once without asking: a page that opens dialogs in a loop
// then runs as a loop of its own, which the launcher's recovery of stuck pages ends, instead
// of keeping the launcher busy answering.
QString PageDialogRequests::pageScript(const QString& token) {
    return uR"((function () {
  'use strict';
  var address = '%1:%2/';
  var text = function (v) { return v === undefined ? '' : String(v).slice(0, %3); };
  var stopped = false;
  var ask = function (kind, message, value) {
    if (stopped) return { ok: false, text: null };
    var request = new XMLHttpRequest();
    request.open('GET', address + kind + '?m=' + encodeURIComponent(text(message)) +
                 '&v=' + encodeURIComponent(text(value)), false);
    request.send();
    if (request.status !== 200) throw new Error('unanswered');
    var answer = JSON.parse(request.responseText);
    stopped = answer.stop === true;
    return answer;
  };
  var engineAlert = window.alert, engineConfirm = window.confirm, enginePrompt = window.prompt;
  window.alert = function (message) {
    try { ask('alert', message, ''); } catch (e) { engineAlert.call(window, message); }
  };
  window.confirm = function (message) {
    try { return ask('confirm', message, '').ok === true; }
    catch (e) { return engineConfirm.call(window, message); }
  };
  window.prompt = function (message, value) {
    try { var answer = ask('prompt', message, value); return answer.ok ? answer.text : null; }
    catch (e) { return enginePrompt.call(window, message, value); }
  };
})();)"_s.arg(QString::fromLatin1(kScheme), token, QString::number(kLongestText));
}

void PageDialogRequests::add(const QString& token, GamePage* page) {
    pages_.insert(token, page);
}

void PageDialogRequests::remove(const QString& token) {
    pages_.remove(token);
}

void PageDialogRequests::requestStarted(QWebEngineUrlRequestJob* job) {
    const QString path = job->requestUrl().path();
    const qsizetype slash = path.indexOf(u'/');
    QPointer<GamePage> page = pages_.value(path.left(slash));
    const QString kind = path.mid(slash + 1);
    const QUrlQuery query(job->requestUrl());
    const QString message = query.queryItemValue(u"m"_s, QUrl::FullyDecoded);
    const QString value = query.queryItemValue(u"v"_s, QUrl::FullyDecoded);
    PageQuestion::Kind asked = PageQuestion::Kind::Alert;
    if (kind == u"confirm")
        asked = PageQuestion::Kind::Confirm;
    else if (kind == u"prompt")
        asked = PageQuestion::Kind::Prompt;
    else if (kind != u"alert")
        page.clear();
    if (slash < 0 || !page || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QPointer<QWebEngineUrlRequestJob> waiting(job);
    page->askPlayer(asked, message, value,
                    [waiting](bool accepted, const QString& text, bool stopped) {
                        reply(waiting, accepted, text, stopped);
                    });
}

}  // namespace zarvok
