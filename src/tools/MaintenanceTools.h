#pragma once

class QString;
class QWidget;

namespace zarvok {

struct FormContext;

// The one-click maintenance tools. Each starts a separate process and returns at once; any
// window may call them.
class MaintenanceTools {
  public:
    explicit MaintenanceTools(FormContext& context) : context_(context) {}

    // Starts the delivered cache-cleaning batch file of the launcher folder, minimized, and
    // then says that the cache is cleared; a warning instead when it cannot be started.
    void CleanIECache(QWidget* owner);
    // Writes xtql.bat into the current working directory and starts it in a normal console.
    // Every step that fails is skipped without a word.
    void CleanSystemJunk();
    // Starts the screenshot program of the launcher folder, minimized; a warning when it
    // cannot be started.
    void StartSnapShot(QWidget* owner);

  private:
    // Starts a program of the launcher folder; on failure warns with the text for a missing
    // file or the one for a failed start (each with %1 for the file name).
    bool startFromLauncherFolder(QWidget* owner, const QString& name, const char* missingText,
                                 const char* failedText);

    FormContext& context_;
};

}  // namespace zarvok
