#include "pos_module/src/ui/cell/sku_desk_cell.h"

#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/cell_text.h"
#include "pos_module/src/ui/cell/linked_rich_text.h"
#include "pos_module/src/ui/cell/promotion_colors.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "pos_module/src/ui/cell/sku_cell_parts.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pos_module {

using core_module::R;
using core_module::TextView;

double quantityPopScale(double progress) {
    return 1.0 + 0.5 * std::clamp(progress / 0.7, 0.0, 1.0);
}

double quantityPopOpacity(double progress) {
    return 1.0 - std::clamp((progress - 0.7) / 0.3, 0.0, 1.0);
}

namespace {

constexpr int kSkuDeskTrash = 20;
constexpr QMargins kSkuDeskPadding(12, 10, 12, 10);
constexpr int kSkuDeskRowGap = 6;     // between the top row, the items and the strip
constexpr int kSkuDeskColumnGap = 8;  // between name, quantity, amount and the trash
constexpr int kSkuDeskLineGap = 2;    // between name, specification and price
// The width the cell asks for when nothing else decides it.
constexpr int kSkuDeskNaturalWidth = 420;

// The larger copy of the quantity drawn over its column while the pop runs.
class QuantityPopView : public QWidget {
public:
    QuantityPopView(QVariantAnimation* animation, std::function<QString()> text, QWidget* parent)
        : QWidget(parent), animation_(animation), text_(std::move(text)) {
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
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(scale, scale);
        p.drawText(QRectF(-width() / 2.0, -height() / 2.0, width(), height()), Qt::AlignCenter, text_());
    }

private:
    QVariantAnimation* animation_;
    std::function<QString()> text_;
};

// "Click here" and its arrow on a faint fill of the theme colour, painted in one piece; screen
// readers read it as the text it shows.
class SkuDeskClickHereChip : public QWidget {
public:
    static constexpr QMargins kPadding{6, 2, 4, 2};
    static constexpr int kArrow = 12;
    static constexpr int kGap = 2;

    explicit SkuDeskClickHereChip(QWidget* parent)
        : QWidget(parent), text_(core_module::S::current().click_here()) {
        setObjectName(QStringLiteral("clickHere"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("accessibleRole", QStringLiteral("text"));
        setProperty("text", text_);
        const QFontMetricsF metrics(textStyle().font());
        const int w = int(std::ceil(metrics.horizontalAdvance(text_))) + kGap + kArrow;
        const int h = std::max(int(std::ceil(metrics.height())), kArrow);
        size_ = QSize(w, h).grownBy(kPadding);
    }

    void setColor(const QColor& color) {
        if (color == color_) return;
        color_ = color;
        update();
    }

    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(core_module::withOpacity(color_, 0.1));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const QRect inner = rect().marginsRemoved(kPadding);
        const auto text = textStyle();
        p.setFont(text.font());
        p.setPen(text.color);
        const QRect textBox = inner.adjusted(0, 0, -(kGap + kArrow), 0);
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text_);
        const QRectF arrow(inner.right() + 1 - kArrow, inner.center().y() + 0.5 - kArrow / 2.0, kArrow,
                           kArrow);
        CellIcon::paint(p, QStringLiteral("images/arrow_right.svg"), arrow, color_);
    }

private:
    core_module::TextStyle textStyle() const { return R::style().bodySmall.withColor(color_); }

    QString text_;
    QColor color_ = R::color().text1;
    QSize size_;  // measured once: the text never changes
};

// The strip's ground: the caption of the promotions the goods can take, and the chip beside it.
class SkuDeskStripBody : public QWidget {
public:
    static constexpr QMargins kPadding{8, 4, 8, 4};
    static constexpr int kGap = 6;

    explicit SkuDeskStripBody(QWidget* parent = nullptr) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        caption_ = new LinkedRichText({.maxLines = 2, .overflow = TextOverflow::ellipsis}, this);
        caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
        chip_ = new SkuDeskClickHereChip(this);
    }

    LinkedRichText* caption() const { return caption_; }
    SkuDeskClickHereChip* chip() const { return chip_; }

