/*
 * Shows the detail of one goods by switching a stacked widget between a loading box, a failure
 * view and a scrollable column of sections. The page owns its bloc and draws from the states it
 * emits; taps on retry, edit or a unit go back as bloc events. When a state carries the same goods
 * pointer as the one on screen, just the price section is replaced, while a new pointer rebuilds
 * the whole column. Callbacks hold the page through a QPointer because they can run after it is
 * gone.
 */
#include "erp_module/src/goods/screen/goods_detail_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/goods/bloc/goods_detail_bloc.h"
#include "erp_module/src/goods/screen/goods_detail_sections.h"
#include "erp_module/src/goods/screen/goods_detail_texts.h"
#include "erp_module/src/goods/screen/goods_routes.h"
#include "erp_module/src/ui/erp_bar_icon.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Without a user service the answer is no. The page asks once, while it is being built, so a
// permission changed later does not add or remove the edit action on an open page.
bool goodsDetailCanEdit() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("goods_edit"));
}

// The caller places the returned view in a parent, which then owns it; until then it has none.
QWidget* goodsDetailFailedView(const QString& message, std::function<void()> onRetry) {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setAlignment(Qt::AlignCenter);
    auto* text = new core_module::TextView(
        message, core_module::R::style().bodyMedium.withColor(core_module::R::color().text2));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(new core_module::ErrorRetryWidget(std::move(onRetry)));
    column->addSpacing(12);
    column->addWidget(text, 0, Qt::AlignHCenter);
    return view;
}

}  // namespace

GoodsDetailPage::GoodsDetailPage(int64_t goodsID, Params params, QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<GoodsDetailBloc>(goodsID)), timers_(std::move(params.timers)) {
    const erp_module::ErpTexts s;
    setObjectName(QStringLiteral("GoodsDetailPage"));
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 0);

    QList<QWidget*> actions;
    if (goodsDetailCanEdit()) {
        QPointer<GoodsDetailPage> self(this);
        edit_ = new core_module::PavuActionIcon(QStringLiteral("images/edit.svg"),
                                                {.padding = kErpBarIconPadding, .onTap = [self] {
                                                     // The returned task is dropped on purpose: a QCoro
                                                     // coroutine runs on without its task object, and
                                                     // nothing here waits for the result.
                                                     if (self) (void)self->editGoods();
                                                 }});
        // The accessible name goes on the gesture area inside the icon, if there is one, since
        // that is the part that takes the tap.
        if (auto* area = edit_->findChild<zu_devora_zar::SingleGestureDetector*>())
            area->setAccessibleName(s.edit_item());
        actions << edit_;
    }
    appBar_ = new core_module::PavuAppBar({.title = s.items_details(), .actions = actions});
    column->addWidget(appBar_);

    body_ = new QStackedWidget;
    // This box stays in the stack for the page's whole life, so a retry can switch back to it
    // without building another.
    loading_ = core_module::loadingBox();
    body_->addWidget(loading_);
    column->addWidget(body_, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    // Draws the state the bloc already holds, so that the page has content before the listener
    // brings later ones.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const GoodsDetailState& state) { render(state); });
}

// The subscription ends before the bloc closes, so nothing emitted from then on can call render on
// a page being destroyed.
GoodsDetailPage::~GoodsDetailPage() {
    states_.cancel();
    bloc_->close();
}

QCoro::Task<> GoodsDetailPage::editGoods() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    // The wizard may stay open for long, and this page can be destroyed in the meantime. The
    // pointer then turns null and the reload is skipped.
    QPointer<GoodsDetailPage> self(this);
    GoodsCreateEditRouteArgs args;
    args.goodsId = bloc_->goodsID();
    auto route = core_module::argsRoute(kGoodsCreateEditRouteName, std::move(args));
    auto editing = navigator->push(std::move(route));
    co_await std::move(editing);
    // The goods is read again however the wizard ended, since its result is not looked at.
    if (self) self->bloc_->add(GoodsDetailLoadDataEvent{});
}

void GoodsDetailPage::render(const GoodsDetailState& state) {
    switch (state.pageState) {
        case GoodsDetailPageState::loading:
            body_->setCurrentWidget(loading_);
            return;
        case GoodsDetailPageState::failed: {
            // Each failure gets a new view because the message may differ. The old one is released
            // through the event loop rather than at once, so it outlives any handler of its own
            // that is still running.
            if (failed_) failed_->deleteLater();
            QPointer<GoodsDetailPage> self(this);
            failed_ = goodsDetailFailedView(state.failure.value_or(QString()), [self] {
                if (self) self->bloc_->add(GoodsDetailLoadDataEvent{});
            });
            body_->addWidget(failed_);
            body_->setCurrentWidget(failed_);
            return;
        }
        // This covers a finished load as well as a unit change; showSections tells them apart.
        case GoodsDetailPageState::init:
            showSections(state);
            return;
    }
}

void GoodsDetailPage::showSections(const GoodsDetailState& state) {
    // Without goods there is nothing to build from, and the widget shown so far stays.
    if (!state.goodsInfo) return;
    QPointer<GoodsDetailPage> self(this);
    const auto onUnit = [self](int64_t unit) {
        if (self) self->bloc_->add(GoodsDetailUnitChanged{unit});
    };
    // Compares pointers, not contents. A reload always brings a new pointer, so it rebuilds
    // everything even if the server answered the same data; a unit change passes the old pointer
    // along and takes this short path, which also keeps the scroll position.
    if (state.goodsInfo == shownGoods_ && sections_) {
        // only the unit changed: the price section alone is built again
        auto* price = new GoodsDetailPrice({state.goodsInfo, state.selectedUnitID, onUnit});
        // states arrive a turn after the tap that caused them: the old section can go at once
        delete sectionColumn_->replaceWidget(price_, price);
        // replaceWidget hands back the layout item, and deleting that leaves the widget alive, so
        // the old section needs a delete of its own.
        delete price_;
        price_ = price;
        body_->setCurrentWidget(scroll_);
        return;
    }
    // Remembered before building, so the next state with this pointer is recognised as a unit
    // change.
    shownGoods_ = state.goodsInfo;
    const auto& goods = state.goodsInfo;
    // The old scroll area goes together with the sections inside it. The pointers to the column,
    // its layout and the price section are all set again below, and the new area starts at the
    // top.
    if (scroll_) {
        body_->removeWidget(scroll_);
        delete scroll_;
    }
    sections_ = new QWidget;
    sectionColumn_ = new QVBoxLayout(sections_);
    sectionColumn_->setContentsMargins(16, 12, 16, 24);
    sectionColumn_->setSpacing(12);
    // The timer factory is copied, not moved, because every rebuild needs it again for the new
    // section.
    sectionColumn_->addWidget(new GoodsDetailItem(goods, {.timers = timers_}));
    // Kept in a member, unlike the other sections, because a unit change has to find and replace
    // it.
    price_ = new GoodsDetailPrice({goods, state.selectedUnitID, onUnit});
    sectionColumn_->addWidget(price_);
    sectionColumn_->addWidget(new GoodsDetailInventory(goods));
    sectionColumn_->addWidget(new GoodsDetailTax(goods));
    if (goodsDetailShowsDescription(goods->form.detail))
        sectionColumn_->addWidget(new GoodsDetailRichText(goods->form.detail));
    // Takes up the spare height, so that a short list of sections stays at the top instead of
    // spreading out.
    sectionColumn_->addStretch(1);

    scroll_ = core_module::transparentScroll(QStringLiteral("goodsDetailScroll"), sections_);
    body_->addWidget(scroll_);
    body_->setCurrentWidget(scroll_);
}

}  // namespace erp_module
