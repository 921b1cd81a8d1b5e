/*
 * Draws the small widgets of the POS dashboard: a network-change card, a sync ring, a desktop menu
 * cell and the picture that flies to the cart. The first two take their content in the constructor
 * and are replaced rather than updated. The menu cell can change its selected look, for which it
 * builds a new icon and puts it back into its row. The flying picture starts by itself: an
 * animation feeds its progress to apply(), which computes a frame, moves the widget and asks for a
 * repaint.
 */
#include "pos_module/src/screen/dashboard/pos_dashboard_controls.h"

#include "core_module/src/services/theme/theme_color_service.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/custom_loading.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace pos_module {

namespace {

constexpr int kMenuCellStart = 16;
constexpr int kMenuCellEnd = 12;
constexpr int kMenuCellGap = 10;
constexpr int kMenuCellIcon = 20;
constexpr QRgb kControlsDarkText = 0xFF1F2329;

QColor dashboardControlsPrimary() {
    return QColor::fromRgba(core_module::ThemeColorService::kDefaultColor);
}

}  // namespace

// Icon, title and text are chosen from isConnected once, here, so a further network change needs a
// new card. The desktop layout passes an empty onClose and sets the tap callback later through
// closeButton(), because that callback refers to the card itself.
NetworkListenerWidget::NetworkListenerWidget(bool isConnected, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), isConnected_(isConnected) {
    setObjectName(QStringLiteral("NetworkListenerWidget"));
    const auto s = pos_module::PosTexts::current();
    iconPath_ = isConnected ? QStringLiteral("images/ic_checkbox_checked.svg")
                            : QStringLiteral("images/warning_circle.svg");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 16, 16, 0);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("networkCard"));
    card->setStyleSheet(QStringLiteral("#networkCard { background: white; border-radius: 8px; }"));
    // no right margin: the close box ends the row
    auto* row = core_module::rowLayout(card, {16, 12, 0, 12}, 12);
    row->addWidget(new core_module::AssetImage(iconPath_, {24, 24}), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    title_ = new QLabel(isConnected ? s.you_re_back_online() : s.you_re_offline(), card);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    text_ = new QLabel(
        isConnected ? s.online_synchronizing_data() : s.offline_will_auto_sync_when_reconnected(), card);
    column->addWidget(title_);
    column->addWidget(text_);
    row->addLayout(column);
    close_ = new zu_devora_zar::SingleGestureDetector(card);
    close_->setChild(new core_module::AssetImage(QStringLiteral("images/xthin.svg"), {16, 16}));
    close_->setAccessibleName(QStringLiteral("Close"));
    close_->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);  // round the small mark
    close_->setOnTap(std::move(onClose));
    row->addWidget(close_, 0, Qt::AlignTop);
    outer->addWidget(card, 0, Qt::AlignTop | Qt::AlignRight);
}

QString NetworkListenerWidget::title() const {
    return title_->text();
}

QString NetworkListenerWidget::text() const {
    return text_->text();
}

// Cuts instead of rounding, so 100% can't show early: 99.6 gives "99%", and 42.5 gives "42%".
QString ringProgressText(double percent) {
    return QString::number(static_cast<long long>(std::trunc(percent))) + QLatin1Char('%');
}

RingProgressWidget::RingProgressWidget(double percent, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RingProgressWidget"));
    setFixedSize(36, 36);
    auto* ring = new core_module::CustomLoading(36, 1000, 3, this);
    ring->setGeometry(0, 0, 36, 36);
    // Created after the ring and given the same rectangle, so the text is stacked above the ring.
    label_ = new QLabel(ringProgressText(percent), this);
    label_->setAlignment(Qt::AlignCenter);
    QFont small = label_->font();
    small.setPixelSize(9);
    label_->setFont(small);
    label_->setGeometry(0, 0, 36, 36);
}

QString RingProgressWidget::text() const {
    return label_->text();
}

