/*
 * Builds the filter sheet of the payment receipt list and keeps its controls in step with data_,
 * the filter being edited. The constructor makes the chips and the selector row once; after a
 * change to data_, render() writes the whole state back to them. One selector row serves customers
 * and stores alike, so data_.customerType decides which picker it opens and whose names it shows.
 */
#include "erp_module/src/receipt/widget/receive_payment_filter_bottom_sheet.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QStringList>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Joins the names with a bare comma. A record whose name is absent or empty still takes its place
// as "--", so a record named "A" and an unnamed one give "A,--". Only an empty list gives an empty
// string, which render() relies on.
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

    // The choice goes through choosePayee() rather than straight into a field of data_, because a
    // new payee type also has to drop the lists picked for the other types.
    payee_ = erpSingleChoiceChips<int64_t>(this, s.payee(),
                                           {{s.all_payee(), kReceiptAnyPayee},
                                            {s.customer(), kReceiptCustomerPayee},
                                            {s.store_t(), kReceiptStorePayee}},
                                           [this](std::optional<int64_t> chosen) { choosePayee(chosen); });
    body->addWidget(payee_);

    // The tap handler reads the payee type when tapped, so the same row works for customers and
    // stores without being rebuilt.
    const auto selector = erpFilterSelectorRow({.hintText = s.please_select(),
                                                .onTap = [this] { pickStoreOrCustomer(); },
                                                .padding = QMargins(0, 8, 0, 8),
                                                .textAlign = Qt::AlignLeft},
                                               s.please_select());
    selectorRow_ = selector.row;
    selectorField_ = selector.field;
    body->addWidget(selectorRow_);

    addDateRange(body);

    // The values are the order status codes that receivePaymentApprovalTag() reads; 25 has no case
    // of its own there and reaches voided through the default.
    status_ = multiChoiceChips(s.status(),
                               {{s.draft(), 0},
                                {s.pending_approval(), 5},
                                {s.approved(), 10},
                                {s.transfer_stock_status_reject(), 11},
                                {s.voided(), 25}},
                               &ReceivePaymentFilterData::statusList);
    body->addWidget(status_);
    offset_ = singleChoiceChips(
        s.offset_status(),
        {{s.not_offset_status(), 0}, {s.partially_offset_status(), 1}, {s.offset_status(), 2}},
        &ReceivePaymentFilterData::nucleus);
    body->addWidget(offset_);
    body->addStretch(1);
    // Must stay last: render() uses the chip groups and the selector field, whose pointers are
    // null until the lines above have set them.
    render();
}

void ReceivePaymentFilterBottomSheet::show(const std::optional<ReceivePaymentFilterData>& data,
                                           Confirm onConfirm) {
    // The lambda holds its own copies of the filter and the callback, so it does not depend on the
    // caller's references staying alive.
    showErpFilterSheet<ReceivePaymentFilterBottomSheet>(
        [data, onConfirm] { return new ReceivePaymentFilterBottomSheet(data, onConfirm); });
}

// Going from customers to stores empties customers and keeps stores; going to every payee empties
// both.
void ReceivePaymentFilterBottomSheet::choosePayee(std::optional<int64_t> customerType) {
    if (customerType) {
        data_.customerType = *customerType;
        // the choices of the other payee type no longer apply
        if (*customerType != kReceiptCustomerPayee) data_.customers = {};
        if (*customerType != kReceiptStorePayee) data_.stores = {};
    }
    // Runs even when nothing was chosen, so the payee chips are set again to the type data_ still
    // holds.
    render();
}

void ReceivePaymentFilterBottomSheet::pickStoreOrCustomer() {
    if (data_.customerType == kReceiptCustomerPayee)
        pickMany<CustomerSelectorBottomSheet>(&ReceivePaymentFilterData::customers);
    else if (data_.customerType == kReceiptStorePayee)
        pickMany<StoreSelectorBottomSheet>(&ReceivePaymentFilterData::stores);
}

// Does not look at the payee type; render() shows these names only while the payee is customers.
void ReceivePaymentFilterBottomSheet::setCustomers(std::vector<CustomerEntity> customers) {
    setMany(&ReceivePaymentFilterData::customers, std::move(customers));
}

void ReceivePaymentFilterBottomSheet::setStores(std::vector<BottomSheetSelectorEntity> stores) {
    setMany(&ReceivePaymentFilterData::stores, std::move(stores));
}

// Answers from data_ and not from the widget's visibility, since a Qt child does not count as
// visible until its window is shown.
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
    // An unnamed record yields "--", so names is empty only when no record is picked or every
    // payee is chosen. One unnamed customer therefore counts as a choice and is shown in text1,
    // not as the hint in text3.
    const bool chosen = !names.isEmpty();
    selectorField_->valueText()->setStyle(
        style.bodyMedium.withColor(chosen ? core_module::R::color().text1 : core_module::R::color().text3));
    selectorField_->valueText()->setText(chosen ? names : erp_module::ErpTexts().please_select());
    renderDates();
    status_->setSelectedValues(data_.statusList);
    offset_->setSelectedValues(erpChosenValues(data_.nucleus));
}

}  // namespace erp_module
