#pragma once

// Events of the UI context's own, fired on EventHub.

#include <string>

namespace core_module {

// The dashboard switched to another tab ("CashierTab", ...).
struct AppTabDidChangedEvent {
    std::string name;
    int index = -1;  // the tab's position in the dashboard; -1 when not told
};

// The store database of the signed-in store is open.
struct DatabaseDidConnectedEvent {};

// Ends the application through its exit sequence (fired after a verified installer was opened).
struct ExitAppEvent {};

}  // namespace core_module
