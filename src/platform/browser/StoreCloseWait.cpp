/*
 * Polls this process's open-descriptor list every 20 ms, comparing each link's target with the
 * resolved paths of the given files, until none match or the deadline passes; this thread's events
 * keep running meanwhile.
 */
#include "StoreCloseWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace zarvok {

namespace {

// The process's open files, as the system lists them.
const QString kOpenFiles = QStringLiteral("/proc/self/fd");
constexpr int kLookEveryMs = 20;

bool anyOpen(const QStringList& files) {
    const QDir open(kOpenFiles);
    for (const QFileInfo& entry :
         open.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        if (files.contains(entry.symLinkTarget())) return true;
    return false;
}

}  // namespace

bool waitUntilClosed(const QStringList& files, int limitMs) {
    if (files.isEmpty() || !QFileInfo(kOpenFiles).isDir()) return true;
    QStringList canonical;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // Descriptor links resolve to canonical paths, so an existing file is compared in that
        // form; a missing one keeps its absolute path.
        canonical.append(info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
    }
    const QDeadlineTimer deadline(limitMs);
    while (anyOpen(canonical)) {
        if (deadline.hasExpired()) return false;
        // Lets this thread's queued work run between looks.
        QCoreApplication::processEvents(QEventLoop::AllEvents, kLookEveryMs);
        QThread::msleep(kLookEveryMs);
    }
    return true;
}

}  // namespace zarvok