    QSize sizeHint() const override { return {kSkuDeskNaturalWidth, heightForWidth(kSkuDeskNaturalWidth)}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(std::max(width(), 40))}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return std::max(caption_->heightForWidth(captionWidth(width)), chip_->sizeHint().height()) +
               kPadding.top() + kPadding.bottom();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const QRect inner = rect().marginsRemoved(kPadding);
        const QSize chip = chip_->sizeHint();
        caption_->setGeometry(inner.left(), inner.top(), captionWidth(width()), inner.height());
        chip_->setGeometry(inner.right() + 1 - chip.width(),
                           inner.top() + (inner.height() - chip.height()) / 2, chip.width(), chip.height());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(0xFFF8F8F8u));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }

private:
    int captionWidth(int width) const {
        return std::max(1, width - kPadding.left() - kPadding.right() - kGap - chip_->sizeHint().width());
    }

    LinkedRichText* caption_;
    SkuDeskClickHereChip* chip_;
};

// A bundled goods and its quantity on one line: a row of the layout, no widget of its own.
QHBoxLayout* skuDeskBundledRow(const data_module::PromotionBundledItem& bundled) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    const auto style = R::style().bodySmall.withColor(R::color().text2);
    auto* name = new CellText(QString::fromStdString(bundled.name), style);
    name->setObjectName(QStringLiteral("bundledName"));
    line->addWidget(name, 1);
    auto* qty = new CellText(QStringLiteral("x") + QString::number(bundled.qty) + QLatin1Char(' ') +
                                 QString::fromStdString(bundled.unitName),
                             style);
    qty->setObjectName(QStringLiteral("bundledQty"));
    line->addWidget(qty, 0, Qt::AlignRight);
    return line;
}

}  // namespace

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
    build();
    render(nullptr);
    // a line that arrives selected, such as one just added, pops once
    if (params_.isSelected) startQuantityPop();
}

SkuDeskCell::~SkuDeskCell() {
    controller_->stop();
}

void SkuDeskCell::build() {
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    name_ = new LinkedRichText({.maxLines = 4, .overflow = TextOverflow::ellipsis}, this);
    name_->setObjectName(QStringLiteral("skuName"));
    spec_ = new CellText(QString(), R::style().bodySmall.withColor(R::color().text2), this);
    spec_->setMaxLines(2);
    price_ = new CellText(QString(), R::style().bodySmall, this);
    quantity_ = new CellText(QString(), R::style().bodyMedium, this);
    quantity_->setAlignment(Qt::AlignCenter);
    amount_ = new CellText(QString(), R::style().bodyMedium.bold(), this);
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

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
}

// Made hidden, in front of the strip and the trash, so that readers meet the parts in the order
// they are shown.
void SkuDeskCell::ensureItems() {
    if (items_) return;
    items_ = new QWidget(this);
    items_->setObjectName(QStringLiteral("promotionItems"));
    items_->hide();
    auto* itemsColumn = new QVBoxLayout(items_);
    itemsColumn->setContentsMargins(0, 0, 0, 0);
    itemsColumn->setSpacing(2);
    if (strip_) strip_->raise();
    trash_->raise();
    if (pop_) pop_->raise();
}

void SkuDeskCell::ensureStrip() {
    if (strip_) return;
    strip_ = new zu_devora_zar::SingleGestureDetector(this);
    strip_->setObjectName(QStringLiteral("promotionStrip"));
    strip_->hide();
    strip_->setAccessibleName(core_module::S::current().click_here());
    strip_->setOnTap([this] {
        if (params_.onPromotion) params_.onPromotion(params_.item);
    });
    auto* body = new SkuDeskStripBody;
    stripBody_ = body;
    stripText_ = body->caption();
    strip_->setChild(body);
    trash_->raise();
    if (pop_) pop_->raise();
}

