/*
 * Finds out whether a battle can start and, if it cannot, puts up a screen that says why and ends
 * the game. BattleResourceProblem gives the first problem as text, and BuildCannotStartScreen
 * hands such a text to a component that opens the dialog from its OnStart. LoadSkeleton is the
 * strict loader for the builders that run once the check has passed: it throws where the check
 * returns a message.
 */
#include "app/BattleResources.h"

#include <stdexcept>

#include "app/BattleScreen.h"
#include "app/ServiceLayers.h"
#include "data/Constants.h"
#include "data/IDs.h"
#include "data/TableCheck.h"
#include "data/UnitData.h"
#include "looks/UnitArt.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "services/popups/PopupMessage.h"
#include "services/texts/ManagerLanguage.h"

namespace Kolvar {

namespace {

// Shared by the check and LoadSkeleton, so a missing skeleton is reported in the same words by
// both.
std::string NoSkeleton(const std::string& path) {
    return "the battle screen cannot load the skeleton " + path + " from the resources folder " +
           Platform::Resources::Root();
}

// Shows the problem once the service layers have started; its button ends the game, and so
// does closing it: there is no battle behind it.
class CannotStartNotice : public Platform::ComponentBase<CannotStartNotice> {
  public:
    std::string problem, title, quit;
    void OnStart() override {
        Platform::Engine* engine = gameObject()->scene()->engine();
        dialog_ = PopupMessage::Show(
            problem, title, nullptr, [engine] { engine->RequestQuit(); }, quit, nullptr, "");
    }
    void OnUpdate() override {
        // A closed dialog is recognised by its inactive object. The request may be repeated in
        // later frames until the engine stops.
        if (dialog_ && !dialog_->gameObject()->activeSelf())
            gameObject()->scene()->engine()->RequestQuit();
    }
    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(dialog_); }

  private:
    PopupMessage* dialog_ = nullptr;
};

}  // namespace

Platform::SkeletonDataAssetRef LoadSkeleton(const std::string& path) {
    Platform::SkeletonDataAssetRef asset = Platform::SkeletonDataAsset::Load(path);
    // Callers get an asset or an exception, so they need no null check of their own.
    if (!asset) throw std::runtime_error(NoSkeleton(path));
    return asset;
}

std::string BattleResourceProblem() {
    // The tables come first because the core lookups below depend on the unit table.
    if (std::string problem = TableCheck::Summary(); !problem.empty()) return problem;
    for (const int id : {Constants::CORE_ALLY, Constants::CORE_ENEMY}) {
        const UnitData* kind = UnitData::GetData(id);
        if (!kind) return "the unit table (Datas/Unit) has no core of id " + std::to_string(id);
        const std::string path = UnitSkeletonPath(*kind);
        // Loaded here only to see that it can be; BuildCore loads it again through LoadSkeleton.
        if (!Platform::SkeletonDataAsset::Load(path)) return NoSkeleton(path);
    }
    return "";
}

void BuildCannotStartScreen(Platform::Scene& scene, const std::string& problem) {
    Platform::GameObject* canvas = BuildBattleCanvas(scene);
    BuildServiceLayers(scene, canvas);
    // Without the text table the dialog speaks English, and it is the game that cannot start.
    const bool texts = ManagerLanguage::LoadProblem().empty();
    scene.CreateObject("CannotStart")
        ->AddComponentWith<CannotStartNotice>([&](CannotStartNotice& n) {
            n.problem = problem;
            n.title = texts ? ManagerLanguage::Get(IDs::LANG_ID_BATTLE_CANNOT_START)
                            : "The game cannot start";
            n.quit = texts ? ManagerLanguage::Get(IDs::LANG_ID_QUIT) : "Quit";
        });
}

}  // namespace Kolvar
