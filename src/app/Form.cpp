/*
 * Resolves launcher-folder files to native paths and ties each window to the shared context.
 */
#include "Form.h"

#include <QDir>

namespace zarvok {

QString FormContext::launcherFile(const QString& relativePath) const {
    return QDir::toNativeSeparators(launcherFolder + u'/' + relativePath);
}

Form::Form(FormContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

}  // namespace zarvok
