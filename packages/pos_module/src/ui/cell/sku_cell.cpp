/*
 * Builds one goods line as a card: picture, name, specification, price, quantity and edit button,
 * with a grey section below them when the item has a promotion. These sit in nested layouts, while
 * the delete button and the promotion ribbon stay outside and are placed over the top corners by
 * resizeEvent(). The contents are made once, in the constructor, from params_. A tap hands
 * params_.item to the matching callback, and does nothing when that callback is not set.
 */
#include "pos_module/src/ui/cell/sku_cell.h"

#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_colors.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"
#include "pos_module/src/ui/cell/promotion_label.h"
#include "pos_module/src/ui/cell/sku_cell_parts.h"
#include "pos_module/src/ui/cell/struck_price_view.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

constexpr int kSkuCellPicture = 72;

// A 20 px icon in a finger's 40 px, at `iconAt` within it.
zu_devora_zar::SingleGestureDetector* skuCellIconButton(const QString& path, QColor color,
                                                        const QString& name, bool guarded,
                                                        std::function<void()> onTap,
                                                        Qt::Alignment iconAt = Qt::AlignCenter) {
    auto* button = new zu_devora_zar::SingleGestureDetector;
    button->setThrottle(guarded);
    button->setAccessibleName(name);
    auto* icon = new CellIcon(path, {20, 20}, color);
    button->setChild(icon);
    // Alignment can be set only for a widget the layout already holds, so setChild() has to come
    // first.
    button->layout()->setAlignment(icon, iconAt);
    // The size is fixed to the touch target and not to the icon, so the tappable area stays the
    // same wherever iconAt puts the picture.
    button->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    button->setOnTap(std::move(onTap));
    return button;
}

}  // namespace

