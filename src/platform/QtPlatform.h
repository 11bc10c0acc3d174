#pragma once

#include <memory>

#include "BackgroundTask.h"
#include "Platform.h"

namespace zarvok {

class QtWindowEffects;
class WebEngineBrowserFactory;
class QtMessageBoxes;
class StyleSheetSkinEngine;
class QtProcessStarter;
class CurlMailTransport;
class QtTrayIcon;

// The real host: owns one implementation of every platform interface.
class QtPlatform {
  public:
    QtPlatform();
    ~QtPlatform();

    Platform& platform() { return *platform_; }

  private:
    BackgroundTask sessionBus_;  // first: it runs while the rest is made
    std::unique_ptr<QtWindowEffects> windowEffects_;
    std::unique_ptr<WebEngineBrowserFactory> browsers_;
    std::unique_ptr<QtMessageBoxes> messages_;
    std::unique_ptr<StyleSheetSkinEngine> skin_;
    std::unique_ptr<QtProcessStarter> processes_;
    std::unique_ptr<CurlMailTransport> mail_;
    std::unique_ptr<QtTrayIcon> tray_;
    std::unique_ptr<Platform> platform_;
};

}  // namespace zarvok
