#pragma once

#include <QRect>

namespace zarvok {

// Layout values are kept in twips; 15 twips make one logical pixel. Halves round up.
constexpr int twipsToPixels(int twips) {
    return (twips * 2 + 15) / 30;
}

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;

    constexpr QRect toPixels() const {
        return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                     twipsToPixels(height));
    }
};

}  // namespace zarvok
