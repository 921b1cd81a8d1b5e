/*
 * Draws labelled chips and two groups of them: a titled block with wrapping rows, and a form row
 * with the chips at its right. A chip does not change its own selection when tapped; it calls its
 * handler, the group passes on the chip's index, and the look changes only when setSelectedFlags()
 * or setChosen() is called. Both groups use the same chip class, but the form row replaces the
 * chip's style sheet with its own.
 */
#include "erp_module/src/ui/pavu_chip_selector.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/widget/labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace erp_module {

namespace {

const QColor kChipSelectorTitleColor = QColor::fromRgba(0xFF101828u);
const QColor kChipSelectorIdleFill = QColor::fromRgba(0xFFF6F6F6u);
const QColor kInputChipIdleBorder = QColor::fromRgba(0xFFD0D5DDu);
constexpr int kChipSelectorColumnGap = 8;
constexpr int kInputChipHeight = core_module::kMinTouchTarget;
constexpr int kInputChipGap = 12;

const core_module::BaseThemeColor& chipSelectorTheme() {
    return *core_module::R::colorThemeExtension().colors;
}

// An input chip: a finger's height, corner radius 8, filled with the theme colour when chosen.
QString inputChipStyle(bool chosen) {
    const auto& theme = chipSelectorTheme();
    return QStringLiteral(
               "QLabel { background: %1; color: %2; border: 1px solid %3; border-radius: 8px; "
               "padding: 0px 14px; }")
        .arg(chosen ? theme.theme.name() : QStringLiteral("white"),
             chosen ? QStringLiteral("white") : kChipSelectorTitleColor.name(),
             chosen ? theme.theme.name() : kInputChipIdleBorder.name());
}

}  // namespace

// The label widget is built from label_, not from the parameter, which has been moved from by
// then; this relies on label_ being declared before text_.
PavuChipItemView::PavuChipItemView(QString label, bool selected, std::optional<qreal> width,
                                   std::optional<qreal> minWidth, std::function<void()> onTap,
                                   QWidget* parent)
    : QWidget(parent),
      label_(std::move(label)),
      selected_(selected),
      width_(width),
      minWidth_(minWidth),
      onTap_(std::move(onTap)),
      text_(new QLabel(label_)) {
    setAccessibleName(label_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    text_->setAlignment(Qt::AlignCenter);
    text_->setFont(core_module::R::style().bodyMedium.font());
    row->addWidget(text_);
    setCursor(Qt::PointingHandCursor);
    restyle();
}

void PavuChipItemView::tap() {
    if (onTap_) onTap_();
}

void PavuChipItemView::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    restyle();
}

// Changes only the size hint; updateGeometry() makes the surrounding layout ask for it again.
void PavuChipItemView::setChipWidth(std::optional<qreal> width) {
    width_ = width;
    updateGeometry();
}

// A set width wins over the minimum, even when it is narrower than the label needs. With a natural
// width of 50, a minimum of 80 gives 80, while a set width of 101.33 gives 101, as fractions are
// cut off.
QSize PavuChipItemView::sizeHint() const {
    const QSize natural = text_->sizeHint();
    qreal width = natural.width();
    if (width_)
        width = *width_;
    else if (minWidth_)
        width = std::max(width, *minWidth_);
    // a chip is a finger's size at least, its label centred in it
    return {std::max(int(std::floor(width)), core_module::kMinTouchTarget),
            std::max(natural.height(), core_module::kMinTouchTarget)};
}

// The tap counts on release and only inside the chip, so sliding off before letting go cancels it.
void PavuChipItemView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

// Colours are read from the theme on each call, so a chip keeps its old ones until it is restyled.
void PavuChipItemView::restyle() {
    const auto& theme = chipSelectorTheme();
    text_->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; "
                       "padding: 6px 8px; }")
            .arg(selected_ ? theme.theme8.name() : kChipSelectorIdleFill.name(),
                 selected_ ? theme.theme.name() : core_module::R::color().text1.name(),
                 selected_ ? theme.theme.name() : kChipSelectorIdleFill.name()));
    setAccessibleDescription(selected_ ? QStringLiteral("selected") : QString());
}

