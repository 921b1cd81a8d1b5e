/*
 * Draws a whole cart line in one widget: the texts, the promotion's goods and the icons are
 * painted, and only the trash and the promotion strip are child controls. New data enters through
 * the constructor, update or reuse, and render turns it into measured texts and then drops the
 * cached sizes. placementAt is the one source of geometry, shared by the height queries, the
 * placing of the children and the painting, so these agree as long as remeasure runs after each
 * change of a text or a shown part. A short animation of the quantity is painted on top and never
 * affects the layout.
 */
#include "pos_module/src/ui/cell/sku_desk_cell.h"

#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/promotion_colors.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "pos_module/src/ui/cell/sku_cell_parts.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pos_module {

using core_module::R;

// Grows from 1.0 to 1.5 during the first 70% of the run and then stays there: progress 0.35 gives
// 1.25, and 0.7 or more gives 1.5.
double quantityPopScale(double progress) {
    return 1.0 + 0.5 * std::clamp(progress / 0.7, 0.0, 1.0);
}

// The counterpart of the growth: fully opaque until 0.7, then fading to nothing at 1.0, so
// progress 0.85 gives 0.5.
double quantityPopOpacity(double progress) {
    return 1.0 - std::clamp((progress - 0.7) / 0.3, 0.0, 1.0);
}

namespace {

constexpr int kSkuDeskTrash = 20;
constexpr QMargins kSkuDeskPadding(12, 10, 12, 10);
constexpr int kSkuDeskRowGap = 6;     // between the top row, the items and the strip
// Counted three times in placementAt, once between each pair of neighbouring columns.
constexpr int kSkuDeskColumnGap = 8;  // between name, quantity, amount and the trash
constexpr int kSkuDeskLineGap = 2;    // between name, specification and price
// The width the cell asks for when nothing else decides it.
constexpr int kSkuDeskNaturalWidth = 420;

constexpr QMargins kSkuDeskStripPadding{8, 4, 8, 4};
constexpr int kSkuDeskStripGap = 6;
constexpr QMargins kSkuDeskChipPadding{6, 2, 4, 2};
constexpr int kSkuDeskChipArrow = 12;
constexpr int kSkuDeskChipGap = 2;
constexpr QMargins kSkuDeskCardPadding{8, 6, 8, 6};
constexpr int kSkuDeskItemsSpacing = 2;
constexpr int kSkuDeskBundledGap = 6;  // between a bundled goods' name and its quantity
constexpr int kSkuDeskTagGap = 4;      // after the promotion's tag

core_module::TextStyle skuDeskChipStyle(const QColor& color) {
    return R::style().bodySmall.withColor(color);
}

// "Click here" and its arrow on a faint fill of the theme colour.
QSize skuDeskChipSize(const QString& text) {
    // Only the font matters for measuring, so an invalid colour will do here.
    const QFontMetricsF metrics(skuDeskChipStyle(QColor()).font());
    // Rounded up, so that a fractional text width does not cut the last letter.
    const int w = int(std::ceil(metrics.horizontalAdvance(text))) + kSkuDeskChipGap + kSkuDeskChipArrow;
    const int h = std::max(int(std::ceil(metrics.height())), kSkuDeskChipArrow);
    return QSize(w, h).grownBy(kSkuDeskChipPadding);
}

void paintSkuDeskChip(QPainter& p, const QRect& box, const QString& text, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(core_module::withOpacity(color, 0.1));
    p.drawRoundedRect(QRectF(box), 10, 10);
    const QRect inner = box.marginsRemoved(kSkuDeskChipPadding);
    const auto style = skuDeskChipStyle(color);
    p.setFont(style.font());
    p.setPen(style.color);
    // The text's box stops short of the gap and the arrow, the same two widths that
    // skuDeskChipSize added.
    p.drawText(inner.adjusted(0, 0, -(kSkuDeskChipGap + kSkuDeskChipArrow), 0),
               Qt::AlignLeft | Qt::AlignVCenter, text);
    const QRectF arrow(inner.right() + 1 - kSkuDeskChipArrow,
                       inner.center().y() + 0.5 - kSkuDeskChipArrow / 2.0, kSkuDeskChipArrow,
                       kSkuDeskChipArrow);
    CellIcon::paint(p, QStringLiteral("images/arrow_right.svg"), arrow, color);
}

}  // namespace

