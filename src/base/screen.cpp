/*
 * Fits the 800 x 600 view to the window's shape by growing one axis and keeping it centred.
 */
#include "base/screen.h"

#include <cstdint>

#include "base/comfort_settings.h"

OverlayView CurrentOverlayView() {
    OverlayView v;
    const int w = gScreen.ClientWidth(), h = gScreen.ClientHeight();
    // A window without area keeps the default view, so the divisions below never see zero.
    if (!gComfort.widescreen || w <= 0 || h <= 0) return v;
    // Compared in integers, so an exact 4:3 window stays exactly classic.
    if (int64_t(w) * 3 > int64_t(h) * 4) {
        // At 1920 x 1080: width 1066.7, left -133.3.
        v.width = 600.0f * float(w) / float(h);
        v.left = (800.0f - v.width) * 0.5f;
    } else if (int64_t(w) * 3 < int64_t(h) * 4) {
        v.height = 800.0f * float(h) / float(w);
        v.top = (600.0f - v.height) * 0.5f;
    }
    return v;
}
