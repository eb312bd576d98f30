/*
 * Fills a slot from the palette entry at an index and keeps its kind and id for a later click.
 * Both checks come before the entry is read, so a throw leaves the id and picture as they were.
 */
#include "editor/ObjectSlot.h"

#include <stdexcept>
#include <string>

namespace WorldEditor {

void ObjectSlot::Set(int type_, int i) {
    type = type_;
    if (!objectData) throw std::logic_error("a palette slot needs its palette (objectData)");
    const std::vector<ObjectUnit>& entries =
        type != ObjectData::TYPE_OBJECT ? objectData->arrUnit : objectData->arrObject;
    if (i < 0 || i >= static_cast<int>(entries.size()))
        throw std::out_of_range("palette entry " + std::to_string(i) + " of kind " +
                                std::to_string(type) + " does not exist; the palette holds " +
                                std::to_string(entries.size()));
    id = entries[i].id;
    if (image) image->sprite = entries[i].sprite;
}

}  // namespace WorldEditor
