#include "services/popups/ManagerPopup.h"

namespace Kolvar {

using Platform::GameObject;

void ManagerPopup::OnCreate() {
    // 1. The live manager.
    Claim();
    // 2. No popup shows yet.
    if (imgShadow) imgShadow->SetActive(false);
    // 3. The popups of the direct children, in child order; deeper ones are not searched.
    listPops.clear();
    GameObject* layer = gameObject();
    for (int i = 0; i < layer->ChildCount(); ++i) {
        GameObject* child = layer->GetChild(i);
        for (int c = 0; c < child->ComponentCount(); ++c)
            if (auto* popup = dynamic_cast<Popup*>(child->GetComponentAt(c)))
                listPops.push_back(popup);
    }
}

void ManagerPopup::OnDestroy() {
    Release();
}

GameObject& ManagerPopup::Shadow() const {
    if (!imgShadow || imgShadow->parent() != gameObject())
        throw std::logic_error("ManagerPopup on " + gameObject()->Path() +
                               " needs imgShadow, a child of its own object; set it when "
                               "building the screen");
    return *imgShadow;
}

void ManagerPopup::ShowPopup(Popup& popup) {
    GameObject& shadow = Shadow();
    GameObject* object = popup.gameObject();
    // 1. The shadow on top, visible.
    shadow.SetAsLastSibling();
    shadow.SetActive(true);
    // 2-3. The popup showing, directly above the shadow.
    object->SetActive(true);
    object->SetAsLastSibling();
    // 4. At the layer's centre.
    object->SetLocalPosition({0, 0, 0});
}

Popup& ManagerPopup::CopyOf(const Popup& model) {
    // The copy is the authored popup again: its buttons have no click action until the popup
    // wires them (the model's actions point at the model).
    Popup* copy = Platform::Instantiate(&model, gameObject());
    std::vector<EasyButton*> buttons;
    copy->gameObject()->GetComponentsInChildren(buttons);
    for (EasyButton* button : buttons)
        button->OnClick(nullptr);
    copy->gameObject()->SetLocalPosition({0, 0, 0});
    listPops.push_back(copy);
    return *copy;
}

void ManagerPopup::CheckPop() {
    ManagerPopup& manager = Live("CheckPop");
    GameObject& shadow = manager.Shadow();
    // 1. The showing popup highest in the layer.
    GameObject* top = nullptr;
    for (Popup* popup : manager.listPops) {
        GameObject* object = popup->gameObject();
        if (object->activeSelf() && (!top || object->GetSiblingIndex() > top->GetSiblingIndex()))
            top = object;
    }
    // 2. None: no shadow.
    if (!top) {
        shadow.SetActive(false);
        return;
    }
    // 3. The shadow directly beneath it.
    const int shadowIndex = shadow.GetSiblingIndex();
    const int topIndex = top->GetSiblingIndex();
    shadow.SetSiblingIndex(shadowIndex < topIndex ? topIndex - 1 : topIndex);
}

}  // namespace Kolvar