// lastQuantity_ starts from params_, not from the moved argument, so params_ has to be initialised
// first. Starting at the line's own quantity keeps the first update from popping when the quantity
// has not changed.
SkuDeskCell::SkuDeskCell(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      lastQuantity_(params_.item.quantity),
      controller_(new QVariantAnimation(this)) {
    controller_->setDuration(kQuantityPopMs);
    controller_->setStartValue(0.0);
    controller_->setEndValue(1.0);
    // the pop is painted by the cell over its quantity: a widget of its own would be made, polished
    // and shown with each new line
    connect(controller_, &QVariantAnimation::valueChanged, this, [this] { updateQuantityPop(); });
    connect(controller_, &QVariantAnimation::finished, this, [this] {
        // Cleared before the repaint, so that this last repaint leaves the larger copy out and
        // wipes it from the screen.
        showQuantityPop_ = false;
        updateQuantityPop();
    });
    // The trash must exist before the first render, which gives it its accessible name.
    build();
    render(nullptr);
    // a line that arrives selected, such as one just added, pops once
    if (params_.isSelected) startQuantityPop();
}

SkuDeskCell::~SkuDeskCell() {
    // The animation is a child object and outlives this class's members, as the base destroys it
    // later; stopped here, it sends no more ticks to a cell that is half gone.
    controller_->stop();
}

void SkuDeskCell::build() {
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth, and wrapped texts would not make
    // the cell taller.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    name_.setMaxLines(4);
    spec_.setMaxLines(2);
    quantity_.setAlignment(Qt::AlignHCenter);
    amount_.setAlignment(Qt::AlignRight);
    trash_ = new zu_devora_zar::SingleGestureDetector(this);
    trash_->setObjectName(QStringLiteral("trash"));
    trash_->setThrottle(false);  // a plain tap
    trash_->setAccessibleName(pos_module::PosTexts::current().delete_());
    trash_->setFixedSize(kControlSize, kControlSize);
    // The callback reads params_ at the moment of the tap, so after update or reuse it reports the
    // current line without being connected again.
    trash_->setOnTap([this] {
        if (params_.onDelete) params_.onDelete(params_.item);
    });
}

// Made hidden, in front of the trash, so that readers meet the parts in the order they are shown.
void SkuDeskCell::ensureStrip() {
    // Made at most once and only when needed, so a line that never offers a promotion carries no
    // extra widget.
    if (strip_) return;
    strip_ = new zu_devora_zar::SingleGestureDetector(this);
    strip_->setObjectName(QStringLiteral("promotionStrip"));
    strip_->hide();
    clickHere_ = pos_module::PosTexts::current().click_here();
    strip_->setOnTap([this] {
        if (params_.onPromotion) params_.onPromotion(params_.item);
    });
    trash_->raise();
}

void SkuDeskCell::update(Params params) {
    // Copied before the move overwrites it, because render compares the old line with the new one
    // to skip work.
    const data_module::SkuItem previous = params_.item;
    params_ = std::move(params);
    // Only a changed quantity pops: going from 1 to 2 does, while a new name, price or selection
    // just renders.
    if (params_.item.quantity.value != lastQuantity_.value) {
        lastQuantity_ = params_.item.quantity;
        render(&previous);
        startQuantityPop();
        return;
    }
    render(&previous);
}

// Gives the cell to another line. Unlike update it compares nothing with the line before: taking
// over the new quantity at once and rendering without a previous item keep the old line's state
// from showing or causing a pop.
void SkuDeskCell::reuse(Params params) {
    params_ = std::move(params);
    lastQuantity_ = params_.item.quantity;
    pressed_ = false;
    // Stopping midway does not send the finished signal, so the flag that shows the pop has to be
    // cleared by hand.
    controller_->stop();
    showQuantityPop_ = false;
    // the language may have changed while it waited hidden
    if (strip_) clickHere_ = pos_module::PosTexts::current().click_here();
    render(nullptr);
    // hidden, it was not placed; its owner may size it at the size it had, which sends no resize
    placeParts();
    if (params_.isSelected) startQuantityPop();
}

// Refreshes each text from params_. A null previous means that nothing can be kept, so the tag and
// the promotion's goods are rebuilt as well; otherwise they are rebuilt only when what they depend
// on differs. The promotion is compared by pointer, so a change inside the same promotion object
// is not noticed here.
void SkuDeskCell::render(const data_module::SkuItem* previous) {
    const auto& item = params_.item;
    const bool promoted = item.promotion != nullptr;
    const bool labelChanged =
        !previous || previous->promotion != item.promotion || previous->priceDropRate != item.priceDropRate;
    name_.setText(QString::fromStdString(item.name), R::style().bodyMedium);
    if (labelChanged) tag_ = chosenPromotionTag(item);
    // one Delete per line: a screen reader tells them apart by the goods
    trash_->setAccessibleName(lineControlName(pos_module::PosTexts::current().delete_(), item));
    spec_.setText(QString::fromStdString(item.specificationAttribute),
                  R::style().bodySmall.withColor(R::color().text2));
    price_.setText(unitPriceText(item, true), promoted ? R::style().bodyMedium.bold() : R::style().bodySmall);
    quantity_.setText(QStringLiteral("x") + item.quantity.toString(), R::style().bodyMedium);
    amount_.setText(core_module::MoneyFormatter::format(QString::fromStdString(item.lineAmount())),
                    R::style().bodyMedium.bold());
    // Has to run before shownText, which reads the goods and the flag set there.
    if (!previous || previous->promotion != item.promotion) renderPromotionItems();
    renderStrip();
    // what a reader reads, and what a list holding the cells is named by
    const QString shown = shownText();
    // Set only when it differs, so that a render that changes nothing visible sends readers no
    // change of name.
    if (shown != accessibleName()) setAccessibleName(shown);
    // Comes after all the texts and shown flags are set, because visible cells are measured and
    // placed again right away.
    remeasure();
    // Qualified because this class's own update(Params) hides the repaint function of the base.
    QWidget::update();
}

void SkuDeskCell::renderPromotionItems() {
    const auto& promotion = params_.item.promotion;
    // Emptied before the null check, so that a line that loses its promotion also loses its note
    // and goods.
    bundled_.clear();
    note_ = PaintedText();
    itemsCard_ = false;
    itemsShown_ = false;
    if (!promotion) return;
    const auto s = pos_module::PosTexts::current();
    const auto kind = promotion->kind();
    // These two kinds get a grey card that opens with a note; the goods of other kinds are listed
    // without a card.
    if (kind == data_module::PromotionKind::addOn || kind == data_module::PromotionKind::gift) {
        itemsCard_ = true;
        const bool addOn = kind == data_module::PromotionKind::addOn;
        const QString note = addOn
                                 ? core_module::StringExt::format(
                                       s.add_to_get(), core_module::formatCurrency(addOnPrice(params_.item)))
                                 : s.free_get();
        note_.setText(note, R::style().bodySmall.withColor(addOn ? PromotionColors::addOnNote()
                                                                 : PromotionColors::gift()));
    }
    const auto style = R::style().bodySmall.withColor(R::color().text2);
    for (const auto& bundled : promotion->bundledItems) {
        BundledRow row;
        row.name.setText(QString::fromStdString(bundled.name), style);
        // A quantity of 2 with the unit "piece" reads "x2 piece".
        row.quantity.setText(QStringLiteral("x") + QString::number(bundled.qty) + QLatin1Char(' ') +
                                 QString::fromStdString(bundled.unitName),
                             style);
        row.quantity.setAlignment(Qt::AlignRight);
        bundled_.push_back(std::move(row));
    }
    // A gift without listed goods still shows its card and note, while a price drop without listed
    // goods shows no section at all.
    itemsShown_ = itemsCard_ || !bundled_.empty();
}

void SkuDeskCell::renderStrip() {
    const auto& item = params_.item;
    // The strip invites the user to choose a promotion, so it goes away once one is chosen.
    stripShown_ = !item.promotion && canTakePromotion(item);
    // A strip that does not exist needs no hiding; one that does exist falls through and is
    // hidden, not deleted.
    if (!stripShown_ && !strip_) return;
    ensureStrip();
    // named before it shows: a reader's view of it is made as it shows, a nameless one as no control
    if (stripShown_) strip_->setAccessibleName(lineControlName(clickHere_, item));
    strip_->setVisible(stripShown_);
    if (!stripShown_) return;
    const auto base = R::style().bodySmall.withColor(R::color().text2);
    const auto caption = ongoingPromotionCaption(item, base);
    stripCaption_.setMaxLines(2);
    stripCaption_.setSpans(linkedSpans(base, caption.text, caption.links, false));
    // Kept for painting, so the chip has the theme colour of the last render that showed the
    // strip.
    chipColor_ = core_module::colorsOf(*this)->theme;
}

void SkuDeskCell::startQuantityPop() {
    showQuantityPop_ = true;
    ++popRuns_;
    // Stopped and set back to the start, so that a second change during a pop begins again at
    // scale 1.0 instead of carrying on from the middle.
    controller_->stop();
    controller_->setCurrentTime(0);
    controller_->start();
}

void SkuDeskCell::placeOverlays() {
    const Placement at = placementAt(width());
    trash_->setGeometry(at.trash);
    // Without a shown strip the placement holds a null rectangle, which is not worth giving to the
    // hidden control.
    if (strip_ && stripShown_) strip_->setGeometry(at.strip);
}

// The quantity's column, grown for the pop's largest scale.
QRect SkuDeskCell::quantityPopRect() const {
    // A column 80 wide gives an area 160 wide and 24 taller, around the same centre. The same area
    // serves for the repaint and for the clip in paintQuantityPop, so no frame leaves traces
    // outside what the next one repaints.
    const QRect column = placementAt(width()).quantity;
    return column.adjusted(-column.width() / 2, -12, column.width() / 2, 12);
}

void SkuDeskCell::updateQuantityPop() {
    // a cell not sized yet is painted whole once it is; a throwaway width would wrap every text once more
    if (testAttribute(Qt::WA_Resized)) QWidget::update(quantityPopRect());
}

// The larger copy of the quantity drawn over its column while the pop runs.
void SkuDeskCell::paintQuantityPop(QPainter& p) const {
    const QRect box = quantityPopRect();
    const double t = controller_->currentValue().toDouble();
    p.save();
    // Set before the painter is moved and scaled, so the clip stays in the cell's own coordinates.
    p.setClipRect(box, Qt::IntersectClip);
    p.setOpacity(quantityPopOpacity(t));
    const auto style = R::style().titleMedium.bold().withColor(core_module::colorsOf(*this)->theme);
    const double scale = quantityPopScale(t);
    QFont font = style.font();
    // A font engine keeps the glyphs of only a few scales: the pop's scaled frames go through an engine of
    // their own, so they do not push out the unscaled glyphs the cell's texts share (the same pixels).
    if (scale != 1.0) font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::ForceOutline));
    p.setFont(font);
    p.setPen(style.color);
    // The origin moves to the middle of the area first, so that scaling grows the text around its
    // centre and not away from the top left corner.
    p.translate(box.left() + box.width() / 2.0, box.top() + box.height() / 2.0);
    p.scale(scale, scale);
    p.drawText(QRectF(-box.width() / 2.0, -box.height() / 2.0, box.width(), box.height()), Qt::AlignCenter,
               quantity_.text());
    p.restore();
}

