// The game: the engine on the SDL platform.
#include "app/entry.h"
#include "base/platform/sdl_platform.h"

int main() {
    // Never destroyed: global destructors that run after main may still ask
    // the platform for the time.
    SetPlatform(new SdlPlatform);
    return KwarnelMain();
}
