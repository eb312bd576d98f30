// The editor's collection of a wave on arbitrary time texts: the input, split at its first
// newline, is typed into a placed widget's appearance and idle fields, then the wave is
// collected. A text that is a number is collected as that number (and writes back through the
// level file writer); any other text stops the collection with a clear error, never a crash.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "app/EditorScreen.h"
#include "data/LevelFile.h"
#include "editor/LevelManager.h"
#include "editor/ObjectPrefab.h"
#include "editor/WorldEditor.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/InputField.h"
#include "util/NumberFormat.h"

namespace {

struct EditorOnce {
    Platform::Engine engine;
    Platform::HeadlessBackend backend{engine};
    WorldEditor::WorldEditor* world = nullptr;
    EditorOnce() {
        setenv("KOLVAR_DATA_DIR", "/tmp/kolvar-fuzz-editor", 1);
        engine.RegisterScene("Editor", [](Platform::Scene& s) {
            Kolvar::BuildEditorScreen(s, "/tmp/kolvar-fuzz-editor/levels.json");
        });
        engine.LoadSceneNow("Editor");
        backend.Step();
        world = Kolvar::FindEditor(engine.scene());
        world->OnClickAdd(world->objectData->arrUnit.at(0).id, 1);
    }
};

EditorOnce& Editor() {
    static EditorOnce once;
    return once;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KolvarFuzz::QuietLog();
    Editor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(KolvarFuzz::Text(data, size));
    const size_t cut = input.find('\n');
    const std::string appear = input.substr(0, cut);
    const std::string idle = cut == std::string::npos ? "0" : input.substr(cut + 1);
    WorldEditor::WorldEditor* world = Editor().world;
    WorldEditor::ObjectPrefab* widget = world->listPrefab.at(0);
    widget->ebTimeAppear->SetText(appear);
    widget->ebTimeIdle->SetText(idle);
    const bool numbers =
        Kolvar::NumberFormat::ParseFloat(appear).status == Kolvar::ParseStatus::Ok &&
        Kolvar::NumberFormat::ParseFloat(idle).status == Kolvar::ParseStatus::Ok;
    try {
        world->SaveWave();
    } catch (const std::exception&) {
        if (numbers) KolvarFuzz::Fail("numbers were refused", input);
        return 0;
    }
    if (!numbers) KolvarFuzz::Fail("a text that is not a number was collected", input);
    const auto& entries =
        world->listLevel.at(world->currentLevel).listWave.at(world->currentWave).listObj;
    if (entries.empty()) KolvarFuzz::Fail("the widget was not collected", input);
    try {
        (void)WorldEditor::LevelFile::GetJson(world->listLevel);
    } catch (const std::exception& e) {
        // Only times the file cannot hold (not finite) may be refused by the writer.
        if (std::isfinite(entries.back().timeAppear) && std::isfinite(entries.back().timeIdle))
            KolvarFuzz::Fail("a finite time could not be written", e.what());
    }
    return 0;
}
