#pragma once
// The game services a screen carries, built in one call: on the canvas, above the screen's own
// interface, the popup layer (its shadow, a message dialog, the developer panel), the tutorial
// cover with its bubble, the toast panel and the loading cover; and a "Managers" object with
// ManagerGame (the error dialogs, saving on pause and quit), ManagerNotification, ManagerAudio
// and ManagerAsset. Both screens call it once while they are built.

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Kolvar {

class ManagerAsset;
class ManagerAudio;
class ManagerGame;
class ManagerLoading;
class ManagerNotification;
class ManagerPopup;
class ManagerToast;
class ManagerTutorial;
class PopupCheat;
class PopupMessage;

// What BuildServiceLayers made.
struct ServiceLayers {
    Platform::GameObject* group = nullptr;  // the canvas child holding the layers, kept on top
    ManagerPopup* popups = nullptr;         // on the popup layer
    PopupMessage* message = nullptr;        // the authored message dialog (hidden)
    PopupCheat* cheat = nullptr;            // the authored developer panel (hidden)
    ManagerTutorial* tutorial = nullptr;    // with its cover (hidden) and bubble
    ManagerToast* toast = nullptr;          // with its panel (transparent)
    ManagerLoading* loading = nullptr;      // with its cover (transparent, letting input through)
    Platform::GameObject* managers = nullptr;  // the scene root "Managers"
    ManagerGame* game = nullptr;
    ManagerNotification* notification = nullptr;
    ManagerAudio* audio = nullptr;
    ManagerAsset* asset = nullptr;
};

// Builds the service layers as the last child of canvas (an object with a Platform::Canvas)
// and the managers as a root of scene. Bottom to top: popups, tutorial, toasts, loading. The
// group moves back to the top of the canvas before the first frame, should the screen add
// interface after this call.
ServiceLayers BuildServiceLayers(Platform::Scene& scene, Platform::GameObject* canvas);

}  // namespace Kolvar
