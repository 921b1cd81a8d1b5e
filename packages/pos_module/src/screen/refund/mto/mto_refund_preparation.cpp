/*
 * Works out which made-to-order lines of a refund need an answer on how many pieces were already
 * prepared, and collects those answers. The coordinator builds a draft from the order lines,
 * carrying over earlier answers that still fit, and shows it in a dialog unless it is empty. A
 * confirmed draft is written back into the order lines by line id; a cancelled one leaves them as
 * they were.
 */
#include "pos_module/src/screen/refund/mto/mto_refund_preparation.h"

#include <algorithm>
#include <map>

namespace pos_module {

using core_module::QuantityElement;

namespace {

bool mtoIsMadeToOrder(const data_module::OrderDetailInfoList& line) {
    return line.productionMethod == MtoRefundPreparationCoordinator::kMadeToOrder;
}

}  // namespace

// Zero is a valid answer, while a missing one is not: for a refund of 3, the values 0 to 3 are
// complete, but -1, 4 and no value are not.
bool MtoRefundPreparationLine::isComplete() const {
    return preparedQuantity && preparedQuantity->value >= 0 &&
           preparedQuantity->value <= refundQuantity.value;
}

std::optional<QuantityElement> MtoRefundPreparationLine::notPreparedQuantity() const {
    if (!isComplete()) return std::nullopt;
    return refundQuantity - *preparedQuantity;
}

// An empty draft counts as incomplete, although all_of alone would accept it; prepare() therefore
// handles the empty case itself.
bool MtoRefundPreparationDraft::isComplete() const {
    return !lines_.empty() &&
           std::all_of(lines_.begin(), lines_.end(), [](const auto& line) { return line.isComplete(); });
}

// Incomplete lines add nothing: a refund of 3 with 1 prepared plus an unanswered line of 2 gives
// 2, not 4.
QuantityElement MtoRefundPreparationDraft::notPreparedTotal() const {
    QuantityElement total = QuantityElement::from(0);
    for (const auto& line : lines_)
        if (const auto left = line.notPreparedQuantity()) total = total + *left;
    return total;
}

// Returns a changed copy and leaves this draft alone. An id that matches no line gives an equal
// copy, and an empty value takes the answer back.
MtoRefundPreparationDraft MtoRefundPreparationDraft::withPrepared(
    int64_t lineId, std::optional<QuantityElement> prepared) const {
    auto lines = lines_;
    for (auto& line : lines)
        if (line.lineId == lineId) line.preparedQuantity = prepared;
    return MtoRefundPreparationDraft(std::move(lines));
}

std::vector<data_module::OrderDetailInfoList> MtoRefundPreparationDraft::applyTo(
    std::vector<data_module::OrderDetailInfoList> lines) const {
    std::map<int64_t, std::optional<QuantityElement>> answers;
    for (const auto& line : lines_) answers[line.lineId] = line.preparedQuantity;
    for (auto& line : lines) {
        // Clears first, so a value from an earlier round can't survive on a line that the draft
        // doesn't cover.
        line.preparedQuantity.reset();
        if (!mtoIsMadeToOrder(line) || !line.id) continue;
        if (const auto found = answers.find(*line.id); found != answers.end())
            line.preparedQuantity = found->second;
    }
    return lines;
}

core_module::Either<std::string, MtoRefundPreparationDraft> MtoRefundPreparationCoordinator::buildDraft(
    const std::vector<data_module::OrderDetailInfoList>& lines,
    const std::optional<MtoRefundPreparationDraft>& previous) {
    // Points into the previous draft, which outlives this call, so nothing is copied.
    std::map<int64_t, const MtoRefundPreparationLine*> earlier;
    if (previous)
        for (const auto& line : previous->lines()) earlier[line.lineId] = &line;
    std::vector<MtoRefundPreparationLine> draft;
    for (const auto& line : lines) {
        // This filter comes before the id check, so a missing id is refused only on a line that
        // really needs an answer.
        if (!mtoIsMadeToOrder(line) || line.returnNums.value <= 0) continue;
        if (!line.id) return core_module::Left{std::string(kMissingLineId)};
        MtoRefundPreparationLine made;
        made.lineId = *line.id;
        made.goodsName = line.goodsName.value_or("--");
        made.specification = line.goodSpecificsInfo;
        made.unitName = line.multiUnitName;
        // With 2 prepared of 3, a refund quantity still at 3 keeps the 2, while a change to 4
        // leaves the line unanswered.
        made.refundQuantity = line.returnNums;
        // an answer is asked again as soon as the line's refund quantity changes
        if (const auto found = earlier.find(*line.id);
            found != earlier.end() && found->second->refundQuantity.value == line.returnNums.value)
            made.preparedQuantity = found->second->preparedQuantity;
        draft.push_back(std::move(made));
    }
    return core_module::Right{MtoRefundPreparationDraft(std::move(draft))};
}

QCoro::Task<core_module::Either<std::string, MtoRefundPreparationResult>>
MtoRefundPreparationCoordinator::prepare(std::vector<data_module::OrderDetailInfoList> lines,
                                         std::optional<MtoRefundPreparationDraft> previous,
                                         ShowDialog showDialog) {
    using Answer = core_module::Either<std::string, MtoRefundPreparationResult>;
    // The lines are only read here and not moved, because they are still needed for the result.
    auto built = buildDraft(lines, previous);
    if (built.isLeft()) {
        Answer refused = core_module::Left{built.left()};
        co_return refused;
    }
    const MtoRefundPreparationDraft draft = built.right();
    MtoRefundPreparationResult result;
    if (draft.isEmpty()) {
        result.outcome = MtoRefundPreparationOutcome::confirmed(draft);
        // Nothing to ask, so no dialog appears, yet applying the empty draft still clears the
        // prepared quantity on every line.
        result.lines = draft.applyTo(std::move(lines));
        Answer done = core_module::Right{std::move(result)};
        co_return done;
    }
    if (!showDialog) showDialog = &MtoRefundPreparationCoordinator::showPreparationDialog;
    // Draft and dialog function both live in the coroutine's frame, so they stay valid while the
    // dialog is open.
    auto asking = showDialog(draft);
    const auto answered = co_await std::move(asking);
    // closed without Cancel or Continue: cancelled, with the draft as it was shown
    result.outcome = answered ? *answered : MtoRefundPreparationOutcome::cancelled(draft);
    // The answers sit in the outcome's draft, not in the local one that was shown. On cancel the
    // lines go back unchanged, including any prepared quantity they already had.
    result.lines =
        result.outcome.isConfirmed ? result.outcome.draft.applyTo(std::move(lines)) : std::move(lines);
    Answer done = core_module::Right{std::move(result)};
    co_return done;
}

}  // namespace pos_module
