/*
 * Builds the head card of the editor once and afterwards only refills it. The constructor lays out
 * the selection rows and the number input, then runs rebuild with its own params; a later rebuild
 * stores the new params and pushes texts and tap callbacks into the same widgets. Selection rows
 * are kept and found by their label text, so the label used to add a row has to be the one used to
 * render it or look it up.
 */
#include "erp_module/src/other_stock/screen/edit/other_stock_edit_form_section.h"

#include "core_base/src/helper/string_ext.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kOtherStockFormGap = 16;

QString otherStockTypeText(const std::optional<OtherStockBusinessType>& type) {
    return type ? otherStockBusinessTypeLabel(*type) : QString();
}

}  // namespace

OtherStockEditFormSection::OtherStockEditFormSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("OtherStockEditFormSection"));
    const erp_module::ErpTexts s;
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, kOtherStockFormGap);
    column->addWidget(addSelection(partyLabel(), false, s.please_enter()));
    column->addWidget(addSelection(s.warehouse_t(), false, s.select_warehouse()));
    column->addWidget(addSelection(s.date(), true, QString()));
    // The number is typed, not picked, so it lives outside selections_; field() and valueOf() have
    // to treat its label apart for that reason.
    number_ = new core_module::PavuInputField({.label = numberLabel(), .isRequired = true});
    number_->setAccessibleName(numberLabel());
    number_->textBox()->setAccessibleName(numberLabel());
    column->addWidget(number_);
    column->addWidget(addSelection(s.type_t(), false, QString()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16)}));
    // The rows above were added without values or tap handlers; this first rebuild supplies both.
    rebuild(params_);
}

QString OtherStockEditFormSection::partyLabel() const {
    const erp_module::ErpTexts s;
    return isOtherStockIn(params_.type) ? s.vendor() : s.customer();
}

// Besides being shown, this text is the key by which field() and valueOf() recognise the number
// input. For a stock-in it is the stock_in text followed by "#".
QString OtherStockEditFormSection::numberLabel() const {
    const erp_module::ErpTexts s;
    return (isOtherStockIn(params_.type) ? s.stock_in() : s.stock_out()) + QStringLiteral("#");
}

QWidget* OtherStockEditFormSection::addSelection(const QString& label, bool required, const QString& hint) {
    // An empty hint is passed on as no hint at all: the date and type rows take this path, while
    // party and warehouse bring a text.
    return selections_.add(label, required,
                           {.arrowIcon = QStringLiteral("images/ic_caret_right.svg"),
                            .hint = hint.isEmpty() ? std::nullopt : std::optional<QString>(hint)});
}

void OtherStockEditFormSection::renderSelection(const QString& label, const QString& value,
                                                const std::function<void()>& onTap) {
    selections_.render(label, value, true, onTap);
}

// The type in the new params has to be of the same kind, in or out, as the one given to the
// constructor: partyLabel() is worked out from it again, while the party row stays filed under the
// label it was added with.
void OtherStockEditFormSection::rebuild(Params params) {
    params_ = std::move(params);
    const erp_module::ErpTexts s;
    renderSelection(partyLabel(), core_module::textOrEmpty(params_.partyName), params_.onSelectParty);
    renderSelection(s.warehouse_t(), core_module::textOrEmpty(params_.warehouseName),
                    params_.onSelectWarehouse);
    renderSelection(s.date(), params_.dateTime ? salesOrdersSectionDateText(*params_.dateTime) : QString(),
                    params_.onSelectDate);
    number_->rebuild({.value = QString::fromStdString(params_.number),
                      .onChanged =
                          [this](const QString& text) {
                              // Looks the callback up in params_ at the moment of typing, so the
                              // one from the latest rebuild runs. It may be unset, as when the
                              // form is built with a type alone.
                              if (params_.onNumberChanged) params_.onNumberChanged(text);
                          },
                      .label = numberLabel(),
                      .isRequired = true});
    renderSelection(s.type_t(), otherStockTypeText(params_.businessType), params_.onSelectType);
}

QWidget* OtherStockEditFormSection::field(const QString& label) const {
    if (label == numberLabel()) return number_;
    return selections_.tapArea(label);
}

QString OtherStockEditFormSection::valueOf(const QString& label) const {
    if (label == numberLabel()) return number_->text();
    return selections_.valueOf(label);
}

}  // namespace erp_module
