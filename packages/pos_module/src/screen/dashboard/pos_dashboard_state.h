#pragma once

#include "service_module/src/user/open_user.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pos_module {

using OpenStore = service_module::OpenStore;

// POS home figures of the mobile layout: the day so far, as the cashier's open shift counts it.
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
    PAVU_STATE(PosDashboardState);
    PAVU_FIELD(OpenStore, store);
    PAVU_FIELD(std::optional<PosHomeStatEntity>, statData);
    PAVU_FIELD(std::vector<OpenStore>, stores);
    PAVU_FIELD(double, syncProgress) = -0.1;  // -0.1 before any sync was reported
    PAVU_FIELD(std::vector<PosDeskTabItem>, tabItems);
    PAVU_FIELD(int, tabIndex) = 0;
    PAVU_FIELD(QString, headImg);
    PAVU_FIELD(QString, userName);
    PAVU_FIELD(QString, email);
    PAVU_FIELD(bool, showOnboarding) = false;

    // "PosDashboardState(store: ..., statData: ..., ...)": every field in order.
    QString toString() const;
};

size_t qHash(const PosDashboardState& state, size_t seed = 0);

}  // namespace pos_module
