/*
 * Hands both ini volumes as read to gSound, whose SetVolumes clamps them.
 */
#include "app/sound_settings.h"

#include "base/my_ini_file.h"
#include "audio/sound.h"

void ReadSoundSettings(MyIniFile& ini) {
    gSound.SetVolumes(ini.GetInt("KWARNEL", "MASTERVOLUME", 100), ini.GetInt("KWARNEL", "EFFECTSVOLUME", 100));
}
