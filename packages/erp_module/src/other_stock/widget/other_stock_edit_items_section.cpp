/*
 * Turns the goods lines of a stock document into cards with a summary below them. Both classes
 * work in two steps: a static shownOf converts data into display text and optional values, then
 * the constructor lays out widgets. An optional left empty there makes its row, button or stepper
 * disappear, so the choices between stock-in and stock-out, and between plain and tracked lines,
 * are made in shownOf. The section wraps the caller's callbacks so that line reports carry an
 * index. Labels are set during construction only, so changed data needs a newly built section.
 */
#include "erp_module/src/other_stock/widget/other_stock_edit_items_section.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/other_stock/model/other_stock_edit_mapper.h"
#include "erp_module/src/ui/erp_divider.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "erp_module/src/ui/transfer_stock_detail_summary_row.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kOtherStockLineImageSize = 64;
constexpr int kOtherStockStepperWidth = GoodsQuantitySelector::widthAround(66);
constexpr int kOtherStockStepperHeight = GoodsQuantitySelector::kButtonSide;
constexpr int kOtherStockButtonHeight = 30;
constexpr int kOtherStockIconSize = 18;

QColor otherStockThemeColor() {
    return core_module::R::colorThemeExtension().colors->theme;
}

// A grey label at the left, the dark value at the right.
QHBoxLayout* otherStockFigureRow(const QString& label, const QString& value) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    // The row starts without a parent; the addLayout call of the caller takes ownership and hands
    // the two text views to the widget holding the outer layout.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the label all spare width, which pushes the value to the right edge.
    row->addWidget(new core_module::TextView(label, style.bodySmall.withColor(colors.text2)), 1);
    auto* shown = new core_module::TextView(value, style.bodySmall.withColor(colors.text1));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(shown);
    return row;
}

// The equal stretches before and after the icon and text keep them centred whatever width the
// button gets. The text lives in a child view, so the button itself is given the same text as its
// accessible name.
QWidget* otherStockTrackingButton(const QString& icon, const QString& text, std::function<void()> onTap) {
    const QColor theme = otherStockThemeColor();
    auto* face = new QWidget;
    auto* row = core_module::rowLayout(face, {}, 4);
    row->addStretch(1);
    row->addWidget(new core_module::AssetImage(icon, {kOtherStockIconSize, kOtherStockIconSize}, theme));
    row->addWidget(new core_module::TextView(text, core_module::R::style().bodySmall.withColor(theme)));
    row->addStretch(1);
    auto* button = new core_module::TWOutlineButton(
        face, {.onTap = std::move(onTap), .height = kOtherStockButtonHeight, .borderColor = theme});
    button->setAccessibleName(text);
    return button;
}

// A quantity printed as 3 with the unit "box" gives "x3 box". An empty unit name leaves the
// trailing space.
QString otherStockQuantityText(const SkuItem& item) {
    return QStringLiteral("x") + item.quantity.toString() + QStringLiteral(" ") +
           QString::fromStdString(item.unitName);
}

}  // namespace

