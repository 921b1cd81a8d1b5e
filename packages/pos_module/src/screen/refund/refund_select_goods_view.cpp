/*
 * Shows what one order line sold, as a card built once in the constructor and not updated later.
 * The main product comes first; the goods from the line's promotion follow in a scrolling section,
 * if there are any. The line's promotion type chooses the wording: an add-on line gets a price in
 * its section title and a note behind a question mark, and a bundle line shows quantities
 * multiplied out. The line is only read while building, so the view keeps no reference to it.
 */
#include "pos_module/src/screen/refund/refund_select_goods_view.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/refund/refund_serial.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace pos_module {
namespace {

constexpr int64_t kGoodsViewQuantityScale = 10000;  // a quantity holds four decimals

// A maxLines of 0 or less leaves the view's own line limit as it is.
core_module::TextView* goodsViewText(const QString& text, const core_module::TextStyle& style,
                                     int maxLines = 0) {
    auto* view = new core_module::TextView(text, style);
    if (maxLines > 0) view->setMaxLines(maxLines);
    return view;
}

core_module::TextStyle goodsViewGrey() {
    return core_module::R::style().bodySmall.withColor(core_module::R::color().text2);
}

// "Total QTY: 7 pcs" for a bundle sale (whole units of the line times the item's count), else "x2 pcs".
QString goodsViewItemQuantity(const data_module::OrderDetailInfoList& line,
                              const data_module::PromotionBundledItem& item) {
    const auto s = pos_module::PosTexts::current();
    QString text;
    // The line's quantity is stored times 10000, so 2.5 is 25000. Multiplying before dividing
    // keeps the half: 25000 * 3 / 10000 gives 7, while dividing first would give 2 * 3 = 6.
    if (line.promotionActType == order_code::kBundleLine) {
        // the product is cut towards zero: 2.5 bundles of 3 are 7 items
        const auto total = line.nums.value * item.qty / kGoodsViewQuantityScale;
        text = s.total_qty() + QStringLiteral(": ") + QString::number(total);
    } else {
        // Other lines show the item's own count, not multiplied by the line's quantity.
        text = QStringLiteral("x") + QString::number(item.qty);
    }
    return text + QLatin1Char(' ') + QString::fromStdString(item.unitName);
}

QWidget* goodsViewNoteContent(const QString& price) {
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {12, 12, 12, 12}, 8);
    row->addWidget(new CellIcon(QStringLiteral("images/ic_warning3.svg"), QSizeF(18, 18)), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    column->addWidget(goodsViewText(s.note_t(), core_module::R::style().bodyMedium.bold().withColor(theme)));
    auto* note = goodsViewText(formatWithArgs(s.tip_add_activity_refund_message(), {price}), goodsViewGrey());
    note->setObjectName(QStringLiteral("refundAddOnNote"));
    column->addWidget(note);
    row->addLayout(column, 1);
    return content;
}

}  // namespace

