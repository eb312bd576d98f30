#pragma once
// The box around what a skeleton draws in its setup pose, in skeleton units (y up from its
// origin): how tall a figure stands and how wide it reaches, without showing it.

#include <string_view>

#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Graphic.h"

namespace Platform {

// The box around every drawn attachment of data's setup pose, dressed in the skin skinName
// (empty or unknown: the default skin only). False, and out untouched, when nothing is drawn.
bool SetupPoseBounds(const std::shared_ptr<const SkeletonData>& data, std::string_view skinName,
                     Rect& out);

}  // namespace Platform
