#pragma once

#include <QStringList>

namespace zarvok {

struct FormContext;

// What a start finds wrong, one message for the user per fault: a launcher.ini that is missing
// or cannot be read, a game host in it that no address can carry, pictures missing from the
// launcher folder, a data folder in which the panes' sessions cannot be kept. The launcher goes on
// either way.
QStringList startProblems(const FormContext& context);

// The pictures the build delivers that the launcher folder lacks, as relative paths with
// '/'. A whole missing folder is given once, as "folder/", instead of its files.
QStringList missingPictures(const QString& launcherFolder);

}  // namespace zarvok
