// The global objects, in the order they must be built. Later subsystems take
// the places marked below.
#include "app/globals.h"

bool active = true;
uint8_t keyState[256] = {};
bool slowMotion = false;
bool levelOutcomePending = true;
float menuAngle = 0;

// 1. the player
// 2. ActorList
// 3. WeaponList
// 4. ModelManager
GUI gGUI;                         // 5.
// 6. the table of console command names
// 7. GLevel
LogFile gLogFile;                 // 8.
GLWindow gGLWindow;               // 9.
// 10. EffectList
// 11. ParticleTexture
// 12. MotionBlurBuffer
// 13. TexManager
// 14. BulletList
// 15. BonusList
