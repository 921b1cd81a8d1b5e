/*
 * Keeps a line edit, a text controller and the owner's callbacks in step. Typing goes from the
 * field to the controller, and the controller's change signal writes back to the field only where
 * the two differ, updates the clear icon and restarts the debounce. After the quiet time
 * reportChange() passes the trimmed text to onChanged, unless it equals the last one reported. The
 * search button and the Enter key call onSearch at once, past the debounce. A scanned code may
 * enter through the controller and then takes the same path as typing.
 */
#include "pos_module/src/ui/pavu_search_bar.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "pos_module/src/ui/text_editing_controller.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pos_module {

using core_module::R;

namespace {

const QColor kSquareButtonColor = QColor::fromRgba(0xFFF6F6F6u);
const QColor kSquareIconColor = QColor::fromRgba(0xFF344054u);
const QColor kHintColor = QColor::fromRgba(0xFF98A2B3u);

// A rounded white box whose border takes the theme colour while its field has the focus.
class SearchFieldBox : public QWidget {
public:
    SearchFieldBox(qreal radius, QWidget* parent = nullptr) : QWidget(parent), radius_(radius) {}
    // The box does not get its field's focus events by itself, so it watches them through an event
    // filter.
    void setField(QWidget* field) {
        field_ = field;
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        // The field still has to handle its own focus event, so it is never swallowed.
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Read while painting: update() only schedules the repaint, and by the time it runs the
        // field's focus has settled.
        const bool focused = field_ && field_->hasFocus();
        p.setPen(QPen(focused ? R::colorThemeExtension().colors->theme : R::color().grey100, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    qreal radius_;
    QWidget* field_ = nullptr;
};

// A light grey square with a dark icon in its middle.
class SquareIconButton : public zu_devora_zar::SingleGestureDetector {
public:
    SquareIconButton(const QString& icon, int side, qreal radius) : radius_(radius) {
        setFixedSize(side, side);
        auto* image = new core_module::AssetImage(icon, {20, 20}, kSquareIconColor);
        layout()->setAlignment(Qt::AlignCenter);
        setChild(image);
        // A layout aligns a single widget only once it contains it, so this has to follow
        // setChild().
        layout()->setAlignment(image, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kSquareButtonColor);
        p.drawRoundedRect(QRectF(rect()), radius_, radius_);
    }

private:
    qreal radius_;
};

}  // namespace

// One callback serves both ways of searching, so it can get the same text twice: typing "ab" and
// pausing reports it through onChanged, and Enter then sends it again through onSearch.
PavuSearchBar* PavuSearchBar::listHead(const QString& hint, TextCallback onText, QWidget* parent) {
    Params params;
    params.hintText = hint;
    // Copied here and moved on the next line; in the other order onChanged would be taken from a
    // moved-from function.
    params.onChanged = onText;
    params.onSearch = std::move(onText);
    params.hideScanButton = true;
    params.hideFilterButton = true;
    params.hideSortFilterButton = true;
    params.margin = QMargins(12, 8, 12, 8);
    auto* bar = new PavuSearchBar(std::move(params), parent);
    bar->setAccessibleName(hint);
    return bar;
}

PavuSearchBar::PavuSearchBar(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    // The controller has to be settled before buildField(), which reads its text and connects the
    // field to it.
    controller_ = params_.controller;
    if (!controller_) {
        controller_ = new TextEditingController(QString(), this);
        ownsController_ = true;
    }
    // The timer may fire after the bar is gone, so the callback holds a weak pointer instead of a
    // bare this.
    changeDebounce_ = zq_extensions_kit::debounce(
        [self = QPointer<PavuSearchBar>(this)] {
            if (self) self->reportChange();
        },
        {.timeout = std::chrono::milliseconds(params_.debounceMilliseconds),
         .timers = params_.debounceTimers});

    auto* outer = new QHBoxLayout(this);
    // Margin and padding are added side by side: a left margin of 12 with a left padding of 4
    // leaves 16.
    outer->setContentsMargins(params_.margin + params_.padding);
    outer->setSpacing(params_.spacing);

    const qreal radius = params_.borderRadius.value_or(R::radius().radius8);
    auto* box = new SearchFieldBox(radius);
    buildField(box);
    outer->addWidget(box, 1);

    if (!params_.hideSearchButton) {
        const QString label = params_.searchText.value_or(core_module::S::current().search());
        auto* text = new core_module::TextView(label, R::style().bodyMedium.withColor(Qt::white));
        searchButton_ = new core_module::TWElevatedButton(
            text, {.onTap =
                       [this] {
                           if (params_.onSearch && controller_)
                               params_.onSearch(controller_->text().trimmed());
                       },
                   .padding = QMargins(16, 0, 16, 0),
                   .height = 40,
                   .borderRadius = radius,
                   .throttle = false});
        searchButton_->setAccessibleName(label);
        outer->addWidget(searchButton_);
    }
    if (!params_.hideSortFilterButton)
        sortFilterButton_ = squareButton(QStringLiteral("images/ic_filter2.svg"), 40,
                                         QStringLiteral("Sort and filter"), [this] {
                                             if (params_.onSortFilter) params_.onSortFilter();
                                         });
    if (!params_.hideScanButton)
        scanButton_ = squareButton(QStringLiteral("images/barcode.svg"), 40, QStringLiteral("Scan"),
                                   [this] { scan(); });
    if (!params_.hideFilterButton)
        filterButton_ =
            squareButton(QStringLiteral("images/filter.svg"), 38, QStringLiteral("Filter"), [this] {
                if (params_.onFilter) params_.onFilter();
            });

    listener_ = connect(controller_, &TextEditingController::changed, this, [this] {
        // QLineEdit::setText() moves the caret to the end and drops the undo history, so it is
        // skipped when the change came from the field itself. Without the check, typing in the
        // middle of a text would throw the caret to its end, and field and controller could keep
        // calling each other.
        if (field_->text() != controller_->text()) field_->setText(controller_->text());
        valueChanged();
    });
    // The filter sees the events of the whole application, so it is installed only when there is a
    // callback to serve. It comes last because eventFilter() uses field_ without a null check.
    if (params_.onTapOutside) qApp->installEventFilter(this);
}

TextEditingController* PavuSearchBar::controller() const {
    return controller_;
}

// Cuts the controller off before the QWidget part deletes the children, so that a late change
// cannot reach a field_ that no longer exists.
PavuSearchBar::~PavuSearchBar() {
    // a caller's controller stays with the caller; ours goes with the bar as its child
    disconnect(listener_);
    if (params_.onTapOutside) qApp->removeEventFilter(this);
}

void PavuSearchBar::buildField(QWidget* box) {
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(params_.contentPadding.value_or(QMargins(12, 0, 8, 0)));
    row->setSpacing(8);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/search.svg"), {16, 16}, kHintColor));

    // The starting text is set before any signal is connected, so building the bar does not count
    // as a change.
    field_ = new QLineEdit(controller_->text());
    field_->setFrame(false);
    // the box around it draws the border; the theme's own field border would double it
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; }"));
    field_->setMinimumHeight(38);
    const core_module::TextStyle textStyle = params_.textStyle.value_or(R::style().bodyMedium);
    // The placeholder is drawn in the field's own font, so only the colour of the hint style takes
    // effect.
    const core_module::TextStyle hintStyle =
        params_.hintStyle.value_or(R::style().bodyMedium.withColor(kHintColor));
    field_->setFont(textStyle.font());
    field_->setPlaceholderText(params_.hintText);
    field_->setAccessibleName(params_.hintText.isEmpty() ? core_module::S::current().search()
                                                         : params_.hintText);
    if (params_.maxLength) field_->setMaxLength(*params_.maxLength);
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, textStyle.color);
    palette.setColor(QPalette::PlaceholderText, hintStyle.color);
    field_->setPalette(palette);
    row->addWidget(field_, 1);
    // The cast is valid only because the constructor passes a SearchFieldBox; any other widget
    // here would be undefined behaviour.
    static_cast<SearchFieldBox*>(box)->setField(field_);

