/*
 * Turns a window's control table into widgets. build() walks the rows in order and finds each
 * row's container through controls_, which starts with the window under an empty name and under
 * its object name, so a container has to be listed before the controls inside it. create() picks
 * the widget class for each kind. build() then sets geometry, font, tab pages, picture, tooltip
 * and visibility, and records the control by name. After all rows it fixes stacking and tab order.
 */
#include "LayoutBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <vector>

#include "ClickLabel.h"
#include "Form.h"
#include "WindowLook.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Slider.h"
#include "platform/controls/TabControl.h"

namespace zarvok {

namespace {
// Table and Window both fall back to the window's font; only the Yahei choices derive a new font
// at a fixed point size.
QFont fontFor(ControlFont font, const QFont& windowFont) {
    switch (font) {
        case ControlFont::Yahei9:
            return yaheiFont(windowFont, 9.0);
        case ControlFont::Yahei10_5:
            return yaheiFont(windowFont, 10.5);
        case ControlFont::Yahei12:
            return yaheiFont(windowFont, 12.0);
        case ControlFont::Table:
        case ControlFont::Window:
            break;
    }
    return windowFont;
}

// The kinds listed here never get a font set; every other kind does.
bool showsText(ControlKind kind) {
    switch (kind) {
        case ControlKind::Image:
        case ControlKind::AlphaImage:
        case ControlKind::PictureBox:
        case ControlKind::Slider:
        case ControlKind::Browser:
            return false;
        default:
            return true;
    }
}
}  // namespace

LayoutBuilder::LayoutBuilder(QWidget* window, FormContext& context, ControlFont textFont)
    : window_(window),
      context_(context),
      textFont_(textFont == ControlFont::Table ? ControlFont::Window : textFont) {
    // Both an empty container name and the window's own name resolve to the window, so top-level
    // rows may use either.
    controls_[QString()] = window;
    controls_[window->objectName()] = window;
}

QWidget* LayoutBuilder::widget(const QString& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

QWidget* LayoutBuilder::create(const ControlRow& row, QWidget* parent) {
    switch (row.kind) {
        case ControlKind::Button:
            return new QPushButton(row.caption, parent);
        case ControlKind::Label: {
            auto* label = new QLabel(row.caption, parent);
            label->setAttribute(Qt::WA_TranslucentBackground);
            return label;
        }
        case ControlKind::Image:
            return new ImageControl(parent);
        case ControlKind::AlphaImage:
            return new AlphaImage(parent);
        case ControlKind::PictureBox:
            return new PictureBox(parent);
        case ControlKind::TabControl:
            return new TabControl(parent);
        case ControlKind::Slider:
            return new Slider(parent);
        case ControlKind::CheckBox:
            return new QCheckBox(row.caption, parent);
        case ControlKind::OptionButton:
            return new QRadioButton(row.caption, parent);
        case ControlKind::ComboBox: {
            auto* list = new QComboBox(parent);
            list->addItems(row.caption.split(u'|', Qt::SkipEmptyParts));
            return list;
        }
        case ControlKind::TextBox:
            return new QLineEdit(row.caption, parent);
        case ControlKind::TextArea:
            return new QPlainTextEdit(row.caption, parent);
        case ControlKind::ClickArea: {
            auto* area = new ClickLabel(parent);
            area->setText(row.caption);
            return area;
        }
        case ControlKind::Browser: {
            // Only a trailing '2' picks pane 2; any other name, such as "Browser3", gets pane 1.
            const int pane = row.name.endsWith(u'2') ? 2 : 1;
            return context_.platform.browsers.createBrowser(pane, parent)->widget();
        }
    }
    return nullptr;
}

void LayoutBuilder::build(const ControlTable& table) {
    std::map<QWidget*, std::vector<QWidget*>> frontToBack;
    std::map<int, QWidget*> tabOrder;

    for (const ControlRow& row : table) {
        // The container has to come from an earlier row; otherwise the lookup is null and the
        // assert stops debug builds.
        QWidget* parent = widget(row.container);
        Q_ASSERT_X(parent, "LayoutBuilder::build", qPrintable(row.container));
        QWidget* control = create(row, parent);
        control->setObjectName(row.name);
        control->setGeometry(row.place.toPixels());
        if (showsText(row.kind)) {
            // A row's own font wins unless it asks for Table, which maps to the builder's text
            // font.
            const ControlFont font = row.font == ControlFont::Table ? textFont_ : row.font;
            control->setFont(fontFor(font, window_->font()));
        }
        if (row.kind == ControlKind::TabControl) {
            // The pages come once the strip has its font: measured in the default font first,
            // the captions cost a font fallback search and leave the strip a wrong width.
            auto* tabs = static_cast<TabControl*>(control);
            tabs->tabBar()->setFont(control->font());
            for (const QString& page : row.caption.split(u'|', Qt::SkipEmptyParts))
                tabs->addTab(page);
        }
        // Only image holders take a picture, and its name is resolved inside the launcher folder.
        if (auto* image = qobject_cast<ImageControl*>(control); image && !row.picture.isEmpty())
            image->setPictureFile(context_.launcherFile(row.picture));
        if (!row.toolTip.isEmpty()) control->setToolTip(row.toolTip);
        // Stored as a dynamic property, -1 included, even for controls left out of the tab chain.
        control->setProperty("TabIndex", row.tabIndex);
        // A control on a tab page is handed to the tab control, and row.visible is not applied to
        // it here.
        if (row.tab >= 0) {
            auto* tabs = qobject_cast<TabControl*>(parent);
            Q_ASSERT_X(tabs, "LayoutBuilder::build", "a page outside a tab control");
            tabs->attach(row.tab, control);
        } else {
            control->setVisible(row.visible);
        }
        // Equal tab indexes collide, and the later row takes that place in the chain.
        if (row.tabIndex >= 0) tabOrder[row.tabIndex] = control;
        // With a repeated name, lookups find the newest control.
        controls_[row.name] = control;
        frontToBack[parent].push_back(control);
    }

    // Stacking: raise from the back so the first listed control ends in front.
    for (auto& [container, list] : frontToBack)
        for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->raise();

    // Walks the indexes in ascending order, skips controls that cannot take focus, and links each
    // one to the previous focusable one; with indexes 0, 1, 2 where 1 is a plain label, the chain
    // runs from 0 to 2.
    QWidget* previous = nullptr;
    for (auto& [index, control] : tabOrder) {
        if (control->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

}  // namespace zarvok
