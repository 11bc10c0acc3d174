#pragma once

class QString;

namespace zarvok {

// Re-skins every window of the process from a .she skin file.
class SkinEngine {
  public:
    virtual ~SkinEngine() = default;
    // Returns 0 when the skin was applied; otherwise the current look stays.
    virtual int SkinH_AttachEx(const QString& skinPath, const QString& password) = 0;
};

}  // namespace zarvok
