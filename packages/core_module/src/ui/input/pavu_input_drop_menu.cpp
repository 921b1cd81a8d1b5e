/*
 * Shows a field that opens a popup list and reports the option picked from it. PavuInputDropMenu
 * puts its field into a CustomPopup, whose content builder makes a DropMenuView from the stored
 * parameters. The view keeps the full list in params_.items and the current matches in menus_; a
 * search refills menus_ and rebuilds the rows. A tapped row passes its option to select(), which
 * waits for the popup to close before calling onChanged. PavuInputDropMenuContent is a separate
 * labelled box that shows a value or a hint.
 */
#include "core_module/src/ui/input/pavu_input_drop_menu.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/state_views.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace core_module {

namespace {
// A list row: the caller's content or the standard label, tapped as a whole.
class DropMenuRow : public QWidget {
public:
    // `painted` marks the standard label: it gets side padding, a fixed height and a background
    // when chosen. Content from the caller's builder gets none of these and may grow taller than
    // kRowHeight.
    DropMenuRow(QWidget* content, bool chosen, bool painted, std::function<void()> onTap)
        : chosen_(chosen), painted_(painted), onTap_(std::move(onTap)) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(painted ? 10 : 0, 0, painted ? 10 : 0, 0);
        layout->addWidget(content);
        if (painted)
            setFixedHeight(DropMenuView::kRowHeight);
        else
            setMinimumHeight(DropMenuView::kRowHeight);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!painted_ || !chosen_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), R::radius().radius4, R::radius().radius4);
        p.fillPath(path, R::colorThemeExtension().colors->theme8);
    }
    // Accepting the press and the release keeps them from passing on to the parent widgets.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        // Releasing outside the row cancels the tap.
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    bool chosen_, painted_;
    std::function<void()> onTap_;
};
}  // namespace

DropMenuView::DropMenuView(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    // This copy is what a search narrows; params_.items must stay complete so that a later search
    // can widen the result again.
    menus_ = params_.items;
    column_ = columnLayout(this, {}, 0);
    if (params_.showSearch) {
        // Typing and submitting run the same filter.
        auto search = [this](const QString& text) { this->search(text); };
        searchBar_ = new PavuSearchBar({.hintText = params_.searchHint,
                                        .onChanged = search,
                                        .onSearch = search,
                                        .look = PavuSearchBar::Look::compact});
        searchBar_->setFixedHeight(kSearchHeight);
        column_->addWidget(searchBar_);
    }
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_ = new QWidget;
    rowsLayout_ = columnLayout(rows_, {}, kRowGap);
    scroll_->setWidget(rows_);
    column_->addWidget(scroll_, 1);
    rebuildRows();
    // the rows are laid out now, so the chosen one's real position is known
    rows_->resize(rows_->sizeHint());
    scroll_->widget()->adjustSize();
    // Deferred to the event loop because the scroll bar has no usable range before the view is
    // laid out; set now, the value would be clamped. With `this` as context, the call is dropped
    // if the view is deleted first.
    QTimer::singleShot(0, this, [this] { scroll_->verticalScrollBar()->setValue(initialOffset()); });
}

// The first row stands for all rows. If its hint is 40 and the gap 4, the row at index 3 starts at
// 3 * 44 = 132. With no rows the first item is the stretch, which has no widget, so kRowHeight is
// used.
int DropMenuView::rowPitch() const {
    // the layout item's hint honours a fixed row height, the widget's own hint does not
    auto* first = rowsLayout_->itemAt(0);
    const int height = first && first->widget() ? first->sizeHint().height() : kRowHeight;
    return height + kRowGap;
}

// No value, or a value that none of the items has, leaves the list at its top. The index refers to
// the full list, so this offset fits only while no search has narrowed the rows.
int DropMenuView::initialOffset() const {
    if (!params_.value) return 0;
    for (qsizetype i = 0; i < params_.items.size(); ++i)
        if (params_.items[i].value == *params_.value) return int(i) * rowPitch();
    return 0;
}

