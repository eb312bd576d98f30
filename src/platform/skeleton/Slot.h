#pragma once
// Slot: one drawing place of a posed skeleton: the bone it follows, its colour and the
// attachment it shows (by name, resolved through the skeleton's skins).

#include <string>

#include "platform/skeleton/Attachment.h"
#include "platform/ui/Color.h"

namespace Platform {

struct SlotData;

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;  // index in the skeleton's bones
    Color color;
    std::string attachmentName;  // the name asked for; empty: nothing
    AttachmentRef attachment;    // what that name finds in the skins, or nullptr
};

}  // namespace Platform
