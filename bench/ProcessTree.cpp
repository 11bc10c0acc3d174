/*
 * Reads Linux /proc to find a process with all its descendants and to total their memory and
 * processor use. processTree maps every numeric /proc entry to its parent, taken from its stat
 * line, then walks that map from the root; treeUsage and pssByKind walk the resulting list,
 * reading Pss (and Rss) from each smaps_rollup and processor ticks from each stat. A process gone
 * before it is read gives empty files and adds zeros.
 */
#include "ProcessTree.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <map>

using namespace Qt::StringLiterals;

namespace zarvok::bench {

namespace {
QByteArray readProc(pid_t pid, const char* file) {
    QFile f(u"/proc/%1/%2"_s.arg(pid).arg(QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fields of /proc/<pid>/stat after the command name, which may itself hold spaces.
QList<QByteArray> statFields(pid_t pid) {
    const QByteArray stat = readProc(pid, "stat");
    // The last ')' ends the name even if the name holds one, and skipping ") " makes fields[0] the
    // state and fields[1] the parent pid; "42 (a) b) S 1" gives {"S", "1"}.
    const int close = stat.lastIndexOf(')');
    return close < 0 ? QList<QByteArray>() : stat.mid(close + 2).split(' ');
}

// The first number after the first line starting with key, so "Pss:   1234 kB" gives 1234; 0 when
// the key is absent.
long smapsValueKb(const QByteArray& rollup, const char* key) {
    for (const QByteArray& line : rollup.split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    return 0;
}
}  // namespace

std::vector<pid_t> processTree(pid_t root) {
    std::multimap<pid_t, pid_t> children;
    for (const QString& entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid) continue;
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 1) children.emplace(fields[1].toInt(), pid);
    }
    std::vector<pid_t> tree{root};
    // tree grows while it is walked, so each child is appended after its parent and visited in
    // turn.
    for (size_t i = 0; i < tree.size(); ++i) {
        auto [first, last] = children.equal_range(tree[i]);
        for (auto it = first; it != last; ++it) tree.push_back(it->second);
    }
    return tree;
}

TreeUsage treeUsage(pid_t root) {
    TreeUsage usage;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (pid_t pid : processTree(root)) {
        const QByteArray rollup = readProc(pid, "smaps_rollup");
        usage.rssKb += smapsValueKb(rollup, "Rss:");
        usage.pssKb += smapsValueKb(rollup, "Pss:");
        const QList<QByteArray> fields = statFields(pid);
        // fields[11] and fields[12] are user and system time in clock ticks.
        if (fields.size() > 12)
            usage.cpuSeconds += (fields[11].toLong() + fields[12].toLong()) / ticks;
        ++usage.processes;
    }
    return usage;
}

std::map<QString, KindUsage> pssByKind(pid_t root) {
    std::map<QString, KindUsage> kinds;
    std::map<pid_t, QString> kindOf;
    for (pid_t pid : processTree(root)) {  // parents before their children
        QString kind = u"main"_s;
        if (pid != root) {
            kind = u"other"_s;
            for (const QByteArray& arg : readProc(pid, "cmdline").split('\0'))
                if (arg.startsWith("--type=")) kind = QString::fromLatin1(arg.mid(7));
            // Page processes are forked from the zygote and keep its command line.
            const QList<QByteArray> fields = statFields(pid);
            // The walk's order has set the parent's kind already; a parent outside the tree reads
            // as an empty string and matches nothing.
            if (fields.size() > 1 && kindOf[fields[1].toInt()] == u"zygote"_s) kind = u"renderer"_s;
        }
        kindOf[pid] = kind;
        KindUsage& usage = kinds[kind];
        usage.pssKb += smapsValueKb(readProc(pid, "smaps_rollup"), "Pss:");
        ++usage.processes;
    }
    return kinds;
}

}  // namespace zarvok::bench
