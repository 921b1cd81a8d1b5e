/*
 * Builds a page bar: an arrow at each end and, between them, either numbered squares or a
 * dropdown. Presses only tell the controller; its changed signal then replaces the arrows and the
 * middle through rebuild() and reports the page. The numbered middle is filled by
 * rebuildContent(), which works out how many squares fit, asks numberPaginatorSlots() which pages
 * they show, and spaces them by hand. Pages count from 0 in the code and from 1 on screen. Layout
 * uses paginatorSlotExtent(), which may be larger than the drawn button height.
 */
#include "core_module/src/ui/paginator/number_paginator.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paginator/paginator_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>

namespace core_module {

// Picks the pages for a row of squares: first and last page, a run around the current one, and an
// ellipsis where the run stops short of an end. For 7 squares, 20 pages and current page 10 it
// gives 0, ellipsis, 9, 10, 11, ellipsis, 19.
std::vector<int> numberPaginatorSlots(int squares, int numberPages, int currentPage) {
    const int s = squares, n = numberPages, c = currentPage;
    const bool front = s < n && c > s / 2 - 1;
    const bool back = s < n && c < n - s / 2;
    std::vector<int> out{0};
    if (front) out.push_back(kPaginatorEllipsis);
    if (n > 1) {
        // The run gets what the first page, the last page and the ellipses leave: 7 - 2 - 1 - 1 =
        // 3 in the middle of a long list, 4 near an end.
        const int shown = s - 2 - (front ? 1 : 0) - (back ? 1 : 0);
        int first = std::max(1, c - shown / 2);
        const int end = std::min(first + shown, n - 1);
        // Near the last page the run is cut off, so it is moved back to stay full: with 7 squares,
        // 20 pages and page 18 it would be 16 to 18 and becomes 15 to 18. The clamp needs n - 1 to
        // be at least 1, which the enclosing test ensures.
        if (end - first < shown) first = std::clamp(end - shown, 1, n - 1);
        for (int page = first; page < end; ++page) out.push_back(page);
    }
    if (back) out.push_back(kPaginatorEllipsis);
    if (n > 1) out.push_back(n - 1);
    return out;
}

namespace {

// One line that shrinks its font, a point at a time, until it fits its box or reaches the floor.
class PaginatorFitText : public QWidget {
public:
    PaginatorFitText(QString text, TextStyle style, qreal minSize, Qt::Alignment alignment,
                     QWidget* parent = nullptr)
        : QWidget(parent), text_(std::move(text)), style_(style), minSize_(minSize), alignment_(alignment) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QString& text() const { return text_; }
    // a button centres its child at the child's own size: without one the number had no room at all
    QSize sizeHint() const override {
        // Measured at the full font size, before any shrinking; the 2 extra pixels leave some
        // slack beside the text.
        const QFontMetricsF m(style_.font());
        return QSize(int(std::ceil(m.horizontalAdvance(text_))) + 2, int(std::ceil(m.height())));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        TextStyle style = style_;
        QFont font = style.font();
        // Tries the style's own size first and stops at the first one that fits. A style of 16
        // with a floor of 12 goes 16, 15, 14, 13, 12; at the floor the text is drawn without
        // another check, so it may still be wider than the box.
        while (style.fontSize > minSize_) {
            font = style.font();
            const QFontMetricsF m(font);
            if (m.horizontalAdvance(text_) <= width() && m.height() <= height()) break;
            style = style.withSize(std::max(minSize_, style.fontSize - 1));
            font = style.font();
        }
        p.setFont(font);
        p.setPen(style.color);
        p.drawText(rect(), int(alignment_), text_);
    }

private:
    QString text_;
    TextStyle style_;
    qreal minSize_;
    Qt::Alignment alignment_;
};

// Each square of the bar takes a finger's room, however small it is drawn.
int paginatorSlotExtent(const NumberPaginatorUIConfig& config) {
    return std::max(config.height, kMinTouchTarget);
}

// The arrow of a page-bar end.
class PaginatorChevron : public QWidget {
public:
    PaginatorChevron(bool left, QColor color) : left_(left), color_(color) {
        setFixedSize(16, 16);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(color_, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tip is at x1: the left arrow runs from x 10 to 6 and back, the right one from 6 to
        // 10 and back.
        const qreal x0 = left_ ? 10 : 6, x1 = left_ ? 6 : 10;
        p.drawPolyline(QPolygonF{{x0, 4}, {x1, 8}, {x0, 12}});
    }

private:
    bool left_;
    QColor color_;
};

// "..." between page buttons; takes no taps.
class PaginatorEllipsis : public QWidget {
public:
    PaginatorEllipsis(const NumberPaginatorUIConfig& config, QColor color) : config_(config) {
        // The room around the drawn square, split so that an odd pixel goes to the right and
        // bottom: 5 becomes 2 and 3. The layout and paintEvent share these margins, which keeps
        // the dots inside the drawn shape.
        const int ring = std::max(0, paginatorSlotExtent(config) - config.height);
        drawn_ = QMargins(ring / 2, ring / 2, ring - ring / 2, ring - ring / 2);
        setFixedSize(paginatorSlotExtent(config), paginatorSlotExtent(config));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(drawn_);
        row->addWidget(new PaginatorFitText(QStringLiteral("..."),
                                            R::style().bodyLarge.withSize(16).bold().withColor(color), 12,
                                            Qt::AlignBottom | Qt::AlignHCenter));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Moving in by half a pixel puts the 1-wide border on whole pixels. A negative
        // buttonRadius selects an ellipse.
        const QRectF box = QRectF(rect().marginsRemoved(drawn_)).adjusted(0.5, 0.5, -0.5, -0.5);
        if (config_.buttonRadius < 0)
            shape.addEllipse(box);
        else
            shape.addRoundedRect(box, config_.buttonRadius, config_.buttonRadius);
        if (config_.unselectedBackgroundColor) p.fillPath(shape, *config_.unselectedBackgroundColor);
        if (config_.buttonBorderColor) {
            p.setPen(QPen(*config_.buttonBorderColor, 1));
            p.drawPath(shape);
        }
    }

private:
    NumberPaginatorUIConfig config_;
    QMargins drawn_;
};

// The middle of the bar; lays its squares out again whenever its width changes.
class PaginatorRow : public QWidget {
public:
    explicit PaginatorRow(std::function<void()> onResize) : onResize_(std::move(onResize)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize_) onResize_();
    }

private:
    std::function<void()> onResize_;
};

// The scheme has no secondary colour of its own; the page bar's grey text stands in.
QColor paginatorSecondary() {
    return R::color().text2;
}

}  // namespace

NumberPaginator::NumberPaginator(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), controller_(params_.controller), clock_([] {
          // Steady time, so changing the system clock does not disturb the tap interval.
          return std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::steady_clock::now().time_since_epoch());
      }) {
    // At least one page is kept, so numberPages - 1 is a valid last page for the arrows and the
    // slots.
    params_.numberPages = std::max(1, params_.numberPages);
    setFixedHeight(paginatorSlotExtent(params_.config));
    // Must come before the first rebuild(), which casts layout() to a QHBoxLayout.
    rowLayout(this, {}, 0);
    if (controller_) {
        // the start page is set before subscribing, so it is not reported
        controller_->navigateToPage(params_.initialPage);
        connect(controller_, &NumberPaginatorController::changed, this, [this] {
            // Rebuilding comes first, so onPageChange finds the bar already made for the new page.
            rebuild();
            if (params_.onPageChange && controller_) params_.onPageChange(controller_->currentPage());
        });
    }
    rebuild();
}

