#include "editor/ManagerScene.h"

#include <stdexcept>

#include "platform/engine/Engine.h"

namespace Kolvar {

void ManagerScene::TestScene(int lv, int wave) {
    IsTest = true;
    Level = lv;
    Wave = wave;
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) throw std::logic_error("a test battle needs a running engine");
    engine->LoadScene(BATTLE_SCENE);
}

}  // namespace Kolvar
