#pragma once

#include <QObject>
#include <QUrl>

class QPushButton;
class QWidget;

namespace zarvok {

class AlphaImage;
class Browser;
class ImageControl;
class MessageBoxes;
class PictureBox;
class Slider;

// The controls of one game pane of the main window.
struct PaneControls {
    int number;                  // 1 or 2, as in "玩家1"
    PictureBox* backdrop;        // Picture1 / Picture2
    Browser* browser;            // WebBrowser1 / WebBrowser2
    AlphaImage* normalPicture;   // the blue 开启 button
    AlphaImage* hoverPicture;    // the yellow 开启 button
    QPushButton* closeButton;    // "关闭玩家N"
    QPushButton* refreshButton;  // "刷新"
    QPushButton* resetButton;    // "还原"
    Slider* slider;
    ImageControl* clickCatcher;  // lies under the slider
};

// The rules both game panes follow. A pane is open exactly when its browser is visible.
class GamePane : public QObject {
    Q_OBJECT
  public:
    GamePane(const PaneControls& controls, MessageBoxes& messages, QUrl playPage, QWidget* owner);

    bool isOpen() const;
    const PaneControls& controls() const { return c_; }

    void startLoading();       // navigate to the play page, seen or not
    void showHoverPicture();   // the pointer is over the blue button
    void showNormalPicture();  // the pointer is over the backdrop
    void open();
    void close();
    void refresh();
    void resetZoom();
    // Zooms the page by the slider's value / 50; a failure gives the pane's zoom message for
    // that attempt.
    void zoom();
    void clickCatcherClicked();

  private:
    void closeLeftPane();
    void warn(const QString& text) const;
    void restartedForMemory(qint64 limit);
    void warnWhenPointerFree(const QString& text, int waitedMs = 0);
    QString paneText(const char* pattern) const;

    PaneControls c_;
    MessageBoxes& messages_;
    QUrl playPage_;
    QWidget* owner_;
};

}  // namespace zarvok
