// The console: history, one input line, completion of command names, and
// the command interpreter behind it. Its state belongs to the GUI object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Console {
public:
    void Print(std::string text, bool execute = false, bool echo = true);
    void Submit(bool echo);
    void OnKey(uint8_t key);
    // Characters typed with the current layout, already in code page 1250.
    void OnText(const std::string& text);
    void Complete(bool autoFill);
    void SlideStep();
    void Draw();
    void Execute(std::string line);

    std::vector<std::string> consoleHistory;
    std::string consoleInput;
    std::vector<std::string> consoleMatches;
    bool consoleShown = false;
    float consoleSlide = 0;
};
