// The sound's settings in config.ini: section KWARNEL, keys MASTERVOLUME and
// EFFECTSVOLUME, each 0..100 (clamped), 100 when absent.
#pragma once

class MyIniFile;

// Reads both volumes from the open file into gSound. Read with the other
// settings at start-up; a file without them leaves full volume and logs
// nothing more than before.
void ReadSoundSettings(MyIniFile& ini);
