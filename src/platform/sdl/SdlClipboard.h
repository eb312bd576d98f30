#pragma once
// SdlClipboard: the system clipboard through SDL, for the engine's input fields.

#include <string>

#include "platform/engine/Clipboard.h"

namespace Platform {

class SdlClipboard : public Clipboard {
  public:
    // The system clipboard's text ("" when it holds none or cannot be read).
    std::string GetText() const override;
    // Puts text on the system clipboard; a failure is logged as a warning.
    void SetText(const std::string& text) override;
};

}  // namespace Platform
