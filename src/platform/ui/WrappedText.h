#pragma once
// WrappedText: shows a label's text broken into lines of at most a number of characters (UTF-8
// code points), at word gaps where it can: the renderer breaks lines only at line breaks, and a
// long message would run off its panel. A word longer than a line is cut; the text's own line
// breaks stay. The source label keeps the text as it was given and is not drawn; the shown
// label follows it after every frame's updates.

#include <cstddef>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Transient.h"
#include "platform/ui/Text.h"

namespace Platform {

class WrappedText : public ComponentBase<WrappedText> {
  public:
    Text* source = nullptr;
    Text* shown = nullptr;
    size_t lineLength = 60;  // characters (code points)

    void OnCreate() override;
    void OnLateUpdate() override;
    void VisitReferences(ReferenceVisitor& visit) override {
        visit(source);
        visit(shown);
    }

    // The text in lines of at most length code points.
    static std::string Wrap(const std::string& text, size_t length);

  private:
    Transient<std::string> last_;
};

}  // namespace Platform
