/*
 * Shows the store's sales as day-grouped cards and turns search, filter, scrolling and pulling
 * into events for the PosOrderBloc the page owns. The page never changes the list directly: input
 * becomes an event, the bloc's stream brings back a PosOrderState, and render() passes it to
 * showCards(), which asks buildCard() for the cards. A tap on a card goes to params_.openOrder, by
 * default a push of the detail route. The frame must exist before the first render, and the stream
 * subscription must end before the bloc is closed.
 */
#include "pos_module/src/screen/pos_order/pos_order_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/grouped_list/date_group_header.h"
#include "core_module/src/ui/grouped_list/pinned_group_list.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/order_detail/order_detail_route_args.h"
#include "pos_module/src/screen/pos_order/order_filter_bottom_sheet.h"
#include "pos_module/src/ui/grouped_pages_list_frame.h"
#include "pos_module/src/ui/tap_button.h"
#include "pos_module/src/ui/text_or_dashes.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Passes no Params, so the page falls back to its default repository, detail opener and filter
// sheet. The page has no parent yet; the caller takes it over.
QWidget* buildPosOrderRoutePage(const core_module::PageRouteInfo&) {
    return new PosOrderPage;
}

// Does nothing when DI holds no navigator. The id travels as text, so 42 becomes "42".
void posOrderOpenDetail(int64_t id) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto args = std::make_shared<PosOrderDetailRouteArgs>();
    args->id = QString::number(id);
    auto opening = navigator->push(core_module::PageRouteInfo(QStringLiteral("PosOrderDetailRoute"), args));
    (void)opening;  // the detail lives on by itself
}

// Records the text before making the label, so the order of the calls is the order of `texts`. The
// label has no parent until it is added to a layout.
core_module::TextView* posOrderLabel(QStringList& texts, const QString& text,
                                     const core_module::TextStyle& style) {
    texts << text;
    return new core_module::TextView(text, style);
}

}  // namespace

// Builds the rows from top to bottom, since each posOrderLabel call also appends to texts_; moving
// a row moves its text there too.
PosOrderCard::PosOrderCard(const data_module::OrderEntity& order, bool showEtims, std::function<void()> onTap,
                           QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    const auto& style = core_module::R::style();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("posOrderCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#posOrderCard { background: white; }"));
    auto* column = core_module::columnLayout(card, {16, 10, 16, 10}, 6);

    auto* first = new QHBoxLayout;
    first->addWidget(posOrderLabel(texts_, textOrDashes(order.number), style.bodyMedium), 1);
    first->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(16, 16)));
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    // A missing name and an empty one both show as the casual customer.
    const QString customer = order.customerName && !order.customerName->empty()
                                 ? QString::fromStdString(*order.customerName)
                                 : s.casual_customer();
    auto* name = posOrderLabel(texts_, customer, style.bodyMedium);
    name->setMaxLines(1);
    second->addWidget(name, 1);
    auto* amount = posOrderLabel(texts_, core_module::formatCurrency(order.actual), style.bodyMedium);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    second->addWidget(amount);
    column->addLayout(second);

    // The row depends on the company's setting, the chip on the order: an order without a push
    // status still gets the label, and chip_ stays null.
    if (showEtims) {
        auto* third = new QHBoxLayout;
        third->addWidget(posOrderLabel(texts_, s.etims_push_status(), style.bodyMedium), 1);
        if (order.etimsPushStatus) {
            auto* chip = new core_module::EtimsStatusChip(order.etimsPushStatus);
            texts_ << chip->text();
            chip_ = chip;
            third->addWidget(chip);
        }
        column->addLayout(third);
    }

    auto* fourth = new QHBoxLayout;
    const auto grey = style.bodyMedium.withColor(core_module::R::color().text2);
    fourth->addWidget(posOrderLabel(texts_, textOrDashes(order.userName), grey), 1);
    const QString time = order.gmtCreate
                             ? data_module::displayDateEnUsOrEmpty(QString::fromStdString(*order.gmtCreate),
                                                                   QStringLiteral("HH:mm"))
                             : QStringLiteral("--");
    fourth->addWidget(posOrderLabel(texts_, time, grey));
    column->addLayout(fourth);

    // Has to come last: the joined string handed to the tap button is complete only once the rows
    // have filled texts_.
    tap_ =
        fillWithTapButton(this, card, texts_.join(QLatin1Char(' ')), std::move(onTap), QMargins(0, 0, 0, 0));
}

