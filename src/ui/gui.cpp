#include "ui/gui.h"

#include <GL/gl.h>

#include "actors/actor_list.h"
#include "actors/thing.h"
#include "audio/sound.h"
#include "base/frame_clock.h"
#include "base/log_file.h"
#include "base/platform/key_codes.h"
#include "base/platform/platform.h"
#include "base/screen.h"
#include "base/settings.h"
#include "base/text.h"
#include "base/translation.h"
#include "play/outcome.h"
#include "res/tex_manager.h"
#include "ui/campaign.h"
#include "ui/user_settings.h"

#include <utility>

namespace {
constexpr int32_t kHitMarkFrames = 8;

LevelResult MeasureResult(const std::string& name, uint32_t ms, float health) {
    LevelResult r{name, ms, 0, 0, health};
    for (size_t i = 0; i < gActorList.Size(); ++i)
        if (const gameThing* a = gActorList[i]; a->kind == kKindEnemy) {
            ++r.enemies;
            if (a->dead || a->dying) ++r.killed;
        }
    return r;
}

const Colour4 kWinColour = {0.5f, 1.0f, 0.5f, 0}, kLoseColour = {0.1f, 0.1f, 0.1f, 0};
}  // namespace

void GUI::FinalInit() {
    gLogFile.Message(CP("Inicjalizacja końcowa GUI"));
    fontTexture.Load("Data/Font.tga");
    cursorTexture = gTexManager.Get("Data/Kursor.tga");
    font.Build(&fontTexture);
    crosshairTexture.Load("Data/cel.tga");
    menu.SetFont(&font);
    menu.TrackPointer(0, 0, 1, 1);
}

void GUI::Reset() {
    font.Free();
    font = GUIFont();
    fontTexture.Free();
    crosshairTexture.Free();
    cursorTexture = nullptr;
    messages.clear();
    console = Console();
    menu = MainMenu();
    levelStarter = nullptr;
    gameRunning = false;
    hudShown = true;
    won = lost = false;
    bannerDuration = bannerElapsed = 0;
    bannerColour = {};
    winText.clear();
    loseText.clear();
    flashColour = {};
    hitMarkFrames = 0;
    outcomeShown = false;
    levelFile.clear();
    campaignPlay = false;
    levelPlayMs = playTick = 0;
    levelAfterBanner.clear();
    result = LevelResult();
    levelAfterResult.clear();
    hudHealth = hudArmour = 100;
    score = 0;
    hudWeaponName.clear();
    hudRounds = hudMagazines = 0;
    levelName.clear();
}

void GUI::StartLevelFile(const std::string& path, bool campaign) {
    const bool wasRunning = gameRunning;
    StopGame();
    if (levelStarter) levelStarter(path);
    if (gameRunning) {  // the starter runs the game only when the level started
        levelFile = path;
        campaignPlay = campaign;
        levelPlayMs = 0;
        playTick = gFrameClock.lastFrameTick;
    }
    if (wasRunning) StartGame();
}

void GUI::StartGame() {
    gameRunning = true;
    menu.Hide();
}

void GUI::StopGame() {
    gameRunning = false;
    menu.Show();
}

void GUI::ReadPlay(PlayerNotices& n) {
    for (ScreenMessage& m : n.messages) messages.push_back(std::move(m));
    n.messages.clear();
    if (n.flashSet) flashColour = n.flash;
    n.flashSet = false;
    if (hitMarkFrames > 0) --hitMarkFrames;
    if (n.hitMarked) hitMarkFrames = kHitMarkFrames;
    n.hitMarked = false;
    score = n.score;
    hudWeaponName = n.weaponName;
    hudRounds = n.rounds;
    hudMagazines = n.magazines;
    hudHealth = n.health;
    hudArmour = n.armour;
    // The play's time: what passes while the game runs unpaused.
    const uint32_t now = gFrameClock.lastFrameTick;
    if (gameRunning && !menu.IsVisible() && !console.consoleShown && levelOutcome == LevelOutcome::None)
        levelPlayMs += now - playTick;
    playTick = now;
    // A new play clears the outcome; its own outcome then gets a banner too.
    if (levelOutcome == LevelOutcome::None) outcomeShown = false;
    if (levelOutcome == LevelOutcome::None || outcomeShown) return;
    outcomeShown = true;
    const bool win = levelOutcome == LevelOutcome::Won;
    levelAfterBanner.clear();
    if (win) result = MeasureResult(levelName, levelPlayMs, hudHealth);
    if (win && !levelFile.empty()) {
        RecordLevelWin(levelFile, levelPlayMs, score);
        if (campaignPlay) levelAfterBanner = LevelAfter(CampaignLevels(menu.pages), levelFile);
    }
    StartBanner(win, win ? kWinColour : kLoseColour, 300, "");
}

void GUI::SetFlash(float r, float g, float b, float a) { flashColour = {r, g, b, a}; }

// --- screen messages ---

void GUI::AddMessage(std::string text, uint32_t durationMs, float x, float y, float scaleX,
                     float scaleY, float red, float green, float blue) {
    messages.push_back(MakeScreenMessage(std::move(text), durationMs, x, y, scaleX, scaleY, red, green, blue));
}

