#include "Form7.h"

namespace zarvok {

Form7::Form7(FormContext& context) : PictureWindow(context, Qt::Tool) {}

}  // namespace zarvok