// The card constructor and the section's shownOf both call this, so the section's record of a card
// and the card as drawn follow the same rules. It reads nothing but the line, the side, and the
// texts and currency format in force.
OtherStockEditItemCard::Shown OtherStockEditItemCard::shownOf(const SkuItem& item, bool stockOut) {
    const erp_module::ErpTexts s;
    Shown shown;
    shown.image = item.image;
    shown.name = QString::fromStdString(item.goodsName);
    // Carries the goods name so that the trash icons of several cards can be told apart by their
    // accessible names.
    shown.removeName = s.delete_() + QStringLiteral(" ") + shown.name;
    shown.attribute = QString::fromStdString(item.attributeValue);
    shown.unitCostLabel = s.unit_cost();
    shown.unitCost = core_module::formatCurrency(item.cost);
    shown.costLabel = s.cost();
    // Mind the names: item.cost is the cost of one unit, whereas Shown::cost is the amount of the
    // whole line, which the mapper works out.
    shown.cost = core_module::formatCurrency(OtherStockEditMapper::lineAmount(item));
    shown.quantityLabel = s.qty();
    shown.quantity = otherStockQuantityText(item);
    // Label and value must be set together: the constructor draws the row when the label is
    // present, but takes showsExpenses_ from the value.
    if (!stockOut) {
        shown.expensesLabel = s.expenses();
        shown.expenses = core_module::formatCurrency(item.expenses);
    }
    // The stepper needs both flags off. A line with either flag gets its tracking button instead,
    // and a line with both flags gets two buttons and no stepper.
    if (!item.isBatch && !item.serialManaged) {
        shown.stepperLabel = s.quantity_t();
        shown.stepperQuantity = item.quantity;
    }
    // The button appears for a batch-managed line even before a batch is chosen. The "(1)" is
    // fixed text that marks a chosen batch, not a computed count.
    if (item.isBatch) shown.batch = s.batch() + (item.batch ? QStringLiteral(" (1)") : QString());
    if (item.serialManaged) {
        QString serial = s.sn();
        // Three serials give the label followed by " (3)"; with none the label stands alone,
        // without a zero.
        if (!item.serials.empty())
            serial += QStringLiteral(" (%1)").arg(static_cast<qulonglong>(item.serials.size()));
        shown.serial = serial;
    }
    return shown;
}

// Params comes by value so that its callbacks can be moved into the widgets, each of them once.
// The item is only read or copied, which keeps it usable throughout the constructor.
OtherStockEditItemCard::OtherStockEditItemCard(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OtherStockEditItemCard"));
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const Shown shown = shownOf(params.item, params.stockOut);
    // These copies back the text accessors and are also the strings drawn below, so an accessor
    // returns what the card displays.
    unitCost_ = shown.unitCost;
    cost_ = shown.cost;
    quantity_ = shown.quantity;
    showsExpenses_ = shown.expenses.has_value();
    expenses_ = shown.expenses.value_or(QString());

    auto* face = new QWidget;
    auto* column = core_module::columnLayout(face, {}, 10);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    // Top alignment keeps the picture level with the first line of the name when the texts beside
    // it grow taller; the name alone may take four lines.
    top->addWidget(erpGoodsPicture(QString::fromStdString(shown.image), kOtherStockLineImageSize), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    auto* nameView = new core_module::TextView(shown.name, style.bodyMedium.withColor(colors.text1));
    nameView->setMaxLines(4);
    nameRow->addWidget(nameView, 1);
    remove_ = new zu_devora_zar::SingleGestureDetector;
    remove_->setObjectName(QStringLiteral("otherStockLineRemove"));
    remove_->setChild(new core_module::AssetImage(
        QStringLiteral("images/trash.svg"), {kOtherStockIconSize, kOtherStockIconSize}, colors.deleteRed));
    remove_->setAccessibleName(shown.removeName);
    remove_->setOnTap(std::move(params.onRemove));
    nameRow->addWidget(remove_, 0, Qt::AlignTop);
    texts->addLayout(nameRow);
    // Skipping an empty specification avoids a blank row and its spacing between the name and the
    // figures.
    if (!shown.attribute.isEmpty())
        texts->addWidget(new core_module::TextView(shown.attribute, style.bodySmall.withColor(colors.text2)));
    texts->addLayout(otherStockFigureRow(shown.unitCostLabel, unitCost_));
    texts->addLayout(otherStockFigureRow(shown.costLabel, cost_));
    texts->addLayout(otherStockFigureRow(shown.quantityLabel, quantity_));
    if (shown.expensesLabel) texts->addLayout(otherStockFigureRow(*shown.expensesLabel, expenses_));
    top->addLayout(texts, 1);
    column->addLayout(top);
    column->addWidget(erpDivider());

    // One branch always has something to show: when stepperQuantity is empty, at least one
    // tracking flag is set, so the other branch adds at least one button.
    if (shown.stepperQuantity) {
        auto* stepRow = new QHBoxLayout;
        stepRow->addWidget(
            new core_module::TextView(shown.stepperLabel.value_or(QString()), style.bodySmall.bold()), 1);
        stepper_ =
            new GoodsQuantitySelector({.quantity = *shown.stepperQuantity,
                                       .onChanged =
                                           [line = params.item, report = std::move(params.onQuantityChanged)](
                                               core_module::QuantityElement value) {
                                               // Calling an empty std::function throws, so a card
                                               // built without this callback ignores quantity
                                               // changes.
                                               if (!report) return;
                                               // The captured line stays as it was when the card
                                               // was built, and each report is a fresh copy with
                                               // just the quantity replaced. Stepping from 2 to 3
                                               // and then 4 reports the same line with 3, then with
                                               // 4. The amounts on the card are not recalculated
                                               // here.
                                               SkuItem changed = line;
                                               changed.quantity = value;
                                               report(std::move(changed));
                                           },
                                       .allowZero = false,
                                       .enable = true});
        stepper_->setFixedSize(kOtherStockStepperWidth, kOtherStockStepperHeight);
        stepper_->textBox()->setAccessibleName(shown.stepperLabel.value_or(QString()) + QStringLiteral(" ") +
                                               shown.name);
        stepRow->addWidget(stepper_);
        column->addLayout(stepRow);
    } else {
        column->addWidget(buildTrackingButtons(shown, params));
    }

    card_ = new zu_devora_zar::SingleGestureDetector;
    card_->setObjectName(QStringLiteral("otherStockLineCard"));
    card_->setChild(
        new core_module::PavuCard(face, {.padding = QMargins(8, 8, 8, 8), .color = colors.formGray}));
    card_->setAccessibleName(shown.name);
    card_->setOnTap(std::move(params.onTap));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);
}

