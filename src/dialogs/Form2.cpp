#include "Form2.h"

namespace zarvok {

Form2::Form2(FormContext& context) : PictureWindow(context) {}

}  // namespace zarvok
