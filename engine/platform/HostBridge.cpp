/*
 * Keeps the current host pointer non-null: passing null to setHostBridge restores the do-nothing
 * host.
 */
#include "engine/platform/HostBridge.h"

namespace engine {
namespace {
NullHostBridge g_nullHost;
HostBridge* g_host = &g_nullHost;
}  // namespace

HostBridge& hostBridge() { return *g_host; }
void setHostBridge(HostBridge* bridge) { g_host = bridge ? bridge : &g_nullHost; }

}  // namespace engine
