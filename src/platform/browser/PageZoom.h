#pragma once

#include <algorithm>

namespace zarvok {

// The engine zooms a page between a quarter and five times its size. A factor of 0 asks for
// what a body zoom of 0 shows: the page at its normal size.
inline double enginePageZoom(double factor) {
    if (factor == 0.0) return 1.0;
    return std::clamp(factor, 0.25, 5.0);
}

}  // namespace zarvok