// Both callbacks in `options` are moved into the search parameters, so the options are used up
// here.
core_module::PavuSearchBar* orderListSearchBar(OrderListSearchBarOptions options, QWidget* parent) {
    const auto s = pos_module::PosTexts::current();
    core_module::PavuSearchBar::Params search;
    search.hintText = s.order_search_hint();
    search.maxLength = options.maxLength;
    search.onChanged = std::move(options.onText);
    // Copies the callback just set, so typing and pressing search run the same function; set
    // before onChanged, it would be empty.
    search.onSearch = search.onChanged;
    search.hideSearchButton = options.hideSearchButton;
    search.showScanButton = false;
    search.hideSortFilterButton = true;
    search.onFilter = std::move(options.onFilter);
    search.margin = QMargins(12, 8, 12, 8);
    search.look = core_module::PavuSearchBar::Look::panel;
    auto* bar = new core_module::PavuSearchBar(std::move(search), parent);
    bar->setAccessibleName(s.order_search_hint());
    // The bar may have no filter button, hence the null check.
    if (auto* filter = bar->filterButton()) filter->setAccessibleName(s.filter());
    return bar;
}

// Fills in the missing callbacks first, then makes the bloc, the widgets and at last the
// subscription, as render() needs both frame_ and bloc_ output.
PosOrderPage::PosOrderPage(Params params, QWidget* parent)
    : OrderCardsPage(parent), params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("PosOrderPage"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PosOrderPage { background: #F6F6F6; }"));
    if (!params_.openOrder) params_.openOrder = &posOrderOpenDetail;
    if (!params_.showFilter) params_.showFilter = &OrderFilterBottomSheet::show;
    bloc_ = std::make_unique<PosOrderBloc>(params_.repository);

    auto* layout = core_module::columnLayout(this, {}, 0);
    layout->addWidget(new core_module::PavuPosAppbar({.title = s.order_list()}, this));

    searchBar_ = orderListSearchBar(
        {.onText = [this](const QString& text) { bloc_->add(PosOrderRefreshEvent{text.toStdString()}); },
         .onFilter =
             [this] {
                 auto filtering = onFilter();
                 (void)filtering;
             }},
        this);
    layout->addWidget(searchBar_);

    frame_ = new GroupedPagesListFrame(
        {.onScrolled = [this] { scrollListener(); }, .onPull = [this] { pullToRefresh(); }});
    layout->addWidget(frame_, 1);

    // Draws the bloc's present state directly, so the page has content before the stream delivers
    // its next one.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const PosOrderState& state) { render(state); });
}

PosOrderPage::~PosOrderPage() {
    *alive_ = false;
    // Cancelled before the bloc closes, so that no state reaches render() while the page is being
    // torn down.
    states_.cancel();
    bloc_->close();
}

core_module::PinnedGroupList* PosOrderPage::list() const {
    return frame_->list();
}

bool PosOrderPage::isFullPageLoadingShown() const {
    return frame_->isFullPageLoadingShown();
}

bool PosOrderPage::isBottomLoadingShown() const {
    return frame_->isBottomLoadingShown();
}

core_module::ListEmptyView* PosOrderPage::emptyView() const {
    return frame_->emptyView();
}

// showCards() stores the state's showEtims before it passes on the card maker, so showsEtims() in
// buildCard() already answers for this state.
void PosOrderPage::render(const PosOrderState& state) {
    showCards(
        state,
        [](const QString& day, const QString& value) {
            return core_module::DateGroupHeader::orderDay(day, value);
        },
        [this](const data_module::OrderEntity& order) { return buildCard(order); });
}

PosOrderCard* PosOrderPage::buildCard(const data_module::OrderEntity& order) {
    // The tap handler holds copies of the id and the callback, not the order or the page, so it
    // does not depend on how long `order` lives. An order without an id gets a card whose tap does
    // nothing.
    const auto id = order.id;
    const auto open = params_.openOrder;
    return new PosOrderCard(order, showsEtims(), [id, open] {
        if (id && open) open(*id);
    });
}

// Scrolling calls this many times near the end; the loading check keeps it from asking again while
// a page is on its way, and hasNextPage stops it after the last one. The keyword of the current
// state goes along, so the next page belongs to the same search.
void PosOrderPage::scrollListener() {
    const auto& state = bloc_->state();
    if (frame_->isNearEnd() && state.pageStatus != core_module::DataLoadingStatus::loading &&
        state.hasNextPage)
        bloc_->add(PosOrderLoadMoreEvent{state.searchText});
}

// Repeats the current keyword, so pulling reloads the searched list rather than the whole one.
void PosOrderPage::pullToRefresh() {
    bloc_->add(PosOrderRefreshEvent{bloc_->state().searchText});
}

// Opens the sheet with the bloc's present filter and waits for the choice. No choice leaves the
// list as it is.
QCoro::Task<> PosOrderPage::onFilter() {
    // The page can be destroyed while the sheet is open. The weak pointer lives in the coroutine
    // and expires with the page, so it is tested before bloc_ is touched.
    const std::weak_ptr<bool> alive = alive_;
    auto showing = params_.showFilter(bloc_->filter());
    const auto chosen = co_await std::move(showing);
    if (!alive.lock() || !chosen) co_return;
    bloc_->add(PosOrderFilterEvent{*chosen});
}

core_module::RouteDeclaration posOrderRouteDeclaration() {
    return {.name = QStringLiteral("PosOrderRoute"), .builder = &buildPosOrderRoutePage};
}

}  // namespace pos_module
