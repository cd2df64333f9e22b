// An open C file that closes itself, so no early return of a reader or a
// writer leaves one open.
#pragma once

#include <cstdio>
#include <memory>

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Closes the file now. A writer's last buffered bytes reach the disk only
// here, so false means the file is incomplete (or none was open).
inline bool CloseFile(FileHandle& f) { return f && std::fclose(f.release()) == 0; }
