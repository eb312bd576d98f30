#pragma once
// EditorInspector: the panel that shows and edits the selected cards: their kind, side,
// appearance and idle times and place (x, y). With several cards selected it shows what they
// share and "mixed" where they differ; an edit then applies to all of them, as one undo step,
// and the earlier and later buttons move all their appearance times by a second. An edit is
// written into the cards when its field is left and recorded in the editor's history; a text
// that is not a number stays in its field, marked, and changes nothing. Tab keeps to the
// inspector's own fields.

#include <string>
#include <vector>

#include "editor/EditorSelection.h"
#include "platform/engine/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/EasyButton.h"

namespace WorldEditor {

class EditorInspector : public Platform::ComponentBase<EditorInspector> {
  public:
    // --- Settings (with the screen) ---
    EditorSelection* selection = nullptr;
    Platform::Text* txtKind = nullptr;      // the unit kind's name and id, or how many
    Kolvar::EasyButton* btnSide = nullptr;  // shows the side; a tap swaps it
    Platform::InputField* ebTimeAppear = nullptr;
    Platform::InputField* ebTimeIdle = nullptr;
    Platform::InputField* ebX = nullptr;
    Platform::InputField* ebY = nullptr;
    Kolvar::EasyButton* btnEarlier = nullptr;  // every selected appearance time a second earlier
    Kolvar::EasyButton* btnLater = nullptr;    // and later
    Kolvar::EasyButton* btnDelete = nullptr;   // deletes the selected cards
    Platform::GameObject* nFields = nullptr;   // the fields, hidden while nothing is selected
    Platform::Text* txtNone = nullptr;         // shown while nothing is selected
    static constexpr float kRetimeStep = 1;    // seconds

    // Binds the fields and the buttons.
    void OnStart() override;
    // Shows the selected cards' values in the fields that are not being edited.
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Show(const std::vector<ObjectPrefab*>& widgets);
    // Writes a time field into the cards' own field of the same time.
    void TakeTime(Platform::InputField* from, Platform::InputField* ObjectPrefab::*to);
    // Writes x or y into the cards' places (kept inside the field).
    void TakePlace(bool x);
    std::vector<ObjectPrefab*> shown_;
};

}  // namespace WorldEditor
