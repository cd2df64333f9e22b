// The run-time settings: what the console commands and the function keys
// change and the world, actors, weapons and effects read. The GUI only shows
// and changes them, so game code reads them here without knowing the GUI.
// A plain record that depends on nothing; none of it is saved.
#pragma once

#include <cstdint>

// The fastest game speed either way the console sets: beyond it a few
// steps' movements overflow a float.
inline constexpr float kMaxGameSpeed = 1000.0f;

struct GameSettings {
    float gameSpeed = 1.0f;      // every per-step movement and timer is scaled by it
    float eyeAngle = 45.0f;      // vertical field of view of the world, degrees
    bool motionBlur = false;
    int32_t mbKeyFrames = 1;
    bool reflections = false;
    bool wireframe = false;
    int32_t texDetail = 2;       // 0 nearest, 1 linear, 2 mipmapped
    int32_t texDetailMax = 2;
    bool collisions = true;      // projectile damage to the player and pick-ups
    bool smoke = true;
    // 0 easy, 1 the classic game (every number as it always was), 2 hard:
    // scales what enemies deal, how often they fire and what health gives.
    int32_t difficulty = 1;
    // Hints and fight feedback (the goal line at a level's start, muzzle
    // flashes, the hit mark, hit enemies tinted): presentation only, off by
    // default so the classic frames stay as they were.
    bool feedback = false;
    int32_t maxEffects = 0;
    bool showAITarget = false;
    bool quitRequested = false;  // the main loop ends before its next frame

    // How the level's faces repeat their textures, and the floor's opacity
    // over its reflection.
    float wallRepeat = 2.0f;
    float floorRepeat = 1.0f;
    float ceilingRepeat = 4.0f;
    float floorOpacity = 0.5f;
};

extern GameSettings gSettings;
extern bool slowMotion;  // the F5 switch
