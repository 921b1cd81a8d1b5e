#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/domain/policy/refund_promotion_serials.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/src/screen/refund/refund_serial.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <optional>
#include <vector>

namespace pos_module {

// The serial numbers of one refund line with their ticks, and the search over them.
struct RefundSerialQtyState {
    PAVU_STATE(RefundSerialQtyState);
    PAVU_FIELD(std::vector<RefundSerial>, totalList);
    PAVU_FIELD(QString, query);

    QString toString() const;

    // Counted over every entry, the ones the search hides included.
    int selectedCount() const;
    bool allSelected() const;
    std::vector<RefundSerial> shownRows() const;
};

class RefundSerialQtyCubit : public core_module::BaseCubit<RefundSerialQtyState> {
public:
    // Works on copies: the opener's list never changes.
    explicit RefundSerialQtyCubit(std::optional<std::vector<RefundSerial>> serials);

    // The caller trims the keyword.
    void search(const QString& keyword);
    // Every entry equal to `entry` takes the opposite of its tick.
    void toggle(const RefundSerial& entry);
    // All ticked become unticked, otherwise all become ticked.
    void toggleAll();
};

struct RefundPromotionSerialItem {
    std::string serial;
    bool isSelected = false;

    bool operator==(const RefundPromotionSerialItem&) const = default;
    QString toString() const;
};

// One serial-tracked item of the promotion and how many of its numbers go back.
struct RefundPromotionSerialGroup {
    data_module::PromotionBundledItem item;
    int64_t requiredQty = 0;
    std::vector<RefundPromotionSerialItem> serials;

    bool operator==(const RefundPromotionSerialGroup& other) const;
    QString toString() const;
    int64_t selectedCount() const;
};

struct RefundPromotionSerialQtyState {
    PAVU_STATE(RefundPromotionSerialQtyState);
    PAVU_FIELD(QString, query);
    PAVU_FIELD(std::vector<RefundPromotionSerialGroup>, groups);
    PAVU_FIELD(std::vector<RefundPromotionSerialGroup>, filteredGroups);  // as shown under the search

    QString toString() const;
};

class RefundPromotionSerialQtyCubit : public core_module::BaseCubit<RefundPromotionSerialQtyState> {
public:
    // `selections` tick what they name; numbers no longer listed are simply not ticked.
    RefundPromotionSerialQtyCubit(const data_module::OrderDetailInfoList& line, int64_t refundQty,
                                  const std::vector<data_module::RefundPromotionSerialSelection>& selections);

    void search(const QString& keyword);
    // Unticking always works; a tick is refused while the group already has its count.
    void toggle(int64_t itemId, const std::string& serial);

    // The first group whose ticked count is not its required count.
    std::optional<RefundPromotionSerialGroup> firstFailingGroup() const;
    // The ticked numbers per group; groups without any left out.
    std::vector<data_module::RefundPromotionSerialSelection> confirmedSelections() const;
};

// What the mobile serial selector holds: the entries under the search and all of them.
struct PosRefundSerialSelectState {
    std::optional<std::vector<RefundSerial>> displaySerials;
    std::optional<std::vector<RefundSerial>> allSerials;

    bool operator==(const PosRefundSerialSelectState&) const = default;
    bool allSelected() const;
};

}  // namespace pos_module