void GUI::ExpireMessages() {
    const uint32_t now = gFrameClock.lastFrameTick;
    for (size_t i = messages.size(); i-- > 0;) {
        ScreenMessage& m = messages[i];
        // Measured as time elapsed since the start, so a message added just
        // before the tick counter wraps still lives its full time.
        const uint32_t elapsed = now - m.startTick;
        if (elapsed < m.durationMs) {
            // 2 at the start, 1 at half time, 0 at the end.
            m.alpha = static_cast<float>(double(m.durationMs - elapsed) * 2.0 / m.durationMs);
        } else {
            messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void GUI::DrawMessages() {
    int stacked = 0;
    for (const ScreenMessage& m : messages) {
        font.SetColour(m.red, m.green, m.blue, m.alpha);
        // Centring counts 16 units per character although the pen moves 14.
        float x = m.x >= 0 ? m.x : 400 - m.scaleX * 16 * float(m.text.size()) * 0.5f;
        float y = m.y;
        if (y < 0) y = 540 - m.scaleY * 16 * float(stacked++);
        font.Print(x, y, m.text, m.scaleX, m.scaleY);
    }
}

// --- win and lose banner ---

void GUI::ShowWin(float duration, std::string text) { ShowOutcome(true, duration, std::move(text)); }

void GUI::ShowLose(float duration, std::string text) { ShowOutcome(false, duration, std::move(text)); }

// A level is won or lost once: the first banner clears the pending outcome.
void GUI::ShowOutcome(bool win, float duration, std::string text) {
    if (!levelOutcomePending) return;
    levelOutcomePending = false;
    gSound.Play(win ? SoundId::Win : SoundId::Lose);
    StartBanner(win, win ? kWinColour : kLoseColour, duration, std::move(text));
}

void GUI::StartBanner(bool win, Colour4 colour, float duration, std::string text) {
    bannerColour = colour;
    (win ? winText : loseText) = std::move(text);
    won = win;
    lost = !win;
    bannerDuration = duration;
    bannerElapsed = 0;
}

void GUI::BannerStep() {
    if (!won && !lost) return;
    gameRunning = false;
    bannerElapsed += gSettings.gameSpeed;
    bannerColour.a = bannerElapsed / bannerDuration;
    if (bannerElapsed >= bannerDuration) {
        const bool next = won && !levelAfterBanner.empty();
        const int32_t resultPage = won && campaignPlay ? ResultPage() : -1;
        won = lost = false;
        gameRunning = false;
        menu.Show();
        // A won campaign level shows how it went, and its page leads on to
        // the next one; a menu without that page leads on at once.
        if (resultPage >= 0) {
            levelAfterResult = std::exchange(levelAfterBanner, std::string());
            menu.GoToPage(resultPage);
        } else if (next) {
            StartLevelFile(std::exchange(levelAfterBanner, std::string()), true);
        }
    }
}

int32_t GUI::ResultPage() const {
    for (size_t p = 0; p < menu.pages.size(); ++p)
        for (const MenuItem& item : menu.pages[p].items)
            if (item.value == "ResultLevel") return static_cast<int32_t>(p);
    return -1;
}

void GUI::DrawBanner() {
    if (!won && !lost) return;
    font.Begin();
    glDisable(GL_TEXTURE_2D);
    glColor4f(bannerColour.r, bannerColour.g, bannerColour.b, bannerColour.a);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex2f(0, 0);
    glVertex2f(0, 600);
    glVertex2f(800, 0);
    glVertex2f(800, 600);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    // The words keep the font colour last set: the banner sets none.
    const std::string& second = Tr(won ? winText : loseText);
    font.Print(310.4f, 100, won ? TR("WYGRALES") : TR("PRZEGRALES"), 1.4f, 1.4f);
    if (!second.empty()) font.Print((800 - 16 * float(second.size())) * 0.5f, 200, second, 1, 1);
    font.End();
}

// --- keys read once per frame ---

// Relative mode (pointer hidden and captured) only while a game runs with
// the console and the menu closed, so the pointer is free in menu and
// console. Called once per frame, after the keys that open and close them.
static void UpdateMouseCapture(const GUI& gui) {
    const bool playing = gui.gameRunning && !gui.console.consoleShown && !gui.menu.IsVisible();
    platform().SetRelativeMouse(playing);
}

void GUI::HandleKeys(uint8_t* keys) {
    auto take = [keys](int code) {
        if (!keys[code]) return false;
        keys[code] = 0;
        return true;
    };
    GameSettings& s = gSettings;
    if (!menu.IsVisible()) {
        if (take(vk::kF8) && s.texDetail < s.texDetailMax) ++s.texDetail;
        if (take(vk::kF7) && s.texDetail > 0) --s.texDetail;
        if (take(vk::kF4)) s.reflections = !s.reflections;
        if (take(vk::kF5)) {  // slow motion
            slowMotion = !slowMotion;
            if (slowMotion) {
                s.mbKeyFrames = 4;
                s.motionBlur = true;
                s.eyeAngle = 100;
                s.gameSpeed = 0.4f;
            } else {
                s.motionBlur = false;
                s.eyeAngle = 60;
                s.gameSpeed = 1.0f;
            }
        }
        if (take(vk::kF6)) s.gameSpeed = s.gameSpeed == 1.0f ? 0.01f : 1.0f;  // almost frozen
        if (take(vk::kEscape)) {
            menu.Show();
            hudShown = false;
        }
    } else {
        int x = 0, y = 0;
        platform().GetCursorPos(x, y);
        const int w = gScreen.GetWidth(), h = gScreen.GetHeight();
        menu.TrackPointer(x, y, w, h);
        if (take(vk::kLeftButton)) menu.Click(x, y, w, h);
        // Escape goes back to a game the menu pauses. With none to go back
        // to (at start-up, after a level was won or lost) the menu stays:
        // hiding it would leave only the start-up console on the screen.
        if (take(vk::kEscape) && gameRunning) {
            menu.Hide();
            hudShown = true;
        }
    }
    if (take(vk::kConsole)) console.consoleShown = !console.consoleShown;
    UpdateMouseCapture(*this);
    // The function keys and Alt+Enter change settings outside any command.
    StoreUserSettings();
}
