#include "ui/console.h"

// Minimal console for the engine spine: lines are kept, nothing is drawn and
// no command runs yet.
void Console::Print(std::string text, bool execute, bool echo) {
    if (!execute) {
        consoleHistory.push_back(std::move(text));
        return;
    }
    consoleInput = std::move(text);
    Submit(echo);
}

void Console::Submit(bool echo) {
    if (echo) consoleHistory.push_back(consoleInput);
    Execute(consoleInput);
    consoleInput.clear();
}

void Console::OnKey(uint8_t) {}
void Console::OnText(const std::string&) {}
void Console::Complete(bool) {}
void Console::SlideStep() {}
void Console::Draw() {}
void Console::Execute(std::string) {}
