/*
 * Builds one timed screen line, stamped with the last frame's tick so that lines added within the
 * same frame share one starting moment.
 */
#include "actors/player_notices.h"

#include "base/frame_clock.h"

ScreenMessage MakeScreenMessage(std::string text, uint32_t durationMs, float x, float y, float scaleX,
                                float scaleY, float red, float green, float blue) {
    ScreenMessage m;
    m.text = std::move(text);
    m.alpha = 2;
    m.durationMs = durationMs;
    m.startTick = gFrameClock.lastFrameTick;
    m.red = red;
    m.green = green;
    m.blue = blue;
    m.scaleX = scaleX;
    m.scaleY = scaleY;
    m.x = x;
    m.y = y;
    return m;
}
