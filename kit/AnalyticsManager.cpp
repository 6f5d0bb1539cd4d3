/*
 * Forwards each analytics event name to a static method of the host class, as one Java string
 * argument with no result.
 */
#include "kit/AnalyticsManager.h"

#include <string>

#include "engine/platform/HostBridge.h"
#include "kit/HostClasses.h"

AnalyticsManager* AnalyticsManager::getinstance() {
    static AnalyticsManager instance;
    return &instance;
}

void AnalyticsManager::SendAnalyticsInfo(std::string_view name) {
    const std::string args[] = {std::string(name)};
    engine::hostBridge().callStaticVoid(kit::kHostClass, "SendAnalyticsInfo", "(Ljava/lang/String;)V", args);
}
