#pragma once

#include <string>

namespace pos_module {

// Event-bus event: the dashboard's print shortcut (Ctrl+P) was pressed on the tab of the route.
struct PrintReceiptEvent {
    std::string routeName;
};

}  // namespace pos_module