SkuCell::SkuCell(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    // Refers to the member, as params has been moved from. The tap handlers capture this and not
    // the local reference, because they run long after the constructor has ended.
    const auto& item = params_.item;
    const auto theme = core_module::colorsOf(*this)->theme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 14, 12, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    // Held at the top, so a name or specification of several lines grows downwards beside the
    // picture without moving it.
    top->addWidget(
        core_module::ImageUtils::networkImage(QString::fromStdString(item.imageURL),
                                              {.height = kSkuCellPicture,
                                               .placeholder = QStringLiteral("images/img_no proudct.svg"),
                                               .width = kSkuCellPicture}),
        0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name = new TextView(QString::fromStdString(item.name), R::style().bodyMedium, this);
    name->setMaxLines(4);
    texts->addWidget(name);
    auto* spec = new TextView(QString::fromStdString(item.specificationAttribute),
                              R::style().bodySmall.withColor(R::color().text2), this);
    spec->setMaxLines(4);
    // A hidden view takes neither height nor spacing in the layout, so the price row moves up
    // under the name when there is no specification. The view already has a parent here, which
    // keeps setVisible(true) from opening it as a window.
    spec->setVisible(!item.specificationAttribute.empty());
    texts->addWidget(spec);
    auto* priceRow = new QHBoxLayout;
    price_ = new TextView(unitPriceText(item, false), R::style().bodyMedium.bold().withColor(theme), this);
    priceRow->addWidget(price_);
    priceRow->addWidget(
        new TextView(QStringLiteral("x") + item.quantity.toString(), R::style().bodySmall, this));
    // The stretch pushes the edit button to the right end; price and quantity stay together at the
    // left.
    priceRow->addStretch(1);
    edit_ = skuCellIconButton(QStringLiteral("images/pen.svg"), theme,
                              lineControlName(pos_module::PosTexts::current().edit(), item), true, [this] {
                                  if (params_.onEdit) params_.onEdit(params_.item);
                              });
    priceRow->addWidget(edit_);
    texts->addLayout(priceRow);
    top->addLayout(texts, 1);
    column->addLayout(top);

    // Without a promotion no section is made, which is why sectionTexts() tests the pointer before
    // using it.
    if (item.promotion) {
        section_ = buildSection();
        column->addWidget(section_);
    }

    delete_ = skuCellIconButton(
        QStringLiteral("images/circle_delete.svg"), QColor::fromRgba(0xFFD12531u),
        lineControlName(pos_module::PosTexts::current().delete_(), item), false,
        [this] {
            if (params_.onDelete) params_.onDelete(params_.item);
        },
        Qt::AlignLeft | Qt::AlignTop);
    // The edit button gets its parent from the layout it is added to. This one is in no layout, so
    // without this call it would have no parent to show or delete it.
    delete_->setParent(this);
    // Made for every item and only hidden where it does not apply, so resizeEvent() can place it
    // without a null check.
    ribbon_ = new PromotionLabel(
        [this] {
            if (params_.onPromotion) params_.onPromotion(params_.item);
        },
        this);
    ribbon_->setAccessibleName(lineControlName(pos_module::PosTexts::current().promotion(), item));
    // a promotion is offered for the base unit only
    ribbon_->setVisible(canTakePromotion(item) && item.baseUnitId == item.unitId);
}

bool SkuCell::showsRibbon() const {
    // isHidden() tells what was set on the ribbon itself. isVisible() would also be false while
    // the cell or one of its parents is not on screen.
    return !ribbon_->isHidden();
}

// Builds the promotion card: the kind's tag at the left, its texts in a column at the right. Reads
// item.promotion without a check, so it may be called only when there is one.
QWidget* SkuCell::buildSection() {
    const auto& item = params_.item;
    const auto s = pos_module::PosTexts::current();
    auto* card = new QWidget(this);
    // The selector in the style sheet below uses this name, so the grey fill does not spread to
    // the tag and texts inside.
    card->setObjectName(QStringLiteral("promotionSection"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#promotionSection { background: #F6F6F6; border-radius: 6px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    const auto small = R::style().bodySmall;
    // Stays null for a kind without a tag; the row then holds just the texts.
    QWidget* label = nullptr;
    switch (item.promotion->kind()) {
        case data_module::PromotionKind::priceDrop: {
            // The tag shows the rate, and the struck former price goes beside it: for this kind
            // the price is the whole offer.
            label = new PriceDropLabel({.rate = item.priceDropRate});
            auto* was = new StruckPriceView(
                core_module::formatCurrency(QString::fromStdString(item.promotion->retailPrice)),
                small.withColor(R::color().text3));
            was->setObjectName(QStringLiteral("formerPrice"));
            lines->addWidget(was);
            break;
        }
        case data_module::PromotionKind::gift:
            label = new GiftLabel();
            lines->addWidget(new TextView(s.free_get(), small.withColor(PromotionColors::gift())));
            break;
        case data_module::PromotionKind::addOn:
            label = new AddOnLabel();
            lines->addWidget(
                new TextView(core_module::StringExt::format(
                                 s.add_to_get(), core_module::MoneyFormatter::format(addOnPrice(item))),
                             small.withColor(PromotionColors::addOnNote())));
            break;
        case data_module::PromotionKind::bundle:
            label = new BundleLabel();
            break;
        case data_module::PromotionKind::presale:
            break;  // no label of its own: only its items
    }
    // A price drop lists no goods. For the other kinds each item becomes a line such as "Cola X2
    // /can", below the kind's own note where it has one.
    if (item.promotion->kind() != data_module::PromotionKind::priceDrop) {
        for (const auto& bundled : item.promotion->bundledItems)
            lines->addWidget(new TextView(QString::fromStdString(bundled.name) + QStringLiteral(" X") +
                                              QString::number(bundled.qty) + QStringLiteral(" /") +
                                              QString::fromStdString(bundled.unitName),
                                          small.withColor(R::color().text2)));
    }
    if (label) row->addWidget(label, 0, Qt::AlignTop);
    // The views in lines were made without a parent. Adding the column to a row that belongs to
    // card makes them children of card, and sectionTexts() finds them through that.
    row->addLayout(lines, 1);
    return card;
}

QString SkuCell::priceText() const {
    // The unchecked cast holds because the constructor stores a TextView in price_.
    return static_cast<TextView*>(price_)->text();
}

QStringList SkuCell::sectionTexts() const {
    QStringList texts;
    if (!section_) return texts;
    // Searches all levels below the section. The kind's tag is left out, as it paints its text
    // itself and is no TextView.
    for (auto* view : section_->findChildren<TextView*>()) texts << view->text();
    return texts;
}

void SkuCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The delete button covers the top left corner, and its icon is aligned to that corner, so it
    // sits on the edge of the white card.
    delete_->move(0, 0);
    delete_->raise();
    const QSize ribbon = ribbon_->sizeHint();
    // The ribbon keeps its hinted size and ends at the right edge: 95 px wide in a cell of 300, it
    // starts at x 205. Raising both keeps them above the contents, so they are seen and get the
    // taps.
    ribbon_->setGeometry(width() - ribbon.width(), 0, ribbon.width(), ribbon.height());
    ribbon_->raise();
}

void SkuCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The card starts 4 px in from the left and top, which lets the delete icon stand out over its
    // corner; at the right and bottom it reaches the edge of the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(4, 4, 0, 0), 8, 8);
}

}  // namespace pos_module