// A text, a part shown or hidden or the width changed: the heights are measured again.
void SkuDeskCell::remeasure() {
    // Cleared before the layout is told, so that its next question is not answered with an old
    // height.
    heights_.clear();
    // No real width equals -1, so placementAt cannot return the outdated placement.
    placed_.width = -1;
    updateGeometry();
    // A hidden cell is not placed here; a resize or reuse places it later.
    if (isVisible()) placeParts();
}

int SkuDeskCell::nameIndent() const {
    // The name's first line begins after the tag: a tag 30 wide indents it by 34.
    return tag_ ? PromotionKindLabel::measure(*tag_).width() + kSkuDeskTagGap : 0;
}

int SkuDeskCell::stripCaptionWidth(int width) const {
    // At an outer width of 396 and a chip 80 wide the caption gets 396 - 16 - 6 - 80 = 294. A very
    // narrow cell still gets 1, never zero or less.
    return std::max(1, width - kSkuDeskStripPadding.left() - kSkuDeskStripPadding.right() - kSkuDeskStripGap -
                           skuDeskChipSize(clickHere_).width());
}

// Adds up what paintItems draws, so both must use the same widths and gaps. A card with a note and
// two goods, each 16 high, comes to 48 for the rows, 4 for two gaps and 12 for the padding: 64.
int SkuDeskCell::itemsHeightAt(int width) const {
    const int inner = itemsCard_ ? width - kSkuDeskCardPadding.left() - kSkuDeskCardPadding.right() : width;
    int height = 0;
    int rows = 0;
    if (itemsCard_) {
        height += note_.heightAt(inner);
        ++rows;
    }
    for (const auto& row : bundled_) {
        // The spare pixel keeps rounding from wrapping the quantity in its own natural width.
        const int quantityWidth = int(std::ceil(row.quantity.naturalWidth())) + 1;
        const int nameWidth = std::max(1, inner - quantityWidth - kSkuDeskBundledGap);
        height += std::max(row.name.heightAt(nameWidth), row.quantity.heightAt(quantityWidth));
        ++rows;
    }
    height += std::max(0, rows - 1) * kSkuDeskItemsSpacing;
    if (itemsCard_) height += kSkuDeskCardPadding.top() + kSkuDeskCardPadding.bottom();
    return height;
}

