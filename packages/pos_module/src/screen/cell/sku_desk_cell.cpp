/*
 * Shows one cart line with its name, prices, quantity, promotion and delete button, and plays a
 * short pop when the quantity changes. build creates the fixed widgets once, and render fills them
 * from params_; update swaps in new Params and renders again, passing the previous item so that
 * unchanged promotion parts are not rebuilt. The pop and the trash button lie outside the layouts
 * and are positioned by placeOverlays. Taps go out through the callbacks in params_ with the item
 * held at that moment.
 */
#include "pos_module/src/screen/cell/sku_desk_cell.h"

#include "pos_module/src/screen/cell/cell_icon.h"
#include "pos_module/src/screen/cell/cell_text.h"
#include "pos_module/src/screen/cell/linked_rich_text.h"
#include "pos_module/src/screen/cell/promotion_colors.h"
#include "pos_module/src/screen/cell/rounded_fill.h"
#include "pos_module/src/screen/cell/sku_cell_parts.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pos_module {

using core_module::R;
using core_module::TextView;

// Grows over the first 70% of the run and then holds: progress 0.35 gives 1.25, and from 0.7 on it
// stays at 1.5.
double quantityPopScale(double progress) {
    return 1.0 + 0.5 * std::clamp(progress / 0.7, 0.0, 1.0);
}

// The counterpart of quantityPopScale: fully opaque until 0.7, when growth ends, then fading to 0.
// Progress 0.85 gives 0.5.
double quantityPopOpacity(double progress) {
    return 1.0 - std::clamp((progress - 0.7) / 0.3, 0.0, 1.0);
}

namespace {

// Used for the button's size, its position and the space kept free in the top row, so the three
// stay in step.
constexpr int kSkuDeskTrash = 20;

// The larger copy of the quantity drawn over its column while the pop runs.
class QuantityPopView : public QWidget {
public:
    // The text comes from a function called at each paint, so the pop shows the quantity label's
    // current text without being told of changes.
    QuantityPopView(QVariantAnimation* animation, std::function<QString()> text, QWidget* parent)
        : QWidget(parent), animation_(animation), text_(std::move(text)) {
        // The pop covers more than the quantity column, so clicks have to pass through it to the
        // cell below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const double t = animation_->currentValue().toDouble();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(quantityPopOpacity(t));
        const auto style = R::style().titleMedium.bold().withColor(core_module::colorsOf(*this)->theme);
        p.setFont(style.font());
        p.setPen(style.color);
        const double scale = quantityPopScale(t);
        // Moving the origin to the centre before scaling makes the text grow evenly around it;
        // scaling first would make it drift away from the top left corner.
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(scale, scale);
        p.drawText(QRectF(-width() / 2.0, -height() / 2.0, width(), height()), Qt::AlignCenter, text_());
    }

private:
    QVariantAnimation* animation_;
    std::function<QString()> text_;
};

QWidget* bundledItemRow(const data_module::PromotionBundledItem& bundled) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const auto style = R::style().bodySmall.withColor(R::color().text2);
    auto* name = new CellText(QString::fromStdString(bundled.name), style, row);
    name->setObjectName(QStringLiteral("bundledName"));
    line->addWidget(name, 1);
    // A qty of 2 with the unitName "pcs" reads "x2 pcs".
    auto* qty = new CellText(QStringLiteral("x") + QString::number(bundled.qty) + QLatin1Char(' ') +
                                 QString::fromStdString(bundled.unitName),
                             style, row);
    qty->setObjectName(QStringLiteral("bundledQty"));
    line->addWidget(qty, 0, Qt::AlignRight);
    return row;
}

}  // namespace

