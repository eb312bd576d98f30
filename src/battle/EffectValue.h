#pragma once
// EffectValue: the values of an attack effect. It has none yet: no attack applies an effect.

namespace Kolvar {

struct EffectValue {};

}  // namespace Kolvar
