#pragma once

#include <QProxyStyle>

namespace zarvok {

// The look under every skin, and the whole look where no skin is attached: the platform's
// own style with tab headers as narrow as their captions allow, so that the main window's tab
// headers keep to the strip's left end and no tool button beside them covers one. What a
// skin draws itself (the skins give their tabs their own padding) is the skin's.
class FallbackStyle : public QProxyStyle {
    Q_OBJECT
  public:
    FallbackStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // Makes it the application's style, once; later calls change nothing.
    static void install();
};

}  // namespace zarvok
