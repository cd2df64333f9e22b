// Reader of the sectioned key=value file config.ini. It keeps no table: every
// lookup rewinds the file and scans it, counting found values and lines
// without "=" met inside the searched section.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/file_handle.h"
#include "base/line_reader.h"

class MyIniFile {
public:
    MyIniFile() = default;
    ~MyIniFile();
    MyIniFile(const MyIniFile&) = delete;
    MyIniFile& operator=(const MyIniFile&) = delete;

    bool Load(std::string path);
    void Close();  // writes the summary line once per opened file
    int32_t GetInt(std::string section, std::string key, int32_t defaultValue);
    bool GetBool(std::string section, std::string key, bool defaultValue);
    // The raw text after "=", for settings that are names or decimals; false
    // (value untouched) when the key is not found. Counts like the others.
    bool GetString(std::string section, std::string key, std::string& value);

    std::string ReadLine();
    std::string KeyOf(std::string line);
    std::string ValueOf(std::string line);

    std::string fileName = "-";
    FileHandle file;
    bool isOpen = false;
    int32_t valuesRead = 0;
    int32_t errorCount = 0;

private:
    std::unique_ptr<LineReader> reader;  // over `file` while it is open
    bool Lookup(const std::string& section, const std::string& key, std::string& value);
    bool AtEnd();
};
