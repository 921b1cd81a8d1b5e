#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/entity/order_detail_entity.h"

#include <QCoro/QCoroTask>
#include <QMetaType>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// One made-to-order line of a refund: how much of its refund quantity had been prepared (none: not
// answered yet).
struct MtoRefundPreparationLine {
    int64_t lineId = 0;
    std::string goodsName = "--";
    std::optional<std::string> specification;
    std::optional<std::string> unitName;
    core_module::QuantityElement refundQuantity;
    std::optional<core_module::QuantityElement> preparedQuantity;

    // Answered with 0 up to the refund quantity.
    bool isComplete() const;
    // The refund quantity less the prepared one; a complete line only.
    std::optional<core_module::QuantityElement> notPreparedQuantity() const;
    bool operator==(const MtoRefundPreparationLine&) const = default;
};

// The made-to-order lines of a refund in the order of the refund lines. A value: an answer makes
// a new draft.
class MtoRefundPreparationDraft {
public:
    MtoRefundPreparationDraft() = default;
    explicit MtoRefundPreparationDraft(std::vector<MtoRefundPreparationLine> lines)
        : lines_(std::move(lines)) {}

    const std::vector<MtoRefundPreparationLine>& lines() const { return lines_; }
    bool isEmpty() const { return lines_.empty(); }
    // At least one line, every line complete.
    bool isComplete() const;
    // The sum of the not-prepared quantities (complete lines only).
    core_module::QuantityElement notPreparedTotal() const;
    // The draft with the line of `lineId` answered `prepared` (none: unanswered again).
    MtoRefundPreparationDraft withPrepared(int64_t lineId,
                                           std::optional<core_module::QuantityElement> prepared) const;
    // The refund lines with the answers written in: a made-to-order line gets its line's answer
    // (none when the draft has no line for it), every other line none.
    std::vector<data_module::OrderDetailInfoList> applyTo(
        std::vector<data_module::OrderDetailInfoList> lines) const;

    bool operator==(const MtoRefundPreparationDraft&) const = default;

private:
    std::vector<MtoRefundPreparationLine> lines_;
};

// How the preparation step ended: the draft as last answered, confirmed or not.
struct MtoRefundPreparationOutcome {
    MtoRefundPreparationDraft draft;
    bool isConfirmed = false;

    static MtoRefundPreparationOutcome confirmed(MtoRefundPreparationDraft draft) {
        return {std::move(draft), true};
    }
    static MtoRefundPreparationOutcome cancelled(MtoRefundPreparationDraft draft) {
        return {std::move(draft), false};
    }
    bool operator==(const MtoRefundPreparationOutcome&) const = default;
};

// What prepare hands back: the outcome and the refund lines, updated when it was confirmed and as
// they came when it was not. The caller puts the lines into the order it passes on.
struct MtoRefundPreparationResult {
    MtoRefundPreparationOutcome outcome;
    std::vector<data_module::OrderDetailInfoList> lines;
};

// The made-to-order step before every refund payment. Stateless; the draft of the last attempt
// lives with the caller.
struct MtoRefundPreparationCoordinator {
    static constexpr const char* kMadeToOrder = "MADE_TO_ORDER";
    static constexpr const char* kMissingLineId = "MTO refund line requires the original sale line id";

    // Shows the draft and answers how it was left; none when it was closed without Cancel or Continue.
    using ShowDialog =
        std::function<QCoro::Task<std::optional<MtoRefundPreparationOutcome>>(MtoRefundPreparationDraft)>;

    // One line per made-to-order refund line with a refund quantity above 0; an answer of
    // `previous` carries over while the line's refund quantity is unchanged. A taking-part line
    // without an id is refused with kMissingLineId.
    static core_module::Either<std::string, MtoRefundPreparationDraft> buildDraft(
        const std::vector<data_module::OrderDetailInfoList>& lines,
        const std::optional<MtoRefundPreparationDraft>& previous);

    // Builds the draft, asks the cashier when it has lines (through `showDialog`, the preparation
    // dialog over the navigator when empty) and applies a confirmed draft to the lines. Lines are
    // taken by value: the caller's own may not live through the dialog.
    static QCoro::Task<core_module::Either<std::string, MtoRefundPreparationResult>> prepare(
        std::vector<data_module::OrderDetailInfoList> lines,
        std::optional<MtoRefundPreparationDraft> previous, ShowDialog showDialog = {});

    // The preparation dialog over the application navigator, behind a barrier a tap does not close.
    static QCoro::Task<std::optional<MtoRefundPreparationOutcome>> showPreparationDialog(
        MtoRefundPreparationDraft draft);
};

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::MtoRefundPreparationOutcome)
