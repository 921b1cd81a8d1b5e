/*
 * Filters typed edits by comparing each with the last accepted value, and supplies the rule sets
 * for adjustments and exchange rates.
 */
#include "erp_module/src/ui/sale_sheet_input_rules.h"

#include <QLineEdit>
#include <QObject>

#include <algorithm>
#include <memory>
#include <utility>

namespace erp_module {

void bindSaleSheetInputRules(QLineEdit* box, std::vector<core_module::InputFormatter> rules) {
    // Shared state lets the handler remember the accepted value from one edit to the next.
    auto last =
        std::make_shared<core_module::TextEditingValue>(core_module::TextEditingValue::atEnd(box->text()));
    // textEdited fires for user edits and not for setText, so the correction below does not call
    // this handler again. setText moves the cursor to the end, hence the cursor is restored after
    // it.
    QObject::connect(box, &QLineEdit::textEdited, box,
                     [box, last, rules = std::move(rules)](const QString& typed) {
                         const core_module::TextEditingValue kept =
                             core_module::applyInputFormatters(rules, *last, {typed, box->cursorPosition()});
                         if (kept.text != typed) {
                             box->setText(kept.text);
                             box->setCursorPosition(int(kept.cursor));
                         }
                         *last = kept;
                     });
}

std::vector<core_module::InputFormatter> adjustmentInputRules(int decimalDigits) {
    return {
        decimalDigits < 1 ? core_module::digitsOnlyInputFormatter() : core_module::decimalInputFormatter(),
        core_module::AmountTextInputFormatter{.decimalDigits = std::max(decimalDigits, 0),
                                              .integerDigits = 9}};
}

std::vector<core_module::InputFormatter> exchangeRateInputRules() {
    return {core_module::decimalInputFormatter(),
            core_module::AmountTextInputFormatter{.decimalDigits = 9, .integerDigits = 9}};
}

}  // namespace erp_module
