/*
 * Holds one process-wide pointer to the installed service and falls back to a built-in desktop
 * instance while it is null.
 */
#include "platform/notify/NotificationService.h"

#include "platform/notify/DesktopNotificationService.h"

namespace Platform {
namespace {
NotificationService* g_service = nullptr;
}

NotificationService& NotificationService::Current() {
    // Created on the first call and kept afterwards, so its channels are still there when
    // Use(nullptr) brings it back.
    static DesktopNotificationService desktop;
    return g_service ? *g_service : desktop;
}

void NotificationService::Use(NotificationService* service) {
    g_service = service;
}

}  // namespace Platform
