#pragma once
// ManagerToast: short messages shown one at a time from a queue. Each fades in by 0.03 of
// opacity per displayed frame (34 frames), stays for its own seconds of the game clock, fades out
// the same way, and then the next one starts. A message equal to the last one queued is dropped.
// The panel stays in place; opacity 0 is its hidden state.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Sequence.h"
#include "platform/ui/FadeLayer.h"
#include "platform/ui/Text.h"
#include "services/popups/Toast.h"

namespace Kolvar {

class ManagerToast : public Platform::ComponentBase<ManagerToast>,
                     public Platform::LiveInstance<ManagerToast, "ManagerToast"> {
  public:
    Platform::FadeLayer* canvas = nullptr;  // the toast panel (only its opacity is used)
    Platform::Text* txtContent = nullptr;   // the message display
    std::vector<Toast> listToast;           // the queue; the first entry is on screen

    // Instance.AddToast(mess, time).
    static void Show(const std::string& mess, float time);
    // Queues a message; the first one of an empty queue starts the show at once.
    void AddToast(const std::string& mess, float time);
    // The sequence that shows the queue until it is empty.
    Platform::Sequence ShowToast();

    void OnCreate() override;
    void OnDestroy() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(canvas);
        visit(txtContent);
    }

  private:
};

}  // namespace Kolvar
