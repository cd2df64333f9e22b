/*
 * Turns KEY=VALUE text into pairs and back, and moves whole files between disk and memory. Parsing
 * and formatting work on strings alone, so a caller joins them with ReadWholeFile and
 * WriteFileAtomically. Failures come back as results and nothing is thrown for a bad line or file.
 */
#include "base/keyed_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "base/file_handle.h"

KeyedFile ParseKeyedFile(std::string_view bytes, std::string_view header) {
    KeyedFile out;
    size_t pos = 0;
    uint32_t number = 0;
    auto bad = [&out](uint32_t n) {
        if (out.badLines++ == 0) out.firstBadLine = n;
    };
    while (pos < bytes.size()) {
        ++number;
        const size_t lf = bytes.find('\n', pos);
        const bool ended = lf != std::string_view::npos;
        std::string_view line = bytes.substr(pos, ended ? lf - pos : std::string_view::npos);
        pos = ended ? lf + 1 : bytes.size();
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (number == 1) {
            // The header must have its line feed too, so a file cut off right after it is
            // rejected.
            out.headerOk = ended && line == header;
            if (!out.headerOk) return out;
            continue;
        }
        if (line.empty() && ended) continue;
        const size_t eq = line.find('=');
        if (!ended || eq == std::string_view::npos || eq == 0 || line.find('\0') != std::string_view::npos) {
            bad(number);
            continue;
        }
        // The first "=" splits the line, so "A=b=c" gives key "A" and value "b=c". Spaces are
        // kept, and repeated keys all stay, in file order.
        out.lines.push_back({std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)), number});
    }
    return out;
}

// Nothing is escaped: a key holding "=" or a value holding a line feed would not read back as the
// same pair.
std::string FormatKeyedFile(std::string_view header, const std::vector<KeyedLine>& lines) {
    std::string out(header);
    out += '\n';
    for (const KeyedLine& l : lines) out += l.key + "=" + l.value + "\n";
    return out;
}

ReadResult ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes) {
    bytes.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, which may also be set when the file does not exist.
    if (status.type() == std::filesystem::file_type::not_found) return ReadResult::Missing;
    if (ec || status.type() != std::filesystem::file_type::regular) return ReadResult::Unreadable;
    const FileHandle f(std::fopen(path.c_str(), "rb"));
    if (!f) return ReadResult::Unreadable;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
        // Checked before appending, so a file of exactly maxBytes still passes. On this return
        // `bytes` holds the part read so far.
        if (bytes.size() + n > maxBytes) return ReadResult::Unreadable;
        bytes.append(buffer, n);
    }
    return std::ferror(f.get()) ? ReadResult::Unreadable : ReadResult::Ok;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".new";
    FileHandle f(std::fopen(temp.c_str(), "wb"));
    if (!f) return false;
    // A full disk shows in the write, the flush, the sync or the close:
    // any of them failing keeps the old file.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    ok = std::fflush(f.get()) == 0 && ok;
    // The flush only hands the bytes to the system; the sync must finish before the rename, or a
    // crash could leave `path` naming incomplete data.
    ok = ok && fsync(fileno(f.get())) == 0;
    // CloseFile stands first so that the file is closed even when an earlier step failed.
    ok = CloseFile(f) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}
