#pragma once
// UnitArt: everything a unit kind looks like, in one lookup: its skeleton (resources/
// skeletons/units, made by scripts/make-art.py), the skins that dress it for each side, its
// name as players read it (through the language table) and the box its figure fills in its
// setup pose, from which its health bar's height and the scale that fits it in a button or a
// card follow. The battle's units, the spawn buttons and the editor's cards all show a kind
// through it, so every kind looks the same wherever it appears.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vec3.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/ui/Graphic.h"

namespace Kolvar {

class UnitData;

// The skeleton resource of a unit kind: "skeletons/units/" and its name in lower case with
// underscores ("Scout Rider": "skeletons/units/scout_rider"); the cores have their own.
std::string UnitSkeletonPath(const UnitData& kind);

class UnitArt {
  public:
    // The art of kind: its skeleton, or the plain figure when the kind has none (the loader
    // logs the missing file), measured in its setup pose.
    explicit UnitArt(const UnitData& kind);

    int kindId = 0;
    std::string tableName;  // the unit table's name, shown when the language table has none
    std::string nameText;   // the language table's key of its name (the unit row's); "": none
    Platform::SkeletonDataAssetRef skeleton;
    std::string allySkin = "ally";
    std::string enemySkin = "enemy";
    Platform::Rect bounds;  // its setup pose, skeleton units, y up from its feet
    float barHeight = 0;    // how far above its feet its health bar floats: clear of its head

    // The skin of a side.
    const std::string& Skin(bool enemy) const { return enemy ? enemySkin : allySkin; }
    // Its name in the player's language.
    std::string DisplayName() const;
    // The scale at which its figure fits in a box (at most maxScale).
    float FitScale(Platform::Vec2 box, float maxScale) const;
};

// The art of every kind of the unit table, made once by a screen and shared by its views.
class UnitArtBook {
  public:
    // The art of every kind in the unit table.
    static std::shared_ptr<const UnitArtBook> Roster();

    // The art of the kind with this id, or nullptr.
    const UnitArt* Find(int kindId) const;
    const std::vector<UnitArt>& all() const { return arts_; }

  private:
    std::vector<UnitArt> arts_;
};

}  // namespace Kolvar
