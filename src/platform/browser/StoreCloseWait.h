#pragma once

#include <QStringList>

namespace zarvok {

// A released profile's last cookie changes reach its store on one of the engine's own threads,
// which then closes the store; the process must not end before, or the logins given since the
// engine's last write are lost. Waits, with the events of this thread running, until this
// process holds none of `files` open any more, for at most `limitMs`. False when one was still
// open at the limit. Where open files cannot be listed, there is nothing to wait for.
bool waitUntilClosed(const QStringList& files, int limitMs);

}  // namespace zarvok
