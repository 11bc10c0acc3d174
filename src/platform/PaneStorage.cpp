#include "PaneStorage.h"

#include <QDir>
#include <QLockFile>

#include "PrivateFiles.h"

namespace zarvok {

using namespace Qt::StringLiterals;

PaneStoragePair::PaneStoragePair(const QString& dataFolder) : dataFolder_(dataFolder) {
    makePrivateFolder(dataFolder_);
    for (number_ = 1;; ++number_) {
        const QString lockPath = QDir(dataFolder_).filePath(u"pair%1.lock"_s.arg(number_));
        auto lock = std::make_unique<QLockFile>(lockPath);
        // Held for the whole run: only the death of its process makes a lock stale.
        lock->setStaleLockTime(0);
        if (lock->tryLock()) {
            lock_ = std::move(lock);
            // The lock file is made by the toolkit for everyone to read; in the private data
            // folder it never was, and it is narrowed before anything else comes in.
            narrowToOwner(lockPath);
            for (int pane : {1, 2}) makePrivateFolder(paneFolder(pane));
            return;
        }
        // A folder that takes no lock file takes no storage either; its pair is as good as
        // any other.
        if (lock->error() != QLockFile::LockFailedError) return;
    }
}

PaneStoragePair::~PaneStoragePair() = default;

QString PaneStoragePair::paneFolder(int pane) const {
    const int folder = 2 * (number_ - 1) + (pane == 2 ? 2 : 1);
    return QDir(dataFolder_).filePath(u"pane%1"_s.arg(folder));
}

}  // namespace zarvok
