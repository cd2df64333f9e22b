// The save reader on arbitrary bytes, against the recording stand-in for GL.
// The whole file through ParseSave (never believed past a fault), and the
// same bytes as a save's body, the part the closing checksum cannot vouch
// for once a file is forged: a body the scratch read refuses leaves the
// play as it was; one it accepts is accepted live too, over a level started
// afresh, and the game then runs a few hundred steps with every position,
// heading and health a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/player_command.h"
#include "app/main_loop.h"
#include "base/settings.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/support/gl_recorder.h"
#include "play/play_state.h"
#include "play/save_game.h"

namespace {

const char kLevel[] =
    "KWRNLEV=1\nHEADER\nNAME=Start\nROWS=2\nCOLS=3\nWEAPCOUNT=0\nBONUSCOUNT=0\nENEMYTYPECOUNT=0\nENEMYCOUNT=0\n"
    "STATOBJ=0\nPLAYERSTARTPOS=4\nPLAYERSTARTANGLE=0\nWINALL=0\nWINFLAGS=2\nWINBLOCK=5\nLOSEALL=0\n"
    "LOSEFLAGS=8\nLOSEBLOCK=0\nEND HEADER\n"
    "TEXTURES\nWALL=t.tga\nCEILING=t.tga\nFLOOR=t.tga\nEND TEXTURES\nWALLS\n6\n2\n10\n5\n1\n9\nEND WALLS\n"
    "END KWRNLEV\n";

bool Finite(const mathVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckFinite(const gameThing& t) {
    FUZZ_CHECK(Finite(t.body.position));
    FUZZ_CHECK(std::isfinite(t.angle));
    FUZZ_CHECK(std::isfinite(t.health));
}

// A few turns, walks and shots, the same for every input.
PlayerCommand Command(int step) {
    PlayerCommand c;
    c.moveFlags = uint32_t(step / 40 % 4 == 0 ? kMoveForward : step / 40 % 4 == 1 ? kMoveLeft : 0);
    c.mouseTurn = step % 50 < 10 ? 3.0f : 0.0f;
    c.fireHeld = step % 30 < 5;
    c.firePressed = step % 30 == 0;
    c.slot = step % 97 == 0 ? step / 97 % 10 : -1;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup(false);
    fuzz::WriteBytes("start.lev", reinterpret_cast<const uint8_t*>(kLevel), sizeof kLevel - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ParsedSave file = ParseSave(bytes);
    FUZZ_CHECK(file.ok == file.error.empty());
    if (file.ok) FUZZ_CHECK(file.body.data() >= bytes.data() && file.body.size() < size);

    gPlay.Reset();
    gSettings = GameSettings();
    gPlay.StartLevel("start.lev");
    FUZZ_CHECK(gLevel.IsLoaded());
    std::string before, why;
    FUZZ_CHECK(WritePlayState(gPlay, before, why));
    PlayState scratch;
    if (!ReadPlayState(bytes, scratch, false, why)) {
        FUZZ_CHECK(!why.empty());
        std::string after;
        FUZZ_CHECK(WritePlayState(gPlay, after, why) && after == before);
        return 0;
    }
    FUZZ_CHECK(ReadPlayState(bytes, gPlay, true, why));
    // What was read writes out again and reads back.
    std::string again;
    FUZZ_CHECK(WritePlayState(gPlay, again, why));
    PlayState check;
    FUZZ_CHECK(ReadPlayState(again, check, false, why));
    for (int step = 0; step < 300; ++step) {
        UpdateStep(Command(step));
        CheckFinite(gPlayer);
        for (size_t i = 0; i < gActorList.Size(); ++i) CheckFinite(*gActorList[i]);
    }
    return 0;
}
