#pragma once
// The face of a spawn button: its kind's figure (its UnitArt, fitted to the button), animated,
// over the kind's name (in the player's language, again when it changes; a long name on two
// lines on a taller plate), with a rim in the
// colour of the kind's rarity. Follows the button's kind
// whenever it changes.

#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace Platform {
class Image;
class InterfaceSkeleton;
class Text;
}  // namespace Platform

namespace Kolvar {

class BtnSpawn;
class UnitArtBook;

class SpawnButtonView : public Platform::ComponentBase<SpawnButtonView> {
  public:
    BtnSpawn* button = nullptr;
    Platform::InterfaceSkeleton* icon = nullptr;
    Platform::Image* rim = nullptr;
    Platform::Text* caption = nullptr;
    std::shared_ptr<const UnitArtBook> art;  // none: each kind's art is looked up when shown

    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

    // Where the name's plate stands on the button when the name takes one line.
    static constexpr float kPlateY = -47;
    // A name of more code points than this breaks at its gap nearest the middle.
    static constexpr long kLongestOneLineName = 14;
    // The name as shown: on two lines when it is long and has a gap.
    static std::string NameLines(const std::string& name);

  private:
    void ShowName(const std::string& name);
    int shownId_ = -1;
    std::string shownLanguage_;  // the name is shown again in a language chosen since
};

}  // namespace Kolvar