// lastQuantity_ is read from params_, not from the moved parameter, so params_ must be declared
// before it in the class: members are initialised in declaration order.
SkuDeskCell::SkuDeskCell(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      lastQuantity_(params_.item.quantity),
      controller_(new QVariantAnimation(this)) {
    controller_->setDuration(kQuantityPopMs);
    controller_->setStartValue(0.0);
    controller_->setEndValue(1.0);
    connect(controller_, &QVariantAnimation::finished, this, [this] {
        showQuantityPop_ = false;
        if (pop_) pop_->hide();
    });
    // render writes to widgets that build creates, so this order is fixed. The null argument means
    // there is no earlier item, and so the label and the promotion rows are filled too.
    build();
    render(nullptr);
    // a line that arrives selected, such as one just added, pops once
    if (params_.isSelected) startQuantityPop();
}

SkuDeskCell::~SkuDeskCell() {
    // The animation is a child, deleted only later by the base class. Stopping it here ends its
    // ticks while the cell's members still exist.
    controller_->stop();
}

void SkuDeskCell::build() {
    setAttribute(Qt::WA_Hover);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* first = new QVBoxLayout;
    first->setSpacing(2);
    name_ = new LinkedRichText({.maxLines = 4, .overflow = TextOverflow::ellipsis}, this);
    name_->setObjectName(QStringLiteral("skuName"));
    first->addWidget(name_);
    spec_ = new CellText(QString(), R::style().bodySmall.withColor(R::color().text2), this);
    spec_->setMaxLines(2);
    first->addWidget(spec_);
    price_ = new CellText(QString(), R::style().bodySmall, this);
    first->addWidget(price_);
    top->addLayout(first, 2);

    // A widget rather than a bare layout, because placeOverlays needs its geometry; as a direct
    // child, its rectangle is already in the cell's coordinates.
    quantityColumn_ = new QWidget(this);
    auto* qtyLine = new QHBoxLayout(quantityColumn_);
    qtyLine->setContentsMargins(0, 0, 0, 0);
    quantity_ = new CellText(QString(), R::style().bodyMedium, quantityColumn_);
    quantity_->setAlignment(Qt::AlignCenter);
    qtyLine->addWidget(quantity_);
    top->addWidget(quantityColumn_, 1, Qt::AlignTop);

    amount_ = new CellText(QString(), R::style().bodyMedium.bold(), this);
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(amount_, 1, Qt::AlignTop);
    // The trash button is not in this row, so its width is reserved here to keep the amount from
    // running beneath it.
    top->addSpacing(kSkuDeskTrash);
    column->addLayout(top);

    items_ = new QWidget(this);
    items_->setObjectName(QStringLiteral("promotionItems"));
    auto* itemsColumn = new QVBoxLayout(items_);
    itemsColumn->setContentsMargins(0, 0, 0, 0);
    itemsColumn->setSpacing(2);
    column->addWidget(items_);

    strip_ = new zu_devora_zar::SingleGestureDetector(this);
    strip_->setObjectName(QStringLiteral("promotionStrip"));
    strip_->setAccessibleName(core_module::S::current().click_here());
    // Reads params_ at the time of the tap, so after an update the callback gets the new item.
    strip_->setOnTap([this] {
        if (params_.onPromotion) params_.onPromotion(params_.item);
    });
    auto* stripBody = new RoundedFill(QColor::fromRgba(0xFFF8F8F8u), 4);
    auto* stripRow = new QHBoxLayout(stripBody);
    stripRow->setContentsMargins(8, 4, 8, 4);
    stripText_ = new LinkedRichText({.maxLines = 2, .overflow = TextOverflow::ellipsis}, stripBody);
    // The text and the chip let mouse events through, so a press anywhere on them reaches the
    // strip's own detector.
    stripText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    stripRow->addWidget(stripText_, 1);
    // Starts transparent; renderStrip finds it by its object name and gives it the theme colours.
    auto* chip = new RoundedFill(Qt::transparent, 10, stripBody);
    chip->setObjectName(QStringLiteral("clickHere"));
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(6, 2, 4, 2);
    chipRow->setSpacing(2);
    chipRow->addWidget(new CellText(core_module::S::current().click_here(), R::style().bodySmall, chip));
    chipRow->addWidget(new CellIcon(QStringLiteral("images/arrow_right.svg"), {12, 12}, std::nullopt, chip));
    stripRow->addWidget(chip, 0, Qt::AlignVCenter);
    strip_->setChild(stripBody);
    column->addWidget(strip_);

    trash_ = new zu_devora_zar::SingleGestureDetector(this);
    trash_->setObjectName(QStringLiteral("trash"));
    trash_->setThrottle(false);  // a plain tap
    trash_->setAccessibleName(core_module::S::current().delete_());
    trash_->setChild(new CellIcon(QStringLiteral("images/trash.svg"), {kSkuDeskTrash, kSkuDeskTrash},
                                  QColor::fromRgba(0xFFD12531u)));
    trash_->setFixedSize(kSkuDeskTrash, kSkuDeskTrash);
    trash_->setOnTap([this] {
        if (params_.onDelete) params_.onDelete(params_.item);
    });

    pop_ = new QuantityPopView(
        controller_, [this] { return quantity_->text(); }, this);
    pop_->hide();
}

void SkuDeskCell::update(Params params) {
    // Copied before params_ is overwritten, because render compares the old item with the new one.
    const data_module::SkuItem previous = params_.item;
    params_ = std::move(params);
    // Only a changed quantity starts the pop; x2 becoming x3 does, while a new price or selection
    // just renders. The render comes first so that the pop already shows the new number.
    if (params_.item.quantity.value != lastQuantity_.value) {
        lastQuantity_ = params_.item.quantity;
        render(&previous);
        startQuantityPop();
        return;
    }
    render(&previous);
}

void SkuDeskCell::render(const data_module::SkuItem* previous) {
    const auto& item = params_.item;
    const bool promoted = item.promotion != nullptr;
    // The leading label depends on the promotion and the price drop rate, so it is set again only
    // when one of them differs or on the first render.
    const bool labelChanged =
        !previous || previous->promotion != item.promotion || previous->priceDropRate != item.priceDropRate;
    name_->setSpans({{QString::fromStdString(item.name), R::style().bodyMedium, false}});
    if (labelChanged) name_->setLeading(chosenPromotionLabel(item));
    name_->setAccessibleName(QString::fromStdString(item.name));
    spec_->setText(QString::fromStdString(item.specificationAttribute));
    spec_->setVisible(!item.specificationAttribute.empty());
    price_->setStyle(promoted ? R::style().bodyMedium.bold() : R::style().bodySmall);
    price_->setText(unitPriceText(item, true));
    quantity_->setText(QStringLiteral("x") + item.quantity.toString());
    amount_->setText(core_module::MoneyFormatter::format(QString::fromStdString(item.lineAmount())));
    if (!previous || previous->promotion != item.promotion) renderPromotionItems();
    renderStrip();
    // Needs the qualified name because update(Params) hides the base method. The repaint brings in
    // a changed selection, which paintEvent reads from params_.
    QWidget::update();
}

void SkuDeskCell::renderPromotionItems() {
    // The cast relies on build having given items_ a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(items_->layout());
    // takeAt hands over the layout item but leaves its widget alive, so both are deleted, the
    // widget first because it is reached through the item. Deleting a card also deletes the rows
    // inside it.
    while (auto* child = column->takeAt(0)) {
        delete child->widget();
        delete child;
    }
    const auto& promotion = params_.item.promotion;
    items_->setVisible(promotion != nullptr);
    if (!promotion) return;
    const auto s = core_module::S::current();
    const auto kind = promotion->kind();
    // Points to where the bundled rows go: straight into the column, or into a grey card under a
    // note for the addOn and gift kinds.
    QVBoxLayout* rows = column;
    if (kind == data_module::PromotionKind::addOn || kind == data_module::PromotionKind::gift) {
        auto* card = new RoundedFill(QColor::fromRgba(0xFFF6F6F6u), 4);
        card->setObjectName(QStringLiteral("promotionCard"));
        rows = new QVBoxLayout(card);
        rows->setContentsMargins(8, 6, 8, 6);
        rows->setSpacing(2);
        const bool addOn = kind == data_module::PromotionKind::addOn;
        const QString note = addOn
                                 ? core_module::StringExt::format(
                                       s.add_to_get(), core_module::formatCurrency(addOnPrice(params_.item)))
                                 : s.free_get();
        auto* head = new CellText(note, R::style().bodySmall.withColor(addOn ? PromotionColors::addOnNote()
                                                                             : PromotionColors::gift()));
        head->setObjectName(QStringLiteral("promotionNote"));
        rows->addWidget(head);
        column->addWidget(card);
    }
    for (const auto& bundled : promotion->bundledItems) rows->addWidget(bundledItemRow(bundled));
    // Other kinds without bundled items leave the column empty, and hiding items_ then avoids a
    // gap in the cell.
    items_->setVisible(column->count() > 0);
}

void SkuDeskCell::renderStrip() {
    const auto& item = params_.item;
    // The strip offers a promotion, so it appears only on an item that has none yet and can take
    // one; a hidden strip keeps its old caption, as the code below is skipped.
    const bool show = !item.promotion && canTakePromotion(item);
    strip_->setVisible(show);
    if (!show) return;
    const auto base = R::style().bodySmall.withColor(R::color().text2);
    const auto caption = ongoingPromotionCaption(item, base);
    stripText_->setSpans(linkedSpans(base, caption.text, caption.links, false));
    const auto colors = core_module::colorsOf(*this);
    auto* chip = strip_->findChild<RoundedFill*>(QStringLiteral("clickHere"));
    chip->setColor(core_module::withOpacity(colors->theme, 0.1));
    // Finds the chip's CellText as well, since that class derives from TextView.
    for (auto* text : chip->findChildren<TextView*>())
        text->setStyle(R::style().bodySmall.withColor(colors->theme));
    for (auto* icon : chip->findChildren<CellIcon*>()) icon->setColor(colors->theme);
}

void SkuDeskCell::startQuantityPop() {
    showQuantityPop_ = true;
    ++popRuns_;
    placeOverlays();
    pop_->show();
    pop_->raise();
    // Stopping and rewinding lets a quantity change in the middle of a pop play from the start. A
    // stop before the end does not emit finished, so the handler that hides the pop does not run
    // here.
    controller_->stop();
    controller_->setCurrentTime(0);
    controller_->start();
}

void SkuDeskCell::placeOverlays() {
    // In a cell 400 wide the button's left edge is at 400 - 20 - 6 = 374.
    trash_->move(width() - kSkuDeskTrash - 6, 6);
    trash_->raise();
    if (quantityColumn_) {
        const QRect column = quantityColumn_->geometry();
        // Doubles the width and adds 12 above and below around the same centre, since the enlarged
        // text would otherwise be clipped at the widget's edge. A column 100 by 20 gets a pop of
        // 200 by 44.
        pop_->setGeometry(column.adjusted(-column.width() / 2, -12, column.width() / 2, 12));
    }
}

void SkuDeskCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout moves the overlays, so each resize has to place them again.
    placeOverlays();
}

