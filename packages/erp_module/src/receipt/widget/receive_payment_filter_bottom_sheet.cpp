#include "erp_module/src/receipt/widget/receive_payment_filter_bottom_sheet.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

#include <memory>

namespace erp_module {

namespace {

template <class Entity>
QString receiptFilterNames(const std::vector<Entity>& records) {
    QStringList names;
    for (const auto& record : records) {
        const auto& name = record.name;
        names << (name && !name->empty() ? QString::fromStdString(*name) : QStringLiteral("--"));
    }
    return names.join(QLatin1Char(','));
}

}  // namespace

ReceivePaymentFilterBottomSheet::ReceivePaymentFilterBottomSheet(
    const std::optional<ReceivePaymentFilterData>& data, Confirm onConfirm, QWidget* parent)
    : ErpFilterSheet(data, std::move(onConfirm), parent) {
    setObjectName(QStringLiteral("ReceivePaymentFilterBottomSheet"));
    const erp_module::ErpTexts s;
    QVBoxLayout* body = erpFilterSheetBody(this, 16);

    payee_ = erpSingleChoiceChips<int64_t>(this, s.payee(),
                                           {{s.all_payee(), kReceiptAnyPayee},
                                            {s.customer(), kReceiptCustomerPayee},
                                            {s.store_t(), kReceiptStorePayee}},
                                           [this](std::optional<int64_t> chosen) { choosePayee(chosen); });
    body->addWidget(payee_);

    selectorField_ = new core_module::PavuInputSelector({.hintText = s.please_select(),
                                                         .onTap = [this] { pickStoreOrCustomer(); },
                                                         .padding = QMargins(0, 8, 0, 8),
                                                         .textAlign = Qt::AlignLeft});
    // the row is the control assistive technology presses
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(selectorField_);
    tap->setOnTap([this] { pickStoreOrCustomer(); });
    tap->setAccessibleName(s.please_select());
    tap->setMinimumHeight(core_module::kMinTouchTarget);
    selectorRow_ = tap;
    body->addWidget(selectorRow_);

    addDateRange(body);

    status_ = multiChoiceChips(s.status(),
                               {{s.draft(), 0},
                                {s.pending_approval(), 5},
                                {s.approved(), 10},
                                {s.transfer_stock_status_reject(), 11},
                                {s.voided(), 25}},
                               &ReceivePaymentFilterData::statusList);
    body->addWidget(status_);
    offset_ = erpSingleChoiceChips<int64_t>(
        this, s.offset_status(),
        {{s.not_offset_status(), 0}, {s.partially_offset_status(), 1}, {s.offset_status(), 2}},
        [this](std::optional<int64_t> chosen) {
            data_.nucleus = chosen;
            render();
        });
    body->addWidget(offset_);
    body->addStretch(1);
    render();
}

void ReceivePaymentFilterBottomSheet::show(const std::optional<ReceivePaymentFilterData>& data,
                                           Confirm onConfirm) {
    showErpFilterSheet<ReceivePaymentFilterBottomSheet>(
        [data, onConfirm] { return new ReceivePaymentFilterBottomSheet(data, onConfirm); });
}

void ReceivePaymentFilterBottomSheet::choosePayee(std::optional<int64_t> customerType) {
    if (customerType) {
        data_.customerType = *customerType;
        // the choices of the other payee type no longer apply
        if (*customerType != kReceiptCustomerPayee) data_.customers = {};
        if (*customerType != kReceiptStorePayee) data_.stores = {};
    }
    render();
}

void ReceivePaymentFilterBottomSheet::pickStoreOrCustomer() {
    QPointer<ReceivePaymentFilterBottomSheet> self(this);
    if (data_.customerType == kReceiptCustomerPayee) {
        auto sheet = std::make_shared<CustomerSelectorBottomSheet>(
            CustomerSelectorBottomSheet::Params{.initialValues = data_.customers,
                                                .onMultiSelected =
                                                    [self](std::vector<CustomerEntity> chosen) {
                                                        if (self) self->setCustomers(std::move(chosen));
                                                    },
                                                .multiSelect = true});
        sheet->show();
    } else if (data_.customerType == kReceiptStorePayee) {
        auto sheet = std::make_shared<StoreSelectorBottomSheet>(
            StoreSelectorBottomSheet::Params{.initialValues = data_.stores,
                                             .onMultiSelected =
                                                 [self](std::vector<BottomSheetSelectorEntity> chosen) {
                                                     if (self) self->setStores(std::move(chosen));
                                                 },
                                             .multiSelect = true});
        sheet->show();
    }
}

void ReceivePaymentFilterBottomSheet::setCustomers(std::vector<CustomerEntity> customers) {
    data_.customers = std::move(customers);
    render();
}

void ReceivePaymentFilterBottomSheet::setStores(std::vector<BottomSheetSelectorEntity> stores) {
    data_.stores = std::move(stores);
    render();
}

QWidget* ReceivePaymentFilterBottomSheet::payeeSelectorRow() const {
    return data_.customerType == kReceiptAnyPayee ? nullptr : selectorRow_;
}

QString ReceivePaymentFilterBottomSheet::payeeSelectorText() const {
    return data_.customerType == kReceiptAnyPayee ? QString() : selectorField_->valueText()->text();
}

void ReceivePaymentFilterBottomSheet::render() {
    const auto& style = core_module::R::style();
    payee_->setSelectedValues(std::vector<int64_t>{data_.customerType});
    selectorRow_->setVisible(data_.customerType != kReceiptAnyPayee);
    QString names;
    if (data_.customerType == kReceiptCustomerPayee) names = receiptFilterNames(data_.customers);
    if (data_.customerType == kReceiptStorePayee) names = receiptFilterNames(data_.stores);
    const bool chosen = !names.isEmpty();
    selectorField_->valueText()->setStyle(
        style.bodyMedium.withColor(chosen ? core_module::R::color().text1 : core_module::R::color().text3));
    selectorField_->valueText()->setText(chosen ? names : erp_module::ErpTexts().please_select());
    renderDates();
    status_->setSelectedValues(data_.statusList);
    offset_->setSelectedValues(data_.nucleus ? std::vector<int64_t>{*data_.nucleus} : std::vector<int64_t>{});
}

}  // namespace erp_module