TWMenuCell::TWMenuCell(PosDeskTabItem item, bool selected, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), selected_(selected) {
    setObjectName(QStringLiteral("TWMenuCell"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    tapArea_ = new zu_devora_zar::SingleGestureDetector(this);
    tapArea_->setAccessibleName(item_.title);
    tapArea_->setOnTap(std::move(onTap));
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {kMenuCellStart, 10, kMenuCellEnd, 10}, kMenuCellGap);
    label_ = new QLabel(item_.title, content);
    tapArea_->setChild(content);
    outer->addWidget(tapArea_);
    // restyle() has to run at this point: it reads label_ and its parent, and it creates icon_,
    // which the next line puts in front of the label.
    restyle();
    row->insertWidget(0, icon_);
    row->addWidget(label_, 1);
}

// Measures in bold whatever the current state, so that selecting a cell later can't make its title
// outgrow the menu. The text width is rounded up and given one spare pixel: a title of 73.2 gives
// 16 + 20 + 10 + 74 + 1 + 12 = 133.
int TWMenuCell::widthShowingTitle() const {
    QFont bold = label_->font();
    bold.setBold(true);
    const int title = int(std::ceil(QFontMetricsF(bold).horizontalAdvance(item_.title)));
    return kMenuCellStart + kMenuCellIcon + kMenuCellGap + title + 1 + kMenuCellEnd;
}

QString TWMenuCell::iconPath() const {
    return selected_ ? item_.selectedIcon : item_.icon;
}

void TWMenuCell::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    // The row is reached through the old icon, so it must be fetched before restyle() deletes that
    // icon.
    auto* row = static_cast<QHBoxLayout*>(icon_->parentWidget()->layout());
    restyle();
    row->insertWidget(0, icon_);
}

// Applies selected_ to icon, font, text colour and background. The icon is deleted and made again
// as a child of the label's parent, but not placed in the row: the caller must insert it at 0
// afterwards.
void TWMenuCell::restyle() {
    const QColor primary = dashboardControlsPrimary();
    const QColor colour = selected_ ? primary : QColor::fromRgba(kControlsDarkText);
    QWidget* host = label_->parentWidget();
    delete icon_;
    icon_ = new core_module::AssetImage(iconPath(), {kMenuCellIcon, kMenuCellIcon}, colour, false, host);
    QFont font = label_->font();
    font.setBold(selected_);
    label_->setFont(font);
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    QColor tint = primary;
    tint.setAlphaF(0.1);
    // HexArgb keeps the alpha of the tint; the default form of the colour name would drop it and
    // fill the cell with the full primary colour.
    setStyleSheet(selected_ ? QStringLiteral("#TWMenuCell { background: %1; border-radius: 8px; }")
                                  .arg(tint.name(QColor::HexArgb))
                            : QStringLiteral("#TWMenuCell { background: transparent; }"));
}

AddToCartAnimation::AddToCartAnimation(QRectF start, QRectF end, QPixmap picture,
                                       std::function<void()> onComplete, QWidget* overlay)
    : QWidget(overlay), start_(start), end_(end), picture_(std::move(picture)) {
    setObjectName(QStringLiteral("AddToCartAnimation"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    controller_ = new QVariantAnimation(this);
    controller_->setDuration(kDurationMs);
    controller_->setStartValue(0.0);
    controller_->setEndValue(1.0);
    controller_->setEasingCurve(QEasingCurve::InQuad);
    connect(controller_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { apply(value.toReal()); });
    // Reaching the end runs the callback and no more; the widget neither hides nor deletes itself
    // here.
    connect(controller_, &QVariantAnimation::finished, this, [done = std::move(onComplete)] {
        if (done) done();
    });
    // Sets the first frame before show(), so the widget doesn't appear at a default place first.
    apply(0);
    show();
    controller_->start();
}

// The left edge heads for the centre of end, the top edge for its top. With start (0, 500, 100 x
// 100), end (600, 20, 40 x 40) and t = 0.5, left is half of 620, so 310; top is 500 - 240 - 100 =
// 160; the size is 65 x 65 and the radius 20. The lift 400 * t * (1 - t) is 0 at both ends and 100
// at its highest.
AddToCartAnimation::Frame AddToCartAnimation::frameAt(const QRectF& start, const QRectF& end, qreal t) {
    const qreal left = start.left() + (end.center().x() - start.left()) * t;
    const qreal top = start.top() + (end.top() - start.top()) * t - 400 * t * (1 - t);
    const qreal scale = 1.0 - 0.7 * t;
    return {QRectF(left, top, start.width() * scale, start.height() * scale), 40 * t};
}

void AddToCartAnimation::apply(qreal t) {
    frame_ = frameAt(start_, end_, t);
    setGeometry(frame_.rect.toAlignedRect());
    update();
}

void AddToCartAnimation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), frame_.radius, frame_.radius);
    painter.setClipPath(clip);
    painter.drawPixmap(rect(), picture_);
}

}  // namespace pos_module
