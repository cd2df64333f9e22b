/*
 * Turns the GL back buffer into a PNG file. SaveScreenshot settles the drawable size, the folder
 * and a free name before it reads a pixel, so a failure there costs no readback. Success and
 * failure alike go through Report to the console and the log.
 */
#include "app/screenshot.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/log_file.h"
#include "base/text.h"
#include "res/png_file.h"
#include "ui/gui.h"

std::string ScreenshotName(const LocalDateTime& t, int repeat) {
    char name[96];
    std::snprintf(name, sizeof name, "%s/kwarnel-%04d-%02d-%02d_%02d-%02d-%02d", kScreenshotFolder, t.year,
                  t.month, t.day, t.hour, t.minute, t.second);
    std::string path = name;
    if (repeat > 1) path += "-" + std::to_string(repeat);
    return path + ".png";
}

namespace {

// The first name of this second that no file has; empty when even the
// hundredth is taken (someone is holding F12 down with a fast clock).
std::string FreeName(const LocalDateTime& when) {
    for (int repeat = 1; repeat <= 100; ++repeat) {
        std::string name = ScreenshotName(when, repeat);
        std::error_code ec;
        // A failed check counts as taken, so an error on all hundred yields the empty name.
        if (!std::filesystem::exists(name, ec) && !ec) return name;
    }
    return {};
}

void Report(const std::string& text) {
    gGUI.console.Print(text);
    gLogFile.Report(text);
}

} // namespace

std::string SaveScreenshot() {
    int w = 0, h = 0;
    platform().DrawableSize(w, h);
    std::error_code ec;
    // A folder that already exists leaves ec clear.
    std::filesystem::create_directories(kScreenshotFolder, ec);
    const std::string name = ec || w <= 0 || h <= 0 ? std::string() : FreeName(platform().Now());
    if (name.empty()) {
        Report(CP("Nie można zapisać zrzutu ekranu w folderze ") + kScreenshotFolder);
        return {};
    }
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    // Rows must be packed: 1366 pixels take 4098 bytes, which an alignment of 4 pads to 4100,
    // running past the end of rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // GL's default, which other reads expect
    // glReadPixels returns the bottom row first.
    if (!WritePng(name, w, h, 3, rgb, PngRows::BottomFirst)) {
        Report(CP("Nie można zapisać zrzutu ekranu: ") + name);
        return {};
    }
    Report(CP("Zapisano zrzut ekranu: ") + name);
    return name;
}
