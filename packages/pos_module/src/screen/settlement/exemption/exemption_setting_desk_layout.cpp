/*
 * Fills the shared exemption frame with the desktop content: a toggle row, a five-column table and
 * a button row. The constructor flattens the order lines, turns each into a row widget and puts
 * the rows in a scroll area below a header that stays in place. Header and rows come from the same
 * cell builder, which keeps their columns lined up. The toggle's tap and the Confirm result are
 * handled by ExemptionSettingFrame.
 */
#include "pos_module/src/screen/settlement/exemption/exemption_setting_desk_layout.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/exemption/exemption_toggle_row.h"
#include "pos_module/src/screen/settlement/view/settlement_line.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

// Each cell gets the same stretch factor, so header and rows divide their width alike. The row is
// returned without a parent; the layout it is added to gives it one.
QWidget* exemptionDeskCells(const QStringList& texts, const core_module::TextStyle& style) {
    auto* row = new QWidget;
    row->setAttribute(Qt::WA_StyledBackground);
    auto* cells = core_module::rowLayout(row, {12, 0, 12, 0}, 8);
    for (const auto& text : texts) {
        auto* cell = new TextView(text, style, row);
        cells->addWidget(cell, 1);
    }
    return row;
}

}  // namespace

ExemptionSettingDeskLayout::ExemptionSettingDeskLayout(ExemptionSettingValues values, QWidget* parent)
    : ExemptionSettingFrame(kWidth, std::move(values), parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("ExemptionSettingDeskLayout"));
    box()->setFixedHeight(kHeight);
    addToggleRow(s.tax_free_amount(), false);

    auto* table = new QWidget;
    auto* tableColumn = core_module::columnLayout(table, {}, 0);
    tableColumn->addWidget(tableHeader());
    auto* list = new QWidget;
    auto* listColumn = core_module::columnLayout(list, {}, 0);
    // Reads values_ from the frame, because the values parameter was moved into the base class.
    const auto flat = flattenExemptionLines(values_.skuVoItems);
    for (size_t i = 0; i < flat.size(); ++i) {
        // The last row is found by i + 1 == size: of three lines only index 2 gets the rounded
        // bottom. An empty list adds no row.
        rows_.push_back(tableRow(flat[i], int(i), i + 1 == flat.size()));
        listColumn->addWidget(rows_.back());
    }
    // Takes up the spare height, so that a few rows stay together at the top.
    listColumn->addStretch(1);
    tableColumn->addWidget(whiteListScroll(list, QStringLiteral("exemptionDesk")), 1);
    body()->addWidget(table, 1);

    // Closes without a value, which ExemptionSettingPage::show turns into an empty answer, so a
    // changed toggle is dropped.
    closeText_ = makePosDialogOutlineButton(s.close_t(), [this] { closeThen(std::nullopt); });
    addButtonRow({closeText_, makeConfirmButton()});
    initState();
}

QWidget* ExemptionSettingDeskLayout::tableHeader() {
    const auto s = pos_module::PosTexts::current();
    auto* header = exemptionDeskCells(
        {s.item_name(), s.specification_t(), s.tax_rate(), s.taxable_amount(), s.tax_amount()},
        R::style().bodySmall.bold().withColor(R::color().text2));
    header->setObjectName(QStringLiteral("exemptionTableHeader"));
    header->setFixedHeight(40);
    header->setStyleSheet(
        QStringLiteral("#exemptionTableHeader { background: %1; border-top-left-radius: 8px; "
                       "border-top-right-radius: 8px; }")
            .arg(R::color().grey400.name()));
    return header;
}

QWidget* ExemptionSettingDeskLayout::tableRow(const data_module::SkuVoItem& line, int index, bool last) {
    // A missing name becomes an empty one here, so both cases show "--" and the column is not left
    // blank.
    const QString specification = QString::fromStdString(line.specificationName.value_or(std::string()));
    auto* row = exemptionDeskCells(
        {QString::fromStdString(line.name), specification.isEmpty() ? QStringLiteral("--") : specification,
         exemptionTaxLabel(line), core_module::MoneyFormatter::format(line.taxableAmount.text()),
         core_module::MoneyFormatter::format(line.taxAmount.text())},
        R::style().bodySmall);
    row->setObjectName(QStringLiteral("exemptionRow"));
    row->setMinimumHeight(40);
    // Even indexes are white and odd ones grey, counted over the flattened list, so a promotion
    // child takes its own turn in the striping.
    const QColor background = index % 2 == 0 ? QColor(Qt::white) : R::color().grey10;
    row->setStyleSheet(QStringLiteral("#exemptionRow { background: %1; %2 }")
                           .arg(background.name(), last ? QStringLiteral("border-bottom-left-radius: 8px; "
                                                                         "border-bottom-right-radius: 8px;")
                                                        : QString()));
    return row;
}

std::vector<QStringList> ExemptionSettingDeskLayout::rowTexts() const {
    std::vector<QStringList> texts;
    for (const auto* row : rows_) texts.push_back(visibleTexts(row));
    return texts;
}

}  // namespace pos_module