void NumberPaginator::setNumberPages(int numberPages) {
    numberPages = std::max(1, numberPages);
    if (numberPages == params_.numberPages) return;
    params_.numberPages = numberPages;
    rebuild();
}

// Replaces the arrows and the middle for the controller's current page; without a controller the
// bar shows page 0.
void NumberPaginator::rebuild() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    for (QWidget* w : {static_cast<QWidget*>(prev_), content_, static_cast<QWidget*>(next_)})
        if (w) {
            // A press on one of these widgets can lead here through the controller, so they are
            // deleted later, not under their own handler. They are hidden at once because they
            // would otherwise stay visible until then.
            row->removeWidget(w);
            w->deleteLater();
            w->hide();
        }
    const int page = controller_ ? controller_->currentPage() : 0;
    const int h = params_.config.height;
    const auto& c = R::color();
    // With 5 pages, page 4 has no next one: its arrow gets an empty callback and the whiteText
    // colour.
    const bool hasPrev = page > 0, hasNext = page < params_.numberPages - 1;
    prev_ = new PaginatorButton(new PaginatorChevron(true, hasPrev ? c.text2 : c.whiteText),
                                {.onPressed = hasPrev ? std::function<void()>([this] {
                                     if (acceptTap() && controller_) controller_->prev();
                                 })
                                                      : std::function<void()>(),
                                 .size = h,
                                 .throttle = false});
    prev_->setAccessibleName(buttonName(QStringLiteral("Previous page")));
    next_ = new PaginatorButton(new PaginatorChevron(false, hasNext ? c.text2 : c.whiteText),
                                {.onPressed = hasNext ? std::function<void()>([this] {
                                     if (acceptTap() && controller_) controller_->next();
                                 })
                                                      : std::function<void()>(),
                                 .size = h,
                                 .throttle = false});
    next_->setAccessibleName(buttonName(QStringLiteral("Next page")));
    slots_.clear();  // they go with the old content
    content_ = makeContent();
    row->addWidget(prev_);
    row->addWidget(content_, 1);
    row->addWidget(next_);
    // slotCount() is never negative, so -1 forces the squares to be laid out even when the width
    // is unchanged.
    laidOutSlots_ = -1;
    // Gives the new middle its geometry now. If that already ran its resize callback, the call
    // below finds the same slot count and returns.
    layout()->activate();
    rebuildContent();
}

