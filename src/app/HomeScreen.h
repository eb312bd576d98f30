#pragma once
// The home screen, "HomeScene", where the window opens: the game's title over the battle's
// field with a unit of each side, and a column of buttons: Play (the level map), Settings,
// Level editor and Quit. The buttons are a list (HomeButtons), so a screen of the future is one
// more entry.

#include <functional>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class Scene;
}  // namespace Platform

namespace Kolvar {

// One button of the home screen's column.
struct HomeButton {
    std::string name;      // the object's name ("BtnPlay")
    int textId = 0;        // its caption in the language table
    bool primary = false;  // drawn in the "go" colour, else the ordinary one
    std::function<void()> action;
};

// The home screen's buttons, top to bottom.
std::vector<HomeButton> HomeButtons();

void RegisterHomeScreen(Platform::Engine& engine);
void BuildHomeScreen(Platform::Scene& scene);

}  // namespace Kolvar
