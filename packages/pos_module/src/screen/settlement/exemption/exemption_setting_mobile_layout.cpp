/*
 * Fills the shared exemption frame for a narrow screen: the dialog is sized from the primary
 * screen, and the flattened order lines become cards in a scrolling list. The constructor builds
 * everything once, from toggle row to buttons, and cardTexts() later reads the same cards. Cancel
 * closes without a value, Confirm closes through the frame with the current choice.
 */
#include "pos_module/src/screen/settlement/exemption/exemption_setting_mobile_layout.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/exemption/exemption_toggle_row.h"
#include "pos_module/src/screen/settlement/view/settlement_line.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

// availableSize leaves out what the system reserves, such as a taskbar. Without a primary screen
// 390 by 844 is used, so the sizes worked out from it still make sense.
QSize exemptionMobileScreen() {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableSize() : QSize(390, 844);
}

}  // namespace

// The width is the screen less the inset on both sides: 390 gives 390 - 2 * 24 = 342. max keeps a
// very narrow screen from giving a negative width.
ExemptionSettingMobileLayout::ExemptionSettingMobileLayout(ExemptionSettingValues values, QWidget* parent)
    : ExemptionSettingFrame(std::max(0, exemptionMobileScreen().width() - 2 * kInset), std::move(values),
                            parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("ExemptionSettingMobileLayout"));
    // Takes 60% of the height and cuts the fraction: 844 gives 506.4, so 506.
    box()->setFixedHeight(int(exemptionMobileScreen().height() * 0.6));
    addToggleRow(s.tax_amount(), true);

    auto* list = new QWidget;
    auto* column = core_module::columnLayout(list, {}, 8);
    // The cards are kept in cards_ in the same order as the flattened lines, each parent before
    // its children.
    for (const auto& line : flattenExemptionLines(values_.skuVoItems)) {
        cards_.push_back(lineCard(line));
        column->addWidget(cards_.back());
    }
    column->addStretch(1);
    body()->addWidget(whiteListScroll(list, QStringLiteral("exemptionMobile")), 1);

    cancel_ = makePosDialogOutlineButton(s.cancel_t(), [this] { closeThen(std::nullopt); });
    QWidget* confirm = makeConfirmButton();
    cancel_->setFixedHeight(44);
    confirm->setFixedHeight(44);
    addButtonRow({cancel_, confirm});
    initState();
}

QWidget* ExemptionSettingMobileLayout::lineCard(const data_module::SkuVoItem& line) {
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    QString title = QString::fromStdString(line.name);
    const QString specification = QString::fromStdString(line.specificationName.value_or(std::string()));
    // Name and specification share one title, as in "Tea,Large"; a missing or empty specification
    // adds no comma.
    if (!specification.isEmpty()) title += QStringLiteral(",") + specification;
    auto* name = new TextView(title, R::style().bodyMedium.bold(), content);
    name->setMaxLines(2);
    column->addWidget(name);
    const auto label = R::style().bodySmall.withColor(R::color().text2);
    const auto value = R::style().bodySmall;
    column->addWidget(settlementLine(withColon(s.taxable_amount()),
                                     core_module::formatCurrency(std::string_view(line.taxableAmount.text())),
                                     label, value));
    // The line's own rate text is shown as it is, with the percent sign in the label; the tax type
    // that the desktop table names is not used here.
    column->addWidget(
        settlementLine(s.rate_t() + QStringLiteral("(%):"), QString::fromStdString(line.rate), label, value));
    column->addWidget(settlementLine(withColon(s.tax_amount()),
                                     core_module::formatCurrency(std::string_view(line.taxAmount.text())),
                                     label, value));
    return new core_module::PavuCard(content,
                                     {.padding = QMargins(12, 12, 12, 12), .color = R::color().grey10});
}

std::vector<QStringList> ExemptionSettingMobileLayout::cardTexts() const {
    std::vector<QStringList> texts;
    for (const auto* card : cards_) texts.push_back(visibleTexts(card));
    return texts;
}

}  // namespace pos_module