void SkuDeskCell::update(Params params) {
    const data_module::SkuItem previous = params_.item;
    params_ = std::move(params);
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
    const bool labelChanged =
        !previous || previous->promotion != item.promotion || previous->priceDropRate != item.priceDropRate;
    name_->setSpans({{QString::fromStdString(item.name), R::style().bodyMedium, false}});
    if (labelChanged) name_->setLeading(chosenPromotionLabel(item));
    name_->setAccessibleName(QString::fromStdString(item.name));
    // one Delete per line: a screen reader tells them apart by the goods
    trash_->setAccessibleName(core_module::S::current().delete_() + QLatin1Char(' ') +
                              QString::fromStdString(item.name));
    spec_->setText(QString::fromStdString(item.specificationAttribute));
    spec_->setVisible(!item.specificationAttribute.empty());
    price_->setStyle(promoted ? R::style().bodyMedium.bold() : R::style().bodySmall);
    price_->setText(unitPriceText(item, true));
    quantity_->setText(QStringLiteral("x") + item.quantity.toString());
    amount_->setText(core_module::MoneyFormatter::format(QString::fromStdString(item.lineAmount())));
    if (!previous || previous->promotion != item.promotion) renderPromotionItems();
    renderStrip();
    remeasure();
    QWidget::update();
}

