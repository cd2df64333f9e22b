// The main menu. Only its visibility exists so far: the pages, the pointer
// and the item commands read from Data/menu.mnu are still to come.
#pragma once

#include <string>

class MainMenu {
public:
    void Show() { visible = true; }
    void Hide() { visible = false; }
    bool IsVisible() const { return visible; }
    // One step of the page slide; nothing slides yet.
    void AnimationStep() {}
    void Draw() {}

    bool visible = false;
};
