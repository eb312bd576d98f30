#pragma once
// ObjectData: the palette asset, its scene objects (kind 0) and units (kind 1). Made with the
// screen and shared read-only by the editor, its palette slots and its placed widgets.

#include <memory>
#include <vector>

#include "editor/ObjectUnit.h"

namespace WorldEditor {

class ObjectData {
  public:
    static constexpr int TYPE_OBJECT = 0;  // entry kind: scene object, from arrObject
    static constexpr int TYPE_UNIT = 1;    // entry kind: unit, from arrUnit

    std::vector<ObjectUnit> arrObject;  // palette entries of kind 0
    std::vector<ObjectUnit> arrUnit;    // palette entries of kind 1; ids are UnitData ids

    // The first entry of arrObject with this id, or nullptr.
    const ObjectUnit* GetObject(int id) const;
    // The first entry of arrUnit with this id, or nullptr.
    const ObjectUnit* GetUnit(int id) const;
};

// The palette asset as the components hold it.
using ObjectDataRef = std::shared_ptr<const ObjectData>;

}  // namespace WorldEditor
