/*
 * Both lookups scan one kind's list from the front, and the returned pointer holds only while that
 * vector is left unchanged.
 */
#include "editor/ObjectData.h"

namespace WorldEditor {

namespace {

const ObjectUnit* First(const std::vector<ObjectUnit>& entries, int id) {
    for (const ObjectUnit& entry : entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace

const ObjectUnit* ObjectData::GetObject(int id) const {
    return First(arrObject, id);
}

const ObjectUnit* ObjectData::GetUnit(int id) const {
    return First(arrUnit, id);
}

}  // namespace WorldEditor
