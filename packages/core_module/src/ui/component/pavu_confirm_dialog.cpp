/*
 * Builds a modal confirm dialog as a widget tree and turns the way it was closed into an optional
 * bool. The dim full-size surface is the route that gets popped, and it centres the white box on
 * every resize. Confirm pops true, Cancel pops false and the close button pops no value. show()
 * copies the dialog into a coroutine, which builds the tree, opens it and awaits the result.
 */
#include "core_module/src/ui/component/pavu_confirm_dialog.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace core_module {

namespace {

// The values are read as 0xAARRGGBB, so the leading FF makes both colours opaque.
const QColor kTitleColor = QColor::fromRgba(0xFF1D2939u);
const QColor kCloseFill = QColor::fromRgba(0xFFF8F7F9u);

// White rounded box.
class DialogBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), R::radius().dialog, R::radius().dialog);
        p.fillPath(box, R::color().backgroundWhite);
        // y 60 is the row just below the 60-high title bar. build() leaves a 1-high gap there, so
        // no child covers the line; the three numbers must change together.
        p.fillRect(QRect(0, 60, width(), 1), kCloseFill);  // divider under the title bar
    }
};

// The full-size surface: dims what is behind and keeps every tap that misses the box.
class Surface : public QWidget {
public:
    // Takes ownership of the box, which must not be null, by becoming its parent.
    explicit Surface(DialogBox* box) : box_(box) {
        box_->setParent(this);
        setObjectName(QStringLiteral("pavuConfirmDialog"));
    }
    DialogBox* box() const { return box_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), R::color().barrier);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    // The box is outside any layout, so this is where it gets its geometry. It needs the box to
    // have a layout already, which build() sets before the surface is returned.
    void resizeEvent(QResizeEvent*) override {
        // at most (screen width - 40) / 3 wide, 28 from the window's sides
        const qreal maxWidth = (width() - 40) / 3.0;
        // A surface 1240 wide gives a box of 400. The bound of width - 56 is the smaller one only
        // below 64, and the floor of 0 keeps the width from going negative on a very narrow
        // surface.
        const int w = static_cast<int>(std::max<qreal>(0, std::min<qreal>(maxWidth, width() - 56)));
        // The content text wraps, so the height has to be asked for at the width just chosen; the
        // plain size hint does not know that width.
        const int h = box_->layout()->hasHeightForWidth() ? box_->layout()->totalHeightForWidth(w)
                                                          : box_->sizeHint().height();
        box_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }

private:
    DialogBox* box_;
};

// Both parameters are taken by value because a coroutine may outlive its caller's variables. The
// QPointer turns null if the window is destroyed before it is read.
QCoro::Task<std::optional<bool>> openConfirm(PavuConfirmDialog dialog, QPointer<QWidget> window) {
    const auto result = co_await DialogRoute::open(dialog.build(), DialogRoute::Placement::center,
                                                   R::color().barrier, window.data());
    // A missing result stays nullopt, so a caller can tell it apart from the false of Cancel.
    if (!result) co_return std::nullopt;
    co_return result->toBool();
}

}  // namespace

// Creates a new tree on each call, but contentWidget is moved into it rather than copied. A dialog
// with a contentWidget should therefore be built once: a second build would take the widget out of
// the first tree, and it is deleted along with the surface that holds it.
QWidget* PavuConfirmDialog::build() const {
    const S s;
    auto* box = new DialogBox;
    // Made before the buttons because their handlers capture it: the pop has to name the surface,
    // not the box.
    auto* surface = new Surface(box);
    auto* column = columnLayout(box, {}, 0);

    // title bar: spacer, title, close button
    auto* bar = new QWidget;
    bar->setFixedHeight(60);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 0, 16, 0);
    barRow->addSpacing(kMinTouchTarget);  // as wide as the close box: the title centred
    // Without a title the text is empty, but the view still takes the stretch and keeps the close
    // box at the right edge.
    auto* titleView =
        new TextView(title.value_or(QString()), R::style().titleMedium.bold().withColor(kTitleColor));
    titleView->setObjectName(QStringLiteral("title"));
    titleView->setAlignment(Qt::AlignCenter);
    titleView->setMaxLines(1);
    barRow->addWidget(titleView, 1);
    auto* close = new TWElevatedButton(new AssetImage(QStringLiteral("images/xthin.svg"), {20, 20}),
                                       {
                                           .onTap = [surface] { RouteHost::pop(surface); },
                                           .height = kMinTouchTarget,
                                           .width = kMinTouchTarget,
                                           .color = kCloseFill,
                                           .borderRadius = 8,
                                           .throttle = false,
                                       });
    close->setObjectName(QStringLiteral("close"));
    close->setAccessibleName(S::current().close_t());
    barRow->addWidget(close);
    column->addWidget(bar);
    // Keeps the divider row painted by DialogBox free.
    column->addSpacing(1);

    auto* contentArea = new QWidget;
    auto* contentLayout = new QVBoxLayout(contentArea);
    contentLayout->setContentsMargins(16, 16, 16, 16);
    if (contentWidget) {
        // The alignment leaves a custom widget at its own preferred size in the centre. The text
        // below is added without one, so it fills the width and wraps there, centring its lines
        // itself.
        contentLayout->addWidget(contentWidget, 0, Qt::AlignCenter);
    } else {
        auto* text = new TextView(content, R::style().bodyMedium);
        text->setObjectName(QStringLiteral("content"));
        text->setAlignment(Qt::AlignCenter);
        contentLayout->addWidget(text);
    }
    column->addWidget(contentArea);

    auto* buttons = rowLayout(nullptr, {}, 0);
    // This stretch and the one after Confirm centre the buttons as a group. The gap of 16 is added
    // only along with Cancel, so a lone Confirm is exactly centred.
    buttons->addStretch(1);
    const QMargins padding(14, 8, 14, 8);
    if (!hideCancel) {
        // Falls back to the localized label only when cancelText is not set; a text that is set
        // but empty is used as it is.
        auto* cancel =
            new TWOutlineButton(new TextView(cancelText.value_or(s.cancel_t()), R::style().bodySmall),
                                {.onTap =
                                     [surface, onCancel = onCancel] {
                                         // The callback is a copy, because the dialog object may
                                         // be gone by the time of the tap. It runs before the pop
                                         // and must leave the surface alive, since the next line
                                         // still uses it.
                                         if (onCancel) onCancel();
                                         RouteHost::pop(surface, QVariant(false));
                                     },
                                 .padding = padding,
                                 .height = kMinTouchTarget});
        cancel->setObjectName(QStringLiteral("cancel"));
        buttons->addWidget(cancel);
        buttons->addSpacing(16);
    }
    auto* confirm = new TWElevatedButton(new TextView(confirmText.value_or(s.confirm_t()),
                                                      R::style().bodySmall.withColor(R::color().whiteText)),
                                         {.onTap =
                                              [surface, onConfirm = onConfirm] {
                                                  // Same order as for Cancel: onConfirm has finished
                                                  // before the pop hands true to whoever awaits the
                                                  // dialog.
                                                  if (onConfirm) onConfirm();
                                                  RouteHost::pop(surface, QVariant(true));
                                              },
                                          .padding = padding,
                                          .height = kMinTouchTarget});
    confirm->setObjectName(QStringLiteral("confirm"));
    buttons->addWidget(confirm);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addSpacing(24);
    return surface;
}

QCoro::Task<std::optional<bool>> PavuConfirmDialog::show(QWidget* window) const {
    // the dialog's values are copied into the task: a temporary PavuConfirmDialog may go at once
    return openConfirm(*this, QPointer<QWidget>(window));
}

}  // namespace core_module
