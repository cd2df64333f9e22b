/*
 * Appends time-stamped lines to a log file that is opened and closed again for each line, so lines
 * already written survive a later crash of the program. Open must come first: it sets the file
 * name and start tick that Write and WriteMarked use. Message, Report, Error, Note and Fatal
 * differ in their marker, and Fatal also shows a message box and then returns.
 */
#include "base/log_file.h"

#include <cstdio>

#include "base/file_handle.h"
#include "base/platform/platform.h"
#include "base/text.h"

void LogFile::Open(std::string name, std::string title) {
    fileName = std::move(name);
    startTick = platform().Ticks();
    FileHandle(std::fopen(fileName.c_str(), "w"));  // emptied, and closed at once
    // Calls Write directly, since WriteMarked drops text until enabled is set. This line carries
    // the raw start tick; later ones carry milliseconds since it, as in "[1500][!]text".
    Write("======LOG START" + title + "======", static_cast<int32_t>(startTick));
    enabled = true;
}

void LogFile::Write(std::string text, int32_t elapsed) {
    std::string line = "[" + std::to_string(elapsed) + "]" + text + "\n";
    const FileHandle f(std::fopen(fileName.c_str(), "a"));
    if (!f) {
        platform().MessageBox("LOG - ERROR", CP("NIE MOŻNA ZAPISAĆ DO PLIKU!"), MsgIcon::Warning,
                              MsgButtons::Ok);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), f.get());
}

void LogFile::WriteMarked(const char* marker, const std::string& text) {
    if (!enabled) return;
    // Unsigned subtraction keeps the elapsed time right across a wrap.
    uint32_t elapsed = platform().Ticks() - startTick;
    Write(marker + text, static_cast<int32_t>(elapsed));
}

void LogFile::Message(std::string text) { WriteMarked("", text); }
void LogFile::Report(std::string text) { WriteMarked("[R]", text); }
void LogFile::Error(std::string text) { WriteMarked("[!]", text); }
void LogFile::Note(std::string text) { WriteMarked("[N]", text); }

void LogFile::Fatal(std::string text) {
    if (!enabled) return;
    WriteMarked("[!!!]", text);
    platform().MessageBox("FATAL ERROR", text, MsgIcon::Warning, MsgButtons::Ok);
}
