/*
 * Lays out the head of the invoice once in the constructor and afterwards redraws it from a Params
 * value through rebuild(). The label text is the key: addSelection() registers a selection under
 * it, and rendering, hiding and the lookups find it again by the same ErpTexts string, so a label
 * has to read the same in all these places. The invoice number stands apart as an input field in
 * number_, so the lookups by label treat it separately from selections_.
 */
#include "erp_module/src/invoice/widget/invoice_edit_form_section.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kInvoiceFormGap = 12;
constexpr int kInvoiceFormCurrencyWidth = 94;

}  // namespace

InvoiceEditFormSection::InvoiceEditFormSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    core_module::styleWhiteCard(*this, QStringLiteral("InvoiceEditFormSection"), 8);
    const erp_module::ErpTexts s;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kInvoiceFormGap, kInvoiceFormGap, kInvoiceFormGap, kInvoiceFormGap);
    column->setSpacing(kInvoiceFormGap);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(addSelection(s.customer(), true), 1);
    auto* currency = addSelection(s.currency(), false);
    // The currency keeps this width, while the customer, added with stretch 1, takes what is left
    // of the row.
    currency->setFixedWidth(kInvoiceFormCurrencyWidth);
    first->addWidget(currency);
    column->addLayout(first);
    column->addWidget(addSelection(s.date(), true));

    number_ = new core_module::PavuInputField({.value = params_.invoiceNo,
                                               .onChanged =
                                                   [this](const QString& text) {
                                                       // params_ is read when the text changes, not when
                                                       // the field is made, so typing after a rebuild()
                                                       // reaches the newest handler. An unset handler is
                                                       // skipped, because calling an empty std::function
                                                       // throws.
                                                       if (params_.onInvoiceNoChanged)
                                                           params_.onInvoiceNoChanged(text);
                                                   },
                                               .label = s.invoice_no(),
                                               .isRequired = true,
                                               .hintText = s.enter()});
    number_->setAccessibleName(s.invoice_no());
    column->addWidget(number_);
    column->addWidget(addSelection(s.sale_person(), false));
    column->addWidget(addSelection(s.payment_terms(), false));
    column->addWidget(addSelection(s.due_date(), false));
    column->addWidget(addSelection(s.etims_payment_type(), true));
    // Up to here the selections have labels but no values. The argument is copied into the
    // by-value parameter, so moving it back into params_ does not read from the object being
    // written.
    rebuild(params_);
}

QWidget* InvoiceEditFormSection::addSelection(const QString& label, bool required) {
    return selections_.add(
        label, required,
        {.arrowIcon = QStringLiteral("images/arrow_right.svg"), .hint = erp_module::ErpTexts().select()});
}

void InvoiceEditFormSection::renderSelection(const QString& label, const QString& value, bool tappable,
                                             const std::function<void()>& onTap) {
    selections_.render(label, value, tappable, onTap);
}

void InvoiceEditFormSection::rebuild(Params params) {
    // Stored before anything is drawn: the calls below and the number's change handler all read
    // params_, not the parameter, which is moved from here.
    params_ = std::move(params);
    const erp_module::ErpTexts s;
    renderSelection(s.customer(), params_.customer, params_.customerTappable, params_.onCustomer);
    renderSelection(s.currency(), params_.currency, params_.currencyTappable, params_.onCurrency);
    selections_.tapArea(s.currency())->setVisible(params_.showCurrency);
    renderSelection(s.date(), salesOrdersSectionDateText(params_.date), true, params_.onDate);
    number_->rebuild({.value = params_.invoiceNo,
                      .onChanged =
                          [this](const QString& text) {
                              if (params_.onInvoiceNoChanged) params_.onInvoiceNoChanged(text);
                          },
                      .label = s.invoice_no(),
                      .isRequired = true,
                      .hintText = s.enter()});
    renderSelection(s.sale_person(), params_.salesperson, true, params_.onSalesperson);
    renderSelection(s.payment_terms(), params_.paymentTerms, true, params_.onPaymentTerms);
    // The due date is for display: it is drawn as not tappable and with an empty handler, whatever
    // the Params hold.
    renderSelection(s.due_date(), salesOrdersSectionDateText(params_.dueDate), false, {});
    renderSelection(s.etims_payment_type(), params_.etimsPayment, true, params_.onEtimsPayment);
    selections_.tapArea(s.etims_payment_type())->setVisible(params_.showEtims);
}

QWidget* InvoiceEditFormSection::field(const QString& label) const {
    // The number was never added to selections_, so its label has to be caught before the lookup
    // there.
    if (label == erp_module::ErpTexts().invoice_no()) return number_;
    return selections_.tapArea(label);
}

QString InvoiceEditFormSection::valueOf(const QString& label) const {
    if (label == erp_module::ErpTexts().invoice_no()) return number_->text();
    return selections_.valueOf(label);
}

// A selection that is hidden counts as not tappable, so currencyTappable has no effect here while
// showCurrency is false. isVisibleTo(this) asks about visibility within the form, which gives the
// right answer even before the form itself is on screen. The tap area is dereferenced only after
// selections_ has reported the label as tappable.
bool InvoiceEditFormSection::isTappable(const QString& label) const {
    return selections_.isTappable(label) && selections_.tapArea(label)->isVisibleTo(this);
}

}  // namespace erp_module
