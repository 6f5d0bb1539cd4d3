// Analytics events, handed to the host by name.
#pragma once

#include <string_view>

class AnalyticsManager {
public:
    // Created on first use and never destroyed.
    static AnalyticsManager* getinstance();

    // Records one event; skipped silently when the host has no such method.
    void SendAnalyticsInfo(std::string_view name);

private:
    AnalyticsManager() = default;
};
