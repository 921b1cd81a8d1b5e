/*
 * Shows two amount inputs that share one recipe for their parameters, invoiceAmountFieldParams().
 * Text typed by the user leaves through the onMinChanged and onMaxChanged handlers, and text set
 * by the owner comes in through setValues(). Both directions use the handlers and hints kept in
 * params_ from construction.
 */
#include "erp_module/src/invoice/widget/invoice_filter_amount_range_section.h"

#include "config_module/src/config.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace erp_module {

namespace {
constexpr int kInvoiceAmountIntegerDigits = 9;

// Used for the first build and for each rewrite, so a rebuilt field keeps its formatters, hint and
// centred text. With 2 decimal digits the longest amount has the shape 123456789.25.
core_module::PavuInputField::Params invoiceAmountFieldParams(const QString& hint, const QString& value,
                                                             std::function<void(const QString&)> onChanged) {
    const core_module::AmountTextInputFormatter amount{
        .decimalDigits = config_module::Config::symbol().decimalDigits,
        .integerDigits = kInvoiceAmountIntegerDigits};
    return {.value = value,
            .onChanged = std::move(onChanged),
            .hintText = hint,
            .inputFormatters = {core_module::decimalInputFormatter(), amount},
            .textAlign = Qt::AlignCenter};
}

}  // namespace

InvoiceFilterAmountRangeSection::InvoiceFilterAmountRangeSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* column = core_module::columnLayout(this, {}, 8);
    column->addWidget(new core_module::TextView(
        erp_module::ErpTexts().total_amount(),
        core_module::R::style().bodyMedium.bold().withColor(core_module::R::color().text1)));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    min_ = field(params_.minHint, params_.minValue, params_.onMinChanged);
    max_ = field(params_.maxHint, params_.maxValue, params_.onMaxChanged);
    row->addWidget(min_, 1);
    row->addWidget(max_, 1);
    column->addLayout(row);
}

core_module::PavuInputField* InvoiceFilterAmountRangeSection::field(
    const QString& hint, const QString& value, std::function<void(const QString&)> onChanged) {
    auto* input =
        new core_module::PavuInputField(invoiceAmountFieldParams(hint, value, std::move(onChanged)));
    // This hint picks the on-screen keyboard, and it still allows a minus sign; what the field
    // accepts is decided by the formatters in its parameters.
    input->textBox()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    input->textBox()->setAccessibleName(hint);
    return input;
}

// A field that already shows the wanted text is left alone, so an owner may call this on every
// redraw without disturbing typing. Example: the field was made with "" and the user typed 50. A
// reset to "" first rebuilds with 50 and then with "", because a single rebuild with "" would
// repeat the value given last.
void InvoiceFilterAmountRangeSection::setValues(const QString& minValue, const QString& maxValue) {
    const auto rewrite = [](core_module::PavuInputField* target, const QString& hint, const QString& value,
                            const std::function<void(const QString&)>& onChanged) {
        if (target->text() == value) return;
        // first with the text it holds, so that the new value differs from the last one given
        target->rebuild(invoiceAmountFieldParams(hint, target->text(), onChanged));
        target->rebuild(invoiceAmountFieldParams(hint, value, onChanged));
    };
    rewrite(min_, params_.minHint, minValue, params_.onMinChanged);
    rewrite(max_, params_.maxHint, maxValue, params_.onMaxChanged);
}

}  // namespace erp_module
