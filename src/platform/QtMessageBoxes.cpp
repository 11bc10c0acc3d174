#include "QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

void QtMessageBoxes::show(QWidget* owner, MessageIcon icon, const QString& text) {
    // A hidden owner would hide the box with it; such boxes stand alone.
    QWidget* parent = owner && owner->isVisible() ? owner->window() : nullptr;
    auto* box = new QMessageBox(toQt(icon), u"Zarvok简洁登陆器"_s, text, QMessageBox::Ok, parent);
    box->setObjectName(u"MessageBox"_s);
    box->setTextFormat(Qt::PlainText);  // texts may quote launcher.ini, which is not markup
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    // Over a window kept above the others the box is kept there too, or it would open
    // unseen beneath it and block the launcher.
    if (parent && parent->windowHandle() &&
        parent->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint))
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->show();
}

bool QtMessageBoxes::isShowing(const QString& text) const {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->objectName() == u"MessageBox" && box->isVisible() && box->text() == text)
            return true;
    }
    return false;
}

}  // namespace zarvok
