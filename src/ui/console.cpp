#include "ui/console.h"

#include <GL/gl.h>

#include "base/screen.h"
#include "base/platform/key_codes.h"
#include "ui/gui.h"
#include "ui/comfort_commands.h"
#include "ui/console_commands.h"
#include "ui/save_slots.h"

void Console::Print(std::string text, bool execute, bool echo) {
    if (!execute) {
        consoleHistory.push_back(std::move(text));
    } else {
        consoleInput = std::move(text);
        Submit(echo);
    }
    if (!gGUI.gameRunning && !gGUI.menu.IsVisible()) {
        gScreen.ApplyOrtho();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Draw();
        gScreen.SwapBuffers();
    }
}

void Console::Submit(bool echo) {
    if (echo) consoleHistory.push_back(consoleInput);
    // The command may print, and printing may run commands; it gets its own
    // copy and the input line is emptied afterwards.
    std::string line = consoleInput;
    Execute(line);
    consoleInput.clear();
}

bool Console::TakesKeys() const { return !(gGUI.gameRunning && !consoleShown); }

void Console::Type(char c) {
    consoleInput += c;
    Complete(true);
}

void Console::OnKey(uint8_t key) {
    if (!TakesKeys()) return;
    switch (key) {
    case vk::kBackspace:
        if (!consoleInput.empty()) consoleInput.pop_back();
        Complete(false);
        break;
    case vk::kEnter:
        Submit(true);
        Complete(false);
        break;
    case vk::kEscape:
    case vk::kTab: Type(static_cast<char>(key)); break;
    default: break;  // the console key, numeric-pad 0 and every key that types arrives as text
    }
}

void Console::OnText(const std::string& text) {
    if (!TakesKeys()) return;
    // Control codes only come from OnKey; a stray one in a text event is
    // not typing.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) Type(c);
}

void Console::Complete(bool autoFill) {
    consoleMatches.clear();
    if (consoleInput.empty()) return;
    for (const std::string& name : gCommandNames)
        if (name.find(consoleInput) != std::string::npos) consoleMatches.push_back(name);
    for (const std::string& name : ComfortCommandNames())
        if (ComfortCommandMatches(name, consoleInput)) consoleMatches.push_back(name);
    for (const std::string& name : SaveCommandNames())
        if (ComfortCommandMatches(name, consoleInput)) consoleMatches.push_back(name);
    if (autoFill && consoleMatches.size() == 1) {
        consoleInput = consoleMatches.front() + " ";
        consoleMatches.clear();
    }
}

void Console::SlideStep() {
    if (consoleShown) {
        if (consoleSlide < 1) consoleSlide += 0.01f;
    } else if (consoleSlide > 0.01f) {
        consoleSlide -= 0.01f;
    } else {
        // Held at exactly 0 rather than a rounding step below it, so a closed
        // console is recognised as closed at once.
        consoleSlide = 0;
    }
}

void Console::Draw() {
    const bool menuUp = gGUI.menu.IsVisible();
    if (gGUI.gameRunning && !consoleShown && consoleSlide == 0 && menuUp) return;
    glPushMatrix();
    gScreen.ApplyOrtho();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The texts keep to the window's left edge and the panel's bottom in
    // whatever units the window shows (the classic 800 x 600 unless
    // widescreen is on).
    const OverlayView v = CurrentOverlayView();
    float base;
    glBegin(GL_TRIANGLE_STRIP);
    if (!gGUI.gameRunning && !menuUp) {
        // Start-up form: the whole screen black, text from the bottom.
        glColor4f(0, 0, 0, 1);
        glVertex2f(-1, 1);
        glVertex2f(-1, -1);
        glVertex2f(1, 1);
        glVertex2f(1, -1);
        base = v.Bottom();
    } else {
        // Sliding form: a half-screen panel whose bottom edge comes down
        // with the slide.
        glColor4f(0, 0, 0, 0.5f);
        glVertex2f(-1, 2 - consoleSlide);
        glVertex2f(-1, 1 - consoleSlide);
        glVertex2f(1, 2 - consoleSlide);
        glVertex2f(1, 1 - consoleSlide);
        base = v.top + consoleSlide * v.height / 2;
    }
    glEnd();
    glColor4f(1, 1, 1, 1);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);

    GUIFont& font = gGUI.font;
    font.Begin();
    font.SetColour(1, 1, 1, 1);
    // Newest line just above the input line, older ones climbing; the
    // history only grows, so stop at the first line above the top edge.
    const size_t n = consoleHistory.size();
    for (size_t i = n; i-- > 0;) {
        float y = base - 16 - 16 * float(n - i);
        if (y < v.top) break;
        font.Print(5 + v.left, y, "/" + consoleHistory[i], 1, 1);
    }
    font.Print(5 + v.left, base - 16, ">" + consoleInput, 1, 1);
    if (gGUI.gameRunning)
        for (size_t j = 0; j < consoleMatches.size(); ++j)
            font.Print(20 + v.left, v.top + v.height / 2 + 16 * float(j), consoleMatches[j], 1, 1);
    font.End();
    glPopMatrix();
}
