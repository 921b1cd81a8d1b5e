#include "erp_module/src/invoice/widget/invoice_edit_form_section.h"

#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kInvoiceFormGap = 12;
constexpr int kInvoiceFormCurrencyWidth = 94;

void invoiceFormClearFocus() {
    if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

InvoiceEditFormSection::InvoiceEditFormSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("InvoiceEditFormSection"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#InvoiceEditFormSection { background: white; border-radius: 8px; }"));
    const erp_module::ErpTexts s;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kInvoiceFormGap, kInvoiceFormGap, kInvoiceFormGap, kInvoiceFormGap);
    column->setSpacing(kInvoiceFormGap);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(addSelection(s.customer(), true), 1);
    auto* currency = addSelection(s.currency(), false);
    currency->setFixedWidth(kInvoiceFormCurrencyWidth);
    first->addWidget(currency);
    column->addLayout(first);
    column->addWidget(addSelection(s.date(), true));

    number_ = new core_module::PavuInputField({.value = params_.invoiceNo,
                                               .onChanged =
                                                   [this](const QString& text) {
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
    rebuild(params_);
}

QWidget* InvoiceEditFormSection::addSelection(const QString& label, bool required) {
    Selection selection;
    selection.required = required;
    selection.arrow = new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18});
    selection.input = new core_module::PavuInputField({.label = label,
                                                       .isRequired = required,
                                                       .hintText = erp_module::ErpTexts().select(),
                                                       .readOnly = true,
                                                       .suffix = selection.arrow});
    // the whole field answers the tap, its text box included
    selection.input->setAttribute(Qt::WA_TransparentForMouseEvents);
    selection.tap = new zu_devora_zar::SingleGestureDetector;
    selection.tap->setChild(selection.input);
    selection.tap->setAccessibleName(label);
    selections_[label] = selection;
    return selection.tap;
}

void InvoiceEditFormSection::renderSelection(const QString& label, const QString& value, bool tappable,
                                             const std::function<void()>& onTap) {
    const auto found = selections_.find(label);
    if (found == selections_.end()) return;
    Selection& selection = found->second;
    selection.tappable = tappable && onTap;
    core_module::PavuInputField::Params params{.value = value,
                                               .label = label,
                                               .isRequired = selection.required,
                                               .hintText = erp_module::ErpTexts().select(),
                                               .enabled = tappable,
                                               .readOnly = true};
    selection.input->rebuild(std::move(params));
    selection.arrow->setVisible(tappable);
    if (tappable && onTap)
        selection.tap->setOnTap([onTap] {
            invoiceFormClearFocus();
            onTap();
        });
    else
        selection.tap->setOnTap(nullptr);
}

void InvoiceEditFormSection::rebuild(Params params) {
    params_ = std::move(params);
    const erp_module::ErpTexts s;
    renderSelection(s.customer(), params_.customer, params_.customerTappable, params_.onCustomer);
    renderSelection(s.currency(), params_.currency, params_.currencyTappable, params_.onCurrency);
    selections_.at(s.currency()).tap->setVisible(params_.showCurrency);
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
    renderSelection(s.due_date(), salesOrdersSectionDateText(params_.dueDate), false, {});
    renderSelection(s.etims_payment_type(), params_.etimsPayment, true, params_.onEtimsPayment);
    selections_.at(s.etims_payment_type()).tap->setVisible(params_.showEtims);
}

QWidget* InvoiceEditFormSection::field(const QString& label) const {
    if (label == erp_module::ErpTexts().invoice_no()) return number_;
    const auto found = selections_.find(label);
    return found == selections_.end() ? nullptr : found->second.tap;
}

QString InvoiceEditFormSection::valueOf(const QString& label) const {
    if (label == erp_module::ErpTexts().invoice_no()) return number_->text();
    const auto found = selections_.find(label);
    return found == selections_.end() ? QString() : found->second.input->text();
}

bool InvoiceEditFormSection::isTappable(const QString& label) const {
    const auto found = selections_.find(label);
    return found != selections_.end() && found->second.tap->isVisibleTo(this) && found->second.tappable;
}

}  // namespace erp_module
