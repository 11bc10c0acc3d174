/*
 * Builds the Qt host: starts the session-bus connection, makes one implementation of each platform
 * interface, then gathers references to them into the Platform that platform() hands out.
 */
#include "QtPlatform.h"

#include "CurlMailTransport.h"
#include "QtMessageBoxes.h"
#include "QtProcessStarter.h"
#include "QtTrayIcon.h"
#include "QtWindowEffects.h"
#include "SessionBus.h"
#include "StyleSheetSkinEngine.h"
#include "browser/WebEngineBrowserFactory.h"

namespace zarvok {

// platform_ is made last from references to the others, and being declared last it is also
// destroyed first, before anything it refers to.
QtPlatform::QtPlatform()
    : sessionBus_(connectSessionBus),
      windowEffects_(std::make_unique<QtWindowEffects>()),
      browsers_(std::make_unique<WebEngineBrowserFactory>()),
      messages_(std::make_unique<QtMessageBoxes>()),
      skin_(std::make_unique<StyleSheetSkinEngine>()),
      processes_(std::make_unique<QtProcessStarter>()),
      mail_(std::make_unique<CurlMailTransport>()),
      tray_(std::make_unique<QtTrayIcon>()),
      platform_(std::make_unique<Platform>(Platform{*windowEffects_, *browsers_, *messages_, *skin_,
                                                    *processes_, *mail_, *tray_})) {}

// Defined here, where the implementation types are complete, because the header only
// forward-declares the types its unique_ptrs delete.
QtPlatform::~QtPlatform() = default;

}  // namespace zarvok
