/*
 * Combines a line edit with a clear or scan button and turns raw edits into callbacks. Every text
 * change, typed or set by code, passes through inputChanged, which swaps the buttons and restarts
 * a delayed report in the debounce table under this bar's address. The delayed step compares the
 * trimmed text with lastText_ and calls onChanged only on a difference. Return and scanning bypass
 * the delay and call their own callbacks directly.
 */
#include "erp_module/src/ui/pavu_search_bar.h"

#include "core_module/src/design/r.h"
#include "core_module/src/services/track/tracking_repository.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/search_bar_debounce.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace erp_module {

namespace {

QWidget* searchBarScanBox() {
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("erpSearchBarScan"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedSize(40, 32);
    box->setStyleSheet(QStringLiteral("#erpSearchBarScan { background: %1; border-radius: %2px; }")
                           .arg(theme.theme8.name())
                           .arg(core_module::R::radius().radius8));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/barcode.svg"), {22, 22}, theme.theme),
                   0, Qt::AlignCenter);
    return box;
}

}  // namespace

PavuSearchBar::PavuSearchBar(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      table_(params_.debounce ? params_.debounce : &core_module::DebounceTable::shared()) {
    const auto& colors = core_module::R::color();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(params_.padding.value_or(QMargins(16, 10, 16, 10)));
    row->setSpacing(8);

    auto* field = new QWidget;
    field->setObjectName(QStringLiteral("erpSearchBarField"));
    field->setAttribute(Qt::WA_StyledBackground);
    field->setStyleSheet(QStringLiteral("#erpSearchBarField { background: white; border-radius: %1px; }")
                             .arg(core_module::R::radius().radius8));
    auto* fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(8, 0, 0, 0);
    fieldRow->setSpacing(0);
    fieldRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/search.svg"), {18, 18}, colors.text3));
    fieldRow->addSpacing(8);

    ctl_ = new QLineEdit;
    ctl_->setFrame(false);
    ctl_->setFont(core_module::R::style().bodyMedium.font());
    ctl_->setTextMargins(4, 12, 4, 12);
    if (params_.hintText) ctl_->setPlaceholderText(*params_.hintText);
    ctl_->setAccessibleName(params_.hintText.value_or(QStringLiteral("Search")));
    QPalette palette = ctl_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, colors.text1);
    palette.setColor(QPalette::PlaceholderText, colors.text3);
    ctl_->setPalette(palette);
    fieldRow->addWidget(ctl_, 1);

    auto* clear = new zu_devora_zar::SingleGestureDetector;
    clear->setThrottle(false);
    clear->setChild(new core_module::AssetImage(QStringLiteral("images/close_fill.svg"), {22, 22}));
    clear->setOnTap([this] { clearText(); });
    clear->setAccessibleName(QStringLiteral("Clear"));
    clear->setFixedSize(40, 32);
    // Matches hasText_, which starts as false; inputChanged touches visibility only when that flag
    // flips.
    clear->setVisible(false);
    clear_ = clear;
    fieldRow->addWidget(clear_);
    if (params_.showScanButton) {
        auto* scan = new zu_devora_zar::SingleGestureDetector;
        scan->setChild(searchBarScanBox());
        // The task starts running at once and goes on after its handle is dropped, so the tap
        // handler need not wait for the scan.
        scan->setOnTap([this] {
            auto scanning = startScan();
            (void)scanning;
        });
        scan->setAccessibleName(QStringLiteral("Scan"));
        scan->setContentsMargins(0, 0, 4, 0);
        scan_ = scan;
        fieldRow->addWidget(scan_);
    }
    row->addWidget(field, 1);
    if (params_.trailing) row->addWidget(params_.trailing);

    connect(ctl_, &QLineEdit::textChanged, this, [this] { inputChanged(); });
    // Return hands over the text untrimmed and leaves lastText_ and any pending report alone, so
    // onChanged may still follow.
    connect(ctl_, &QLineEdit::returnPressed, this, [this] {
        if (params_.onSearch) params_.onSearch(ctl_->text());
    });
}

// A pending report captures this bar, so it has to be cancelled before the bar goes away.
PavuSearchBar::~PavuSearchBar() {
    table_->cancel(this);
}

QWidget* PavuSearchBar::clearButton() const {
    return hasText_ ? clear_ : nullptr;
}

QWidget* PavuSearchBar::scanButton() const {
    return hasText_ ? nullptr : scan_;
}

// The buttons depend on the raw text while reports use the trimmed one: a few blanks show the
// clear button, yet in a fresh bar they report nothing.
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
    // The text is read when the delay ends, not when the key was pressed. After "ab" was reported,
    // "ab " trims to the same text and stays silent. lastText_ is updated before the callback, so
    // it is already current if the callback changes the field.
    const QString text = ctl_->text().trimmed();
    if (text == lastText_) return;
    lastText_ = text;
    if (params_.onChanged) params_.onChanged(text);
}

void PavuSearchBar::setTextQuietly(const QString& text) {
    // Must come before setText, whose change signal schedules a report; when that fires, it finds
    // the text equal to lastText_ and stops.
    lastText_ = text.trimmed();
    ctl_->setText(text);
}

void PavuSearchBar::clearText() {
    // Goes through the normal change signal, so listeners get an empty text after the delay if the
    // last report was not empty.
    ctl_->clear();
}

QCoro::Task<> PavuSearchBar::startScan() {
    core_module::TrackingRepository::instance().trackScreen({QStringLiteral("SalesOrdersScanItemRoute")});
    // The bar may be destroyed while the scanner is open, so it is checked through this pointer
    // before any member is touched after the await.
    QPointer<PavuSearchBar> self(this);
    const std::optional<QString> code = co_await core_module::Scanner::instance().scan(this);
    if (!self || !code || code->isEmpty()) co_return;
    // Setting the text also schedules the usual delayed report, so a new code can reach onChanged
    // after onScan has already received it.
    ctl_->setText(*code);
    if (params_.onScan) params_.onScan(*code);
}

}  // namespace erp_module