QWidget* DropMenuView::row(int index) const {
    auto* item = rowsLayout_->itemAt(index);
    // An index past the end gives null, and so does the trailing stretch, which is a layout item
    // without a widget.
    return item ? item->widget() : nullptr;
}

QWidget* DropMenuView::defaultRow(const PavuSelector& option, bool chosen) {
    const auto& scheme = *R::colorThemeExtension().colors;
    auto* label =
        new TextView(option.label, R::style().bodySmall.withColor(chosen ? scheme.theme : R::color().text1));
    label->setMaxLines(1);
    return label;
}

void DropMenuView::rebuildRows() {
    // takeAt gives up the layout item but not its widget, so both are deleted here. The old
    // stretch goes as well; its widget is null, which delete ignores.
    while (auto* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < menus_.size(); ++i) {
        // The row's callback captures this copy, so it doesn't depend on menus_, which the next
        // search clears.
        const PavuSelector option = menus_[i];
        const bool chosen = params_.value && option.value == *params_.value;
        QWidget* content =
            params_.itemBuilder ? params_.itemBuilder(option, chosen, int(i)) : defaultRow(option, chosen);
        auto* row = new DropMenuRow(content, chosen, !params_.itemBuilder, [this, option] {
            if (params_.onSelect) params_.onSelect(option);
        });
        row->setAccessibleName(option.label);
        rowsLayout_->addWidget(row);
    }
    // Takes up the spare height, so that a few rows stay together at the top instead of spreading
    // out.
    rowsLayout_->addStretch(1);
    const bool empty = menus_.isEmpty();
    scroll_->setVisible(!empty);
    // The empty view is created at the first empty result and from then on only shown or hidden.
    if (empty && !empty_) {
        empty_ = new ListEmptyView({.text = S().empty_data(), .gap = int(R::gap().gap16)});
        column_->addWidget(empty_);
    }
    if (empty_) empty_->setVisible(empty);
    if (empty) {
        // An earlier result may have fixed the height, which sets both minimum and maximum; both
        // are released so that the empty view can take the height it needs.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // The height follows the number of matches up to kVisibleRows, and further rows scroll.
        // With an itemHeight of 40, two matches and no search bar, it is 80.
        const int rows = int(std::min<qsizetype>(menus_.size(), kVisibleRows));
        setFixedHeight(params_.itemHeight * rows + (params_.showSearch ? kSearchHeight : 0));
    }
    updateGeometry();
}

// A label matches without regard to case. The optional matcher can add options by their value and
// gets the trimmed text in its original case. Text of spaces only brings the full list back, since
// every label contains an empty string.
void DropMenuView::search(const QString& text) {
    const QString needle = text.trimmed();
    const QString lower = needle.toLower();
    // always from the full list, never from the previous result
    menus_.clear();
    for (const auto& option : params_.items)
        if (option.label.toLower().contains(lower) ||
            (params_.searchMatcher && params_.searchMatcher(option.value, needle)))
            menus_.append(option);
    rebuildRows();
}

QSize DropMenuView::sizeHint() const {
    const QSize own = QWidget::sizeHint();
    // At least 120 wide, so that short labels don't make a tiny menu.
    return {std::max(own.width(), 120), own.height()};
}

