// The global objects, in the order they must be built. Later subsystems take
// the places marked below.
#include "app/globals.h"

bool active = true;
uint8_t keyState[256] = {};
bool slowMotion = false;
bool levelOutcomePending = true;
float menuAngle = 0;
GLModel* menuModel = nullptr;

gamePlayer gPlayer;               // 1. the player
ActorList gActorList;             // 2.
// 3. WeaponList
ModelManager gModelManager;       // 4.
GUI gGUI;                         // 5.
const CommandNameTable gCommandNames = MakeCommandNames();  // 6. console command names
GLevel gLevel;                    // 7.
LogFile gLogFile;                 // 8.
GLWindow gGLWindow;               // 9.
// 10. EffectList
ioTexture gParticleTexture;       // 11. ParticleTexture
// 12. MotionBlurBuffer
TexManager gTexManager;           // 13.
// 14. BulletList
// 15. BonusList
