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
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new core_module::TextView(label, style.bodySmall.withColor(colors.text2)), 1);
    auto* shown = new core_module::TextView(value, style.bodySmall.withColor(colors.text1));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(shown);
    return row;
}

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

QString otherStockQuantityText(const SkuItem& item) {
    return QStringLiteral("x") + item.quantity.toString() + QStringLiteral(" ") +
           QString::fromStdString(item.unitName);
}

}  // namespace

OtherStockEditItemCard::OtherStockEditItemCard(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OtherStockEditItemCard"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const SkuItem& item = params.item;
    const QString name = QString::fromStdString(item.goodsName);
    unitCost_ = core_module::formatCurrency(item.cost);
    cost_ = core_module::formatCurrency(OtherStockEditMapper::lineAmount(item));
    quantity_ = otherStockQuantityText(item);
    showsExpenses_ = !params.stockOut;
    if (showsExpenses_) expenses_ = core_module::formatCurrency(item.expenses);

    auto* face = new QWidget;
    auto* column = core_module::columnLayout(face, {}, 10);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(erpGoodsPicture(QString::fromStdString(item.image), kOtherStockLineImageSize), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    auto* nameView = new core_module::TextView(name, style.bodyMedium.withColor(colors.text1));
    nameView->setMaxLines(4);
    nameRow->addWidget(nameView, 1);
    remove_ = new zu_devora_zar::SingleGestureDetector;
    remove_->setObjectName(QStringLiteral("otherStockLineRemove"));
    remove_->setChild(new core_module::AssetImage(
        QStringLiteral("images/trash.svg"), {kOtherStockIconSize, kOtherStockIconSize}, colors.deleteRed));
    remove_->setAccessibleName(s.delete_() + QStringLiteral(" ") + name);
    remove_->setOnTap(std::move(params.onRemove));
    nameRow->addWidget(remove_, 0, Qt::AlignTop);
    texts->addLayout(nameRow);
    if (!item.attributeValue.empty())
        texts->addWidget(new core_module::TextView(QString::fromStdString(item.attributeValue),
                                                   style.bodySmall.withColor(colors.text2)));
    texts->addLayout(otherStockFigureRow(s.unit_cost(), unitCost_));
    texts->addLayout(otherStockFigureRow(s.cost(), cost_));
    texts->addLayout(otherStockFigureRow(s.qty(), quantity_));
    if (showsExpenses_) texts->addLayout(otherStockFigureRow(s.expenses(), expenses_));
    top->addLayout(texts, 1);
    column->addLayout(top);
    column->addWidget(erpDivider());

    if (!item.isBatch && !item.serialManaged) {
        auto* stepRow = new QHBoxLayout;
        stepRow->addWidget(new core_module::TextView(s.quantity_t(), style.bodySmall.bold()), 1);
        stepper_ = new GoodsQuantitySelector({.quantity = item.quantity,
                                              .onChanged =
                                                  [line = item, report = std::move(params.onQuantityChanged)](
                                                      core_module::QuantityElement value) {
                                                      if (!report) return;
                                                      SkuItem changed = line;
                                                      changed.quantity = value;
                                                      report(std::move(changed));
                                                  },
                                              .allowZero = false,
                                              .enable = true});
        stepper_->setFixedSize(kOtherStockStepperWidth, kOtherStockStepperHeight);
        stepper_->textBox()->setAccessibleName(s.quantity_t() + QStringLiteral(" ") + name);
        stepRow->addWidget(stepper_);
        column->addLayout(stepRow);
    } else {
        column->addWidget(buildTrackingButtons(params));
    }

    card_ = new zu_devora_zar::SingleGestureDetector;
    card_->setObjectName(QStringLiteral("otherStockLineCard"));
    card_->setChild(
        new core_module::PavuCard(face, {.padding = QMargins(8, 8, 8, 8), .color = colors.formGray}));
    card_->setAccessibleName(name);
    card_->setOnTap(std::move(params.onTap));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);
}

