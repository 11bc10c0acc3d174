#pragma once

#include "SkinEngine.h"

namespace zarvok {

// Skins are Qt style sheets in UTF-8 (.she files) applied to the whole application, over the
// launcher's fallback style (FallbackStyle), which the engine installs as it starts and which
// is the whole look while no skin is attached.
class StyleSheetSkinEngine : public SkinEngine {
  public:
    enum Status { Applied = 0, Unreadable = 1, Empty = 2 };
    StyleSheetSkinEngine();
    int SkinH_AttachEx(const QString& skinPath, const QString& password) override;
};

}  // namespace zarvok