// Takes params by non-const reference because it moves the batch and serial callbacks out of it,
// so it can serve a given Params only once. Equal stretches split the width between two buttons,
// and a single button gets all of it. A button that is not needed leaves its pointer null and its
// text empty.
QWidget* OtherStockEditItemCard::buildTrackingButtons(const Shown& shown, Params& params) {
    auto* buttons = new QWidget;
    auto* row = core_module::rowLayout(buttons, {}, 12);
    if (shown.batch) {
        batchText_ = *shown.batch;
        batch_ = otherStockTrackingButton(QStringLiteral("images/ic_item_batch.svg"), batchText_,
                                          std::move(params.onEditBatch));
        row->addWidget(batch_, 1);
    }
    if (shown.serial) {
        serialText_ = *shown.serial;
        serial_ = otherStockTrackingButton(QStringLiteral("images/ic_item_sn.svg"), serialText_,
                                           std::move(params.onEditSerial));
        row->addWidget(serial_, 1);
    }
    return buttons;
}

// Callbacks leave no trace in the result: two Params with equal data but different handlers give
// equal Shown values. Comparing them therefore tells whether the display differs, not whether the
// handlers do.
OtherStockEditItemsSection::Shown OtherStockEditItemsSection::shownOf(const Params& params) {
    const erp_module::ErpTexts s;
    const bool stockOut = !isOtherStockIn(params.type);
    Shown shown;
    shown.title = s.other_stock_detail_items();
    for (const SkuItem& item : params.items)
        shown.cards.push_back(OtherStockEditItemCard::shownOf(item, stockOut));
    shown.totalProductLabel = s.total_item();
    // Counts lines, not pieces: two lines with quantities 5 and 7 show 2 here, and the same goods
    // on two lines count twice.
    shown.totalProduct = QString::number(static_cast<qulonglong>(params.items.size()));
    shown.totalQuantityLabel = s.total_quantity();
    shown.totalQuantity = OtherStockEditMapper::documentQuantity(params.items).toString();
    shown.expensesLabel = s.expenses();
    // The document's expense total is shown on both sides, unlike the expense share on the cards
    // and the allocate button, which are limited to stock-in.
    shown.expenseTotal = core_module::MoneyFormatter::format(QString::fromStdString(params.expenseTotal));
    if (!stockOut) shown.allocate = s.allocate();
    shown.totalCostLabel = s.total_cost_ngn() + QStringLiteral("(") +
                           config_module::Config::symbol().currencySymbol + QStringLiteral(")");
    shown.totalCost = core_module::MoneyFormatter::format(
        QString::fromStdString(OtherStockEditMapper::itemTotal(params.items)));
    return shown;
}

