// What the player should see of the play, recorded by the game as it
// happens: the lines on the screen, the flash, the score and the values of
// the status bar. The player keeps them, as it keeps its own counters; the
// GUI takes them once a frame, so the game never writes into the GUI and
// can be stepped and tested without one.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Colour4 {
    float r = 0, g = 0, b = 0, a = 0;
};

// A timed line on the screen (pick-ups announce themselves with these).
// A negative x centres the line on x 400; a negative y stacks it upwards
// from y 540 among the other stacked messages.
struct ScreenMessage {
    std::string text;
    float alpha = 2;
    uint32_t durationMs = 0;
    uint32_t startTick = 0;
    float red = 1, green = 1, blue = 1;
    float scaleX = 1, scaleY = 1;
    float x = 0, y = 0;
};

// A message starting now (the frame's tick), as the game and the GUI add them.
ScreenMessage MakeScreenMessage(std::string text, uint32_t durationMs, float x, float y, float scaleX,
                                float scaleY, float red, float green, float blue);

struct PlayerNotices {
    // Lines added since the GUI last took them, oldest first. Each starts
    // at the frame tick it was added in, so it fades the same wherever the
    // GUI shows it from.
    std::vector<ScreenMessage> messages;
    // The last flash asked for since the GUI last took one.
    bool flashSet = false;
    Colour4 flash;
    // The player's shot hurt an actor since the GUI last looked (its hit
    // mark on the crosshair, shown with feedback on).
    bool hitMarked = false;
    int32_t score = 0;
    // The status bar: the held weapon as of the last step of the player,
    // health and armour as of the end of the last whole step.
    std::string weaponName;
    int32_t rounds = 0, magazines = 0;
    float health = 100, armour = 100;

    void AddMessage(std::string text, uint32_t durationMs, float x, float y, float scaleX, float scaleY,
                    float red, float green, float blue) {
        messages.push_back(MakeScreenMessage(std::move(text), durationMs, x, y, scaleX, scaleY, red, green, blue));
    }
    void SetFlash(float r, float g, float b, float a) {
        flashSet = true;
        flash = {r, g, b, a};
    }
};
