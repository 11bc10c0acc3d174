#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "TestLauncher.h"
#include "main_window/Form1.h"
#include "settings/Form6.h"

namespace zarvok::test {

// The launcher on fakes with the main window and the settings panel created, the panel
// shown as the gear shows it.
struct SettingsFixture {
    explicit SettingsFixture(const QString& launcherFolder = QStringLiteral(ZARVOK_LAUNCHER_DIR))
        : t(launcherFolder), main(t.forms().get<Form1>()), panel(t.forms().get<Form6>()) {
        panel.show();
        t.fake.skin.attached.clear();  // the main window's start-up skin
        t.fake.windowEffects.calls.clear();
    }

    QString file(const QString& relativePath) {
        return t.launcher.context().launcherFile(relativePath);
    }
    // The background option button with this design name (默认, 竹子, ...).
    QRadioButton* option(const QString& name) const { return panel.findChild<QRadioButton*>(name); }
    void apply() { panel.Command4->click(); }
    void ok() { panel.Command2->click(); }

    TestLauncher t;
    Form1& main;
    Form6& panel;
};

}  // namespace zarvok::test
