/*
 * Asks the engine about the key each frame; without an engine or action nothing runs.
 */
#include "ui/KeyAction.h"

#include "platform/engine/Engine.h"

namespace Kolvar {

void KeyAction::OnUpdate() {
    Platform::Engine* engine = Platform::Engine::Current();
    if (engine && action && engine->KeyPressed(key)) action();
}

}  // namespace Kolvar
