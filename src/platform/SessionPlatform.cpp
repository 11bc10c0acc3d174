/*
 * Picks the Qt platform plugin to ask for from a few environment variables and the command line,
 * and reads those variables from this process.
 */
#include "SessionPlatform.h"

#include <QtGlobal>

namespace zarvok {

using namespace Qt::StringLiterals;

namespace {
// Only these names reach chosenPlatform, and a variable set to an empty value counts there as
// unset.
const QStringList kSessionVariables{u"QT_QPA_PLATFORM"_s, u"WAYLAND_DISPLAY"_s,
                                    u"XDG_SESSION_TYPE"_s, u"DISPLAY"_s};

// Qt takes its own options with one dash or two.
bool namesPlatform(const QStringList& arguments) {
    // Starts at 1 to skip the program name, and only exact matches count, so "-platform=xcb" is
    // not seen.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"-platform"_s || argument == u"--platform"_s) return true;
    }
    return false;
}
}  // namespace

QString chosenPlatform(const QHash<QString, QString>& environment, const QStringList& arguments) {
    if (!environment.value(u"QT_QPA_PLATFORM"_s).isEmpty() || namesPlatform(arguments)) return {};
    const bool wayland = !environment.value(u"WAYLAND_DISPLAY"_s).isEmpty() ||
                         environment.value(u"XDG_SESSION_TYPE"_s) == u"wayland"_s;
    // With WAYLAND_DISPLAY set and DISPLAY ":0" the answer is "xcb;wayland", while with Wayland
    // and no DISPLAY it is empty.
    if (!wayland || environment.value(u"DISPLAY"_s).isEmpty()) return {};
    return u"xcb;wayland"_s;
}

QHash<QString, QString> sessionEnvironment() {
    QHash<QString, QString> environment;
    for (const QString& name : kSessionVariables)
        if (qEnvironmentVariableIsSet(name.toLatin1().constData()))
            environment.insert(name, qEnvironmentVariable(name.toLatin1().constData()));
    return environment;
}

}  // namespace zarvok
