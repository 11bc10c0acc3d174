#include "DialogFrame.h"

#include <QCloseEvent>

#include "app/WindowLook.h"

namespace zarvok {

// A tool window has no task-bar button on any host. The icon is the launcher's, which every
// window without its own shows.
DialogFrame::DialogFrame(FormContext& context, const DialogDesign& design)
    : PictureWindow(context, Qt::Tool) {
    setWindowTitle(QString::fromUtf8(design.caption));
    setFixedSize(design.client.toPixels().size());
    loadPicture(QString::fromLatin1(design.background));
    centreOnScreen(this);
}

void DialogFrame::showModal() {
    if (isVisible() && windowModality() != Qt::ApplicationModal) hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
}

void DialogFrame::showModeless() {
    if (isVisible() && windowModality() != Qt::NonModal) hide();
    setWindowModality(Qt::NonModal);
    show();
    activateWindow();
}

// A close request from the window manager closes the dialog like its "×".
void DialogFrame::closeEvent(QCloseEvent* event) {
    event->accept();
    Unload();
}

}  // namespace zarvok
