/*
 * Creates the shared object on the first Instance call and gives the reward and logging hooks
 * empty bodies.
 */
#include "services/lifecycle/GlobalData.h"

namespace Kolvar {

GlobalData& GlobalData::Instance() {
    if (!instance) instance.reset(new GlobalData());
    return *instance;
}

void GlobalData::ShowReward(const std::string&, const std::function<void()>&) {}

void GlobalData::LogEvent(const std::string&, float) {}

void GlobalData::LogEvent(const std::string&, const std::string&) {}

}  // namespace Kolvar
