#include "Form.h"

#include <QDir>

namespace zarvok {

QString FormContext::launcherFile(const QString& relativePath) const {
    return QDir::toNativeSeparators(launcherFolder + QLatin1Char('/') + relativePath);
}

Form::Form(FormContext& context, QWidget* parent) : QWidget(parent), context_(context) {}

}  // namespace zarvok
