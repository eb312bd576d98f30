/*
 * Hands out the SDK in use: the one given to Use, or else a desktop instance created on the first
 * call to Current.
 */
#include "platform/social/SocialSdk.h"

#include "platform/engine/Log.h"

namespace Platform {
namespace {
SocialSdk* g_sdk = nullptr;
}

void DesktopSocialSdk::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info("social SDK initialised (desktop: no social platform)");
}

SocialSdk& SocialSdk::Current() {
    static DesktopSocialSdk desktop;
    return g_sdk ? *g_sdk : desktop;
}

void SocialSdk::Use(SocialSdk* sdk) {
    g_sdk = sdk;
}

}  // namespace Platform
