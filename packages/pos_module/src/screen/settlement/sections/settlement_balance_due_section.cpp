/*
 * Shows one amount as a labelled line on a grey card that fills the section. The constructor
 * builds everything once from the decimal text it is given; no method changes the amount later, so
 * a new value needs a new section.
 */
#include "pos_module/src/screen/settlement/sections/settlement_balance_due_section.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/view/settlement_line.h"

#include <QVBoxLayout>

namespace pos_module {

using core_module::R;

SettlementBalanceDueSection::SettlementBalanceDueSection(std::string amount, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = settlementLine(withColon(pos_module::PosTexts::current().balance_due()),
                                core_module::formatCurrency(std::string_view(amount)), R::style().bodyMedium,
                                R::style().bodyMedium.bold().withSize(18));
    column->addWidget(
        new core_module::PavuCard(line, {.padding = QMargins(16, 16, 16, 16), .color = R::color().grey10}));
}

// No text is stored here: the answer is gathered from the section's own widgets.
QStringList SettlementBalanceDueSection::texts() const {
    return visibleTexts(this);
}

}  // namespace pos_module
