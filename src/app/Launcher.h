#pragma once

#include <QPointer>

#include "Form.h"
#include "FormRegistry.h"
#include "LauncherConfig.h"
#include "tools/MaintenanceTools.h"

namespace zarvok {

// The launcher's process-wide parts: the deployment values, the maintenance operations, the
// window registry and the context every window is given.
class Launcher {
  public:
    // Reads launcher.ini from the launcher folder (the executable's folder unless given).
    explicit Launcher(Platform& platform, const QString& launcherFolder = {});
    ~Launcher();

    FormRegistry& forms() { return forms_; }
    const LauncherConfig& config() const { return config_; }
    FormContext& context() { return context_; }
    MaintenanceTools& tools() { return tools_; }

    // Shows the launcher's first window. The application icon, which every window without an
    // icon of its own shows, is read after that window's first frame: reading it and handing
    // it to the window manager in all sizes would hold that frame up.
    void showFirstWindow(QWidget& window);

    // Says once, in one message box over `owner`, what the start found wrong (launcher.ini,
    // missing pictures, sessions that cannot be kept, a start-up skin that cannot be used);
    // the launcher goes on as it is. From then on it says once, over `owner` as well, when the
    // panes' record of their logins had to step aside.
    void reportStartProblems(QWidget* owner);

    // Ends the launcher: leaves the event loop at once; no window's steps run.
    static void endLauncher();

  private:
    void reportLoginRecordTrouble(QWidget* owner);
    void showWhenButtonsUp(QPointer<QWidget> owner, const QString& text, int patienceMs);

    LauncherConfig config_;
    MaintenanceTools tools_;  // keeps the context, which it uses only when called
    FormContext context_;
    FormRegistry forms_;  // last, so the windows go before what they were given
};

}  // namespace zarvok
