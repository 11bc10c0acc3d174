#pragma once

#include <QPointer>
#include <map>
#include <typeindex>

#include "Form.h"

namespace zarvok {

// Owns every window; each exists at most once and is created on first use.
class FormRegistry {
  public:
    FormRegistry() = default;
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;
    ~FormRegistry() { destroyAll(); }

    // Must be set before the first get().
    void setContext(FormContext* context) { context_ = context; }

    // The window, created hidden (running its load step) when it does not exist yet.
    template <class T>
    T& get() {
        using namespace Qt::StringLiterals;
        if (T* form = find<T>()) return *form;
        auto* form = new T(*context_);
        form->setObjectName(
            QString::fromLatin1(T::staticMetaObject.className()).section(u"::"_s, -1));
        forms_[typeid(T)] = form;  // before the load step, which may reach the window
        form->Form_Load();
        return *form;
    }

    template <class T>
    bool exists() const {
        return find<T>() != nullptr;
    }

    // Destroys the window; the next get() creates it anew from its design values.
    template <class T>
    void unload() {
        auto it = forms_.find(typeid(T));
        if (it == forms_.end()) return;
        QPointer<Form> form = it->second;
        forms_.erase(it);
        if (form) {
            form->hide();
            form->deleteLater();  // a handler of the window itself may still be running
        }
    }

    // Destroys every window at once, running no window's steps (the launcher is ending).
    void destroyAll();

  private:
    template <class T>
    T* find() const {
        auto it = forms_.find(typeid(T));
        return it == forms_.end() ? nullptr : static_cast<T*>(it->second.data());
    }

    FormContext* context_ = nullptr;
    std::map<std::type_index, QPointer<Form>> forms_;
};

}  // namespace zarvok
