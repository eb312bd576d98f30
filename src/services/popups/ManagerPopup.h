#pragma once
// ManagerPopup: the popup layer. Its object's direct children are the popup panels and one
// shadow, a backdrop that dims and covers everything beneath the topmost popup. Popups are
// reused by type: GetPop<T> shows a hidden popup of type T (or derived from it), or, when every
// one of them is showing, a fresh copy of the last one. Popups stack in request order, the newest
// on top; the shadow lies directly beneath the topmost popup that is showing and is hidden when
// none is. All operations are static and act on the live manager; without one they throw.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LiveInstance.h"
#include "platform/json/JsonFields.h"
#include "services/popups/Popup.h"

namespace Kolvar {

class ManagerPopup : public Platform::ComponentBase<ManagerPopup>,
                     public Platform::LiveInstance<ManagerPopup, "ManagerPopup"> {
  public:
    Platform::GameObject* imgShadow =
        nullptr;                   // the shadow, a child of the layer; set with the screen
    std::vector<Popup*> listPops;  // the authored popups in child order, then the copies made

    // Shows a popup of type T on top of the layer and returns it. Throws std::runtime_error,
    // changing nothing, when the layer holds no popup of type T.
    template <class T>
    static T* GetPop();
    // After a popup was hidden: the shadow goes directly beneath the topmost popup still
    // showing, or is hidden when none is.
    static void CheckPop();
    // Hides the first popup of type T in listPops (showing or not) and no other; nothing when
    // there is none.
    template <class T>
    static void Hide();

    // Hides the shadow and lists the Popup components of the layer's direct children.
    void OnCreate() override;
    void OnDestroy() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override {
        visit(imgShadow);
        visit(listPops);
    }

  private:
    Platform::GameObject& Shadow() const;
    // The last steps of GetPop: shadow on top, then the popup above it at the layer's centre.
    void ShowPopup(Popup& popup);
    // A fresh copy of the template as a new child of the layer, appended to listPops.
    Popup& CopyOf(const Popup& model);
};

template <class T>
T* ManagerPopup::GetPop() {
    static_assert(std::is_base_of_v<Popup, T>, "GetPop shows popups: T must derive from Popup");
    ManagerPopup& manager = Live("GetPop");
    // 1-2. The first hidden popup of type T; the last one met is the model for a copy.
    T* model = nullptr;
    for (Popup* popup : manager.listPops) {
        T* candidate = dynamic_cast<T*>(popup);
        if (!candidate) continue;
        model = candidate;
        if (!candidate->gameObject()->activeSelf()) {
            manager.ShowPopup(*candidate);
            return candidate;
        }
    }
    if (!model)
        throw std::runtime_error("ManagerPopup::GetPop: the popup layer " +
                                 manager.gameObject()->Path() + " holds no " +
                                 Platform::Json::SimpleTypeName<T>() +
                                 "; add one as a child of the layer when building the screen");
    // 3. Every popup of type T is showing: a copy of the model.
    T& copy = static_cast<T&>(manager.CopyOf(*model));
    manager.ShowPopup(copy);
    return &copy;
}

template <class T>
void ManagerPopup::Hide() {
    static_assert(std::is_base_of_v<Popup, T>, "Hide<T> hides popups: T must derive from Popup");
    ManagerPopup& manager = Live("Hide");
    for (Popup* popup : manager.listPops) {
        if (dynamic_cast<T*>(popup)) {
            popup->Hide();
            return;
        }
    }
}

}  // namespace Kolvar
