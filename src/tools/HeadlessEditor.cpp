/*
 * Builds the level editor's scene on a windowless backend, steps it a given number of frames and
 * reports what is then on screen. One log subscription spans the whole run and keeps the first
 * error, which explains a failed build and decides the exit code after a good one. The scene is
 * loaded before the world object is looked up, and the summary is read only after the last frame.
 */
#include "tools/HeadlessEditor.h"

#include <ostream>
#include <stdexcept>

#include "app/BattleScreen.h"
#include "app/EditorScreen.h"
#include "editor/EditorLevelFile.h"
#include "editor/LevelManager.h"
#include "editor/ManagerScene.h"
#include "editor/ObjectPrefab.h"
#include "editor/WorldEditor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessBackend.h"

namespace Kolvar {

using WorldEditor::ObjectPrefab;

int RunHeadlessEditor(const std::string& levelFile, int frames, std::ostream& out,
                      std::ostream& err) {
    std::string firstError;
    // Subscribed before the engine exists, so that errors logged while the scene is being built
    // are kept too.
    const int token = Platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, Platform::LogType type) {
            if (firstError.empty() &&
                (type == Platform::LogType::Error || type == Platform::LogType::Exception))
                firstError = message;
        });
    // Declared before the engine, so it is destroyed after it: the callback and firstError are
    // still alive if teardown logs something.
    struct Unsubscribe {
        int token;
        ~Unsubscribe() { Platform::Log::Unsubscribe(token); }
    } unsubscribe{token};

    Platform::Engine engine;
    Platform::HeadlessBackend backend(engine);
    std::string path;
    try {
        path = EditorLevelFile(levelFile);
        RegisterEditorScreen(engine, path);
        RegisterBattleScreen(engine);
        engine.LoadSceneNow(ManagerScene::EDITOR_SCENE);
    } catch (const std::exception& e) {
        err << "kolvar: the editor screen cannot be built: " << e.what() << "\n";
        return 1;
    }
    WorldEditor::WorldEditor* world = FindEditor(engine.scene());
    if (!world) {
        err << "kolvar: the editor screen cannot be built"
            << (firstError.empty() ? "" : ": " + firstError) << "\n";
        return 1;
    }
    backend.Run(frames);
    int shown = 0;
    for (const ObjectPrefab* w : world->listPrefab)
        shown += w->gameObject()->activeSelf() ? 1 : 0;
    // The summary goes out even if an error was logged; level and wave are stored zero-based, so
    // index 0 prints as 1.
    out << "kolvar: the level editor ran " << frames << (frames == 1 ? " frame" : " frames")
        << " on " << path << ": " << world->listLevel.size()
        << (world->listLevel.size() == 1 ? " level" : " levels") << "; level "
        << world->currentLevel + 1 << ", wave " << world->currentWave + 1 << " on screen with "
        << shown << (shown == 1 ? " unit" : " units") << "\n";
    if (!firstError.empty()) {
        err << "kolvar: the editor logged an error: " << firstError << "\n";
        return 1;
    }
    return 0;
}

}  // namespace Kolvar