// Gaps are counted over all the chips, not per row: 320 px with 3 columns gives 101.33 for 3 chips
// but (320 - 32) / 3 = 96 for 5. Without a positive column count the chips keep their own width.
std::optional<qreal> PavuChipSelectorView::columnChipWidth(qreal available, int chipCount,
                                                           std::optional<int> columns) {
    if (!columns || *columns <= 0) return std::nullopt;
    return (available - qreal(chipCount - 1) * kChipSelectorColumnGap) / *columns;
}

PavuChipSelectorView::PavuChipSelectorView(QString title, std::vector<QString> labels, Layout layout,
                                           std::function<void(int index)> onTap, QWidget* parent)
    : QWidget(parent), layout_(layout), chipBox_(new QWidget) {
    auto* column = core_module::columnLayout(this, {}, 0);
    auto* heading = new QLabel(title);
    heading->setFont(core_module::R::style().bodyMedium.bold().font());
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(kChipSelectorTitleColor.name()));
    heading->setContentsMargins(0, 8, 0, 8);
    column->addWidget(heading);
    auto* flow = new core_module::FlowLayout(int(layout_.spacing), int(layout_.runSpacing), chipBox_);
    // Each chip holds its own copy of the handler and its index. The handler is called unchecked,
    // so it must not be empty.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* chip = new PavuChipItemView(labels[i], false, std::nullopt, layout_.itemMinWidth,
                                          [onTap, i] { onTap(int(i)); });
        flow->addWidget(chip);
        chips_.push_back(chip);
    }
    column->addWidget(chipBox_);
}

// Stops at the shorter of the two lists: surplus flags are ignored and chips without a flag keep
// their state.
void PavuChipSelectorView::setSelectedFlags(const std::vector<bool>& selected) {
    for (std::size_t i = 0; i < chips_.size() && i < selected.size(); ++i)
        chips_[i]->setSelected(selected[i]);
}

// Column widths depend on the box's width, so they are worked out anew on each resize, and the
// flow layout is then told its sizes are stale.
void PavuChipSelectorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const auto width = columnChipWidth(chipBox_->width(), int(chips_.size()), layout_.columns);
    for (auto* chip : chips_) chip->setChipWidth(width);
    chipBox_->layout()->invalidate();
}

PavuInputChipView::PavuInputChipView(QString title, std::vector<QString> labels,
                                     std::function<void(int index)> onTap, QWidget* parent)
    : QWidget(parent) {
    auto* row = core_module::rowLayout(this, {}, kInputChipGap);
    row->addWidget(new core_module::PrimaryTitleText(title, false, false));
    row->addStretch(1);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* chip =
            new PavuChipItemView(labels[i], false, std::nullopt, std::nullopt, [onTap, i] { onTap(int(i)); });
        chip->setFixedHeight(kInputChipHeight);
        row->addWidget(chip);
        chips_.push_back(chip);
    }
    // Each chip styled itself in the block's look when built; this puts the form row's look on
    // before the first showing.
    setChosen(std::nullopt);
}

// Styles the label directly, because the chip's setSelected() would bring back the other look. The
// chips' isSelected() therefore stays false here, and chosenIndex() is the one to ask.
void PavuInputChipView::setChosen(std::optional<int> index) {
    chosen_ = index;
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        auto* chip = static_cast<PavuChipItemView*>(chips_[i]);
        const bool chosen = index && *index == int(i);
        chip->findChild<QLabel*>()->setStyleSheet(inputChipStyle(chosen));
        chip->setAccessibleDescription(chosen ? QStringLiteral("selected") : QString());
    }
}

}  // namespace erp_module
