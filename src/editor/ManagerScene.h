#pragma once
// ManagerScene: carries a test battle request from the level editor to the battle screen, and
// the way back. The editor sets the level and wave and opens "DemoScene"; the battle reads the
// request and clears IsTest, so that a later battle in the same run plays normally. A battle
// started by the editor offers a way back, which opens the editor again on the same level and
// wave.

#include <string>

namespace Kolvar {

class ManagerScene {
  public:
    ManagerScene() = delete;

    // The battle screen's scene name.
    static constexpr const char* BATTLE_SCENE = "DemoScene";
    // The level editor's scene name.
    static constexpr const char* EDITOR_SCENE = "EditorScene";

    static inline bool IsTest = false;  // true while a test battle is requested
    static inline int Level = 0;        // zero-based level index of the test
    static inline int Wave = 0;         // zero-based wave index of the test
    // The level file the editor last used (its LOAD_PATH), read by the test battle after the
    // editor's screen is gone.
    static inline std::string EditorLoadPath;
    // True from the editor's test request until the editor opens again: the battle screen then
    // shows its way back, and the editor opens on Level and Wave.
    static inline bool FromEditor = false;

    // Requests a test battle of level lv from wave wave and switches to the battle screen at
    // the end of the frame. Throws, requesting nothing, when no engine runs or it has no
    // battle screen.
    static void TestScene(int lv, int wave);
    // Switches back to the level editor at the end of the frame; it opens on the level and
    // wave of the test. Throws when no engine runs or it has no editor screen.
    static void BackToEditor();
};

}  // namespace Kolvar
