#include <unistd.h>

#include <QByteArray>
#include <QFile>

#include "platform/ProcessMemory.h"

namespace zarvok {

namespace {

QByteArray readProcFile(qint64 pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();  // files of /proc report no size: read to their end
}

// "RssAnon:    123456 kB" of /proc/<pid>/status, in bytes.
qint64 privateResident(const QByteArray& status) {
    const QByteArray key = "RssAnon:";
    const qsizetype at = status.indexOf(key);
    if (at < 0) return -1;
    const qsizetype end = status.indexOf('\n', at);
    const QList<QByteArray> parts =
        status.mid(at + key.size(), end < 0 ? -1 : end - at - key.size()).simplified().split(' ');
    bool ok = false;
    const qint64 kb = parts.value(0).toLongLong(&ok);
    return ok ? kb * 1024 : -1;
}

// The mapped shared-memory files (/dev/shm, memfd) of /proc/<pid>/maps, whole. The engine
// reserves such a file's pages when it makes it, so what is mapped is held, touched or not.
qint64 sharedMapped(const QByteArray& maps) {
    qint64 total = 0;
    for (const QByteArray& line : maps.split('\n')) {
        if (!line.contains("/dev/shm/") && !line.contains("/memfd:")) continue;
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash <= 0 || space <= dash) continue;
        bool okStart = false, okEnd = false;
        const qint64 start = line.left(dash).toLongLong(&okStart, 16);
        const qint64 end = line.mid(dash + 1, space - dash - 1).toLongLong(&okEnd, 16);
        if (okStart && okEnd && end > start) total += end - start;
    }
    return total;
}

}  // namespace

qint64 processMemoryBytes(qint64 pid) {
#ifdef Q_OS_LINUX
    if (pid <= 0) return -1;
    const qint64 own = privateResident(readProcFile(pid, "status"));
    if (own < 0) return -1;
    return own + sharedMapped(readProcFile(pid, "maps"));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

qint64 machineMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return -1;
    return qint64(pages) * pageSize;
}

}  // namespace zarvok
