/*
 * Builds the customer filter sheet, whose chip groups for status, approval, price grade, orders
 * and visits edit one CustomerFilterChoice. The constructor seeds that choice from the params,
 * creates the groups and then calls render. Single-choice groups write through small store
 * functions, while render copies data_ back into the chips, so both directions must agree on the
 * chip ids.
 */
#include "erp_module/src/customer/screen/customer_filter_bottom_sheet.h"

#include "erp_module/generated/l10n/erp_texts.h"

#include <QVBoxLayout>

namespace erp_module {

namespace {

// The status chips stand for true and false as 1 and 0.
std::optional<std::vector<int64_t>> customerFilterChosen(std::optional<int64_t> value) {
    // No value gives an empty selection, which differs from {0}: 0 is a real chip id, such as
    // "never ordered".
    if (!value) return std::vector<int64_t>{};
    return std::vector<int64_t>{*value};
}

std::optional<int64_t> customerFilterStatusValue(std::optional<bool> state) {
    return state ? std::optional<int64_t>(*state ? 1 : 0) : std::nullopt;
}

}  // namespace

// Only onConfirm is moved out of params, so priceGrades can still be read in the body.
CustomerFilterBottomSheet::CustomerFilterBottomSheet(Params params, QWidget* parent)
    : ErpFilterSheet(CustomerFilterChoice{params.state, params.priceGradeIds.value_or(std::vector<int64_t>{}),
                                          params.auditStatus, params.orderPlace, params.visit},
                     std::move(params.onConfirm), parent) {
    setObjectName(QStringLiteral("CustomerFilterBottomSheet"));
    const erp_module::ErpTexts s;
    auto* body = erpFilterSheetBody(this, 16);

    // Captures by reference are fine here because single runs only inside the constructor; the
    // store functions passed to it capture nothing.
    const auto single = [&](QString title, std::vector<ChipItem<int64_t>> items,
                            std::function<void(CustomerFilterChoice&, std::optional<int64_t>)> store) {
        auto* chips = singleChoiceChips<int64_t>(std::move(title), std::move(items), std::move(store));
        body->addWidget(chips);
        return chips;
    };
    status_ = single(s.status(), {{s.enable(), 1}, {s.disable(), 0}},
                     [](CustomerFilterChoice& choice, std::optional<int64_t> value) {
                         // Reverses customerFilterStatusValue: 1 becomes true, 0 becomes false,
                         // and no chip clears the filter.
                         choice.state = value ? std::optional<bool>(*value == 1) : std::nullopt;
                     });
    approval_ = single(
        s.approval_status(), {{s.pending_approval(), 0}, {s.approved(), 1}},
        [](CustomerFilterChoice& choice, std::optional<int64_t> value) { choice.auditStatus = value; });
    std::vector<ChipItem<int64_t>> tiers;
    for (const auto& grade : params.priceGrades.value_or(std::vector<PriceGradeEntity>{}))
        // a grade without a name would be a blank chip nobody can tell apart
        if (grade.id && !grade.name.value_or("").empty())
            tiers.push_back({QString::fromStdString(*grade.name), *grade.id});
    // With no named grade the group is left out altogether, which is why render tests priceTier_
    // first.
    if (!tiers.empty()) {
        priceTier_ = multiChoiceChips(s.price_tier(), std::move(tiers), &CustomerFilterChoice::priceGradeIds);
        body->addWidget(priceTier_);
    }
    // The ids are codes, not day counts or positions: 15 days is 2, and the last chip is 0.
    order_ =
        single(s.customer_orders_activity(),
               {{s.order_in_7_days(), 1},
                {s.order_in_15_days(), 2},
                {s.order_in_30_days(), 3},
                {s.never_ordered(), 0}},
               [](CustomerFilterChoice& choice, std::optional<int64_t> value) { choice.orderPlace = value; });
    visit_ = single(s.customer_visit_Activity(),
                    {{s.visit_in_7_days(), 1},
                     {s.visit_in_15_days(), 2},
                     {s.visit_in_30_days(), 3},
                     {s.never_visited(), 0}},
                    [](CustomerFilterChoice& choice, std::optional<int64_t> value) { choice.visit = value; });
    body->addStretch(1);
    // Has to come after the groups are built, since render uses all but priceTier_ unchecked.
    render();
}

void CustomerFilterBottomSheet::show(Params params) {
    // The lambda holds its own copy of params, so it doesn't depend on this call's argument
    // staying alive.
    showErpFilterSheet<CustomerFilterBottomSheet>([params] { return new CustomerFilterBottomSheet(params); });
}

void CustomerFilterBottomSheet::render() {
    status_->setSelectedValues(customerFilterChosen(customerFilterStatusValue(data_.state)));
    approval_->setSelectedValues(customerFilterChosen(data_.auditStatus));
    if (priceTier_) priceTier_->setSelectedValues(data_.priceGradeIds);
    order_->setSelectedValues(customerFilterChosen(data_.orderPlace));
    visit_->setSelectedValues(customerFilterChosen(data_.visit));
}

}  // namespace erp_module
