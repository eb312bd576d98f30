#include "services/popups/ManagerToast.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"

namespace Kolvar {

namespace {
// Opacity change per displayed frame; the running value accumulates it in 32-bit floats.
constexpr float kStep = 0.03f;
}  // namespace

void ManagerToast::OnCreate() {
    Claim();
}

void ManagerToast::OnDestroy() {
    Release();
}

void ManagerToast::Show(const std::string& mess, float time) {
    Live("Show").AddToast(mess, time);
}

void ManagerToast::AddToast(const std::string& mess, float time) {
    if (!canvas || !txtContent)
        throw std::logic_error(
            "ManagerToast on " + gameObject()->Path() +
            " needs its canvas and txtContent; set them when building the screen");
    // 1. The same text as the last queued message is dropped.
    if (!listToast.empty() && listToast.back().mess == mess) return;
    // 2. Queue it.
    listToast.emplace_back(mess, time);
    // 3. Only the change from an empty queue starts the show; a running one reaches it in turn.
    if (listToast.size() == 1) {
        canvas->alpha = 0;
        StartSequence(ShowToast());
    }
}

Platform::Sequence ManagerToast::ShowToast() {
    // 1. The show ends with the queue.
    while (!listToast.empty()) {
        // 2. The first message, from transparent.
        txtContent->text = listToast.front().mess;
        float value = 0;
        canvas->alpha = 0;
        co_await Platform::NextFrame{};
        // 3. Fade in while the running value is at most 1 (the last shown is 0.99).
        value += kStep;
        while (value <= 1) {
            canvas->alpha = value;
            co_await Platform::NextFrame{};
            value += kStep;
        }
        // 4. Full opacity for the message's own seconds of the game clock.
        canvas->alpha = 1;
        co_await Platform::WaitSeconds{listToast.front().time};
        // 5. From opaque again.
        value = 1;
        canvas->alpha = 1;
        co_await Platform::NextFrame{};
        // 6. Fade out while the running value is at least 0.
        value -= kStep;
        while (value >= 0) {
            canvas->alpha = value;
            co_await Platform::NextFrame{};
            value -= kStep;
        }
        // 7. Hidden; the next message starts in the same frame.
        canvas->alpha = 0;
        listToast.erase(listToast.begin());
    }
}

}  // namespace Kolvar
