/*
 * Stacks a title bar, content and an optional footer into a sheet whose height is capped by the
 * window around it. SheetFrame does the layout, the cap and the painting, while the two boxes at
 * the end only choose a title bar and wire its close button to pop the sheet itself. The cap works
 * in two ways: the size hints are cut to it, and it is set as the maximum height, which an event
 * filter on the window refreshes on each resize.
 */
#include "core_module/src/ui/component/bottom_sheet_box.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace core_module {

namespace detail {

// The title bar is required, while content and footer may each be null and are then left out of
// the column. Only the content has a stretch factor, so it takes the spare height.
SheetFrame::SheetFrame(QWidget* titleBar, QWidget* content, QWidget* footer, QWidget* parent)
    : QWidget(parent), titleBar_(titleBar), content_(content), footer_(footer) {
    auto* column = columnLayout(this, {}, 0);
    column->addWidget(titleBar_);
    if (content_) column->addWidget(content_, 1);
    if (footer_) column->addWidget(footer_);
    // The policy must carry the height-for-width flag as well as the override, because a parent
    // layout item asks the policy before it calls heightForWidth().
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Multiplies before dividing, as 5 / 6 alone would be 0 in integers: a window 900 high gives 750.
// A sheet that is its own window cannot be measured against itself, so it falls back to the
// available height of the screen, as does a window with no height yet.
int SheetFrame::heightLimit() const {
    const QWidget* view = window();
    int screenHeight = view != this ? view->height() : 0;
    if (screenHeight <= 0 && screen()) screenHeight = screen()->availableGeometry().height();
    return screenHeight * 5 / 6;
}

// Cuts what the column wants at this width to the limit: in a window 600 high, a column wanting
// 640 gets 500.
int SheetFrame::heightForWidth(int width) const {
    const int wanted = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalSizeHint().height();
    return std::min(wanted, heightLimit());
}

QSize SheetFrame::sizeHint() const {
    const QSize hint = layout()->totalSizeHint();
    return {hint.width(), std::min(hint.height(), heightLimit())};
}

// A change of an ancestor's parent sends this widget no ParentChange, so Show is handled too and
// picks up the window the sheet ended up in.
bool SheetFrame::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) followWindow();
    return QWidget::event(event);
}

// The window already has its new height when the resize event is sent, so the limit can be read
// here. The event is passed on to the base and still reaches the window.
bool SheetFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) setMaximumHeight(heightLimit());
    return QWidget::eventFilter(watched, event);
}

// Moves the filter from the old window to the new one, so that at most one window is watched. For
// a sheet that is its own window nothing is watched, since its limit comes from the screen.
void SheetFrame::followWindow() {
    QWidget* view = window();
    if (view != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = view != this ? view : nullptr;
        if (watchedWindow_) watchedWindow_->installEventFilter(this);
    }
    // Outside the branch above, so a repeated Show refreshes the limit even when the window is the
    // same.
    setMaximumHeight(heightLimit());
}

void SheetFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = 8;
    const QRectF box(rect());
    QPainterPath panel;  // only the two top corners are rounded
    panel.moveTo(box.left(), box.bottom());
    panel.lineTo(box.left(), box.top() + r);
    panel.quadTo(box.left(), box.top(), box.left() + r, box.top());
    panel.lineTo(box.right() - r, box.top());
    panel.quadTo(box.right(), box.top(), box.right(), box.top() + r);
    panel.lineTo(box.right(), box.bottom());
    panel.closeSubpath();
    p.fillPath(panel, R::color().backgroundWhite);
}

}  // namespace detail

namespace {

// The title bar of BottomSheetBox2: close at the left, the action at the right.
class Sheet2TitleBar : public QWidget {
public:
    // The height is 56 for the bar plus 1 for the divider. The action may be null; otherwise it
    // becomes a child of the bar and is deleted with it.
    Sheet2TitleBar(const QString& title, TWElevatedButton* action, std::function<void()> onClose)
        : title_(new TextView(title, R::style().bodyLarge.withSize(18).bold().withColor(R::color().text1),
                              this)),
          close_(makeDialogCloseButton(QStringLiteral("icons/close.svg"), std::move(onClose), this)),
          action_(action) {
        setFixedHeight(57);
        title_->setMaxLines(1);
        title_->setAlignment(Qt::AlignCenter);
        if (action_) action_->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // At a width of 400 the title gets 304 from x 48, centred on the bar whatever the action's
        // width. Below 96 it shrinks to 0 instead of going negative.
        const int titleWidth = std::max(0, width() - 96);
        title_->setGeometry((width() - titleWidth) / 2, 0, titleWidth, 56);
        close_->setGeometry(16, 8, kDialogCloseSize, kDialogCloseSize);
        if (action_) {
            // No layout manages the action, so its hint is fitted to its own minimum and maximum
            // here. setGeometry would clamp the size by itself, but the x and y below depend on
            // the final size: at a width of 400, a 72 by 32 action lands at x 312, y 12.
            const QSize s =
                action_->sizeHint().expandedTo(action_->minimumSize()).boundedTo(action_->maximumSize());
            action_->setGeometry(width() - 16 - s.width(), (56 - s.height()) / 2, s.width(), s.height());
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, 56, width(), 1), R::color().dividerGray);
    }

private:
    TextView* title_;
    QWidget* close_;
    TWElevatedButton* action_;
};

}  // namespace

// the close steps only keep `this`; they run long after construction
BottomSheetBox::BottomSheetBox(QWidget* child, QString title, QWidget* footer, QWidget* parent)
    : SheetFrame(
          new CommonDialogHeader(
              title, {.onClose = [this] { RouteHost::pop(this); }, .showClose = true, .closeRight = 16}),
          child, footer, parent) {}

// Passes no footer, so the content reaches down to the bottom edge.
BottomSheetBox2::BottomSheetBox2(QWidget* child, QString title, TWElevatedButton* action, QWidget* parent)
    : SheetFrame(new Sheet2TitleBar(title, action, [this] { RouteHost::pop(this); }), child, nullptr,
                 parent) {}

}  // namespace core_module