QWidget* NumberPaginator::makeContent() {
    // The count is reset on each resize because a width that fits the same number of squares still
    // changes the gaps between them.
    auto* content = new PaginatorRow([this] {
        laidOutSlots_ = -1;
        rebuildContent();
    });
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    content->setFixedHeight(paginatorSlotExtent(params_.config));
    if (params_.config.contentDisplayMode != ContentDisplayMode::dropdown) return content;
    const int page = controller_ ? controller_->currentPage() : 0;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto* box = new QComboBox;
    box->setAccessibleName(buttonName(QStringLiteral("Page")));
    // The entry shows the page from 1, while its data holds the page from 0 that the controller
    // takes.
    for (int i = 0; i < params_.numberPages; ++i) box->addItem(QString::number(i + 1), i);
    if (page >= 0 && page < params_.numberPages) {
        box->setCurrentIndex(page);
        box->setItemData(page, params_.config.selectedForegroundColor.value_or(paginatorSecondary()),
                         Qt::ForegroundRole);
    }
    // activated comes only from the user's choice, not from setCurrentIndex, so showing the
    // current page does not navigate again.
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        if (controller_) controller_->navigateToPage(index < 0 ? 0 : box->itemData(index).toInt());
    });
    row->addWidget(box);
    return content;
}

// With the label "Users", "Next page" becomes "Next page of Users", which tells several bars apart
// for assistive technology.
QString NumberPaginator::buttonName(const QString& what) const {
    return params_.label.isEmpty() ? what : what + QStringLiteral(" of ") + params_.label;
}