    auto* clear = new zu_devora_zar::SingleGestureDetector;
    clear->setThrottle(false);
    clear->setChild(new core_module::AssetImage(QStringLiteral("images/close_fill.svg"), {22, 22}));
    // Empties the controller rather than the field; its change signal then clears the field and
    // hides this icon.
    clear->setOnTap([this] { controller_->clear(); });
    clear->setAccessibleName(QStringLiteral("Clear"));
    clear->setVisible(false);
    clear_ = clear;
    row->addWidget(clear_);

    connect(field_, &QLineEdit::textChanged, this,
            [this](const QString& text) { controller_->setText(text); });
    // caret moves change the controller's value too, as a text controller's selection does
    connect(field_, &QLineEdit::cursorPositionChanged, this, [this] { valueChanged(); });
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (params_.onSearch) params_.onSearch(field_->text());
        if (params_.onEditingComplete) params_.onEditingComplete();
    });
}

QWidget* PavuSearchBar::squareButton(const QString& icon, int side, const QString& name,
                                     std::function<void()> onTap) {
    auto* button = new SquareIconButton(icon, side, R::radius().radius8);
    button->setThrottle(false);
    button->setOnTap(std::move(onTap));
    button->setAccessibleName(name);
    // layout() is the bar's outer row, so the row has to exist by now, and the order of the calls
    // is the order of the buttons from left to right.
    layout()->addWidget(button);
    return button;
}

