#pragma once

#include <QIcon>
#include <QPointer>
#include <QWindow>
#include <optional>

#include "app/PictureWindow.h"
#include "platform/TrayIcon.h"

class QLabel;
class QPushButton;
class QTimer;

namespace zarvok {

class AlphaImage;
class Browser;
class GamePane;
class ImageControl;
class PictureBox;
class Slider;
class TabControl;

// The main window: title row, tool row and the two game panes.
class Form1 : public PictureWindow {
    Q_OBJECT
  public:
    explicit Form1(FormContext& context);
    ~Form1() override;

    void Form_Load() override;

    short fadeLevel() const { return FadeLevel; }
    short fadeStep() const { return FadeStep; }
    GamePane& pane(int number) const;

    // What the notification-area icon is known by: filled on every minimize and kept for
    // taking the same icon out again.
    struct TrayIconRecord {
        QWidget* owner = nullptr;
        int number = 0;
        QString tip;
        QIcon icon;
    };
    const TrayIconRecord& trayIconData() const { return TrayIconData; }

    // Puts everything into the notification area; other windows call it.
    void Label6_Click();
    // Brings the main window back, active and in front, from the notification area or the
    // floating window; the icon, where there is one, is taken out.
    void ShowMainWindow();
    // The main window above every window that is not always on top, and back out of that band.
    void Command12_Click();
    void Command13_Click();

    // Controls, by their design names.
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7;
    QPushButton *Command8, *Command9, *Command10, *Command11, *Command12, *Command13;
    AlphaImage *aicAlphaImage1, *aicAlphaImage2, *aicAlphaImage3, *aicAlphaImage4;
    AlphaImage *aicAlphaImage5, *aicAlphaImage6, *aicAlphaImage7, *aicAlphaImage8;
    ImageControl *Image1, *Image2, *Image3, *Image4, *Image5, *Image6;
    QLabel *Label1, *Label6;
    TabControl* TabControl1;
    PictureBox *Picture1, *Picture2;
    Slider *Slider1, *Slider2;
    Browser *WebBrowser1, *WebBrowser2;
    QTimer* Timer1;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void buildControls();
    void Timer1_Timer();
    void Form_Activate();
    void focusWindowChanged(QWindow* window);
    void RoundWindow(QWidget* form, int cornerWidth, int cornerHeight);
    void wireControls();
    void ZoomPane1();
    void ZoomPane2();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void aicAlphaImage1_MouseMove();
    void aicAlphaImage2_Click();
    void aicAlphaImage3_MouseMove();
    void aicAlphaImage4_Click();
    void Picture1_MouseMove();
    void Picture2_MouseMove();
    void Image5_Click();
    void Image6_Click();
    void Slider1_MouseMove();
    void Slider1_MouseUp();
    void Slider2_MouseMove();
    void Slider2_MouseUp();
    void Command8_Click();
    void Command9_Click();
    void Command11_Click();
    void Command10_Click();  // floating mode

    // Notification-area icon (Form1Tray.cpp).
    void wireTray();
    void Command5_Click();
    void MinimizeToTray();
    void HideDialogs();
    void TrayRestoreTest(std::optional<TrayIcon::Activation> notification);
    void TrayAreaGone();

    // Title row: drag, close button, icon buttons (Form1Chrome.cpp).
    void wireChrome();
    // A pointer move over the bare background, or a notification from the icon.
    void Form_MouseMove(std::optional<TrayIcon::Activation> notification = std::nullopt);
    void Image4_MouseMove();
    void Image4_MouseDown();
    void Image4_Click();
    void aicAlphaImage6_Click();
    void aicAlphaImage7_Click();
    void aicAlphaImage8_Click();
    bool OnTopIsTicked();
    void WarnOnTop();
    void KeepAbove(PictureWindow& window);

    short FadeLevel = 5;
    short FadeStep = 5;
    GamePane* panes_[2] = {};
    QPointer<QWindow> lastActiveWindow_;  // the launcher window that was active last
    bool shownOnce_ = false;
    bool panesStarted_ = false;
    TrayIconRecord TrayIconData;
};

}  // namespace zarvok
