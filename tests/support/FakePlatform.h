#pragma once

#include <QPromise>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/Platform.h"

namespace zarvok::test {

// Records every window-manager call as a line such as "Form1 alpha 10".
class FakeWindowEffects : public WindowEffects {
  public:
    void setLayered(QWidget* window, bool layered) override;
    void setLayeredAlpha(QWidget* window, int alpha) override;
    void addDropShadow(QWidget* window) override;
    void setRoundRegion(QWidget* window, int width, int height, int cornerWidth,
                        int cornerHeight) override;
    void setAlwaysOnTop(QWidget* window, bool onTop) override;
    void startSystemMove(QWidget* window) override;

    QStringList calls;
    QStringList callsMatching(const QString& prefix) const;
};

// A browser that records navigations and answers zoom requests as told.
class FakeBrowser : public QWidget, public Browser {
    Q_OBJECT
  public:
    explicit FakeBrowser(QWidget* parent) : QWidget(parent) {}
    QWidget* widget() override { return this; }
    // A new page shows at normal size.
    void navigate(const QUrl& url) override {
        navigations.append(url);
        appliedZoom = 1.0;
    }
    // A page that lets itself be left at once.
    void leavePage(const QUrl& url, std::function<void(bool)> done) override {
        navigate(url);
        done(true);
    }
    void setPageZoom(double factor, std::function<void(bool)> done) override;
    // The launcher's answer to a restart for memory; a test plays one by calling it.
    void onRestartedForMemory(std::function<void(qint64)> restarted) override {
        restartedForMemory = std::move(restarted);
    }
    std::function<void(qint64)> restartedForMemory;

    QList<QUrl> navigations;
    QList<double> zooms;       // factors asked for
    bool zoomSucceeds = true;  // the answer given to the next requests
    double appliedZoom = 1.0;  // the page's zoom after the last successful request
};

class FakeBrowserFactory : public BrowserFactory {
  public:
    Browser* createBrowser(int pane, QWidget* parent) override;
    // Answers at once, as `cacheCleared` says.
    void clearHttpCache(std::function<void(bool)> done) override {
        ++cacheClears;
        done(cacheCleared);
    }
    QString unkeptSessionFolder() const override { return unkeptFolder; }
    void whenLoginRecordStepsAside(std::function<void(const QString&)> told) override {
        recordStepsAside = std::move(told);
    }
    FakeBrowser* browser(int pane) const { return browsers[pane == 2 ? 1 : 0]; }
    FakeBrowser* browsers[2] = {nullptr, nullptr};
    int cacheClears = 0;
    bool cacheCleared = true;  // the engine's answer to the next clears
    QString unkeptFolder;      // a folder name plays sessions that cannot be kept
    // Called by a test where the real factory would call it: the record stepped aside.
    std::function<void(const QString&)> recordStepsAside;
};

struct ShownMessage {
    MessageIcon icon;
    QString text;
    bool open = true;  // until the test answers it, as a user would
};

class FakeMessageBoxes : public MessageBoxes {
  public:
    void show(QWidget*, MessageIcon icon, const QString& text) override {
        shown.push_back({icon, text});
        if (onShow) onShow();
    }
    bool isShowing(const QString& text) const override;
    // Answers every open box with its OK.
    void answerAll();
    QStringList texts() const;
    std::vector<ShownMessage> shown;
    std::function<void()> onShow;  // runs as each box appears
};

class FakeSkinEngine : public SkinEngine {
  public:
    int SkinH_AttachEx(const QString& skinPath, const QString& password) override {
        attached.append(skinPath + QLatin1Char('|') + password);
        return result;
    }
    QStringList attached;  // "path|password"
    int result = 0;
};

struct StartedProgram {
    QString program;
    ShowState show;
};

class FakeProcessStarter : public ProcessStarter {
  public:
    bool start(const QString& program, ShowState show) override {
        started.push_back({program, show});
        return succeeds;
    }
    bool runsBatchFiles() const override { return batchFiles; }
    std::vector<StartedProgram> started;
    bool succeeds = true;
    bool batchFiles = true;  // a host with a command interpreter
};

class FakeMailTransport : public MailTransport {
  public:
    QFuture<MailResult> send(const MailSettings& settings, const MailMessage& message) override;
    MailResult result{true, {}};
    QList<MailMessage> sentMessages() const { return sent_; }
    int sendCount() const { return int(sent_.size()); }
    // While held, send() records the message and answers only at release(), so that a test
    // can look at a window while its mail is on the way.
    void hold();
    void release();

  private:
    bool held_ = false;
    QList<MailMessage> sent_;
    std::vector<QPromise<MailResult>> waiting_;
};

// Records every call as a line such as "add Form1 0 tip" or "remove"; activate() plays the
// user's click on the icon.
class FakeTrayIcon : public TrayIcon {
    Q_OBJECT
  public:
    bool available() const override { return hasNotificationArea; }
    void add(QWidget* owner, int number, const QString& tip, const QIcon& icon) override;
    void remove() override;
    bool isShown() const override { return shown; }

    void activate(Activation activation) { emit activated(activation); }
    // The panel holding the icon ends: the icon is gone with it, as the real one reports.
    void loseNotificationArea();

    QStringList calls;
    QIcon icon;  // the picture last added
    bool shown = false;
    bool hasNotificationArea = true;  // false plays a host without one
    bool addSucceeds = true;          // false plays a host that refuses the icon
};

// One fake of every interface, ready to hand to the windows.
struct FakePlatform {
    FakeWindowEffects windowEffects;
    FakeBrowserFactory browsers;
    FakeMessageBoxes messages;
    FakeSkinEngine skin;
    FakeProcessStarter processes;
    FakeMailTransport mail;
    FakeTrayIcon tray;
    Platform platform{windowEffects, browsers, messages, skin, processes, mail, tray};

    // These fakes with one real part in place of its fake, e.g. `fake.with(realSkin)`. The
    // real part must outlive the windows given the result.
    template <class Real>
    Platform with(Real& real) {
        return Platform{pick<WindowEffects>(real, windowEffects),
                        pick<BrowserFactory>(real, browsers),
                        pick<MessageBoxes>(real, messages),
                        pick<SkinEngine>(real, skin),
                        pick<ProcessStarter>(real, processes),
                        pick<MailTransport>(real, mail),
                        pick<TrayIcon>(real, tray)};
    }

  private:
    template <class Interface, class Real, class Fake>
    static Interface& pick(Real& real, Fake& fake) {
        if constexpr (std::is_base_of_v<Interface, Real>)
            return real;
        else
            return fake;
    }
};

}  // namespace zarvok::test
