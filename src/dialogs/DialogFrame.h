#pragma once

#include "app/PictureWindow.h"
#include "app/Twips.h"

namespace zarvok {

// A dialog window as designed, in twips.
struct DialogDesign {
    const char* caption;     // the window title
    TwipsRect client;        // the inner area; left and top are 0
    const char* background;  // its picture, relative to the launcher folder
};

// The frame every small dialog shares: no border, no title bar and no task-bar button;
// centred on the screen when created; the launcher's icon; its whole look is one picture
// drawn unscaled from the top-left corner, with labels over the drawn "×" and button faces
// (ClickArea rows of the dialog's control table, built with the layout builder).
// A press of any mouse button on the background lets the window manager move the dialog.
class DialogFrame : public PictureWindow {
    Q_OBJECT
  public:
    DialogFrame(FormContext& context, const DialogDesign& design);

    // Shows the dialog so that no other window of the launcher takes input while it is open,
    // and returns at once.
    void showModal();
    // Shows the dialog beside the other windows, and returns at once.
    void showModeless();

  protected:
    // Unloads the dialog through the registry; a dialog is always unloaded when it closes.
    virtual void Unload() = 0;

    void closeEvent(QCloseEvent* event) override;
};

}  // namespace zarvok
