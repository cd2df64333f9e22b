#include "app/globals.h"
#include "ui/gui.h"

void GUI::StartTimer(uint32_t now) {
    lastFrameTick = now;
    lastSecondTick = now;
}

void GUI::Tick() {
    uint32_t now = platform().Ticks();
    ++framesThisSecond;
    lastFrameTick = now;
    if (now - lastSecondTick <= 1000) return;
    lastSecondTick = now;
    fps = framesThisSecond;
    framesThisSecond = 0;
    updateDivider = fps / 60 ? fps / 60 : 1;
    if (++clockSeconds == 60) {
        clockSeconds = 0;
        if (++clockMinutes == 60) {
            clockMinutes = 0;
            ++clockHours;
        }
    }
}

unsigned GUI::StepCount() {
    if (fps == 0) fps = 1;
    return fps < 60 ? 60 / fps : 1;
}

void GUI::Update() {
    if (updateDivider == 0) updateDivider = 1;
    bool stepFrame = framesThisSecond % updateDivider == 0;
    updateEnabled = !console.consoleShown && !menu.visible && stepFrame;
    if (!stepFrame) return;
    for (unsigned i = StepCount(); i > 0; --i) {
        ExpireMessages();
        console.SlideStep();
        menu.AnimationStep();
        BannerStep();
        if (flashColour.a > 0) flashColour.a -= 0.01f;
    }
}
