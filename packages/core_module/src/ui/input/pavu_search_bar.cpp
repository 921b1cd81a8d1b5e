#include "core_module/src/ui/input/pavu_search_bar.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/search_bar_debounce.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace core_module {

PavuSearchBar::PavuSearchBar(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      table_(params_.debounce ? params_.debounce : &DebounceTable::shared()) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(0);

    row->addSpacing(16);
    row->addWidget(
        new AssetImage(QStringLiteral("images/search.svg"), {14, 14}, QColor::fromRgba(0xFF667085)));
    row->addSpacing(8);

    ctl_ = new QLineEdit;
    ctl_->setFrame(false);
    ctl_->setFont(R::style().bodySmall.font());
    ctl_->setTextMargins(10, 10, 10, 10);
    if (params_.hintText) ctl_->setPlaceholderText(*params_.hintText);
    ctl_->setAccessibleName(params_.hintText.value_or(QStringLiteral("Search")));
    QPalette palette = ctl_->palette();
    palette.setColor(QPalette::Base, R::color().backgroundWhite);
    palette.setColor(QPalette::Text, R::style().bodySmall.color);
    palette.setColor(QPalette::PlaceholderText, R::color().text3);
    ctl_->setPalette(palette);
    row->addWidget(ctl_, 1);
    // the field takes a finger's height out of the bar's margins: the bar keeps its own
    const int room = std::clamp(kMinTouchTarget - ctl_->sizeHint().height(), 0, 2 * 8);
    ctl_->setMinimumHeight(ctl_->sizeHint().height() + room);
    row->setContentsMargins(8, 8 - room / 2, 8, 8 - (room - room / 2));

    auto* clear = new zu_devora_zar::SingleGestureDetector;
    clear->setThrottle(false);
    clear->setChild(new AssetImage(QStringLiteral("images/close_fill.svg"), {22, 22}));
    clear->setOnTap([this] { clearText(); });
    clear->setAccessibleName(QStringLiteral("Clear"));
    clear->setVisible(false);
    clear_ = clear;
    row->addWidget(clear_);
    row->addSpacing(8);

    // caret moves notify too, like the text controller they stand for
    connect(ctl_, &QLineEdit::textChanged, this, [this] { inputChanged(); });
    connect(ctl_, &QLineEdit::cursorPositionChanged, this, [this] { inputChanged(); });
    connect(ctl_, &QLineEdit::returnPressed, this, [this] {
        if (params_.onSearch) params_.onSearch(ctl_->text());
    });
}

PavuSearchBar::~PavuSearchBar() {
    table_->cancel(this);
}

void PavuSearchBar::inputChanged() {
    const bool hasText = !ctl_->text().isEmpty();
    if (hasText != hasText_) {
        hasText_ = hasText;
        clear_->setVisible(hasText_);
    }
    table_->debounce(this, [this] { inputOnChangedDebounce(); });
}

void PavuSearchBar::inputOnChangedDebounce() {
    const QString text = ctl_->text().trimmed();
    if (text == lastText_) return;
    lastText_ = text;
    if (params_.onChanged) params_.onChanged(text);
}

void PavuSearchBar::clearText() {
    ctl_->clear();
}

void PavuSearchBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), R::radius().radius8, R::radius().radius8);
    p.fillPath(box, Qt::white);
}

}  // namespace core_module
