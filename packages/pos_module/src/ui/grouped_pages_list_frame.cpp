/*
 * Frames a paged, grouped list with a full-page spinner, an empty view and a next-page spinner,
 * and turns gestures at the top into a pull callback. showStatus() works out which of these views
 * show from the page number and the load status. An event filter follows presses, releases and
 * wheel turns, while the scroll bar's signal resets the wheel count and reports scrolling to the
 * owner.
 */
#include "pos_module/src/ui/grouped_pages_list_frame.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/grouped_list/pinned_group_list.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace pos_module {

namespace {

constexpr int kGroupedPagesWheelNotch = 120;

}  // namespace

GroupedPagesListFrame::GroupedPagesListFrame(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* layout = core_module::columnLayout(this, {}, 0);
    fullLoading_ = new core_module::LoadingIndicator;
    layout->addWidget(fullLoading_, 1);
    listArea_ = new QWidget;
    auto* area = core_module::columnLayout(listArea_, {}, 0);
    empty_ = new core_module::ListEmptyView({.text = pos_module::PosTexts::current().empty_data()});
    area->addWidget(empty_);
    list_ = new core_module::PinnedGroupList;
    area->addWidget(list_, 1);
    bottomLoading_ = new core_module::LoadingIndicator(params_.nextPageColor, params_.nextPageStroke);
    area->addWidget(bottomLoading_, 0, Qt::AlignHCenter);
    layout->addWidget(listArea_, 1);
    // A scroll area gets its mouse and wheel events on the viewport, so a filter on the list
    // itself would miss them.
    list_->viewport()->installEventFilter(this);
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        wheelPull_ = 0;
        if (params_.onScrolled) params_.onScrolled();
    });
}

bool GroupedPagesListFrame::isFullPageLoadingShown() const {
    // isHidden() reads the widget's own flag, so the answer holds even while the frame is not on
    // screen.
    return !fullLoading_->isHidden();
}

bool GroupedPagesListFrame::isBottomLoadingShown() const {
    // Hiding the list area does not set the spinner's own hidden flag, so both are asked.
    return !listArea_->isHidden() && !bottomLoading_->isHidden();
}

bool GroupedPagesListFrame::isNearEnd() const {
    const auto* bar = list_->verticalScrollBar();
    return bar->value() >= bar->maximum() - kLoadMoreDistance;
}

bool GroupedPagesListFrame::atTop() const {
    const auto* bar = list_->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

void GroupedPagesListFrame::showStatus(int64_t page, core_module::DataLoadingStatus status, bool noRecords) {
    // Only page 1 replaces the list with the full spinner. While page 2 loads, the list stays and
    // the bottom spinner shows under it.
    const bool fullLoading = page == 1 && status == core_module::DataLoadingStatus::loading;
    fullLoading_->setVisible(fullLoading);
    listArea_->setVisible(!fullLoading);
    // a failed next page goes back to page 1 with its records still shown: no empty view over them
    const bool emptyShown = page == 1 && noRecords &&
                            (status == core_module::DataLoadingStatus::success ||
                             status == core_module::DataLoadingStatus::failure);
    empty_->setVisible(emptyShown);
    bottomLoading_->setVisible(page > 1 && status == core_module::DataLoadingStatus::loading);
}

void GroupedPagesListFrame::pulled() {
    // Both gesture states are cleared before the callback, so one gesture pulls once and the next
    // starts from zero.
    dragStart_ = -1;
    wheelPull_ = 0;
    if (params_.onPull) params_.onPull();
}

bool GroupedPagesListFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A drag counts only when it starts with the list at its top; -1 marks that none is
            // under way, and the release then does nothing.
            dragStart_ = atTop() ? static_cast<QMouseEvent*>(event)->position().toPoint().y() : -1;
            break;
        case QEvent::MouseButtonRelease: {
            const int y = static_cast<QMouseEvent*>(event)->position().toPoint().y();
            if (dragStart_ >= 0 && y - dragStart_ >= kPullDistance) pulled();
            dragStart_ = -1;
            break;
        }
        case QEvent::Wheel: {
            const int up = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (!atTop() || up <= 0) {
                wheelPull_ = 0;
                break;
            }
            wheelPull_ += up;
            // Two notches upward at the top make a pull: 120 + 120 reaches 240. A downward turn or
            // a scroll in between starts the count again.
            if (wheelPull_ >= 2 * kGroupedPagesWheelNotch) pulled();
            break;
        }
        default:
            break;
    }
    // Watched events go on to the base filter, so the list still scrolls and takes taps while
    // gestures are followed.
    return QWidget::eventFilter(watched, event);
}

}  // namespace pos_module
