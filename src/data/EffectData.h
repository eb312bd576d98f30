#pragma once
// EffectData: one row of the effect table "Datas/Effect". Loadable like the other tables; no
// part of the game asks it for a row yet.

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonFields.h"

namespace Kolvar {

class EffectData {
  public:
    int id = 0;        // row identifier
    int type = 0;      // effect kind; IDs::EFFECT_ is the only one
    std::string name;  // effect name

    // The table: every row of "Datas/Effect" in file order, loaded at the first call.
    static const std::vector<EffectData>& ListEffectData();
    // The first row of the table with this id, or nullptr.
    static const EffectData* GetData(int id);
    // Test use: forgets the loaded table so that the next read loads it again.
    static void Unload();

    bool operator==(const EffectData&) const = default;

    static constexpr auto JsonFields() {
        using Platform::Json::Field;
        return Platform::Json::Fields(Field{"id", &EffectData::id},
                                      Field{"type", &EffectData::type},
                                      Field{"name", &EffectData::name});
    }

  private:
    static std::optional<std::vector<EffectData>> listEffectData;  // absent until the first read
};

}  // namespace Kolvar
