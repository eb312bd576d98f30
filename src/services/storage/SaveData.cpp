#include "services/storage/SaveData.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/nrbf/NrbfDateTime.h"
#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/NrbfObject.h"
#include "services/storage/ManagerStorage.h"

namespace Kolvar {

using Platform::DateTimeKind;
using Platform::NrbfDateTime;
using Platform::NrbfMember;
using Platform::NrbfObject;

namespace {

// 100 ns, the unit of a stored date.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// --- Dates: the local wall clock as ticks since 0001-01-01 ---

NrbfDateTime ToStored(DateTime local) {
    const auto sinceUnix = std::chrono::floor<Ticks>(local.time_since_epoch());
    return {NrbfDateTime::kUnixEpochTicks + sinceUnix.count(), DateTimeKind::Local};
}

// The stored date as ticks since 1970 that the clock can hold: the format reaches the year
// 9999, the clock about 2262, so a later date reads as the clock's last one.
int64_t ClockTicks(const NrbfDateTime& stored) {
    const int64_t limit = std::chrono::duration_cast<Ticks>(DateTime::duration::max()).count();
    return std::clamp(stored.ticks - NrbfDateTime::kUnixEpochTicks, -limit, limit);
}

DateTime FromStored(NrbfDateTime stored) {
    stored.ticks = NrbfDateTime::kUnixEpochTicks + ClockTicks(stored);
    // A date another writer stored in UTC is shown on the local clock like our own.
    if (stored.kind == DateTimeKind::Utc) {
        stored = NrbfDateTime::FromInstantLocal(stored.ToInstant());
        stored.ticks = NrbfDateTime::kUnixEpochTicks + ClockTicks(stored);
    }
    return DateTime(std::chrono::duration_cast<DateTime::duration>(Ticks(ClockTicks(stored))));
}

// --- The timer ---

NrbfObject TimerToObject(const EasyTimer& timer) {
    NrbfObject object(SaveData::kTimerClassName, SaveData::kLibraryName);
    timer.VisitStored([&](const char* name, const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<V, float>)
            object.Add(NrbfMember::Single(name, value));
        else if constexpr (std::is_same_v<V, bool>)
            object.Add(NrbfMember::Boolean(name, value));
        else
            object.Add(NrbfMember::Int32(name, value));
    });
    return object;
}

// Into value, the member name of object when it has one: a member the record lacks keeps the
// value of a new record, while one of another type is damage and throws.
template <class V>
void ReadMember(const NrbfObject& object, const char* name, V& value) {
    if (!object.Find(name)) return;
    if constexpr (std::is_same_v<V, float>)
        value = object.GetSingle(name);
    else if constexpr (std::is_same_v<V, bool>)
        value = object.GetBoolean(name);
    else if constexpr (std::is_same_v<V, std::string>)
        value = object.GetString(name).value_or("");
    else
        value = object.GetInt32(name);
}

EasyTimer TimerFromObject(const NrbfObject& object) {
    EasyTimer timer;
    timer.VisitStored([&](const char* name, auto& value) { ReadMember(object, name, value); });
    return timer;
}

}  // namespace

std::unique_ptr<SaveData> SaveData::instance;

SaveData::SaveData() : lastOnline(NowForSave()) {}

DateTime SaveData::NowForSave() {
    // The clock's own unit may be finer (nanoseconds) or coarser (microseconds) than a tick.
    return std::chrono::floor<DateTime::duration>(std::chrono::floor<Ticks>(LocalClock::Now()));
}

SaveData& SaveData::Instance() {
    if (!instance) instance = std::make_unique<SaveData>(ManagerStorage::LoadGame());
    return *instance;
}

void SaveData::ForgetInstance() {
    instance.reset();
}

NrbfObject SaveData::ToObject() const {
    NrbfObject object(kClassName, kLibraryName);
    object.Add(NrbfMember::String("language", language))
        .Add(NrbfMember::Boolean("sound", sound))
        .Add(NrbfMember::Boolean("music", music))
        .Add(NrbfMember::Int32("exp", exp))
        .Add(NrbfMember::Int32("lv", lv))
        .Add(NrbfMember::Int32("money", money))
        .Add(NrbfMember::Int32("stamina", stamina))
        .Add(NrbfMember::Object("staminaTimer", TimerToObject(staminaTimer)))
        .Add(NrbfMember::Int32("stepTuT", stepTuT))
        .Add(NrbfMember::DateTime("lastOnline", ToStored(lastOnline)))
        .Add(NrbfMember::Boolean("showShop", showShop));
    return object;
}

SaveData SaveData::FromObject(const NrbfObject& object) {
    if (object.className() != kClassName)
        throw Platform::NrbfError("the save file holds a " + object.className() + ", not a " +
                                  kClassName);
    SaveData record;
    ReadMember(object, "language", record.language);
    ReadMember(object, "sound", record.sound);
    ReadMember(object, "music", record.music);
    ReadMember(object, "exp", record.exp);
    ReadMember(object, "lv", record.lv);
    ReadMember(object, "money", record.money);
    ReadMember(object, "stamina", record.stamina);
    if (object.Find("staminaTimer"))
        record.staminaTimer = TimerFromObject(object.GetObject("staminaTimer", kTimerClassName));
    ReadMember(object, "stepTuT", record.stepTuT);
    if (object.Find("lastOnline")) record.lastOnline = FromStored(object.GetDateTime("lastOnline"));
    ReadMember(object, "showShop", record.showShop);
    // The level number shown is lv + 1, which the last int cannot give; money no play makes
    // negative would show as the amount without its sign.
    record.lv = std::min(record.lv, std::numeric_limits<int>::max() - 1);
    record.money = std::max(record.money, 0);
    // Positions no play can make negative, the level in the list and the tutorial step: a
    // record holding one is damaged.
    for (const auto& [name, value] : {std::pair{"lv", record.lv}, {"stepTuT", record.stepTuT}})
        if (value < 0)
            throw Platform::NrbfError(std::string("the save file's ") + name + " is " +
                                      std::to_string(value) + ", below 0");
    return record;
}

}  // namespace Kolvar
