#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "LauncherConfig.h"
#include "platform/Platform.h"

namespace zarvok {

class FormRegistry;
class MaintenanceTools;

// What every window is given: the host, the other windows, the deployment values, and how
// the launcher ends.
struct FormContext {
    Platform& platform;
    FormRegistry& forms;
    const LauncherConfig& config;
    MaintenanceTools& tools;            // the maintenance operations, one set for every window
    QString launcherFolder;             // the executable's folder, no trailing separator
    std::function<void()> endLauncher;  // leaves the event loop at once
    // What a window's load step found wrong at start (the start-up skin), told in the start's
    // one message together with what the start itself finds.
    QStringList loadProblems = {};

    // A file of the launcher folder, given by its relative name ("images/crown.png").
    QString launcherFile(const QString& relativePath) const;
};

// A top-level window of the launcher. The registry creates it hidden and then runs its load
// step; unloading destroys it without further steps.
class Form : public QWidget {
    Q_OBJECT
  public:
    explicit Form(FormContext& context, QWidget* parent = nullptr);

    // The window's load step, run once right after creation.
    virtual void Form_Load() {}

  protected:
    FormContext& context() const { return context_; }
    Platform& platform() const { return context_.platform; }
    FormRegistry& forms() const { return context_.forms; }
    MaintenanceTools& tools() const { return context_.tools; }

  private:
    FormContext& context_;
};

}  // namespace zarvok
