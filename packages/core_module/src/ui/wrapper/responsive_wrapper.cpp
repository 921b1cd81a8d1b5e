/*
 * Shows one of two child layouts by the width of the top-level window, not of the wrapper itself.
 * Polish and show events bring it to watchWindow(), which filters that window's events; later
 * widths arrive through eventFilter(), or through resizeEvent() when the wrapper is the window,
 * and end in follow().
 */
#include "core_module/src/ui/wrapper/responsive_wrapper.h"

#include <QEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace core_module {

ResponsiveWrapper::ResponsiveWrapper(QWidget* mobile, QWidget* desktop, QWidget* parent)
    : QWidget(parent), mobile_(mobile), desktop_(desktop) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (mobile_) {
        layout->addWidget(mobile_);
        mobile_->hide();  // until a narrow window shows it
    }
    if (desktop_) layout->addWidget(desktop_);
}

QWidget* ResponsiveWrapper::shown() const {
    return narrow_ && mobile_ ? mobile_ : desktop_;
}

bool ResponsiveWrapper::event(QEvent* event) {
    // polished before its window lays out for the first show: the layout that does not fit the
    // window never sets the window's least width
    if (event->type() == QEvent::Polish) watchWindow();
    return QWidget::event(event);
}

void ResponsiveWrapper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    watchWindow();
}

void ResponsiveWrapper::watchWindow() {
    QWidget* host = window();
    if (watched_ != host) {
        // When the wrapper has moved to another window, the old one must stop steering it. The
        // QPointer reads null if that window is already destroyed, so no call reaches it.
        if (watched_) watched_->removeEventFilter(this);
        watched_ = host;
        if (host != this) host->installEventFilter(this);
    }
    follow(host->width());
}

void ResponsiveWrapper::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isWindow()) follow(event->size().width());
}

bool ResponsiveWrapper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::Resize)
        follow(static_cast<QResizeEvent*>(event)->size().width());
    return QWidget::eventFilter(watched, event);
}

void ResponsiveWrapper::follow(int windowWidth) {
    // With both layouts, a width of 599 gives the mobile one and 600 the desktop one.
    narrow_ = mobile_ && windowWidth < kNarrowWidth;
    QWidget* fits = shown();
    QWidget* other = fits == mobile_ ? desktop_ : mobile_;
    if (other && !other->isHidden()) other->hide();
    if (fits && fits->isHidden()) fits->show();
}

QWidget* PinnedSliverHeaderDelegate::build() const {
    if (child_) child_->setFixedHeight(static_cast<int>(height_));
    return child_;
}

}  // namespace core_module
