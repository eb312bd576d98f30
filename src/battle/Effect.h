#pragma once
// Effect: an attack effect with its record and values. It has no behaviour: no attack creates
// or applies one.

#include "battle/EffectValue.h"
#include "data/EffectData.h"
#include "platform/engine/Component.h"

namespace Kolvar {

class Effect : public Platform::ComponentBase<Effect> {
  public:
    EffectData data;    // the effect's record
    EffectValue value;  // its values
};

}  // namespace Kolvar
