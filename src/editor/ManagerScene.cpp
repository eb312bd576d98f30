#include "editor/ManagerScene.h"

#include <stdexcept>

#include "platform/engine/Engine.h"

namespace Kolvar {

namespace {

// The running engine with a scene of this name; throws otherwise.
Platform::Engine& EngineWith(const char* scene, const char* what) {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) throw std::logic_error(std::string(what) + " needs a running engine");
    if (!engine->HasScene(scene))
        throw std::logic_error(std::string(what) + " needs the screen \"" + scene +
                               "\", which this application does not have");
    return *engine;
}

}  // namespace

void ManagerScene::TestScene(int lv, int wave) {
    // Checked first: a request left standing would make a later battle a test.
    Platform::Engine& engine = EngineWith(BATTLE_SCENE, "a test battle");
    IsTest = true;
    Level = lv;
    Wave = wave;
    FromEditor = true;
    engine.LoadScene(BATTLE_SCENE);
}

void ManagerScene::BackToEditor() {
    EngineWith(EDITOR_SCENE, "going back to the editor").LoadScene(EDITOR_SCENE);
}

}  // namespace Kolvar