// The middle takes what the two arrows leave, also before its own geometry has arrived.
int NumberPaginator::contentWidth() const {
    return std::max(0, width() - 2 * paginatorSlotExtent(params_.config));
}

// Whole squares only: a bar 400 wide with an extent of 48 leaves 304 for the middle, which holds
// 6.
int NumberPaginator::slotCount() const {
    const int h = paginatorSlotExtent(params_.config);
    return h > 0 ? contentWidth() / h : 0;
}

void NumberPaginator::rebuildContent() {
    if (params_.config.contentDisplayMode != ContentDisplayMode::numbers || !content_) return;
    const int squares = slotCount();
    // Nothing is rebuilt for an unchanged count; callers that need new squares or new gaps set
    // laidOutSlots_ to -1 first.
    if (squares == laidOutSlots_) return;
    laidOutSlots_ = squares;
    for (auto& [page, w] : slots_) {
        w->hide();
        w->deleteLater();
    }
    slots_.clear();
    const int current = controller_ ? controller_->currentPage() : 0;
    const int h = params_.config.height;
    const QColor others = params_.config.unselectedForegroundColor.value_or(paginatorSecondary());
    const QColor primary = R::colorThemeExtension().colors->theme;
    for (int page : numberPaginatorSlots(squares, params_.numberPages, current)) {
        QWidget* w = nullptr;
        if (page == kPaginatorEllipsis) {
            w = new PaginatorEllipsis(params_.config, others);
        } else {
            const bool selected = page == current;
            const QString label = QString::number(page + 1);
            auto* text = new PaginatorFitText(
                label, R::style().bodyMedium.withColor(selected ? primary : others), 5, Qt::AlignCenter);
            auto* button = new PaginatorButton(text, {.onPressed =
                                                          [this, page] {
                                                              if (acceptTap() && controller_)
                                                                  controller_->navigateToPage(page);
                                                          },
                                                      .selected = selected,
                                                      .size = h,
                                                      .throttle = false});
            button->setAccessibleName(params_.label.isEmpty() ? label
                                                              : buttonName(QStringLiteral("Page ") + label));
            w = button;
        }
        w->setParent(content_);
        slots_.emplace_back(page, w);
    }
    // spread evenly, the same space around each square
    const int k = int(slots_.size());
    const int extent = paginatorSlotExtent(params_.config);
    // There is one more gap than squares, as both ends get one. Six squares of 48 in 304 leave 16
    // / 7, about 2.29, so the first stands at 2 and the second at 52; rounding each position from
    // the exact gap keeps errors from adding up.
    const qreal gap = qreal(contentWidth() - k * extent) / (k + 1);
    for (int i = 0; i < k; ++i) {
        slots_[i].second->move(int(gap * (i + 1) + extent * i), 0);
        slots_[i].second->show();
    }
}

// Buttons are made again after every page change, so the tap guard lives here, not in them.
bool NumberPaginator::acceptTap() {
    const auto now = clock_();
    if (lastTap_ && now - *lastTap_ <= kTapInterval) return false;
    lastTap_ = now;
    return true;
}

// Null for a page hidden behind an ellipsis, and in dropdown mode, where slots_ stays empty. The
// cast holds for real page numbers only, so kPaginatorEllipsis must not be passed.
PaginatorButton* NumberPaginator::pageButton(int page) const {
    for (const auto& [p, w] : slots_)
        if (p == page) return static_cast<PaginatorButton*>(w);
    return nullptr;
}

// The squares as shown, from left to right: pages 0, ellipsis and 9 give "1", "..." and "10".
QStringList NumberPaginator::slotLabels() const {
    QStringList labels;
    for (const auto& [p, w] : slots_)
        labels << (p == kPaginatorEllipsis ? QStringLiteral("...") : QString::number(p + 1));
    return labels;
}

void NumberPaginator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Settles a pending layout now instead of at a later layout request; a changed middle then
    // lays its squares out through its resize callback.
    layout()->activate();
}

}  // namespace core_module
