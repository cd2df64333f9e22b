#include "base/frame_clock.h"
#include "ui/gui.h"

// The GUI's own per-step work runs on every step frame, also while the
// console or the menu pauses the game: messages expire, the console slides,
// the menu animates, the banner and the flash fade.
void GUI::Update() {
    if (!gFrameClock.Update(console.consoleShown || menu.visible)) return;
    for (unsigned i = gFrameClock.StepCount(); i > 0; --i) {
        ExpireMessages();
        console.SlideStep();
        menu.Step();
        BannerStep();
        if (flashColour.a > 0) flashColour.a -= 0.01f;
    }
}
