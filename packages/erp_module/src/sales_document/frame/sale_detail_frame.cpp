/*
 * Builds the page's skeleton once in the constructor and later swaps single pieces of it: the app
 * bar, the bottom bar and the document's page in the stack. Replaced bars are hidden at once and
 * deleted through deleteLater, so a swap may start from a click on a button of the very bar that
 * goes. The Qt widget tree owns the controls; the members only point at them and are reset when
 * their piece is replaced.
 */
#include "erp_module/src/sales_document/frame/sale_detail_frame.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/ui/erp_bar_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Takes `widget` out of `column` and deletes it once its events have run.
void dropFrom(QVBoxLayout* column, QWidget*& widget) {
    if (!widget) return;
    column->removeWidget(widget);
    // Hidden right away because deleteLater keeps the widget alive until the event loop runs, and
    // out of the layout it would still be drawn at its old place.
    widget->hide();
    widget->deleteLater();
    // The pointer is the caller's own, passed by reference, so a second call finds null and does
    // nothing.
    widget = nullptr;
}

}  // namespace

QString saleDetailTextOf(SaleDetailText text) {
    const core_module::S s;
    // `text` points to a getter of S and is called on an object made here, so the wording is
    // fetched at each call and not stored.
    return (s.*text)();
}

SaleDetailFrame::SaleDetailFrame(QWidget* page, SaleDetailFrameLook look, std::function<void()> retry)
    : page_(page), look_(std::move(look)) {
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    appBar_ = new core_module::PavuAppBar({.title = look_.title});
    column_->addWidget(appBar_);
    stack_ = new QStackedWidget;
    loading_ = saleDetailCentred(new core_module::LoadingIndicator);
    stack_->addWidget(loading_);
    // Without `retry` no failed view exists: failed_ stays null and showFailed leaves the stack on
    // its current page.
    if (retry) {
        failed_ = saleDetailCentred(new core_module::ErrorRetryWidget(std::move(retry)));
        stack_->addWidget(failed_);
    }
    column_->addWidget(stack_, 1);

    // A QWidget takes only one layout, so `page` must arrive without one.
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));
}

void SaleDetailFrame::setAppBar(std::function<void()> onEdit,
                                std::function<std::vector<SaleDetailMenuItem>()> menu) {
    QList<QWidget*> actions;
    // Both controls go with the old app bar, so the pointers are cleared first; whichever is not
    // made again below then reads as null.
    edit_ = nullptr;
    menu_ = nullptr;
    if (onEdit) {
        edit_ = new core_module::PavuActionIcon(look_.editIcon,
                                                {.padding = kErpBarIconPadding, .onTap = std::move(onEdit)});
        if (auto* area = edit_->findChild<zu_devora_zar::SingleGestureDetector*>())
            area->setAccessibleName(core_module::S::current().edit());
        actions << edit_;
    }
    if (menu) {
        menu_ = saleDetailMoreMenu(std::move(menu));
        actions << menu_;
    }
    auto* bar = new core_module::PavuAppBar({.title = look_.title, .actions = actions});
    // replaceWidget puts the new bar in the old one's place at the top and returns the old layout
    // item, which the caller must delete. The old bar itself is not deleted by this and is
    // disposed of separately.
    delete column_->replaceWidget(appBar_, bar);
    appBar_->hide();
    appBar_->deleteLater();
    appBar_ = bar;
}

void SaleDetailFrame::setBottomBar(const std::vector<SaleDetailBarButton>& buttons) {
    // Dropping the old bar first also empties barButtons_, so the list filled below holds the new
    // buttons alone.
    removeBottomBar();
    for (const auto& entry : buttons) {
        auto* button = saleDetailBarButton(entry.text, entry.outlined, entry.run, look_.barButtonHeight);
        if (!entry.objectName.isEmpty()) button->setObjectName(entry.objectName);
        barButtons_.push_back(button);
    }
    bottomBar_ = saleDetailBottomBar(barButtons_, look_.barSpacing);
    column_->addWidget(bottomBar_);
}

void SaleDetailFrame::removeBottomBar() {
    dropFrom(column_, bottomBar_);
    // Cleared together with the bar, so that barButton cannot find a button of the bar just
    // dropped.
    barButtons_.clear();
}

void SaleDetailFrame::showLoading() {
    stack_->setCurrentWidget(loading_);
}

void SaleDetailFrame::showFailed() {
    if (failed_) stack_->setCurrentWidget(failed_);
}

void SaleDetailFrame::showContent() {
    // Before the first setBody or setEmptyBody there is no content, and the stack keeps the page
    // it is on.
    if (content_) stack_->setCurrentWidget(content_);
}

QWidget* SaleDetailFrame::body() const {
    return stack_->currentWidget();
}

QWidget* SaleDetailFrame::barButton(const QString& text) const {
    // The accessible name is compared, and when two buttons share one, the first added is
    // returned.
    for (auto* button : barButtons_)
        if (button->accessibleName() == text) return button;
    return nullptr;
}

int SaleDetailFrame::shownTab() const {
    return tabs_ ? tabs_->currentIndex() : 0;
}

void SaleDetailFrame::setBody(const SaleDetailBody& body) {
    // Read before tabs_ is replaced: with the second tab shown, index 1 is handed to the new
    // pages. For a first body tabs_ is null and the index is 0.
    const int tab = shownTab();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    if (body.card) {
        column->setContentsMargins(16, 12, 16, 0);
        column->addWidget(body.header);
    } else {
        column->setContentsMargins(0, 0, 0, 0);
        auto* headerBox = new QWidget;
        auto* headerColumn = new QVBoxLayout(headerBox);
        headerColumn->setContentsMargins(12, 12, 12, 0);
        headerColumn->addWidget(body.header);
        column->addWidget(headerBox);
    }
    tabs_ = saleDetailTabs(body.tabsName, body.relationCount);
    if (body.card) tabs_->setUsesScrollButtons(true);
    column->addWidget(tabs_, 0, Qt::AlignLeft);
    // The stretch of 1 gives the pages the height left over by the header and the tab bar.
    column->addWidget(saleDetailTabPages(tabs_, body.details, body.relations, tab), 1);
    saleDetailSwapContent(stack_, content_, content);
}

void SaleDetailFrame::setEmptyBody() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(0);
    column->addStretch(1);
    // The old tab bar goes with the old content, so a document set after an empty body starts on
    // the first tab again.
    tabs_ = nullptr;
    saleDetailSwapContent(stack_, content_, content);
}

}  // namespace erp_module
