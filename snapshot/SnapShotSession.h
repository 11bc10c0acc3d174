#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

#include "ShotFiles.h"

class QScreen;

namespace zarvok::snapshot {

class SnapShotOverlay;

// One screenshot: the picking surface over a captured screen; a taken rectangle is saved
// into the folder and put on the clipboard, and a notice says where it went. Finished when
// the user gives up or closes the notice.
class SnapShotSession : public QObject {
    Q_OBJECT
  public:
    SnapShotSession(const QImage& screen, const QString& folder, QObject* parent = nullptr);
    ~SnapShotSession() override;

    // Shows the picking surface full screen on the screen that was captured.
    void start(QScreen* screen);

    SnapShotOverlay* overlay() const { return overlay_; }
    QDialog* notice() const { return notice_; }  // null until a shot was taken
    SavedShot saved() const { return saved_; }

  signals:
    void finished();

  private:
    void take(const QImage& shot);

    QString folder_;
    SnapShotOverlay* overlay_;
    QPointer<QDialog> notice_;
    SavedShot saved_;
};

// A small window with the text and an OK button; closing it in any way ends it.
QDialog* makeNotice(const QString& text);

}  // namespace zarvok::snapshot
