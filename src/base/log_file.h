// The one log, main.log. Each line is written by opening the file for
// appending and closing it again, so everything up to a crash is on disk.
#pragma once

#include <cstdint>
#include <string>

class LogFile {
public:
    // Truncates the file and writes the title line with the raw start tick.
    void Open(std::string fileName, std::string title);
    // The one routine that touches the file; it ignores `enabled`.
    void Write(std::string text, int32_t elapsed);

    void Message(std::string text);
    void Report(std::string text);  // "[R]"
    void Error(std::string text);   // "[!]"
    void Note(std::string text);    // "[N]"
    // "[!!!]" and a modal "FATAL ERROR" box; does not end the program.
    void Fatal(std::string text);

    bool enabled = false;
    uint32_t startTick = 0;
    std::string fileName;

private:
    void WriteMarked(const char* marker, const std::string& text);
};

extern LogFile gLogFile;
