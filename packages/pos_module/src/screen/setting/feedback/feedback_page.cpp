/*
 * Builds the feedback page by giving a ResponsiveWrapper a phone and a desktop arrangement of the
 * same view. Each arrangement has its own FeedbackDeskLayout object, so buttons and busy flag are
 * separate, and the page's accessors return the desktop ones. The "Back" button leaves the page
 * through the AppNavigator registered in DI.
 */
#include "pos_module/src/screen/setting/feedback/feedback_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/setting/feedback/feedback_desk_layout.h"

#include <QVBoxLayout>

namespace pos_module {

namespace {

// Does nothing when no navigator is registered. Being a free function, it holds no pointer to the
// page that the pop may remove.
void feedbackPagePop() {
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

QWidget* feedbackMobileLayout() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("feedbackMobilePage"));
    auto* column = core_module::columnLayout(page, {}, 0);
    column->addWidget(new core_module::PavuAppBar({.title = pos_module::PosTexts::current().feedback()}));
    // The stretch of 1 gives the view the height that the app bar leaves over.
    column->addWidget(new FeedbackDeskLayout, 1);
    return page;
}

}  // namespace

FeedbackPage::FeedbackPage(QWidget* parent) : BasePageState(parent) {
    setObjectName(QStringLiteral("FeedbackPage"));
    auto* desktop = new QWidget;
    auto* column = core_module::columnLayout(desktop, {16, 16, 16, 16}, 12);
    const QString backText = QStringLiteral("Back");
    auto* back = new core_module::TWOutlineButton(
        new core_module::TextView(backText, core_module::R::style().bodyMedium), {.onTap = &feedbackPagePop});
    back->setAccessibleName(backText);
    back_ = back;
    column->addWidget(back_, 0, Qt::AlignLeft);
    desktopView_ = new FeedbackDeskLayout;
    column->addWidget(desktopView_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // only the desktop layout is shown on this build; the phone one is built all the same
    layout->addWidget(new core_module::ResponsiveWrapper(feedbackMobileLayout(), desktop));
    // Comes last, when back_ and desktopView_ are set and both arrangements are in the layout.
    initState();
}

// The page is made without a parent, so the caller has to take it over; the route info is not
// read.
QWidget* buildFeedbackRoutePage(const core_module::PageRouteInfo&) {
    return new FeedbackPage;
}

}  // namespace pos_module