// Runs on text changes and on caret moves alike. The icon is touched only when the text turns
// empty or stops being so, while the debounce restarts each time.
void PavuSearchBar::valueChanged() {
    const bool hasText = !controller_->text().isEmpty();
    if (hasText != showClear_) {
        showClear_ = hasText;
        clear_->setVisible(showClear_);
    }
    changeDebounce_();
}

void PavuSearchBar::reportChange() {
    if (!controller_) return;
    const QString text = controller_->text().trimmed();
    // Filters out what did not change the search: a caret move, a trailing space ("ab" to "ab "),
    // or a letter typed and deleted again within the quiet time.
    if (text == lastText_) return;
    lastText_ = text;
    if (params_.onChanged) params_.onChanged(text);
}

void PavuSearchBar::scan() {
    // A tap handler from the owner replaces the camera scan altogether, so fillScanResult and
    // onScanned play no part then.
    if (params_.onScanTap) {
        params_.onScanTap();
        return;
    }
    // The task is not awaited; the coroutine carries on by itself after this returns, possibly
    // beyond the life of the bar.
    scanWithCamera();
}

QCoro::Task<> PavuSearchBar::scanWithCamera() {
    QPointer<PavuSearchBar> self(this);
    const std::optional<QString> code = co_await core_module::Scanner::instance().scan(this);
    // The weak pointer is tested first, since the bar may have been deleted during the scan and
    // its members must not be touched then. No code or an empty one ends the scan without a
    // callback.
    if (!self || !code || code->isEmpty()) co_return;
    // Filled in before onScanned runs, so the owner finds the code already in the controller.
    if (params_.fillScanResult && controller_) controller_->setText(*code);
    if (params_.onScanned) params_.onScanned(*code);
}

// Only watches: the press goes on to whatever was hit. onTapOutside is called without a check
// because the constructor installs this filter only when it is set.
bool PavuSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && field_->hasFocus()) {
        // the window sees every press first, once
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Compared in global coordinates, because the press may land in another window of the
        // application. The area is the line edit alone, so a press on the search or clear icon
        // beside it counts as outside.
        const QRect fieldArea(field_->mapToGlobal(QPoint(0, 0)), field_->size());
        if (watched->isWindowType() && !fieldArea.contains(mouse->globalPosition().toPoint()))
            params_.onTapOutside();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pos_module
