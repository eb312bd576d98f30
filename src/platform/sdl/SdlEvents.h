#pragma once
// SdlEvents: puts events on SDL's own queue as if the user made them, so that tests and tools
// drive a window through the same path as a real mouse, finger or keyboard. Positions are in
// window points (origin top left, y down); touches in parts of the window (0..1).

#include <cstdint>
#include <string>

#include "platform/engine/PointerEvent.h"

namespace Platform {

class SdlEvents {
  public:
    enum class FingerPhase { Down, Move, Up };
    enum class WindowChange { Minimized, Restored };
    enum class AppChange { WillEnterBackground, DidEnterForeground, Terminating };

    // A mouse button pressed (down) or released at a window point.
    static void PushMouseButton(uint32_t windowId, Vec2 point, bool down,
                                PointerButton button = PointerButton::Primary);
    // The mouse moved to a window point (primaryHeld: with the primary button down).
    static void PushMouseMotion(uint32_t windowId, Vec2 point, bool primaryHeld = false);
    // The mouse wheel turned by notches (positive away from the user) with the pointer at a
    // window point.
    static void PushMouseWheel(uint32_t windowId, Vec2 point, float notches);
    // A finger landed, moved or lifted at a point given in parts of the window.
    static void PushFinger(uint32_t windowId, int64_t fingerId, Vec2 point, FingerPhase phase);
    // Text typed (UTF-8); long texts go as several events split between characters.
    static void PushText(uint32_t windowId, const std::string& utf8);
    // One press of an engine key (Platform::Key) with its modifier bits (Shift, Ctrl).
    static void PushKey(uint32_t windowId, int key);
    // A phone's back button (Android's), which the game takes as Escape.
    static void PushPhoneBack(uint32_t windowId);
    // The window was minimised or restored.
    static void PushWindowChange(uint32_t windowId, WindowChange change);
    // What a phone's system tells the app: it goes to the background, is back, or is ended.
    static void PushAppChange(AppChange change);
    // The user asked the application to quit (closing the window).
    static void PushQuit();
    // Moves a real display's own pointer to the display's top-left corner, off every window
    // (centred windows smaller than the display), and drops the motions the windows heard of
    // it, so that only pushed events move the pointer a test's window sees.
    static void ParkSystemPointer();
};

}  // namespace Platform
