#include "DialogFrame.h"

#include <QCloseEvent>
#include <QIcon>

#include "ClickLabel.h"
#include "app/WindowLook.h"

namespace zarvok {

namespace {
constexpr const char* kIcon = "images/icon.png";
}  // namespace

// A tool window has no task-bar button on any host.
DialogFrame::DialogFrame(FormContext& context, const DialogDesign& design)
    : PictureWindow(context, Qt::Tool) {
    setWindowTitle(QString::fromUtf8(design.caption));
    setWindowIcon(QIcon(context.launcherFile(QString::fromLatin1(kIcon))));
    setFixedSize(design.client.toPixels().size());
    loadPicture(QString::fromLatin1(design.background));
    centreOnScreen(this);
}

ClickLabel* DialogFrame::addClickArea(const ClickAreaSpec& spec) {
    auto* label = new ClickLabel(this);
    label->setObjectName(QString::fromLatin1(spec.name));
    label->setGeometry(spec.place.toPixels());
    if (spec.caption) label->setText(QString::fromUtf8(spec.caption));
    if (spec.movesWindow) connect(label, &ClickLabel::MouseDown, this, &DialogFrame::MoveWindow);
    return label;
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
