#pragma once

// The customer events of EventHub, shared by every customer screen, and the selection modes of
// the customer list.

#include "erp_module/src/entity/customer_entity.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The customer list as a picker: one customer, or several.
enum class CustomerSelectorMode { single, multi };

// Reloads open customer lists from page 1. With applyAsGiven the six values replace the list's
// filter as they are (absent ones clear theirs); without it an absent value keeps the list's own.
struct CustomerRefreshEvent {
    std::optional<std::string> searchContent;
    std::optional<bool> state;  // true active, false inactive
    std::optional<std::vector<int64_t>> priceGradeIds;
    std::optional<int64_t> auditStatus;  // 0 pending approval, 1 approved
    std::optional<int64_t> orderPlace;   // 1, 2, 3: ordered within 7, 15, 30 days; 0 never
    std::optional<int64_t> visit;        // 1, 2, 3: visited within 7, 15, 30 days; 0 never
    bool applyAsGiven = false;

    QString toString() const;
};

// A customer changed: open lists replace its row, its detail shows it.
struct CustomerChangeEvent {
    CustomerEntity customer;
};

// A customer was deleted: open lists drop its row.
struct CustomerDeleteEvent {
    std::optional<int64_t> id;
};

// That customer's detail reloads it.
struct CustomerInfoRefreshEvent {
    int64_t id = 0;
};

}  // namespace erp_module
