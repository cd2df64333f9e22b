#include "ui/gui.h"

#include "app/globals.h"

// Engine-spine versions: the font, messages, banner and overlay arrive with
// the user-interface work.
void GUI::ExpireMessages() {}
void GUI::BannerStep() {}
void GUI::HandleKeys(uint8_t*) {}
void GUI::DrawOverlay() {}
void GUI::FinalInit() { gLogFile.Message(CP("Inicjalizacja końcowa GUI")); }
void GUI::StartGame() {
    gameRunning = true;
    menu.Hide();
}
void GUI::StopGame() {
    gameRunning = false;
    menu.Show();
}
void GUI::SetFlash(float r, float g, float b, float a) { flashColour = {r, g, b, a}; }
void GUI::ShowWin(float, std::string) {}
void GUI::ShowLose(float, std::string) {}
