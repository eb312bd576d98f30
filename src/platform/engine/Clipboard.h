#pragma once
// Clipboard: the text the user copies and pastes. The engine holds one; by default it keeps the
// text in memory (headless runs and tests), and the window backend puts the system clipboard in
// its place.

#include <string>

namespace Platform {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The text on the clipboard ("" when there is none).
    virtual std::string GetText() const { return text_; }
    // Puts text on the clipboard.
    virtual void SetText(const std::string& text) { text_ = text; }

  private:
    std::string text_;
};

}  // namespace Platform
