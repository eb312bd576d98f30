#pragma once
// What the campaign's screens share: the menu screens' base (camera, the battle's field behind
// a veil, a canvas), a unit of each side standing on it, labels of language table texts in the
// current language, the services with the settings dialog, and the settings dialog itself,
// built once per screen on its popup layer.

#include <functional>
#include <string>

#include "platform/engine/Vec3.h"
#include "ui/Widgets.h"

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Kolvar {

class ManagerPopup;
class PopupSettings;
struct ServiceLayers;

// Camera, backdrop, veil and canvas; returns the canvas.
Platform::GameObject* BuildMenuBase(Platform::Scene& scene);
// An allied unit on the left and an enemy on the right, idling on the field.
void BuildMenuFigures(Platform::GameObject* canvas);
// The service layers and the record's audio switches applied (the settings dialog is made when
// first shown); Escape or a phone's Back closes the topmost dialog, else runs back.
ServiceLayers BuildMenuServices(Platform::Scene& scene, Platform::GameObject* canvas,
                                std::function<void()> back);
// The settings dialog, hidden, as a popup of the popup layer popups.
PopupSettings* BuildSettingsPopup(ManagerPopup& popups);
// Shows the settings dialog of the screen, making it first if the screen has none yet.
void ShowSettings();

}  // namespace Kolvar
