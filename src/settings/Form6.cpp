#include "Form6.h"

#include <QCheckBox>

namespace zarvok {

Form6::Form6(FormContext& context) : PictureWindow(context), Check1(new QCheckBox(this)) {
    Check1->setObjectName(QStringLiteral("Check1"));
}

}  // namespace zarvok
