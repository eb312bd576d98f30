#pragma once
// ManagerScene: carries a test battle request from the level editor to the battle screen. The
// editor sets the level and wave and opens "DemoScene"; the battle reads the request and clears
// IsTest, so that a later battle in the same run plays normally.

#include <string>

namespace Kolvar {

class ManagerScene {
  public:
    ManagerScene() = delete;

    // The battle screen's scene name.
    static constexpr const char* BATTLE_SCENE = "DemoScene";

    static inline bool IsTest = false;  // true while a test battle is requested
    static inline int Level = 0;        // zero-based level index of the test
    static inline int Wave = 0;         // zero-based wave index of the test
    // The level file the editor last used (its LOAD_PATH), read by the test battle after the
    // editor's screen is gone.
    static inline std::string EditorLoadPath;

    // Requests a test battle of level lv from wave wave and switches to the battle screen at
    // the end of the frame. Throws when no engine runs or it has no battle screen.
    static void TestScene(int lv, int wave);
};

}  // namespace Kolvar