SkuDeskCell::Placement SkuDeskCell::placementAt(int width) const {
    // Only placeParts stores a placement. A layout trying other widths gets a fresh calculation
    // and leaves the stored one alone.
    if (placed_.width == width) return placed_;
    Placement at;
    at.width = width;
    const QRect inner = QRect(0, 0, width, 0).marginsRemoved(kSkuDeskPadding);
    // At a width of 420 the inner width is 396, and 396 - 24 - 20 leaves 352 to share: 176 for the
    // name, 88 for the quantity and 88 for the amount.
    const int spare = std::max(0, inner.width() - 3 * kSkuDeskColumnGap - kSkuDeskTrash);
    // name and price two parts, quantity and amount one part each
    int firstWidth = spare / 2;
    const int quantityWidth = spare / 4;
    // The amount takes the remainder, so nothing is lost to integer division: 353 splits into 176,
    // 88 and 89.
    int amountWidth = spare - firstWidth - quantityWidth;
    // the amount is never wrapped: it takes the width it lacks from the name's column
    const int amountNeed = qCeil(amount_.naturalWidth()) + 1;
    if (amountNeed > amountWidth) {
        // The name's column gives up at most half of itself. With columns of 176 and 88, an amount
        // that needs 120 takes 32 and leaves the name 144; one that needs 200 takes only 88.
        const int more = std::min(amountNeed - amountWidth, firstWidth / 2);
        firstWidth -= more;
        amountWidth += more;
    }
    const int top = kSkuDeskPadding.top();
    int y = top;
    int nameHeight = name_.heightAt(firstWidth, nameIndent());
    if (tag_) nameHeight = std::max(nameHeight, PromotionKindLabel::measure(*tag_).height());
    at.name = QRect(inner.left(), y, firstWidth, nameHeight);
    // QRect::bottom() is the last row inside the rectangle, so the next free row is one further
    // down.
    y = at.name.bottom() + 1;
    // Without a specification its rectangle stays null, which tells paintEvent to skip it, and no
    // gap is left for it.
    if (!spec_.isEmpty()) {
        at.spec = QRect(inner.left(), y + kSkuDeskLineGap, firstWidth, spec_.heightAt(firstWidth));
        y = at.spec.bottom() + 1;
    }
    at.price = QRect(inner.left(), y + kSkuDeskLineGap, firstWidth, price_.heightAt(firstWidth));
    y = at.price.bottom() + 1;
    const int quantityLeft = inner.left() + firstWidth + kSkuDeskColumnGap;
    at.quantity = QRect(quantityLeft, top, quantityWidth, quantity_.heightAt(quantityWidth));
    at.amount = QRect(quantityLeft + quantityWidth + kSkuDeskColumnGap, top, amountWidth,
                      amount_.heightAt(amountWidth));
    // The sections below start under the tallest of the three columns, for example under a name of
    // four lines.
    y = std::max({y, at.quantity.bottom() + 1, at.amount.bottom() + 1});
    if (itemsShown_) {
        at.items = QRect(inner.left(), y + kSkuDeskRowGap, inner.width(), itemsHeightAt(inner.width()));
        y = at.items.bottom() + 1;
    }
    if (stripShown_) {
        const int captionHeight = stripCaption_.heightAt(stripCaptionWidth(inner.width()));
        const int body = std::max(captionHeight, skuDeskChipSize(clickHere_).height()) +
                         kSkuDeskStripPadding.top() + kSkuDeskStripPadding.bottom();
        // The whole strip is the control, so it is never lower than kControlSize, even with a
        // caption of one line.
        at.strip = QRect(inner.left(), y + kSkuDeskRowGap, inner.width(), std::max(body, kControlSize));
        y = at.strip.bottom() + 1;
    }
    // The lower bound keeps the trash control inside the cell.
    at.height = std::max(y + kSkuDeskPadding.bottom(), kControlSize);
    // the icon keeps its corner; the area around it takes the press
    at.trash = QRect(width - kControlSize, 0, kControlSize, kControlSize);
    return at;
}

