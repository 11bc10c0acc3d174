#pragma once

#include <QHash>
#include <QPointer>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace zarvok {

class GamePage;

// A page's alert, confirm and prompt, asked in a way that holds only that page: the page's
// scripts ask with a synchronous request to the launcher's own scheme, which the launcher
// answers when the player has answered. The engine's own dialog calls are answered on the
// interface thread and hold every page of the engine (the other pane's requests stop until
// the dialog closes), so they are not used for this.
class PageDialogRequests : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
  public:
    static const QByteArray kScheme;

    // The handler of `profile`'s pages, made on first use; it goes with the profile.
    static PageDialogRequests* of(QWebEngineProfile* profile);
    // The script that gives a page's frames dialogs that ask through this handler, naming the
    // page by `token`.
    static QString pageScript(const QString& token);

    void add(const QString& token, GamePage* page);
    void remove(const QString& token);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

  private:
    explicit PageDialogRequests(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

    QHash<QString, QPointer<GamePage>> pages_;
};

}  // namespace zarvok