QColor SkuDeskCell::fillColor() const {
    return params_.isSelected ? core_module::colorsOf(*this)->theme5 : QColor(Qt::white);
}

QColor SkuDeskCell::borderColor() const {
    // A selected cell uses the fill colour here too, so its border blends into the fill.
    return params_.isSelected ? core_module::colorsOf(*this)->theme5 : R::color().moduleGray;
}

QWidget* SkuDeskCell::promotionStrip() const {
    return strip_;
}
QWidget* SkuDeskCell::trashButton() const {
    return trash_;
}
QString SkuDeskCell::priceText() const {
    return price_->text();
}
QString SkuDeskCell::quantityText() const {
    return quantity_->text();
}
QString SkuDeskCell::amountText() const {
    return amount_->text();
}

void SkuDeskCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borderColor(), 1));
    p.setBrush(fillColor());
    // The half pixel inset keeps the whole one pixel outline inside the widget; on the bare
    // rectangle, half of it would be cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void SkuDeskCell::mousePressEvent(QMouseEvent* event) {
    // A press of any other button clears the flag, so only a left press can lead to a tap.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SkuDeskCell::mouseReleaseEvent(QMouseEvent* event) {
    // exchange stands first so that the flag is cleared even when the release falls outside the
    // cell, which cancels the tap.
    const bool tapped = std::exchange(pressed_, false) && rect().contains(event->position().toPoint());
    if (tapped) tap();
}

void SkuDeskCell::tap() {
    if (params_.onTap) params_.onTap(params_.item);
}

}  // namespace pos_module