void SkuDeskCell::placeParts() {
    // Gives back the stored placement when the width is the same, which is why remeasure has to
    // invalidate it first.
    placed_ = placementAt(width());
    placeOverlays();
}

int SkuDeskCell::heightForWidth(int width) const {
    for (const auto& [w, h] : heights_)
        if (w == width) return h;
    const int h = placementAt(width).height;
    // The entry stored first makes room. Finding a height again does not move it, so the last
    // entry is always the width measured most recently.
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
    // A minimum width of zero lets a layout make the cell as narrow as it likes; only the height
    // is held.
    return {0, heightForWidth(width)};
}

void SkuDeskCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width changes no text, so the cached heights, each kept with its width, stay valid.
    placeParts();
}

QColor SkuDeskCell::fillColor() const {
    return params_.isSelected ? core_module::colorsOf(*this)->theme5 : QColor(Qt::white);
}

QColor SkuDeskCell::borderColor() const {
    // Selected, the border has the fill's colour and does not stand out; otherwise a grey line
    // frames the white cell.
    return params_.isSelected ? core_module::colorsOf(*this)->theme5 : R::color().moduleGray;
}

QString SkuDeskCell::shownText() const {
    QStringList parts{name_.text()};
    if (!spec_.isEmpty()) parts << spec_.text();
    parts << price_.text() << quantity_.text() << amount_.text();
    if (itemsShown_) parts << promotionItemTexts();
    // Empty texts would leave double spaces in the joined name.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

QStringList SkuDeskCell::promotionItemTexts() const {
    QStringList texts;
    if (!itemsShown_) return texts;
    if (itemsCard_) texts << note_.text();
    for (const auto& row : bundled_) texts << row.name.text() << row.quantity.text();
    return texts;
}

QWidget* SkuDeskCell::promotionStrip() {
    // Makes the strip if needed, so the caller gets a widget even for a line that shows none; it
    // is then hidden.
    ensureStrip();
    return strip_;
}

QWidget* SkuDeskCell::trashButton() const {
    return trash_;
}

// Walks through the same rows as itemsHeightAt, with the same widths; a change made in only one of
// them would make rows overlap the strip or leave a gap.
void SkuDeskCell::paintItems(QPainter& p, const QRect& box) const {
    QRect inner = box;
    if (itemsCard_) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(0xFFF6F6F6u));
        p.drawRoundedRect(QRectF(box), 4, 4);
        inner = box.marginsRemoved(kSkuDeskCardPadding);
    }
    int y = inner.top();
    if (itemsCard_) {
        const int h = note_.heightAt(inner.width());
        note_.paint(p, QRect(inner.left(), y, inner.width(), h));
        y += h + kSkuDeskItemsSpacing;
    }
    for (const auto& row : bundled_) {
        const int quantityWidth = int(std::ceil(row.quantity.naturalWidth())) + 1;
        const int nameWidth = std::max(1, inner.width() - quantityWidth - kSkuDeskBundledGap);
        const int h = std::max(row.name.heightAt(nameWidth), row.quantity.heightAt(quantityWidth));
        row.name.paint(p, QRect(inner.left(), y, nameWidth, h));
        row.quantity.paint(p, QRect(inner.right() + 1 - quantityWidth, y, quantityWidth, h));
        y += h + kSkuDeskItemsSpacing;
    }
}