QWidget* OtherStockEditItemCard::buildTrackingButtons(Params& params) {
    const erp_module::ErpTexts s;
    const SkuItem& item = params.item;
    auto* buttons = new QWidget;
    auto* row = core_module::rowLayout(buttons, {}, 12);
    if (item.isBatch) {
        batchText_ = s.batch() + (item.batch ? QStringLiteral(" (1)") : QString());
        batch_ = otherStockTrackingButton(QStringLiteral("images/ic_item_batch.svg"), batchText_,
                                          std::move(params.onEditBatch));
        row->addWidget(batch_, 1);
    }
    if (item.serialManaged) {
        serialText_ = s.sn();
        if (!item.serials.empty())
            serialText_ += QStringLiteral(" (%1)").arg(static_cast<qulonglong>(item.serials.size()));
        serial_ = otherStockTrackingButton(QStringLiteral("images/ic_item_sn.svg"), serialText_,
                                           std::move(params.onEditSerial));
        row->addWidget(serial_, 1);
    }
    return buttons;
}

OtherStockEditItemsSection::OtherStockEditItemsSection(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OtherStockEditItemsSection"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const bool stockOut = !isOtherStockIn(params.type);
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);
    column->addWidget(new core_module::TextView(s.other_stock_detail_items(), style.titleSmall.bold()));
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
                                                if (report) report(index, std::move(line));
                                            },
                                        .onEditBatch =
                                            [report = params.onEditBatch, index, item] {
                                                if (report) report(index, item);
                                            },
                                        .onEditSerial =
                                            [report = params.onEditSerial, index, item] {
                                                if (report) report(index, item);
                                            }});
        cards_.push_back(card);
        column->addWidget(card);
    }
    column->addWidget(buildSummary(params));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(content, {.padding = QMargins(16, 12, 16, 12)}));
}

QWidget* OtherStockEditItemsSection::buildSummary(const Params& params) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    auto* summary = new QWidget;
    auto* column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    totalProduct_ = QString::number(static_cast<qulonglong>(params.items.size()));
    column->addWidget(new TransferStockDetailSummaryRow(
        {.label = s.total_item(), .value = totalProduct_, .labelIcon = QString()}));
    totalQuantity_ = OtherStockEditMapper::documentQuantity(params.items).toString();
    column->addWidget(new TransferStockDetailSummaryRow(
        {.label = s.total_quantity(), .value = totalQuantity_, .labelIcon = QString()}));
    expenseTotal_ = core_module::MoneyFormatter::format(QString::fromStdString(params.expenseTotal));
    expensesRow_ = new TransferStockDetailSummaryRow({.label = s.expenses(),
                                                      .value = expenseTotal_,
                                                      .tappable = true,
                                                      .onTap = params.onEditExpenses,
                                                      .labelIcon = QStringLiteral("images/ic_eidt.svg"),
                                                      .labelIconColor = otherStockThemeColor()});
    column->addWidget(expensesRow_);
    if (isOtherStockIn(params.type)) {
        auto* text = new core_module::TextView(s.allocate(), style.bodySmall.withColor(Qt::white));
        text->setAlignment(Qt::AlignCenter);
        allocate_ = new core_module::TWElevatedButton(text, {.onTap = params.onAllocateExpenses,
                                                             .padding = QMargins(16, 4, 16, 4),
                                                             .height = kOtherStockButtonHeight});
        allocate_->setAccessibleName(s.allocate());
        column->addWidget(allocate_, 0, Qt::AlignRight);
    }
    column->addWidget(erpDivider());
    totalCostLabel_ = s.total_cost_ngn() + QStringLiteral("(") +
                      config_module::Config::symbol().currencySymbol + QStringLiteral(")");
    totalCost_ = core_module::MoneyFormatter::format(
        QString::fromStdString(OtherStockEditMapper::itemTotal(params.items)));
    column->addWidget(new TransferStockDetailSummaryRow(
        {.label = totalCostLabel_, .value = totalCost_, .emphasised = true, .labelIcon = QString()}));
    return summary;
}

}  // namespace erp_module
