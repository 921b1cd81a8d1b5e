#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/gesture/named_tap_area.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/search_bar_debounce.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace core_module {

namespace {

const QColor kPanelButtonColor = QColor::fromRgba(0xFFF6F6F6u);
const QColor kPanelIconColor = QColor::fromRgba(0xFF344054u);
const QColor kPanelHintColor = QColor::fromRgba(0xFF98A2B3u);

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

void searchBarPalette(QLineEdit* ctl, const QColor& base, const QColor& text, const QColor& hint) {
    QPalette palette = ctl->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, hint);
    ctl->setPalette(palette);
}

// The panel's rounded white box, whose border takes the theme colour while its field has the focus.
class SearchFieldBox : public QWidget {
public:
    explicit SearchFieldBox(qreal radius, QWidget* parent = nullptr) : QWidget(parent), radius_(radius) {}
    void setField(QWidget* field) {
        field_ = field;
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool focused = field_ && field_->hasFocus();
        p.setPen(QPen(focused ? R::colorThemeExtension().colors->theme : R::color().grey100, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    qreal radius_;
    QWidget* field_ = nullptr;
};

// The panel's light grey square with a dark icon in its middle.
class SquareIconButton : public zu_devora_zar::SingleGestureDetector {
public:
    SquareIconButton(const QString& icon, int side, qreal radius) : radius_(radius) {
        setFixedSize(side, side);
        auto* image = new AssetImage(icon, {20, 20}, kPanelIconColor);
        layout()->setAlignment(Qt::AlignCenter);
        setChild(image);
        layout()->setAlignment(image, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kPanelButtonColor);
        p.drawRoundedRect(QRectF(rect()), radius_, radius_);
    }

private:
    qreal radius_;
};

}  // namespace

PavuSearchBar* PavuSearchBar::listHead(const QString& hint, TextCallback onText, QWidget* parent) {
    Params params;
    params.hintText = hint;
    params.onChanged = onText;
    params.onSearch = std::move(onText);
    params.showScanButton = false;
    params.hideFilterButton = true;
    params.hideSortFilterButton = true;
    params.margin = QMargins(12, 8, 12, 8);
    params.look = Look::panel;
    auto* bar = new PavuSearchBar(std::move(params), parent);
    bar->setAccessibleName(hint);
    return bar;
}

PavuSearchBar::PavuSearchBar(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      table_(params_.debounce ? params_.debounce : &DebounceTable::shared()) {
    controller_ = params_.controller;
    if (!controller_) controller_ = new TextEditingController(QString(), this);

    ctl_ = new QLineEdit(controller_->text());
    ctl_->setFrame(false);
    const QString hint = params_.hintText.value_or(QString());
    if (params_.hintText) ctl_->setPlaceholderText(hint);
    if (params_.maxLength) ctl_->setMaxLength(*params_.maxLength);
    if (params_.look == Look::panel) {
        ctl_->setAccessibleName(hint.isEmpty() ? S::current().search() : hint);
        buildPanelRow();
    } else {
        ctl_->setAccessibleName(hint.isEmpty() ? S::current().search() : hint);
        if (params_.look == Look::compact) {
            buildCompactRow();
        } else {
            auto* row = rowLayout(this, params_.padding.value_or(QMargins(16, 10, 16, 10)), 8);
            row->addWidget(buildField(), 1);
            if (params_.trailing) row->addWidget(params_.trailing);
        }
    }
    // caret moves notify too, as the controller's selection would (the field look reports text only)
    if (params_.look != Look::field)
        connect(ctl_, &QLineEdit::cursorPositionChanged, this, [this] { inputChanged(); });
    connect(ctl_, &QLineEdit::textChanged, this, [this](const QString& text) { controller_->setText(text); });
    connect(ctl_, &QLineEdit::returnPressed, this, [this] {
        if (params_.onSearch) params_.onSearch(ctl_->text());
        if (params_.onEditingComplete) params_.onEditingComplete();
    });
    listener_ = connect(controller_, &TextEditingController::changed, this, [this] {
        if (ctl_->text() != controller_->text()) ctl_->setText(controller_->text());
        inputChanged();
    });
    if (params_.onTapOutside) qApp->installEventFilter(this);
}

PavuSearchBar::~PavuSearchBar() {
    // a caller's controller stays with the caller; ours goes with the bar as its child
    disconnect(listener_);
    if (params_.onTapOutside) qApp->removeEventFilter(this);
    table_->cancel(this);
}

TextEditingController* PavuSearchBar::controller() const {
    return controller_;
}

QWidget* PavuSearchBar::buildField() {
    const auto& colors = R::color();
    auto* field = new QWidget;
    field->setObjectName(QStringLiteral("erpSearchBarField"));
    field->setAttribute(Qt::WA_StyledBackground);
    field->setStyleSheet(QStringLiteral("#erpSearchBarField { background: white; border-radius: %1px; }")
                             .arg(R::radius().radius8));
    auto* fieldRow = rowLayout(field, {8, 0, 0, 0}, 0);
    fieldRow->addWidget(new AssetImage(QStringLiteral("images/search.svg"), {18, 18}, colors.text3));
    fieldRow->addSpacing(8);

    ctl_->setFont(R::style().bodyMedium.font());
    ctl_->setTextMargins(4, 12, 4, 12);
    ctl_->setMinimumHeight(kMinTouchTarget);
    searchBarPalette(ctl_, Qt::white, colors.text1, colors.text3);
    fieldRow->addWidget(ctl_, 1);

    fieldRow->addWidget(clearButtonView(true));
    if (params_.showScanButton.value_or(false)) {
        auto* scan =
            core_module::namedTapArea(searchBarScanBox(), S::current().scan(), [this] { this->scan(); });
        scan->setContentsMargins(0, 0, 4, 0);
        scan_ = scan;
        fieldRow->addWidget(scan_);
    }
    return field;
}

void PavuSearchBar::buildCompactRow() {
    auto* row = rowLayout(this, params_.padding.value_or(QMargins(8, 8, 8, 8)), 0);

    row->addSpacing(16);
    row->addWidget(
        new AssetImage(QStringLiteral("images/search.svg"), {14, 14}, QColor::fromRgba(0xFF667085)));
    row->addSpacing(8);

    ctl_->setFont(R::style().bodySmall.font());
    ctl_->setTextMargins(10, 10, 10, 10);
    searchBarPalette(ctl_, R::color().backgroundWhite, R::style().bodySmall.color, R::color().text3);
    ctl_->installEventFilter(this);  // the outline follows the focus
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

void PavuSearchBar::buildPanelRow() {
    auto* outer = rowLayout(this, params_.margin + params_.padding.value_or(QMargins()), params_.spacing);

    const qreal radius = params_.borderRadius.value_or(R::radius().radius8);
    outer->addWidget(panelField(radius), 1);

    if (!params_.hideSearchButton) {
        const QString label = params_.searchText.value_or(S::current().search());
        auto* text = new TextView(label, R::style().bodyMedium.withColor(Qt::white));
        searchButton_ =
            new TWElevatedButton(text, {.onTap =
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
        sortFilterButton_ =
            panelButton(QStringLiteral("images/ic_filter2.svg"), 40, S::current().sort_and_filter(), [this] {
                if (params_.onSortFilter) params_.onSortFilter();
            });
    if (params_.showScanButton.value_or(true))
        scan_ =
            panelButton(QStringLiteral("images/barcode.svg"), 40, S::current().scan(), [this] { scan(); });
    if (!params_.hideFilterButton)
        filterButton_ =
            panelButton(QStringLiteral("images/filter.svg"), kMinTouchTarget, S::current().filter(), [this] {
                if (params_.onFilter) params_.onFilter();
            });
}

QWidget* PavuSearchBar::panelField(qreal radius) {
    auto* box = new SearchFieldBox(radius);
    auto* row = rowLayout(box, params_.contentPadding.value_or(QMargins(12, 0, 8, 0)), 8);
    row->addWidget(new AssetImage(QStringLiteral("images/search.svg"), {16, 16}, kPanelHintColor));

    // the box around it draws the border; the theme's own field border would double it
    ctl_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; }"));
    ctl_->setMinimumHeight(kMinTouchTarget);
    const TextStyle textStyle = params_.textStyle.value_or(R::style().bodyMedium);
    const TextStyle hintStyle = params_.hintStyle.value_or(R::style().bodyMedium.withColor(kPanelHintColor));
    ctl_->setFont(textStyle.font());
    searchBarPalette(ctl_, Qt::white, textStyle.color, hintStyle.color);
    row->addWidget(ctl_, 1);
    box->setField(ctl_);

    row->addWidget(clearButtonView(false));
    return box;
}

QWidget* PavuSearchBar::panelButton(const QString& icon, int side, const QString& name,
                                    std::function<void()> onTap) {
    auto* button = new SquareIconButton(icon, side, R::radius().radius8);
    button->setThrottle(false);
    button->setOnTap(std::move(onTap));
    button->setAccessibleName(name);
    layout()->addWidget(button);
    return button;
}

QWidget* PavuSearchBar::clearButtonView(bool fixedSize) {
    auto* clear = new zu_devora_zar::SingleGestureDetector;
    clear->setThrottle(false);
    clear->setChild(new AssetImage(QStringLiteral("images/close_fill.svg"), {22, 22}));
    clear->setOnTap([this] { controller_->clear(); });
    clear->setAccessibleName(S::current().clear());
    // a finger's square round the small mark
    if (fixedSize)
        clear->setFixedSize(kMinTouchTarget, kMinTouchTarget);
    else
        clear->setMinimumSize(kMinTouchTarget, kMinTouchTarget);
    clear->setVisible(false);
    clear_ = clear;
    return clear_;
}

QWidget* PavuSearchBar::clearButton() const {
    return hasText_ ? clear_ : nullptr;
}

QWidget* PavuSearchBar::scanButton() const {
    const bool givenWay = params_.look == Look::field && hasText_;
    return givenWay ? nullptr : scan_;
}

void PavuSearchBar::inputChanged() {
    const bool hasText = !ctl_->text().isEmpty();
    if (hasText != hasText_) {
        hasText_ = hasText;
        clear_->setVisible(hasText_);
        // in the field the scan button gives way to the clear button
        if (scan_ && params_.look == Look::field) scan_->setVisible(!hasText_);
    }
    table_->debounce(
        this, [this] { inputOnChangedDebounce(); }, std::chrono::milliseconds(params_.debounceMilliseconds));
}

void PavuSearchBar::inputOnChangedDebounce() {
    if (!controller_) return;
    const QString text = controller_->text().trimmed();
    if (text == lastText_) return;
    lastText_ = text;
    if (params_.onChanged) params_.onChanged(text);
}

void PavuSearchBar::setTextQuietly(const QString& text) {
    lastText_ = text.trimmed();
    ctl_->setText(text);
}

void PavuSearchBar::scan() {
    if (params_.onScanTap) {
        params_.onScanTap();
        return;
    }
    auto scanning = startScan();
    (void)scanning;
}

QCoro::Task<> PavuSearchBar::startScan() {
    // the ERP screens count their scans under the sales orders' scan
    if (params_.look != Look::panel)
        TrackingRepository::instance().trackScreen({QStringLiteral("SalesOrdersScanItemRoute")});
    QPointer<PavuSearchBar> self(this);
    const std::optional<QString> code = co_await Scanner::instance().scan(this);
    if (!self || !code || code->isEmpty()) co_return;
    if (params_.fillScanResult.value_or(params_.look != Look::panel) && controller_)
        controller_->setText(*code);
    if (params_.onScan) params_.onScan(*code);
}

void PavuSearchBar::paintEvent(QPaintEvent*) {
    if (params_.look != Look::compact) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), R::radius().radius8,
                       R::radius().radius8);
    p.fillPath(box, Qt::white);
    // outlined like the panel's field: on a white bar the box alone would not show where to type
    p.setPen(QPen(ctl_->hasFocus() ? R::colorThemeExtension().colors->theme : R::color().grey100, 1));
    p.drawPath(box);
}

bool PavuSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ctl_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    if (event->type() == QEvent::MouseButtonPress && ctl_->hasFocus()) {
        // the window sees every press first, once
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QRect fieldArea(ctl_->mapToGlobal(QPoint(0, 0)), ctl_->size());
        if (watched->isWindowType() && !fieldArea.contains(mouse->globalPosition().toPoint()))
            params_.onTapOutside();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace core_module
