/*
 * Defines the events of the dashboard bloc as plain structs, gathered into one variant, so a new
 * event type has to join PosDashboardEvent as well. Members have defaults, so an event built with
 * empty braces is already usable.
 */
#pragma once

#include "pos_module/src/screen/dashboard/pos_dashboard_state.h"

#include <optional>
#include <variant>

namespace pos_module {

struct PosDashboardLoadTabEvent {};
struct PosDashboardLoadUserInfoEvent {};
struct PosConnectedDatabaseEvent {};
struct PosDashboardStatEvent {};
struct PosDashboardTabIndexChangedEvent {
    int index = 0;
};
struct PosDashboardSyncProgressEvent {
    double progress = 0;
};
// With a value (of any kind) the onboarding panel closes; without one it toggles.
struct PosDashboardOnboardingEvent {
    std::optional<bool> value;
};
struct PosDashboardStoreChangedEvent {
    OpenStore store;
};
struct PosDashboardSyncDataEvent {
    // True by default; the mobile home's sync button also passes true explicitly.
    bool byUser = true;
};

using PosDashboardEvent =
    std::variant<PosDashboardStoreChangedEvent, PosDashboardStatEvent, PosDashboardSyncDataEvent,
                 PosDashboardSyncProgressEvent, PosDashboardLoadUserInfoEvent, PosDashboardLoadTabEvent,
                 PosDashboardTabIndexChangedEvent, PosDashboardOnboardingEvent, PosConnectedDatabaseEvent>;

}  // namespace pos_module
