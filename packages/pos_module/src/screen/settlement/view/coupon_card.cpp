/*
 * Draws a coupon as a ticket with a main part, a stub and a scope detail that opens below. The
 * constructor makes the lasting widgets; rebuild replaces the two ticket parts from the current
 * inputs, places them by hand and refreshes the detail. A tap on the ticket or its mark goes
 * through tapped to the owner's callback, while a tap on the scope row goes through toggleScope,
 * which keeps the open state in the card itself. Widgets that exist only for some coupons are held
 * by pointers that are null otherwise, and the methods using them check for that.
 */
#include "pos_module/src/screen/settlement/view/coupon_card.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/screen/settlement/view/coupon_card_text.h"
#include "pos_module/src/screen/settlement/view/settlement_line.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/turning_arrow.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/painter/painters.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;
using zu_devora_zar::SingleGestureDetector;

namespace {

// From this screen width on, the card uses its larger text and arrow sizes.
constexpr qreal kWideScreen = 650;
constexpr int kMarkSide = 16;
constexpr int kMarkInset = 8;
// the mark is pressed over a finger's square in the stub's corner, the dot drawn where it was
constexpr int kMarkTapSide = 40;

// The round selection mark on the stub: a white circle with a dot in the coupon colour when chosen.
class CouponSelectionDot : public QWidget {
public:
    CouponSelectionDot(QColor dot, QWidget* parent = nullptr) : QWidget(parent), dot_(dot) {
        setFixedSize(kMarkSide, kMarkSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(rect());
        // An unselected mark is given white as its dot colour, so its dot is drawn but disappears
        // in the circle.
        p.setBrush(dot_);
        p.drawEllipse(QPointF(width() / 2.0, height() / 2.0), 3, 3);
    }

private:
    QColor dot_;
};

// The small white box holding the coupon icon.
QWidget* couponIconBox(QColor color) {
    return new core_module::PavuCard(
        new CellIcon(QStringLiteral("images/coupon_ticket.svg"), {18, 18}, color),
        {.padding = QMargins(6, 6, 6, 6), .borderRadius = R::radius().radius4});
}

}  // namespace

CouponCard::CouponCard(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    auto* column = core_module::columnLayout(this, {}, 0);
    ticketTap_ = new SingleGestureDetector(this);
    ticketPaint_ = new core_module::CustomPaint(nullptr);
    ticketPaint_->setFixedHeight(kTicketHeight);
    // The two ticket parts are in no layout, so the ticket's own resizes must be watched to place
    // them again.
    ticketPaint_->installEventFilter(this);
    ticketTap_->setChild(ticketPaint_);
    ticketTap_->setOnTap([this] { tapped(); });
    column->addWidget(ticketTap_);
    detail_ = new QWidget(this);
    // A maximum height of 0 keeps the detail closed; opening and closing animate this limit and
    // nothing else.
    detail_->setMaximumHeight(0);
    new QVBoxLayout(detail_);
    detail_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(detail_);
    detailSize_ = new QPropertyAnimation(detail_, "maximumHeight", this);
    detailSize_->setDuration(kScopeMs);
    detailSize_->setEasingCurve(QEasingCurve::InOutCubic);
    // Must come last: it uses the ticket, the tap area, the detail and the animation made above.
    rebuild();
}

// The open state is not part of the inputs, so an open scope stays open when new ones arrive.
void CouponCard::update(Params params) {
    params_ = std::move(params);
    rebuild();
}

bool CouponCard::isWide() const {
    return R::dimen().screenWidth >= kWideScreen;
}

void CouponCard::rebuild() {
    const auto colors = couponCardColors(params_.coupon);
    // The painter gets the same ratio that placeParts uses; the two must agree, or the contents
    // would not line up with the drawn stub.
    ticketPaint_->setPainter(std::make_shared<core_module::CouponTicketPainter>(
        colors.tint, colors.coupon, QColor(Qt::white), params_.ticketRatio, isWide() ? 10.0 : 8.0));
    // a tap on the card may rebuild it from inside the tapped area: the old parts go later
    for (QWidget* old : {main_, stub_})
        if (old) {
            // Hidden at once, because the deletion waits for the event loop and the old part would
            // show together with the new one until then.
            old->hide();
            old->deleteLater();
        }
    // These point into the parts just discarded. The new parts set them only when the coupon has
    // an expandable scope or a mark, so without the reset they could be left dangling.
    scopeTap_ = nullptr;
    scopeArrow_ = nullptr;
    markTap_ = nullptr;
    main_ = mainPart();
    stub_ = stubPart();
    ticketTap_->setAccessibleName(QString::fromStdString(params_.coupon.couponName.value_or("--")));
    // The widget owns its effect and deletes the previous one when another, or null, is set.
    if (params_.enabled)
        setGraphicsEffect(nullptr);
    else {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(kDisabledOpacity);
        setGraphicsEffect(fade);
    }
    // Placed explicitly, since a rebuild that leaves the ticket's size unchanged brings no resize
    // event. Both parts and the mark must exist by now.
    placeParts();
    // The loading flag and the detail text are inputs too, so an open detail has to be renewed
    // with them.
    rebuildDetail();
}

QWidget* CouponCard::mainPart() {
    const auto colors = couponCardColors(params_.coupon);
    auto* part = new QWidget(ticketPaint_);
    auto* column = core_module::columnLayout(part, {12, 10, 12, 10}, 4);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(couponIconBox(colors.coupon), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    const QString name =
        params_.coupon.couponName ? QString::fromStdString(*params_.coupon.couponName) : QStringLiteral("--");
    auto* title = new TextView(name, R::style().titleSmall.bold(), part);
    title->setMaxLines(1);
    // The title is held to one line, so the tooltip carries the full name.
    title->setToolTip(name);
    titles->addWidget(title);
    if (const QString validity = couponValidityText(params_.coupon); !validity.isEmpty())
        titles->addWidget(new TextView(validity, R::style().bodySmall.withColor(R::color().text2), part));
    head->addLayout(titles, 1);
    column->addLayout(head);
    if (const QString threshold = couponThresholdText(params_.coupon); !threshold.isEmpty())
        column->addWidget(new TextView(threshold, R::style().bodySmall.withColor(R::color().text2), part));
    // Takes the spare height and so keeps the scope row at the bottom, whether or not the validity
    // and threshold lines are present.
    column->addStretch(1);
    column->addWidget(scopeRowWidget());
    // Qt leaves a child hidden when it is added to a parent that is already visible, as happens on
    // every later rebuild.
    part->show();
    return part;
}

QWidget* CouponCard::scopeRowWidget() {
    const auto s = pos_module::PosTexts::current();
    auto* row = new QWidget;
    auto* line = core_module::rowLayout(row, {}, 4);
    line->addWidget(new TextView(s.scope() + QStringLiteral(": ") + couponScopeName(params_.coupon),
                                 R::style().bodySmall.withColor(R::color().text2), row));
    line->addStretch(1);
    // A scope with nothing to open gets neither arrow nor tap area, and both pointers stay null.
    if (!couponScopeExpandable(params_.coupon)) return row;
    const qreal side = isWide() ? 16 : 14;
    // A rebuild while the scope is open makes a new arrow, which must start in the open position.
    scopeArrow_ = new TurningArrow(QStringLiteral("images/arrow_right.svg"), side, expanded_ ? 0.25 : 0,
                                   kScopeMs, R::color().text2, row);
    line->addWidget(scopeArrow_);
    scopeTap_ = new SingleGestureDetector;
    scopeTap_->setChild(row);
    scopeTap_->setAccessibleName(s.scope());
    scopeTap_->setOnTap([this] { toggleScope(); });
    return scopeTap_;
}

QWidget* CouponCard::stubPart() {
    const auto colors = couponCardColors(params_.coupon);
    auto* part = new QWidget(ticketPaint_);
    auto* line = core_module::rowLayout(part, {6, 0, 6, 0}, 0);
    // This stretch and the equal one after the texts centre the value and its suffix.
    line->addStretch(1);
    const QString value = couponStubValue(params_.coupon);
    const QString suffix = couponStubSuffix(params_.coupon);
    auto* valueText = new TextView(
        value, R::style().bodyLarge.bold().withSize(isWide() ? 20 : 18).withColor(Qt::white), part);
    valueText->setMaxLines(1);
    valueText->setToolTip(value + suffix);
    line->addWidget(valueText, 0, Qt::AlignVCenter);
    if (!suffix.isEmpty()) {
        auto* off = new TextView(
            suffix, R::style().bodyMedium.withSize(isWide() ? 16 : 14).withColor(Qt::white), part);
        off->setMaxLines(1);
        line->addWidget(off, 0, Qt::AlignVCenter);
    }
    line->addStretch(1);
    // A disabled card has no mark even when the owner asks for one.
    if (params_.enabled && params_.showSelectionMark) {
        markTap_ = new SingleGestureDetector(part);
        markTap_->setChild(new CouponSelectionDot(params_.selected ? colors.coupon : QColor(Qt::white)));
        markTap_->setFixedSize(kMarkTapSide, kMarkTapSide);
        // The margins push the dot into the top right corner of the tap square: 40 - 8 - 16 leaves
        // 16 at the left and bottom, with 8 at the top and right, so exactly 16 by 16 remains for
        // it. The square is not in the row's layout; placeParts moves it.
        markTap_->layout()->setContentsMargins(kMarkTapSide - kMarkInset - kMarkSide, kMarkInset, kMarkInset,
                                               kMarkTapSide - kMarkInset - kMarkSide);
        // one mark per card: a reader's list tells them apart by the coupon
        const QString name = params_.coupon.couponName ? QString::fromStdString(*params_.coupon.couponName)
                                                       : QStringLiteral("--");
        markTap_->setAccessibleName(pos_module::PosTexts::current().select() + QLatin1Char(' ') + name);
        markTap_->setOnTap([this] { tapped(); });
    }
    part->show();
    return part;
}

void CouponCard::tapped() {
    if (!params_.enabled || !params_.onTap) return;
    // The copy keeps the callable alive while it runs: an update from inside it replaces params_
    // and would destroy the original.
    const auto onTap = params_.onTap;  // the owner may hand the card new inputs from inside it
    onTap();
}

void CouponCard::placeParts() {
    // A resize can arrive before the first rebuild has made the parts.
    if (!main_ || !stub_) return;
    const int w = ticketPaint_->width();
    // The ratio is main part to stub: at a ratio of 3 and a width of 400 the main part gets 300
    // and the stub 100. The stub takes whatever rounding down leaves, so there is no gap.
    const int x = int(w * params_.ticketRatio / (params_.ticketRatio + 1));
    main_->setGeometry(0, 0, x, kTicketHeight);
    stub_->setGeometry(x, 0, w - x, kTicketHeight);
    if (markTap_) markTap_->move(stub_->width() - kMarkTapSide, 0);
}

bool CouponCard::eventFilter(QObject* watched, QEvent* event) {
    // The layout may size the ticket after the card's own resize event, when placing by the
    // ticket's width would still use the old value. The event is passed on, not consumed.
    if (watched == ticketPaint_ && event->type() == QEvent::Resize) placeParts();
    return QWidget::eventFilter(watched, event);
}

void CouponCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeParts();
}

void CouponCard::toggleScope() {
    if (params_.onToggleScope) {
        // Copied for the same reason as in tapped.
        const auto onToggle = params_.onToggleScope;  // it may hand the card new inputs
        onToggle();
    }
    // Flipped after the callback. If that updated the card, the rebuild still used the old state
    // and scopeArrow_ is now the new arrow, or null when the new coupon's scope can't open.
    expanded_ = !expanded_;
    if (scopeArrow_) scopeArrow_->turnTo(expanded_ ? 0.25 : 0);
    rebuildDetail();
}

void CouponCard::rebuildDetail() {
    // Deleted at once, not later, so the size hint and the look-ups by object name below see only
    // the new content.
    for (auto* old : detail_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
    if (expanded_) {
        QWidget* content = nullptr;
        // Loading takes precedence over a detail text that is already there.
        if (params_.loading) {
            content = new core_module::LoadingIndicator(std::nullopt, 2, detail_);
            content->setObjectName(QStringLiteral("scopeLoading"));
            content->setFixedHeight(24);
        } else {
            // A text from the owner wins over the one derived from the coupon.
            auto* text = new TextView(params_.scopeDetail.value_or(couponScopeDetail(params_.coupon)),
                                      R::style().bodySmall.withColor(R::color().text2));
            text->setObjectName(QStringLiteral("scopeText"));
            content = new core_module::PavuCard(
                text, {.padding = QMargins(12, 8, 12, 8), .color = R::color().grey10});
            content->setParent(detail_);
        }
        detail_->layout()->addWidget(content);
    }
    // Read after the content is added, since the hint is the layout's. When closing, the content
    // is already gone and the empty strip shrinks.
    const int target = expanded_ ? detail_->layout()->sizeHint().height() : 0;
    if (detail_->maximumHeight() == target) return;
    detailSize_->stop();
    // Starts from the current limit, so a toggle in mid-animation turns back from where it stands
    // instead of jumping.
    detailSize_->setStartValue(detail_->maximumHeight());
    detailSize_->setEndValue(target);
    detailSize_->start();
}

qreal CouponCard::drawnOpacity() const {
    const auto* fade = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    return fade ? fade->opacity() : 1.0;
}

bool CouponCard::showsSelectionMark() const {
    return markTap_ != nullptr;
}

qreal CouponCard::scopeArrowTurn() const {
    // The turn the arrow is heading for, not the angle drawn during the animation; 0 without an
    // arrow.
    return scopeArrow_ ? scopeArrow_->targetTurn() : 0;
}

const core_module::CouponTicketPainter& CouponCard::ticketPainter() const {
    // The cast holds because rebuild, run by the constructor, sets a painter of exactly this type.
    return static_cast<const core_module::CouponTicketPainter&>(*ticketPaint_->painter());
}

QStringList CouponCard::ticketTexts() const {
    return visibleTexts(main_) + visibleTexts(stub_);
}

QString CouponCard::stubText() const {
    return visibleTexts(stub_).join(QString());
}

bool CouponCard::showsScopeLoading() const {
    return detail_->findChild<QWidget*>(QStringLiteral("scopeLoading")) != nullptr;
}

QString CouponCard::scopeDetailText() const {
    // Found by the name given in rebuildDetail; the result is empty while the scope is closed or
    // loading.
    const auto* text = detail_->findChild<TextView*>(QStringLiteral("scopeText"));
    return text ? text->text() : QString();
}

}  // namespace pos_module
