/*
 * Empties the registry first, then deletes each window it held.
 */
#include "FormRegistry.h"

namespace zarvok {

void FormRegistry::destroyAll() {
    auto forms = std::move(forms_);
    forms_.clear();
    for (auto& [type, form] : forms) delete form.data();
}

}  // namespace zarvok