// shown_ is filled in the initialiser list because the title and buildSummary read it. Its cards
// part is not used for drawing: each card derives its own values from the same item and side.
OtherStockEditItemsSection::OtherStockEditItemsSection(Params params, QWidget* parent)
    : QWidget(parent), shown_(shownOf(params)) {
    setObjectName(QStringLiteral("OtherStockEditItemsSection"));
    const auto& style = core_module::R::style();
    const bool stockOut = !isOtherStockIn(params.type);
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    column->addWidget(new core_module::TextView(shown_.title, style.titleSmall.bold()));
    for (int index = 0; index < static_cast<int>(params.items.size()); ++index) {
        const SkuItem& item = params.items[index];
        auto* card =
            new OtherStockEditItemCard({.item = item,
                                        .stockOut = stockOut,
                                        .onTap =
                                            [report = params.onEditItem, index] {
                                                if (report) report(index);
                                            },
                                        .onRemove =
                                            [report = params.onRemoveItem, index] {
                                                if (report) report(index);
                                            },
                                        .onQuantityChanged =
                                            [report = params.onQuantityChanged, index](SkuItem line) {
                                                // The line passed on is the card's changed copy, not
                                                // the item held in params.
                                                if (report) report(index, std::move(line));
                                            },
                                        .onEditBatch =
                                            [report = params.onEditBatch, index, item] {
                                                // Hands over the line as it was at build time. Lines
                                                // with this button have no stepper, so no quantity
                                                // change made on the card can be missing from it.
                                                if (report) report(index, item);
                                            },
                                        .onEditSerial =
                                            [report = params.onEditSerial, index, item] {
                                                if (report) report(index, item);
                                            }});
        // Cards are stored in the order of the items, so cards()[i] belongs to line i. The vector
        // does not own them; they are deleted with the widget tree.
        cards_.push_back(card);
        column->addWidget(card);
    }
    column->addWidget(buildSummary(params));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(content, {.padding = QMargins(16, 12, 16, 12)}));
}

// Needs shown_ to be complete, and returns a widget without a parent that the caller must place in
// a layout. It copies the two expense callbacks, so params stays intact.
QWidget* OtherStockEditItemsSection::buildSummary(const Params& params) {
    const auto& style = core_module::R::style();
    auto* summary = new QWidget;
    auto* column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    totalProduct_ = shown_.totalProduct;
    column->addWidget(new TransferStockDetailSummaryRow(
        {.label = shown_.totalProductLabel, .value = totalProduct_, .labelIcon = QString()}));
    totalQuantity_ = shown_.totalQuantity;
    column->addWidget(new TransferStockDetailSummaryRow(
        {.label = shown_.totalQuantityLabel, .value = totalQuantity_, .labelIcon = QString()}));
    expenseTotal_ = shown_.expenseTotal;
    expensesRow_ = new TransferStockDetailSummaryRow({.label = shown_.expensesLabel,
                                                      .value = expenseTotal_,
                                                      .tappable = true,
                                                      .onTap = params.onEditExpenses,
                                                      .labelIcon = QStringLiteral("images/ic_eidt.svg"),
                                                      .labelIconColor = otherStockThemeColor()});
    column->addWidget(expensesRow_);
    // For stock-out the optional is empty, so allocate_ remains null and callers of allocateButton
    // have to check for that.
    if (shown_.allocate) {
        auto* text = new core_module::TextView(*shown_.allocate, style.bodySmall.withColor(Qt::white));
        text->setAlignment(Qt::AlignCenter);
        allocate_ = new core_module::TWElevatedButton(text, {.onTap = params.onAllocateExpenses,
                                                             .padding = QMargins(16, 4, 16, 4),
                                                             .height = kOtherStockButtonHeight});
        allocate_->setAccessibleName(*shown_.allocate);
        column->addWidget(allocate_, 0, Qt::AlignRight);
    }
    column->addWidget(erpDivider());
    totalCostLabel_ = shown_.totalCostLabel;
    totalCost_ = shown_.totalCost;
    column->addWidget(new TransferStockDetailSummaryRow(
        {.label = totalCostLabel_, .value = totalCost_, .emphasised = true, .labelIcon = QString()}));
    return summary;
}

}  // namespace erp_module
