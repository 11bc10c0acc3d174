#pragma once

class QString;
class QWidget;

namespace zarvok {

struct FormContext;

// The one-click maintenance tools. Each returns at once without waiting for the work it
// starts; any window may call them.
class MaintenanceTools {
  public:
    explicit MaintenanceTools(FormContext& context) : context_(context) {}

    // Empties both panes' HTTP caches and, where the host runs batch files, starts the
    // delivered cache-cleaning batch file of the launcher folder, minimized; warns at once
    // when the batch file cannot be started, else says that the cache is cleared once the
    // panes' caches are empty, or that the clear could not be completed when the engine does
    // not answer within a few seconds.
    void CleanIECache(QWidget* owner);
    // Writes xtql.bat into the current working directory and starts it in a normal console,
    // only once the whole file is written; a failing step ends the run without a word. Where
    // the host runs no batch files, writes and starts nothing and says so instead.
    void CleanSystemJunk(QWidget* owner);
    // Starts the screenshot program of the launcher folder, minimized; a warning when it
    // cannot be started.
    void StartSnapShot(QWidget* owner);

  private:
    // Starts a program of the launcher folder; on failure warns with the text for a missing
    // file or the one for a failed start (each with %1 for the file name).
    bool startFromLauncherFolder(QWidget* owner, const QString& name, const QString& missingText,
                                 const QString& failedText);

    FormContext& context_;
};

}  // namespace zarvok
