#include "services/popups/ManagerLoading.h"

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"

namespace Kolvar {

namespace {
// Opacity change per displayed frame; the running value accumulates it in 32-bit floats.
constexpr float kStep = 0.01f;
}  // namespace

void ManagerLoading::OnCreate() {
    Claim();
}

void ManagerLoading::OnDestroy() {
    Release();
}

Platform::FadeLayer& ManagerLoading::Cover() const {
    if (!canvas)
        throw std::logic_error("ManagerLoading on " + gameObject()->Path() +
                               " has no canvas; set it when building the screen");
    return *canvas;
}

void ManagerLoading::Show(std::function<void()> act) {
    Live("Show").ShowLoading(std::move(act));
}

void ManagerLoading::ShowLoading(std::function<void()> act) {
    Cover().blocksInput = true;
    actDone = std::move(act);
    StartSequence(FadeIn());
}

void ManagerLoading::InstantShow() {
    Platform::FadeLayer& cover = Live("InstantShow").Cover();
    cover.alpha = 1;
    cover.blocksInput = true;
}

void ManagerLoading::Hide() {
    Live("Hide").HideLoading();
}

void ManagerLoading::HideLoading() {
    Cover();
    StartSequence(FadeOut());
}

Platform::Sequence ManagerLoading::FadeIn() {
    // 1. From transparent.
    float value = 0;
    canvas->alpha = 0;
    co_await Platform::NextFrame{};
    // 2. One step per frame while the running value is at most 1 (100 values, 0.01 to 0.99999).
    value += kStep;
    while (value <= 1) {
        canvas->alpha = value;
        co_await Platform::NextFrame{};
        value += kStep;
    }
    // 3. Opaque; the action is taken out before it runs, so an action that shows the cover
    // again keeps the new action, and one that fails is not run a second time.
    canvas->alpha = 1;
    if (actDone) {
        std::function<void()> act = std::move(actDone);
        actDone = nullptr;
        act();
    }
}

Platform::Sequence ManagerLoading::FadeOut() {
    // 1. From opaque, whatever the opacity was.
    float value = 1;
    canvas->alpha = 1;
    co_await Platform::NextFrame{};
    // 2. One step per frame while the running value is at least 0.
    value -= kStep;
    while (value >= 0) {
        canvas->alpha = value;
        co_await Platform::NextFrame{};
        value -= kStep;
    }
    // 3. Transparent and no longer in the way.
    canvas->alpha = 0;
    canvas->blocksInput = false;
}

}  // namespace Kolvar
