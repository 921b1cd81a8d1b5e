#include "erp_module/src/customer/screen/customer_filter_bottom_sheet.h"

#include "core_module/src/ui/common/route_host.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/erp_filter_sheet_parts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// The status chips stand for true and false as 1 and 0.
std::optional<std::vector<int64_t>> customerFilterChosen(std::optional<int64_t> value) {
    if (!value) return std::vector<int64_t>{};
    return std::vector<int64_t>{*value};
}

std::optional<int64_t> customerFilterStatusValue(std::optional<bool> state) {
    return state ? std::optional<int64_t>(*state ? 1 : 0) : std::nullopt;
}

}  // namespace

CustomerFilterBottomSheet::CustomerFilterBottomSheet(Params params, QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(params.onConfirm)) {
    setObjectName(QStringLiteral("CustomerFilterBottomSheet"));
    choice_ = {params.state, params.priceGradeIds.value_or(std::vector<int64_t>{}), params.auditStatus,
               params.orderPlace, params.visit};
    const erp_module::ErpTexts s;
    auto* body = erpFilterSheetBody(this, 16);

    QPointer<CustomerFilterBottomSheet> self(this);
    // a report changes the copy after the tapped chip has finished its tap
    const auto single = [&](QString title, std::vector<ChipItem<int64_t>> items,
                            std::function<void(CustomerFilterChoice&, std::optional<int64_t>)> store) {
        auto* chips = erpSingleChoiceChips<int64_t>(this, std::move(title), std::move(items),
                                                    [self, store](std::optional<int64_t> chosen) {
                                                        store(self->choice_, chosen);
                                                        self->render();
                                                    });
        body->addWidget(chips);
        return chips;
    };
    status_ = single(s.status(), {{s.enable(), 1}, {s.disable(), 0}},
                     [](CustomerFilterChoice& choice, std::optional<int64_t> value) {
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
    if (!tiers.empty()) {
        priceTier_ = new PavuChipSelector<int64_t>({.title = s.price_tier(),
                                                    .items = std::move(tiers),
                                                    .multiSelect = true,
                                                    .layout = {.itemMinWidth = 80},
                                                    .onChanged = [self](std::vector<int64_t> reported) {
                                                        erpAfterChipTap(self, [self, reported] {
                                                            self->choice_.priceGradeIds = reported;
                                                            self->render();
                                                        });
                                                    }});
        body->addWidget(priceTier_);
    }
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
    render();
}

void CustomerFilterBottomSheet::show(Params params) {
    showErpFilterSheet<CustomerFilterBottomSheet>([params] { return new CustomerFilterBottomSheet(params); });
}

void CustomerFilterBottomSheet::reset() {
    choice_ = CustomerFilterChoice{};
    render();
}

void CustomerFilterBottomSheet::confirm() {
    const auto choice = choice_;
    const auto onConfirm = onConfirm_;
    core_module::RouteHost::pop(this);
    if (onConfirm) onConfirm(choice);
}

void CustomerFilterBottomSheet::render() {
    status_->setSelectedValues(customerFilterChosen(customerFilterStatusValue(choice_.state)));
    approval_->setSelectedValues(customerFilterChosen(choice_.auditStatus));
    if (priceTier_) priceTier_->setSelectedValues(choice_.priceGradeIds);
    order_->setSelectedValues(customerFilterChosen(choice_.orderPlace));
    visit_->setSelectedValues(customerFilterChosen(choice_.visit));
}

}  // namespace erp_module
