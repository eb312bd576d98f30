#pragma once
// ManagerLoading: the full-screen loading cover. Show blocks input at once and fades the cover
// in by 0.01 of opacity per displayed frame (101 frames), then runs the completion action; Hide
// fades it out the same way from full opacity and then lets input through. Fades count frames,
// not seconds, and ignore the game-speed factor. Sequences never cancel one another: two fades
// at once each write the opacity until they end, and the one that ends last wins.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/FadeLayer.h"

namespace Kolvar {

class ManagerLoading : public Platform::ComponentBase<ManagerLoading>,
                       public Platform::LiveInstance<ManagerLoading, "ManagerLoading"> {
  public:
    Platform::FadeLayer* canvas = nullptr;  // the loading cover, set by the screen
    std::function<void()> actDone;          // run once when a fade-in completes

    // Instance.ShowLoading(act).
    static void Show(std::function<void()> act);
    // Stores act, blocks input at once and starts the fade-in.
    void ShowLoading(std::function<void()> act);
    // Full opacity and input blocked at once; no fade, no action.
    static void InstantShow();
    // Instance.HideLoading().
    static void Hide();
    // Starts the fade-out (always from full opacity).
    void HideLoading();

    void OnCreate() override;
    void OnDestroy() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override { visit(canvas); }

  private:
    Platform::FadeLayer& Cover() const;
    Platform::Sequence FadeIn();
    Platform::Sequence FadeOut();
};

}  // namespace Kolvar