RefundSelectGoodsView::RefundSelectGoodsView(const data_module::OrderDetailInfoList& line, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("RefundSelectGoodsView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget;
    auto* column = core_module::columnLayout(inner, {}, 8);
    column->addWidget(buildMainBlock(line));
    const auto items = refundPromotionBundleItems(line);
    // With items, their section takes the spare height through its stretch factor; without any, an
    // empty stretch does, so the main block stays at the top either way.
    if (!items.empty())
        column->addWidget(buildBundleSection(line, items), 1);
    else
        column->addStretch(1);
    outer->addWidget(new core_module::PavuCard(inner, {.padding = QMargins(12, 12, 12, 12),
                                                       .color = core_module::R::color().backgroundGray,
                                                       .borderRadius = 8}));
}

// Shared by the section title and the note, so both show the same amount. A missing add-on
// purchase or price reaches the formatter as an empty optional, and the formatter decides the text
// for it.
QString RefundSelectGoodsView::addOnPriceText(const data_module::OrderDetailInfoList& line) {
    std::optional<std::string_view> price;
    if (line.promotionAddPurchase && line.promotionAddPurchase->addPrice)
        price = *line.promotionAddPurchase->addPrice;
    // price only views the text held by line, so it is formatted before returning.
    return core_module::MoneyFormatter::format(price);
}

// Builds the heading, name and total, and on an add-on line also sets notePopup_; on other lines
// that stays null.
QWidget* RefundSelectGoodsView::buildMainBlock(const data_module::OrderDetailInfoList& line) {
    const auto s = pos_module::PosTexts::current();
    auto* block = new QWidget;
    auto* column = core_module::columnLayout(block, {}, 6);
    auto* heading = new QHBoxLayout;
    heading->addWidget(goodsViewText(s.main_item(), core_module::R::style().bodyMedium.bold(), 2));
    if (line.promotionActType == order_code::kAddOnLine) {
        auto* question = new CellIcon(QStringLiteral("images/ic_question.svg"), QSizeF(24, 24));
        question->setAccessibleName(s.note_t());
        // Formatted now and captured by value, because the popup builds its content later, when
        // line may no longer exist.
        const QString price = addOnPriceText(line);
        notePopup_ = new core_module::CustomPopup(
            question,
            {.contentBuilder =
                 [price](const core_module::CustomPopup::Close&) { return goodsViewNoteContent(price); },
             .contentWidth = 330});
        notePopup_->setAccessibleName(s.note_t());
        heading->addWidget(notePopup_);
    }
    heading->addStretch(1);
    column->addLayout(heading);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(goodsViewText(QString::fromStdString(line.goodsName.value_or("")),
                                     core_module::R::style().bodyMedium, 4),
                       1);
    // The quantity is written by its own toString, as value holds it times 10000.
    auto* total = goodsViewText(s.total_qty() + QStringLiteral(": ") + line.nums.toString(), goodsViewGrey());
    total->setObjectName(QStringLiteral("refundMainTotal"));
    nameRow->addWidget(total, 0, Qt::AlignTop);
    column->addLayout(nameRow);
    // An absent or empty specification adds no row, and so no gap in the column.
    if (line.goodSpecificsInfo && !line.goodSpecificsInfo->empty())
        column->addWidget(goodsViewText(QString::fromStdString(*line.goodSpecificsInfo), goodsViewGrey(), 2));
    return block;
}

// Lists the items inside a scroll area within a white card, so a long list scrolls instead of
// stretching the dialog.
QWidget* RefundSelectGoodsView::buildBundleSection(
    const data_module::OrderDetailInfoList& line,
    const std::vector<data_module::PromotionBundledItem>& items) {
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {12, 12, 12, 12}, 6);
    // Add-on lines name the price to be added; other types get the plain title.
    const QString title = line.promotionActType == order_code::kAddOnLine
                              ? formatWithArgs(s.add_to_get(), {addOnPriceText(line)})
                              : s.to_get_products();
    auto* heading =
        goodsViewText(title, core_module::R::style().bodyMedium.withColor(core_module::R::color().linkBlue));
    heading->setObjectName(QStringLiteral("refundBundleTitle"));
    column->addWidget(heading);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        auto* row = new QHBoxLayout;
        row->addWidget(goodsViewText(QString::fromStdString(item.name), core_module::R::style().bodyMedium),
                       1);
        auto* quantity = goodsViewText(goodsViewItemQuantity(line, item), goodsViewGrey());
        quantity->setObjectName(QStringLiteral("refundBundleQuantity"));
        row->addWidget(quantity, 0, Qt::AlignTop);
        column->addLayout(row);
        if (!item.attributeValue.empty())
            column->addWidget(goodsViewText(QString::fromStdString(item.attributeValue), goodsViewGrey(), 2));
        // An unset flag counts as not tracked, so no serial block appears.
        if (item.isSerial.value_or(false)) {
            column->addWidget(goodsViewText(s.serial_no1() + QLatin1Char(':'), goodsViewGrey()));
            QStringList serials;
            if (item.serial)
                for (const auto& serial : *item.serial) serials << QString::fromStdString(serial);
            // No serial list at all shows "--", while a list that exists but is empty joins to an
            // empty text. Two serials A1 and A2 read "A1 /A2".
            auto* list =
                goodsViewText(item.serial ? serials.join(QStringLiteral(" /")) : QStringLiteral("--"),
                              core_module::R::style().bodySmall);
            list->setObjectName(QStringLiteral("refundBundleSerials"));
            column->addWidget(list);
        }
        // Divides neighbours only: with 3 items, 2 dividers are added and none after the last.
        if (i + 1 < items.size()) {
            auto* divider = new QWidget;
            divider->setFixedHeight(1);
            divider->setAttribute(Qt::WA_StyledBackground);
            divider->setStyleSheet(
                QStringLiteral("background: %1;").arg(core_module::R::color().dividerGray.name()));
            column->addWidget(divider);
        }
    }
    // Spare height goes below the items instead of between them.
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return new core_module::PavuCard(scroll, {.padding = {}, .color = Qt::white, .borderRadius = 8});
}

}  // namespace pos_module
