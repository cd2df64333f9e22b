/*
 * Opens the game window with its OpenGL context, switches it between windowed and full-screen
 * mode, and sets the viewport and projections. Create goes through video, display mode, window and
 * context in that order, and from the window step on a failure is undone by Destroy. The has flags
 * and the fullscreen flag record what was reached, so Destroy takes down only that much. The
 * client size kept by OnClientResize later gives SetWorldPerspective its aspect ratio.
 */
#include "app/gl_window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "base/comfort_settings.h"
#include "base/log_file.h"
#include "base/platform/platform.h"
#include "base/settings.h"
#include "base/text.h"

// Only asks and logs; true means go on in a window. Acting on the answer is left to the caller:
// Create gives up, while EnableFullScreen requests the end of the program.
bool GLWindow::AskForWindowedMode() {
    gLogFile.Error(CP("Nie można zmienić rozdzielczości!"));
    MsgResult answer = platform().MessageBox(
        "OpenGL",
        CP("Nie można zmienić rozdzielczości. Prawdopodobnie\ntwoja karta graficzna nie obsługuje "
           "trybu Pełnoekranowego.\nUżyć trybu okienkowego?"),
        MsgIcon::Exclamation, MsgButtons::YesNo);
    if (answer == MsgResult::Yes) {
        gLogFile.Report("Zmiana trybu na Okienkowy");
        return true;
    }
    platform().MessageBox(CP("BŁĄD"), CP("Program zostanie zamknięty."), MsgIcon::Stop, MsgButtons::Ok);
    gLogFile.Report(CP("Wyłączenie aplikacji"));
    return false;
}

bool GLWindow::Create(std::string title, int w, int h, bool fs) {
    gLogFile.Message("Tworzenie Okna");
    width = w;
    height = h;
    clientWidth = w;
    clientHeight = h;
    fullscreen = fs;
    Platform& p = platform();
    if (!p.InitVideo()) {
        gLogFile.Fatal(CP("Nie można zarejestrować klasy okna!"));
        return false;
    }
    if (fullscreen) {
        gLogFile.Message(CP("Zmiana rozdzielczości"));
        if (!p.ChangeDisplayMode(width, height)) {
            if (!AskForWindowedMode()) {
                // Neither window nor context exists yet and the cursor is still shown, so the
                // video system is all there is to undo.
                p.QuitVideo();
                return false;
            }
            // Must be cleared before the cursor and window calls below, which read it. It also
            // keeps Destroy from restoring a display mode that was never changed.
            fullscreen = false;
        }
    }
    if (fullscreen) p.ShowCursor(false);
    hasWindow = p.CreateWindow(title, width, height, fullscreen);
    if (!hasWindow) {
        Destroy();
        gLogFile.Fatal(CP("Błąd tworzenia okna!"));
        return false;
    }
    created = true;
    if (!CreateContext()) {
        Destroy();
        return false;
    }
    gLogFile.Message(CP("Tworzenie okna zakończone."));
    return true;
}

bool GLWindow::CreateContext() {
    Platform& p = platform();
    gLogFile.Message("Inicjalizacja OpenGL");
    // -1 stands for no depth chosen yet; the desktop's depth is then kept for later contexts.
    if (bitsPerPixel == -1) bitsPerPixel = p.DesktopBitsPerPixel();
    hasContext = p.CreateContext(bitsPerPixel, 16);
    if (!hasContext) {
        gLogFile.Fatal(CP("Nie można stworzyć kontekstu renderującego!."));
        return false;
    }
    if (!p.MakeCurrent()) {
        gLogFile.Fatal(CP("Nie można aktywować kontekstu."));
        return false;
    }
    // A context below 1.1 (an old driver, or one told to claim 1.0) is no
    // context the game can draw with: the same failure as none at all. A
    // context that answers no version at all (a stand-in platform's) is
    // taken at its word that it was made.
    const GLubyte* version = glGetString(GL_VERSION);
    if (version && !ProvidesGL11(reinterpret_cast<const char*>(version))) {
        gLogFile.Fatal(CP("Nie można stworzyć kontekstu renderującego!."));
        return false;
    }
    gLogFile.Message(CP("Kończenie okna..."));
    p.ShowWindow();
    // Issues GL calls, so it has to come after MakeCurrent.
    Resize(width, height);
    gLogFile.Message(CP("Pobieranie Informacji o sprzęcie..."));
    const GLenum names[4] = {GL_VERSION, GL_RENDERER, GL_VENDOR, GL_EXTENSIONS};
    for (int i = 0; i < 4; ++i) {
        const GLubyte* s = glGetString(names[i]);
        // glGetString may return null, which a std::string cannot be built from.
        info[i] = s ? reinterpret_cast<const char*>(s) : "";
    }
    gLogFile.Report("Wersja OpenGL: " + info[0]);
    gLogFile.Report("Sterownik: " + info[1]);
    gLogFile.Report("Dostawca: " + info[2]);
    return true;
}