void SkuDeskCell::renderPromotionItems() {
    const auto& promotion = params_.item.promotion;
    if (!promotion && !items_) return;
    ensureItems();
    auto* column = static_cast<QVBoxLayout*>(items_->layout());
    // the rows are layouts over the widgets: the widgets go first, then the emptied rows
    qDeleteAll(items_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    while (auto* child = column->takeAt(0)) delete child;
    items_->setVisible(promotion != nullptr);
    if (!promotion) return;
    const auto s = core_module::S::current();
    const auto kind = promotion->kind();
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
    for (const auto& bundled : promotion->bundledItems) rows->addLayout(skuDeskBundledRow(bundled));
    items_->setVisible(column->count() > 0);
}

void SkuDeskCell::renderStrip() {
    const auto& item = params_.item;
    const bool show = !item.promotion && canTakePromotion(item);
    if (!show && !strip_) return;
    ensureStrip();
    strip_->setVisible(show);
    if (!show) return;
    const auto base = R::style().bodySmall.withColor(R::color().text2);
    const auto caption = ongoingPromotionCaption(item, base);
    stripText_->setSpans(linkedSpans(base, caption.text, caption.links, false));
    static_cast<SkuDeskStripBody*>(stripBody_)->chip()->setColor(core_module::colorsOf(*this)->theme);
}

void SkuDeskCell::startQuantityPop() {
    if (!pop_) {
        pop_ = new QuantityPopView(
            controller_, [this] { return quantity_->text(); }, this);
        pop_->hide();
    }
    showQuantityPop_ = true;
    ++popRuns_;
    placeOverlays();
    pop_->show();
    pop_->raise();
    controller_->stop();
    controller_->setCurrentTime(0);
    controller_->start();
}

void SkuDeskCell::placeOverlays() {
    trash_->move(width() - kSkuDeskTrash - 6, 6);
    trash_->raise();
    if (pop_) {
        const QRect column = placementAt(width()).quantity;
        pop_->setGeometry(column.adjusted(-column.width() / 2, -12, column.width() / 2, 12));
    }
}

// A text, a part shown or hidden or the width changed: the heights are measured again.
void SkuDeskCell::remeasure() {
    heights_.clear();
    placed_.width = -1;
    updateGeometry();
    if (isVisible()) placeParts();
}

SkuDeskCell::Placement SkuDeskCell::placementAt(int width) const {
    if (placed_.width == width) return placed_;
    Placement at;
    at.width = width;
    const QRect inner = QRect(0, 0, width, 0).marginsRemoved(kSkuDeskPadding);
    const int spare = std::max(0, inner.width() - 3 * kSkuDeskColumnGap - kSkuDeskTrash);
    // name and price two parts, quantity and amount one part each
    int firstWidth = spare / 2;
    const int quantityWidth = spare / 4;
    int amountWidth = spare - firstWidth - quantityWidth;
    // the amount is never wrapped: it takes the width it lacks from the name's column
    const int amountNeed = qCeil(QFontMetricsF(amount_->font()).horizontalAdvance(amount_->text())) + 1;
    if (amountNeed > amountWidth) {
        const int more = std::min(amountNeed - amountWidth, firstWidth / 2);
        firstWidth -= more;
        amountWidth += more;
    }
    const int top = kSkuDeskPadding.top();
    int y = top;
    at.name = QRect(inner.left(), y, firstWidth, name_->heightForWidth(firstWidth));
    y = at.name.bottom() + 1;
    if (!spec_->isHidden()) {
        at.spec = QRect(inner.left(), y + kSkuDeskLineGap, firstWidth, spec_->heightForWidth(firstWidth));
        y = at.spec.bottom() + 1;
    }
    at.price = QRect(inner.left(), y + kSkuDeskLineGap, firstWidth, price_->heightForWidth(firstWidth));
    y = at.price.bottom() + 1;
    const int quantityLeft = inner.left() + firstWidth + kSkuDeskColumnGap;
    at.quantity = QRect(quantityLeft, top, quantityWidth, quantity_->heightForWidth(quantityWidth));
    at.amount = QRect(quantityLeft + quantityWidth + kSkuDeskColumnGap, top, amountWidth,
                      amount_->heightForWidth(amountWidth));
    y = std::max({y, at.quantity.bottom() + 1, at.amount.bottom() + 1});
    if (items_ && !items_->isHidden()) {
        at.items =
            QRect(inner.left(), y + kSkuDeskRowGap, inner.width(), items_->heightForWidth(inner.width()));
        if (at.items.height() < 0) at.items.setHeight(items_->sizeHint().height());
        y = at.items.bottom() + 1;
    }
    if (strip_ && !strip_->isHidden()) {
        at.strip =
            QRect(inner.left(), y + kSkuDeskRowGap, inner.width(), stripBody_->heightForWidth(inner.width()));
        y = at.strip.bottom() + 1;
    }
    at.height = y + kSkuDeskPadding.bottom();
    return at;
}

void SkuDeskCell::placeParts() {
    placed_ = placementAt(width());
    name_->setGeometry(placed_.name);
    if (!placed_.spec.isNull()) spec_->setGeometry(placed_.spec);
    price_->setGeometry(placed_.price);
    quantity_->setGeometry(placed_.quantity);
    amount_->setGeometry(placed_.amount);
    if (!placed_.items.isNull()) items_->setGeometry(placed_.items);
    if (!placed_.strip.isNull()) strip_->setGeometry(placed_.strip);
    placeOverlays();
}

int SkuDeskCell::heightForWidth(int width) const {
    for (const auto& [w, h] : heights_)
        if (w == width) return h;
    const int h = placementAt(width).height;
    if (heights_.size() == kHeightCacheSize) heights_.erase(heights_.begin());
    heights_.emplace_back(width, h);
    return h;
}

// Both at the width measured last, so that a layout asking for them measures no other width.
QSize SkuDeskCell::sizeHint() const {
    const int width = heights_.empty() ? kSkuDeskNaturalWidth : heights_.back().first;
    return {kSkuDeskNaturalWidth, heightForWidth(width)};
}

QSize SkuDeskCell::minimumSizeHint() const {
    const int width = heights_.empty() ? kSkuDeskNaturalWidth : heights_.back().first;
    return {0, heightForWidth(width)};
}

void SkuDeskCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeParts();
}

// The parts ask again when their size hints change (the name's label, a text set from outside).
bool SkuDeskCell::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) remeasure();
    return QWidget::event(event);
}

QColor SkuDeskCell::fillColor() const {
    return params_.isSelected ? core_module::colorsOf(*this)->theme5 : QColor(Qt::white);
}

QColor SkuDeskCell::borderColor() const {
    return params_.isSelected ? core_module::colorsOf(*this)->theme5 : R::color().moduleGray;
}

QWidget* SkuDeskCell::promotionStrip() {
    ensureStrip();
    return strip_;
}
LinkedRichText* SkuDeskCell::stripText() {
    ensureStrip();
    return stripText_;
}
QWidget* SkuDeskCell::promotionItems() {
    ensureItems();
    return items_;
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
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void SkuDeskCell::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SkuDeskCell::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = std::exchange(pressed_, false) && rect().contains(event->position().toPoint());
    if (tapped) tap();
}

void SkuDeskCell::tap() {
    if (params_.onTap) params_.onTap(params_.item);
}

}  // namespace pos_module
