#include "core_module/src/ui/input/pavu_search_bar.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/search_bar_debounce.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace core_module {

namespace {

QWidget* searchBarScanBox() {
    const auto& theme = *R::colorThemeExtension().colors;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("erpSearchBarScan"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedSize(40, 32);
    box->setStyleSheet(QStringLiteral("#erpSearchBarScan { background: %1; border-radius: %2px; }")
                           .arg(theme.theme8.name())
                           .arg(R::radius().radius8));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new AssetImage(QStringLiteral("images/barcode.svg"), {22, 22}, theme.theme), 0,
                   Qt::AlignCenter);
    return box;
}

void searchBarPalette(QLineEdit* ctl, const QColor& base, const QColor& text) {
    QPalette palette = ctl->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, R::color().text3);
    ctl->setPalette(palette);
}

}  // namespace

PavuSearchBar::PavuSearchBar(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      table_(params_.debounce ? params_.debounce : &DebounceTable::shared()) {
    ctl_ = new QLineEdit;
    ctl_->setFrame(false);
    if (params_.hintText) ctl_->setPlaceholderText(*params_.hintText);
    ctl_->setAccessibleName(params_.hintText.value_or(QStringLiteral("Search")));
    if (params_.look == Look::compact) {
        buildCompactRow();
        // caret moves notify too, like the text controller they stand for
        connect(ctl_, &QLineEdit::cursorPositionChanged, this, [this] { inputChanged(); });
    } else {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(params_.padding.value_or(QMargins(16, 10, 16, 10)));
        row->setSpacing(8);
        row->addWidget(buildField(), 1);
        if (params_.trailing) row->addWidget(params_.trailing);
    }
    connect(ctl_, &QLineEdit::textChanged, this, [this] { inputChanged(); });
    connect(ctl_, &QLineEdit::returnPressed, this, [this] {
        if (params_.onSearch) params_.onSearch(ctl_->text());
    });
}

PavuSearchBar::~PavuSearchBar() {
    table_->cancel(this);
}

QWidget* PavuSearchBar::buildField() {
    const auto& colors = R::color();
    auto* field = new QWidget;
    field->setObjectName(QStringLiteral("erpSearchBarField"));
    field->setAttribute(Qt::WA_StyledBackground);
    field->setStyleSheet(QStringLiteral("#erpSearchBarField { background: white; border-radius: %1px; }")
                             .arg(R::radius().radius8));
    auto* fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(8, 0, 0, 0);
    fieldRow->setSpacing(0);
    fieldRow->addWidget(new AssetImage(QStringLiteral("images/search.svg"), {18, 18}, colors.text3));
    fieldRow->addSpacing(8);

    ctl_->setFont(R::style().bodyMedium.font());
    ctl_->setTextMargins(4, 12, 4, 12);
    searchBarPalette(ctl_, Qt::white, colors.text1);
    fieldRow->addWidget(ctl_, 1);

    fieldRow->addWidget(clearButtonView(true));
    if (params_.showScanButton) {
        auto* scan = new zu_devora_zar::SingleGestureDetector;
        scan->setChild(searchBarScanBox());
        scan->setOnTap([this] {
            auto scanning = startScan();
            (void)scanning;
        });
        scan->setAccessibleName(QStringLiteral("Scan"));
        scan->setContentsMargins(0, 0, 4, 0);
        scan_ = scan;
        fieldRow->addWidget(scan_);
    }
    return field;
}

void PavuSearchBar::buildCompactRow() {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(params_.padding.value_or(QMargins(8, 8, 8, 8)));
    row->setSpacing(0);

    row->addSpacing(16);
    row->addWidget(
        new AssetImage(QStringLiteral("images/search.svg"), {14, 14}, QColor::fromRgba(0xFF667085)));
    row->addSpacing(8);

    ctl_->setFont(R::style().bodySmall.font());
    ctl_->setTextMargins(10, 10, 10, 10);
    searchBarPalette(ctl_, R::color().backgroundWhite, R::style().bodySmall.color);
    row->addWidget(ctl_, 1);
    // the field takes a finger's height out of the bar's margins: the bar keeps its own
    if (!params_.padding) {
        const int room = std::clamp(kMinTouchTarget - ctl_->sizeHint().height(), 0, 2 * 8);
        ctl_->setMinimumHeight(ctl_->sizeHint().height() + room);
        row->setContentsMargins(8, 8 - room / 2, 8, 8 - (room - room / 2));
    }

    row->addWidget(clearButtonView(false));
    row->addSpacing(8);
}

QWidget* PavuSearchBar::clearButtonView(bool fixedSize) {
    auto* clear = new zu_devora_zar::SingleGestureDetector;
    clear->setThrottle(false);
    clear->setChild(new AssetImage(QStringLiteral("images/close_fill.svg"), {22, 22}));
    clear->setOnTap([this] { clearText(); });
    clear->setAccessibleName(QStringLiteral("Clear"));
    if (fixedSize) clear->setFixedSize(40, 32);
    clear->setVisible(false);
    clear_ = clear;
    return clear_;
}

QWidget* PavuSearchBar::clearButton() const {
    return hasText_ ? clear_ : nullptr;
}

QWidget* PavuSearchBar::scanButton() const {
    return hasText_ ? nullptr : scan_;
}

void PavuSearchBar::inputChanged() {
    const bool hasText = !ctl_->text().isEmpty();
    if (hasText != hasText_) {
        hasText_ = hasText;
        clear_->setVisible(hasText_);
        if (scan_) scan_->setVisible(!hasText_);
    }
    table_->debounce(this, [this] { inputOnChangedDebounce(); });
}

void PavuSearchBar::inputOnChangedDebounce() {
    const QString text = ctl_->text().trimmed();
    if (text == lastText_) return;
    lastText_ = text;
    if (params_.onChanged) params_.onChanged(text);
}

void PavuSearchBar::setTextQuietly(const QString& text) {
    lastText_ = text.trimmed();
    ctl_->setText(text);
}

void PavuSearchBar::clearText() {
    ctl_->clear();
}

QCoro::Task<> PavuSearchBar::startScan() {
    TrackingRepository::instance().trackScreen({QStringLiteral("SalesOrdersScanItemRoute")});
    QPointer<PavuSearchBar> self(this);
    const std::optional<QString> code = co_await Scanner::instance().scan(this);
    if (!self || !code || code->isEmpty()) co_return;
    ctl_->setText(*code);
    if (params_.onScan) params_.onScan(*code);
}

void PavuSearchBar::paintEvent(QPaintEvent*) {
    if (params_.look != Look::compact) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), R::radius().radius8, R::radius().radius8);
    p.fillPath(box, Qt::white);
}

}  // namespace core_module
