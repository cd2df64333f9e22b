// The main menu. So far only its visibility and the pointer it will draw its
// cursor at exist: the pages and the item commands read from Data/menu.mnu
// are still to come, so Draw and AnimationStep draw and move nothing yet.
#pragma once

#include <string>

class GUIFont;

class MainMenu {
public:
    void Show() { visible = true; }
    void Hide() { visible = false; }
    bool IsVisible() const { return visible; }
    // One step of the page slide; nothing slides yet.
    void AnimationStep() {}
    void Draw() {}
    void SetFont(GUIFont* f) { font = f; }

    // The pointer in the 800 x 600 virtual screen, from window pixels of a
    // window `width` x `height` (the configured size).
    void TrackPointer(int screenX, int screenY, int width, int height) {
        pointerX = screenX * (800.0f / (width > 0 ? width : 1));
        pointerY = screenY * (600.0f / (height > 0 ? height : 1));
    }
    // A left click at that pixel; acted on by the next step.
    void Click(int screenX, int screenY, int width, int height) {
        TrackPointer(screenX, screenY, width, height);
        clicked = true;
    }

    bool visible = false;
    bool clicked = false;
    float pointerX = 0, pointerY = 0;
    GUIFont* font = nullptr;
};
