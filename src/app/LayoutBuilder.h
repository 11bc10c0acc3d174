#pragma once

#include <QString>
#include <map>

#include "ControlTable.h"

class QWidget;

namespace zarvok {

struct FormContext;

// Creates a window's controls from its table: each in its container at its place, with its
// caption, font, picture and tooltip, shown or hidden; the first row of a container ends in
// front; the tab order follows the rows' tab indexes.
class LayoutBuilder {
  public:
    // `textFont` is what rows with ControlFont::Table get.
    LayoutBuilder(QWidget* window, FormContext& context,
                  ControlFont textFont = ControlFont::Window);

    void build(const ControlTable& table);

    // A control built so far, by design name; the window by its own name or an empty one.
    QWidget* widget(const QString& name) const;
    template <class T>
    T* get(const QString& name) const {
        auto* control = qobject_cast<T*>(widget(name));
        Q_ASSERT_X(control, "LayoutBuilder::get", qPrintable(name));
        return control;
    }

  private:
    QWidget* create(const ControlRow& row, QWidget* parent);

    QWidget* window_;
    FormContext& context_;
    ControlFont textFont_;
    std::map<QString, QWidget*> controls_;
};

}  // namespace zarvok
