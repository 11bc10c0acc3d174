#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace zarvok {

// The two pane storages (one folder per game pane) that one running launcher uses below
// the data folder. Pair 1 is the folders pane1 and pane2, pair 2 pane3 and pane4, and so on.
// Each running launcher holds its pair by a lock file next to the folders, so two launchers
// never share a login or a storage folder; the lock of a launcher that died is taken over.
// The data folder, the pair's folders and its lock are the user's alone.
class PaneStoragePair {
  public:
    // Takes the first pair that no running launcher holds, for as long as this object lives.
    explicit PaneStoragePair(const QString& dataFolder);
    ~PaneStoragePair();

    int number() const { return number_; }
    // False when the data folder took no lock file: it cannot be written.
    bool locked() const { return lock_ != nullptr; }
    QString dataFolder() const { return dataFolder_; }
    // The folder of game pane 1 or 2 of this pair.
    QString paneFolder(int pane) const;

  private:
    QString dataFolder_;
    int number_ = 1;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace zarvok
