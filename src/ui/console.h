// The console: history, one input line, completion of command names, and
// the command interpreter behind it (console_commands.cpp). It lives inside
// the GUI object and reads the GUI's game state and font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Console {
public:
    // Appends a line, or with `execute` runs it as a command (menu items use
    // echo false). While neither a game runs nor the menu is shown the
    // console is drawn and the buffers swapped at once: the start-up screen.
    void Print(std::string text, bool execute = false, bool echo = true);
    void Submit(bool echo);
    // Key-down messages, before keyState is set: Backspace and Enter edit,
    // the console key and numeric-pad 0 are ignored, Escape and Tab (which
    // produce no text) are typed as their control characters.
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
    // Set while a command from a data file runs (a menu item's: a menu may
    // come with a downloaded level pack). Such a command may write files
    // only under relative paths inside the working directory; commands the
    // player types are not restricted.
    bool dataCommand = false;

private:
    // During play with the console closed the keys belong to the game.
    bool TakesKeys() const;
    void Type(char c);
};
