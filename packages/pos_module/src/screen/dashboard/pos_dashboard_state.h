#pragma once

#include "service_module/src/user/open_user.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pos_module {

using OpenStore = service_module::OpenStore;

// POS home figures of the mobile layout; nothing fills them on this system.
struct PosHomeStatEntity {
    QString orderCount;
    QString totalAmount;
    QString memberCount;
    QString refundCount;
    bool operator==(const PosHomeStatEntity&) const = default;
};

// One tab of the desktop dashboard; `route` is the name of its page's route in the POS route table.
struct PosDeskTabItem {
    QString name;
    QString route;
    QString title;
    QString icon;
    QString selectedIcon;
    int index = 0;
    bool operator==(const PosDeskTabItem&) const = default;
};

struct PosDashboardState {
    OpenStore store;
    std::optional<PosHomeStatEntity> statData;
    std::vector<OpenStore> stores;
    double syncProgress = -0.1;  // -0.1 before any sync was reported
    std::vector<PosDeskTabItem> tabItems;
    int tabIndex = 0;
    QString headImg;
    QString userName;
    QString email;
    bool showOnboarding = false;

    bool operator==(const PosDashboardState&) const = default;
    // "PosDashboardState(store: ..., statData: ..., ...)": every field in order.
    QString toString() const;
};

size_t qHash(const PosDashboardState& state, size_t seed = 0);

}  // namespace pos_module