void SkuDeskCell::paintStrip(QPainter& p, const QRect& box) const {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFFF8F8F8u));
    p.drawRoundedRect(QRectF(box), 4, 4);
    const QRect inner = box.marginsRemoved(kSkuDeskStripPadding);
    // Takes the outer width, as placementAt does, because stripCaptionWidth subtracts the padding
    // itself.
    const int captionWidth = stripCaptionWidth(box.width());
    const int captionHeight = stripCaption_.heightAt(captionWidth);
    // Centred, because the strip may be taller than its caption when the chip or the minimum
    // height decides.
    stripCaption_.paint(p, QRect(inner.left(), inner.top() + (inner.height() - captionHeight) / 2,
                                 captionWidth, captionHeight));
    // The chip is only painted; strip_ lies over the whole box and takes the tap.
    const QSize chip = skuDeskChipSize(clickHere_);
    paintSkuDeskChip(
        p,
        QRect(QPoint(inner.right() + 1 - chip.width(), inner.top() + (inner.height() - chip.height()) / 2),
              chip),
        clickHere_, chipColor_);
}

void SkuDeskCell::paintEvent(QPaintEvent*) {
    const Placement at = placementAt(width());
    QPainter p(this);
    paintRoundedBox(p, rect(), fillColor(), borderColor(), 8);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borderColor(), 1));
    p.setBrush(fillColor());
    p.setRenderHint(QPainter::TextAntialiasing);
    const int indent = nameIndent();
    if (tag_) {
        const QSize tag = PromotionKindLabel::measure(*tag_);
        // The average line height stands for the first line. A name 40 high on two lines gives 20,
        // so a tag 16 high is painted 2 lower to sit in the middle of that line. The inner maximum
        // prevents a division by zero lines.
        const int firstLine =
            std::max(tag.height(), name_.heightAt(at.name.width(), indent) /
                                       std::max(1, name_.lineCountAt(at.name.width(), indent)));
        PromotionKindLabel::paint(
            p, QRect(at.name.topLeft() + QPoint(0, (firstLine - tag.height()) / 2), tag), *tag_);
        const int lift = std::max(0, (tag.height() - firstLine) / 2);
        name_.paint(p, at.name.adjusted(0, lift, 0, lift), indent);
    } else {
        name_.paint(p, at.name);
    }
    if (!at.spec.isNull()) spec_.paint(p, at.spec);
    price_.paint(p, at.price);
    quantity_.paint(p, at.quantity);
    amount_.paint(p, at.amount);
    if (!at.items.isNull()) paintItems(p, at.items);
    if (!at.strip.isNull()) paintStrip(p, at.strip);
    const QRect trash = at.trash;
    const QRectF icon(trash.center().x() + 0.5 - kSkuDeskTrash / 2.0,
                      trash.center().y() + 0.5 - kSkuDeskTrash / 2.0, kSkuDeskTrash, kSkuDeskTrash);
    // Only the icon is drawn here; trash_ covers the larger square around it and takes the press.
    CellIcon::paint(p, QStringLiteral("images/trash.svg"), icon, QColor::fromRgba(0xFFD12531u));
    // Painted last, so that the growing copy lies over the texts next to it.
    if (showQuantityPop_) paintQuantityPop(p);
}

void SkuDeskCell::mousePressEvent(QMouseEvent* event) {
    // Another button clears the flag, so its release does not count as a tap.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SkuDeskCell::mouseReleaseEvent(QMouseEvent* event) {
    // The flag is cleared wherever the release happens, so a press dragged off the cell is
    // cancelled and cannot turn a later release into a tap.
    const bool tapped = std::exchange(pressed_, false) && rect().contains(event->position().toPoint());
    if (tapped) tap();
}

void SkuDeskCell::tap() {
    // The callback is optional; without one a tap does nothing.
    if (params_.onTap) params_.onTap(params_.item);
}

}  // namespace pos_module