PavuInputDropMenu::PavuInputDropMenu(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    field_ = new QWidget;
    auto* stack = new QStackedLayout(field_);
    // StackAll keeps both widgets visible on top of each other when a child and a builder are
    // given. The builder runs only once, here, with the option chosen at construction.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    if (params_.child) stack->addWidget(params_.child);
    if (params_.builder) stack->addWidget(params_.builder(chosen()));

    // Each run of this builder makes a new view from the full item list, so an earlier search text
    // isn't carried over.
    auto contentBuilder = [this](CustomPopup::Close close) -> QWidget* {
        auto* view = new DropMenuView(
            {.itemHeight = params_.itemHeight,
             .items = params_.items,
             .value = params_.value,
             .showSearch = params_.showSearch,
             .searchHint = params_.searchHint,
             .itemBuilder = params_.itemBuilder,
             .searchMatcher = params_.searchMatcher,
             .onSelect = [this, close](const PavuSelector& option) { select(option, close); }});
        view_ = view;
        return view;
    };
    popup_ = new CustomPopup(field_,
                             {.contentBuilder = contentBuilder,
                              .anchorKey = params_.anchorKey ? params_.anchorKey : QPointer<QWidget>(field_),
                              .barrierColor = QColor(Qt::transparent),
                              .contentWidth = params_.menuWidth,
                              .contentPadding = QMargins(12, 8, 12, 8),
                              .viewInsets = params_.viewInsets,
                              // an open text field gives up its keyboard
                              .onBeforePopup =
                                  [] {
                                      // The focus is cleared on whichever widget of the
                                      // application holds it, not just on one in this menu.
                                      if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
                                  },
                              .alignCenter = params_.alignCenter});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(popup_);
    // measured once, after the first layout; later size changes are not followed
    QTimer::singleShot(0, this, [this] {
        // Without an anchor of its own, or once that widget has been deleted, the field gives the
        // width. A menuWidth from the caller takes precedence over the measured one.
        const QWidget* anchor = params_.anchorKey ? params_.anchorKey.data() : field_;
        measuredWidth_ = anchor->width();
        if (!params_.menuWidth) popup_->setContentWidth(measuredWidth_);
    });
}

// A value that matches no item counts as no choice, just like a missing value.
std::optional<PavuSelector> PavuInputDropMenu::chosen() const {
    if (!params_.value) return std::nullopt;
    for (const auto& option : params_.items)
        if (option.value == *params_.value) return option;
    return std::nullopt;
}

// The option and the close function are taken by value because the coroutine outlives the row's
// callback that passed them in.
QCoro::Task<> PavuInputDropMenu::select(PavuSelector option, CustomPopup::Close close) {
    QPointer<PavuInputDropMenu> self(this);
    co_await close();
    // The menu can be deleted while the popup closes, so the guarded pointer is checked before any
    // member is touched.
    if (self && params_.onChanged) params_.onChanged(option);
}

PavuInputDropMenuContent::PavuInputDropMenuContent(Params params, QWidget* parent)
    : QWidget(parent), background_(params.backgroundColor) {
    auto* column = columnLayout(this, {}, 8);
    column->addWidget(new TextView(params.label, R::style().bodyMedium));
    box_ = new QWidget;
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(params.padding);
    // An empty string is treated like a missing value: the hint is shown and there is no clear
    // button.
    const bool hasValue = params.value && !params.value->isEmpty();
    if (hasValue)
        row->addWidget(new TextView(*params.value, R::style().bodyMedium), 1);
    else
        row->addWidget(new TextView(params.hintText.value_or(QString()),
                                    R::style().bodyMedium.withColor(R::color().text3)),
                       1);
    if (params.showClear && hasValue) {
        auto* clear = new zu_devora_zar::SingleGestureDetector;
        clear->setThrottle(false);
        clear->layout()->setContentsMargins(2, 2, 2, 2);
        clear->setChild(new AssetImage(QStringLiteral("images/close_fill.svg"), {14, 14}));
        // params is this constructor's own copy, so the callback can be moved out of it.
        clear->setOnTap(std::move(params.onClear));
        clear->setAccessibleName(QStringLiteral("Clear"));
        clear_ = clear;
        row->addWidget(clear_);
    }
    if (params.trailing) row->addWidget(params.trailing);
    column->addWidget(box_);
}

void PavuInputDropMenuContent::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The box is painted here, by the parent, so it lies behind box_ and its children. The
    // half-pixel inset puts the 1 px border on whole pixels, as a pen is centred on its path.
    path.addRoundedRect(QRectF(box_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(path, background_);
    p.setPen(QPen(QColor::fromRgba(0xFFD1D1D1), 1));
    p.drawPath(path);
}

}  // namespace core_module
