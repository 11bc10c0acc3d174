#pragma once

class QWidget;

namespace zarvok {

struct FormContext;

// The one-click maintenance tools. Each starts a separate process and returns at once; any
// window may call them.
class MaintenanceTools {
public:
    explicit MaintenanceTools(FormContext& context) : context_(context) {}

    // Starts the delivered cache-cleaning batch file of the launcher folder, minimized.
    void CleanIECache(QWidget* owner);
    // Writes xtql.bat into the current working directory and starts it in a normal console.
    void CleanSystemJunk();
    // Starts the screenshot program of the launcher folder.
    void StartSnapShot(QWidget* owner);

private:
    FormContext& context_;
};

}  // namespace zarvok
