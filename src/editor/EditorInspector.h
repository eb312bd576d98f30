#pragma once
// EditorInspector: the panel that shows and edits the selected card: its kind, its side, its
// appearance and idle times and its place (x, y). An edit is written into the card when its
// field is left and recorded in the editor's history; a text that is not a number stays in
// its field, marked, and changes nothing.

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
    Platform::Text* txtKind = nullptr;      // the unit kind's name and id
    Kolvar::EasyButton* btnSide = nullptr;  // shows the side; a tap swaps it
    Platform::InputField* ebTimeAppear = nullptr;
    Platform::InputField* ebTimeIdle = nullptr;
    Platform::InputField* ebX = nullptr;
    Platform::InputField* ebY = nullptr;
    Platform::GameObject* nFields = nullptr;  // the fields, hidden while nothing is selected
    Platform::Text* txtNone = nullptr;        // shown while nothing is selected

    // Binds the fields and the side button.
    void OnStart() override;
    // Shows the selected card's values in the fields that are not being edited.
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Show(const ObjectPrefab* widget);
    // Writes a time field into the card's own field of the same time.
    void TakeTime(Platform::InputField* from, Platform::InputField* ObjectPrefab::*to);
    // Writes x or y into the card's place (kept inside the field).
    void TakePlace();
    const ObjectPrefab* shown_ = nullptr;
};

}  // namespace WorldEditor
