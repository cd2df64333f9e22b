#include "base/my_ini_file.h"

#include "base/log_file.h"
#include "base/text.h"
#include "base/number_scanner.h"

MyIniFile::~MyIniFile() { Close(); }

bool MyIniFile::Load(std::string path) {
    if (path.empty()) {
        gLogFile.Error("MYINIFILE( " + fileName + CP(" ): Pusty ciąg znaków."));
        return false;
    }
    Close();
    // "r+" on purpose: a file that cannot be written is refused like a missing one.
    file.reset(std::fopen(path.c_str(), "r+"));
    if (!file) {
        gLogFile.Error("MYINIFILE( " + fileName + CP(" ): Ścieżka niewłaściwa lub plik nie istnieje: ") +
                       path);
        return false;
    }
    reader = std::make_unique<LineReader>(file.get(), kIniLines, 4096);
    fileName = path;
    isOpen = true;
    valuesRead = 0;
    errorCount = 0;
    return true;
}

void MyIniFile::Close() {
    if (!isOpen) return;
    gLogFile.Report("MYINIFILE( " + fileName + CP(" ): Zakończono parsowanie pliku: ") + fileName +
                    ", odczytano " + std::to_string(valuesRead) + CP(" wartości, przy ") +
                    std::to_string(errorCount) + CP(" błędach."));
    reader.reset();
    file.reset();
    isOpen = false;
}

// A line is read into a 512-byte buffer: 511 bytes at most, the rest of a
// longer line comes as the next line. A CR LF pair is one line end, also
// when the 511th byte is its CR.
std::string MyIniFile::ReadLine() {
    if (!isOpen) return "";
    std::string_view line;
    return reader->Next(line) ? std::string(line) : std::string();
}

// True when no byte is left: the last line has been read.
bool MyIniFile::AtEnd() { return reader->AtEnd(); }

std::string MyIniFile::KeyOf(std::string line) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        gLogFile.Error("MYINIFILE( " + fileName + CP(" ): Błąd, brak znaku równości: ") + line);
        ++errorCount;
        return "ERROR";
    }
    return line.substr(0, eq);
}

std::string MyIniFile::ValueOf(std::string line) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        KeyOf(line);  // same message and count
        return "ERROR";
    }
    return line.substr(eq + 1);
}

bool MyIniFile::Lookup(const std::string& section, const std::string& key, std::string& value) {
    if (!isOpen) return false;
    reader->Rewind();
    const std::string header = "[" + section + "]";
    while (!AtEnd()) {
        if (ReadLine() != header) continue;
        while (!AtEnd()) {
            std::string line = ReadLine();
            if (KeyOf(line) == key) {
                ++valuesRead;
                value = ValueOf(line);
                return true;
            }
            // The header that ends the section is not compared with ours again.
            if (!line.empty() && line[0] == '[') break;
        }
    }
    return false;
}

int32_t MyIniFile::GetInt(std::string section, std::string key, int32_t defaultValue) {
    std::string value;
    return Lookup(section, key, value) ? ScanInt(value) : defaultValue;
}

bool MyIniFile::GetBool(std::string section, std::string key, bool defaultValue) {
    std::string value;
    return Lookup(section, key, value) ? ScanInt(value) != 0 : defaultValue;
}

bool MyIniFile::GetString(std::string section, std::string key, std::string& value) {
    return Lookup(section, key, value);
}