void GLWindow::Destroy() {
    Platform& p = platform();
    gLogFile.Message("Niszczenie Okna");
    if (fullscreen) {
        gLogFile.Report(CP("Przywracanie rozdzielczości..."));
        p.RestoreDisplayMode();
        p.ShowCursor(true);
    }
    // Teardown runs backwards: the context is released, then deleted, and only then does its
    // window go. Each flag is cleared so that a repeated call skips the step.
    if (hasContext) {
        if (!p.ReleaseContext()) gLogFile.Fatal(CP("Nie można odłączyć kontekstu!"));
        if (!p.DestroyContext()) gLogFile.Fatal(CP("Nie można usunąć kontekstu OpenGL!"));
        hasContext = false;
    }
    if (hasWindow) {
        if (!p.DestroyWindow()) gLogFile.Fatal(CP("Nie można usunąć okna!"));
        hasWindow = false;
    }
    p.QuitVideo();
    created = false;
    gLogFile.Message(CP("Niszczenie okna zakończone."));
}

void GLWindow::Resize(int w, int h) {
    if (h == 0) h = 1;
    glViewport(0, 0, w, h);
    ApplyOrtho();
}

void GLWindow::SetPerspective(float fovy, int w, int h, float zNear, float zFar) {
    // Guards the aspect division below: 800 by 0 is treated as 800 by 1.
    if (h == 0) h = 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fovy, static_cast<double>(w) / h, zNear, zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLWindow::ApplyOrtho() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Leaves x and y as they are, so -1 to 1 spans the viewport whatever its shape.
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLWindow::SwapBuffers() { platform().SwapBuffers(); }

std::string GLWindow::GetInfo(unsigned index) const {
    // The index is unsigned, so a negative argument wraps to a huge value and fails the same test.
    return index < 4 ? info[index] : "INVALID INFO";
}

void GLWindow::EnableFullScreen() {
    if (fullscreen) return;
    Platform& p = platform();
    p.SetFullScreenStyle(true, width, height);
    p.ShowCursor(false);
    gLogFile.Message(CP("Zmiana rozdzielczości"));
    if (p.ChangeDisplayMode(width, height)) {
        // Set only once the mode has changed; after a refusal the flag is still false and the next
        // toggle tries again.
        fullscreen = true;
        return;
    }
    // Refused: back to the windowed form, with the cursor, only when the user
    // chooses to go on in a window; otherwise the program ends.
    if (AskForWindowedMode()) {
        p.SetFullScreenStyle(false, width, height);
        p.ShowCursor(true);
    } else {
        gSettings.quitRequested = true;
    }
}

void GLWindow::DisableFullScreen() {
    if (!fullscreen) return;
    Platform& p = platform();
    p.SetFullScreenStyle(false, width, height);
    p.ShowCursor(true);
    gLogFile.Report(CP("Przywracanie rozdzielczości..."));
    p.RestoreDisplayMode();
    fullscreen = false;
}

void GLWindow::OnClientResize(int w, int h) {
    // The client size is separate from width and height, which hold the requested size and are
    // what the mode switches use.
    clientWidth = w;
    clientHeight = h;
    Resize(w, h);
}

void GLWindow::SetWorldPerspective(float fovy, float zNear, float zFar) {
    // Otherwise the aspect is fixed at 4:3 and the picture stretches with the viewport: a 1920 x
    // 1080 client gets 1.33 instead of 1.78.
    if (gComfort.widescreen && clientWidth > 0 && clientHeight > 0)
        SetPerspective(fovy, clientWidth, clientHeight, zNear, zFar);
    else
        SetPerspective(fovy, 4, 3, zNear, zFar);
}

bool GLWindow::SetSize(int w, int h) {
    Platform& p = platform();
    if (w <= 0 || h <= 0) return false;
    // A refusal returns before width and height are stored, so later mode switches still use the
    // last accepted size.
    if (fullscreen ? !p.ChangeDisplayMode(w, h) : !p.ResizeWindow(w, h)) return false;
    // The client area and the viewport follow when the desktop reports the
    // new size (OnClientResize).
    width = w;
    height = h;
    return true;
}

void GLWindow::ToggleFullScreen() {
    if (fullscreen) DisableFullScreen();
    else EnableFullScreen();
}

// Reads the leading "major.minor" and ignores what follows: "1.1.0" gives 1 and 1 and passes,
// "1.0" fails, and "4.6" passes on its major number alone. Text that does not start with a digit
// fails.
bool ProvidesGL11(const std::string& version) {
    size_t i = 0;
    long major = 0, minor = 0;
    const auto digit = [&](size_t k) { return k < version.size() && version[k] >= '0' && version[k] <= '9'; };
    if (!digit(i)) return false;
    // The limit keeps the value below 10000, so a long digit run cannot overflow. For "12345.0"
    // the loop stops at 1234 with the 5 unread, and the test for a dot then rejects it.
    for (; digit(i) && major < 1000; ++i) major = major * 10 + (version[i] - '0');
    if (i >= version.size() || version[i] != '.' || !digit(i + 1)) return false;
    for (++i; digit(i) && minor < 1000; ++i) minor = minor * 10 + (version[i] - '0');
    return major > 1 || (major == 1 && minor >= 1);
}
