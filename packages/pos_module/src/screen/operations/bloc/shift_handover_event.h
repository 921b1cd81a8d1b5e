/*
 * Declares the requests the shift page can make of its bloc, as plain value types joined in one
 * std::variant. The bloc's constructor binds a handler to each alternative, so a new event needs
 * its struct, its place in the variant and its binding there. The events compare field by field,
 * and their toString bodies stand in shift_handover_state.cpp.
 */
#pragma once

#include "pos_module/src/screen/operations/model/shift_handover_model.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace pos_module {

// The screens add the open and handover requests without values: the amounts and the reason come
// from the inputs the change events keep. A request key is made anew by the asking screen for each
// detail request, so a late answer to an older one can be told apart.

struct ShiftHandoverStarted {
    // With no fields to compare, two of these are always equal.
    bool operator==(const ShiftHandoverStarted&) const = default;
    QString toString() const;
};
struct ShiftOpenRequested {
    std::optional<std::string> openingCash;
    bool operator==(const ShiftOpenRequested&) const = default;
    QString toString() const;
};
struct ShiftHandoverRequested {
    std::optional<std::string> actualCash;
    std::optional<std::string> reason;
    bool operator==(const ShiftHandoverRequested&) const = default;
    QString toString() const;
};
// Carries the text as typed, even when it is not a number yet; it is checked only when opening is
// requested.
struct ShiftOpeningCashChanged {
    std::string value;
    bool operator==(const ShiftOpeningCashChanged&) const = default;
    QString toString() const;
};
// Also raw text, compared with the shift's expected cash at handover.
struct ShiftActualCashChanged {
    std::string value;
    bool operator==(const ShiftActualCashChanged&) const = default;
    QString toString() const;
};
// Kept with its blanks; the handover trims it, and needs it only when the cash differs.
struct ShiftHandoverReasonChanged {
    std::string value;
    bool operator==(const ShiftHandoverReasonChanged&) const = default;
    QString toString() const;
};
// Without a filter the search runs with the one already in the state. It loads page 1 either way.
struct ShiftRecordSearchRequested {
    std::optional<ShiftHandoverFilter> filter;
    bool operator==(const ShiftRecordSearchRequested&) const = default;
    QString toString() const;
};
// Changes the stored filter without loading anything.
struct ShiftRecordFilterChanged {
    ShiftHandoverFilter filter;
    bool operator==(const ShiftRecordFilterChanged&) const = default;
    QString toString() const;
};
// Pages count from 1, the page a search loads as well.
struct ShiftRecordPageChanged {
    int64_t pageIndex = 1;
    bool operator==(const ShiftRecordPageChanged&) const = default;
    QString toString() const;
};
// Without a key, the answer is matched by handoverId instead.
struct ShiftRecordDetailRequested {
    std::string handoverId;
    std::optional<std::string> requestKey;
    bool operator==(const ShiftRecordDetailRequested&) const = default;
    QString toString() const;
};
// An absent or blank payment method keeps the lines of all methods.
struct ShiftRetailOrderDetailsRequested {
    std::string handoverId;
    std::optional<std::string> requestKey;
    std::optional<std::string> createdByKeyword;  // carried, not used
    std::optional<std::string> paymentMethod;
    bool operator==(const ShiftRetailOrderDetailsRequested&) const = default;
    QString toString() const;
};
// Follows the same loading path as the order details, but fills the state's refund part.
struct ShiftRefundDetailsRequested {
    std::string handoverId;
    std::optional<std::string> requestKey;
    std::optional<std::string> refundByKeyword;  // carried, not used
    std::optional<std::string> paymentMethod;
    bool operator==(const ShiftRefundDetailsRequested&) const = default;
    QString toString() const;
};

using ShiftHandoverEvent =
    std::variant<ShiftHandoverStarted, ShiftOpenRequested, ShiftHandoverRequested, ShiftOpeningCashChanged,
                 ShiftActualCashChanged, ShiftHandoverReasonChanged, ShiftRecordFilterChanged,
                 ShiftRecordSearchRequested, ShiftRecordPageChanged, ShiftRecordDetailRequested,
                 ShiftRetailOrderDetailsRequested, ShiftRefundDetailsRequested>;

}  // namespace pos_module
