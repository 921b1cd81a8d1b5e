/*
 * Shows the stock report on a narrow screen as a scrolling list of cards, with a detail page
 * behind each card. The list loads nothing itself: search, filter, refresh and scrolling add
 * events to a borrowed InventoryReportBloc, and the states that come back go through render, which
 * picks the loading, empty or card view. A tap reaches openDetail, which pushes a route carrying
 * the goodsId, and the narrow detail layout then loads through a bloc of its own. Both widgets
 * draw the bloc's current state once, then listen, and cancel the subscription on destruction.
 */
#include "pos_module/src/screen/stock/inventory_report_mobile.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/stock/inventory_report_bloc.h"
#include "pos_module/src/screen/stock/inventory_report_cells.h"
#include "pos_module/src/screen/stock/inventory_report_detail_dialog.h"
#include "pos_module/src/screen/stock/inventory_report_filter_view.h"
#include "pos_module/src/screen/stock/inventory_report_page.h"
#include "pos_module/src/screen/stock/reserved_stock_bloc.h"
#include "pos_module/src/screen/stock/reserved_stock_page.h"
#include "pos_module/src/screen/stock/stock_route_args.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// A missing quantity runs through the same formatting as a real one, so it shows as a usual zero
// and not as a blank.
QString invMobileQuantity(const std::optional<core_module::QuantityElement>& quantity) {
    return quantity ? quantity->toString()
                    : core_module::QuantityElement::from(QStringLiteral("0")).toString();
}

// The item picture of a card: 94 x 94, a tap previews `images` from the first. Named after its
// goods: each card's picture reads apart.
QWidget* invMobileImage(const QStringList& images, const QString& goodsName) {
    core_module::NetworkImageOptions options;
    options.fit = core_module::ImageFit::contain;
    options.radius = 4;
    options.placeholder = QStringLiteral("images/img_no proudct.svg");
    auto* picture = core_module::ImageUtils::networkImage(images.value(0), options);
    picture->setFixedSize(94, 94);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setAccessibleName(pos_module::PosTexts::current().image_t() + QLatin1Char(' ') + goodsName);
    tap->setFixedSize(94, 94);
    tap->setChild(picture);
    // The list is captured by value, so the preview doesn't depend on the record it came from.
    // With no picture, or an empty first url, the tap does nothing.
    tap->setOnTap([images] {
        if (!images.isEmpty() && !images.first().isEmpty())
            showImagePreviewDialog(core_module::PavuImagePreview2(images));
    });
    return tap;
}

QHBoxLayout* invMobileRow(const QString& label, QWidget* value) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(label);
    name->setStyleSheet(QStringLiteral("color: #667085;"));
    row->addWidget(name);
    row->addStretch(1);
    row->addWidget(value);
    return row;
}

// Limits the height instead of counting lines: with a line spacing of 16 and maxLines 4 the cap is
// 16 * 4 + 2 = 66 pixels. Longer text is cut off there, so one long name can't stretch its card.
QLabel* invMobileBold(const QString& text, int maxLines) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * maxLines + 2);
    return label;
}

}  // namespace

// Builds the widgets first and renders last, because render uses the stack, the card column and
// the views. The bloc is held by reference, so its owner must keep it alive longer than this
// widget.
InventoryReportListMobile::InventoryReportListMobile(InventoryReportBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    setObjectName(QStringLiteral("InventoryReportListMobile"));
    // A QWidget subclass paints a style sheet background only with this attribute. The selector
    // must match the object name; it keeps the colour from spreading to child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#InventoryReportListMobile { background: #F2F4F7; }"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(new core_module::PavuPosAppbar({.title = s.inventory_list()}));

    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("InventoryListBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#InventoryListBand { background: white; }"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(12, 8, 12, 8);
    // Serves both callbacks of the search bar, so a change of the text already starts a refresh,
    // not just a submitted search.
    const auto search = [this](const QString& text) {
        if (!bloc_.isClosed()) bloc_.add(InventoryReportRefreshEvent{.searchText = text.toStdString()});
    };
    search_ = new core_module::PavuSearchBar({.hintText = s.inventory_list_hint(),
                                              .onChanged = search,
                                              .onSearch = search,
                                              .look = core_module::PavuSearchBar::Look::compact});
    bandRow->addWidget(search_, 1);
    auto* filter = new QPushButton(s.filter());
    filter->setAccessibleName(s.filter());
    filter->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    connect(filter, &QPushButton::clicked, this, &InventoryReportListMobile::openFilterSheet);
    filter_ = filter;
    bandRow->addWidget(filter_);
    column->addWidget(band);

    auto* area = new QWidget;
    area_ = new QStackedLayout(area);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* cardsBox = new QWidget;
    cards_ = core_module::columnLayout(cardsBox, {12, 8, 12, 8}, 8);
    // The stretch stays the last item: card i is then layout item i, which card() and render rely
    // on, and a short list keeps to the top.
    cards_->addStretch(1);
    scroll_->setWidget(cardsBox);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &InventoryReportListMobile::onScrolled);
    area_->addWidget(scroll_);
    empty_ = new EmptyPage(48, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here());
    area_->addWidget(empty_);
    auto* loadingBox = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loadingBox);
    loadingColumn->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    loading_ = loadingBox;
    area_->addWidget(loading_);
    column->addWidget(area, 1);

    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const InventoryReportState& state) { render(state); });
}

// The bloc can go on emitting after this widget is gone, and the listener captures this, so the
// subscription has to end here.
InventoryReportListMobile::~InventoryReportListMobile() {
    states_.cancel();
}

QWidget* InventoryReportListMobile::card(int index) const {
    // The bound is shownCount_, since the layout holds one item more, the stretch. With 20 cards,
    // 0 to 19 give a widget and 20 gives nullptr.
    if (index < 0 || index >= shownCount_) return nullptr;
    return cards_->itemAt(index)->widget();
}

void InventoryReportListMobile::openFilterSheet() {
    const bool showZero = bloc_.state().showZeroInventoryItem;
    // The sheet's callback may run after this widget is destroyed. QPointer is null by then, so it
    // is tested before bloc_ is reached through it.
    auto shown = showTopSheet([self = QPointer(this), showZero] {
        return new InventoryReportFilterTopView(
            [self](bool value) {
                if (self && !self->bloc_.isClosed())
                    self->bloc_.add(InventoryReportFilterEvent{.showZero = value});
            },
            showZero);
    });
    (void)shown;  // runs on by itself until the sheet closes
}

// Repeats the search text held in the bloc's state, not the text now in the search bar.
void InventoryReportListMobile::refresh() {
    if (!bloc_.isClosed()) bloc_.add(InventoryReportRefreshEvent{.searchText = bloc_.state().searchText});
}

// The row is looked up in the bloc's data at the time of the call, so an index past the end of a
// list that has become shorter does nothing, as does a missing navigator.
void InventoryReportListMobile::openDetail(int index) {
    const auto& data = bloc_.state().data;
    if (!data || index < 0 || static_cast<size_t>(index) >= data->size()) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    InventoryReportDetailRouteArgs args;
    args.parameter = InventoryReportParameter{.goodsId = (*data)[static_cast<size_t>(index)].goodsId};
    auto pushed = navigator->push(core_module::argsRoute("InventoryReportDetailRoute", std::move(args)));
    (void)pushed;  // the page runs on by itself
}

// With a scroll maximum of 1000, a value of 700 asks for the next page and 699 doesn't. askedMore_
// is tested first, as valueChanged fires many times on the way to the end.
void InventoryReportListMobile::onScrolled(int value) {
    const auto& state = bloc_.state();
    if (askedMore_ || value < scroll_->verticalScrollBar()->maximum() - kLoadMoreDistance) return;
    if (state.pageStatus == core_module::DataLoadingStatus::loading || !state.hasNextPage || bloc_.isClosed())
        return;
    askedMore_ = true;
    // Reset with each request, so that render can't take the end of an earlier load for the end of
    // this one.
    sawLoading_ = false;
    bloc_.add(InventoryReportLoadMoreEvent{.searchText = state.searchText});
}

// The bloc's data must hold a row at index: nothing is checked here, and render counts the rows
// before it calls.
QWidget* InventoryReportListMobile::buildCard(int index) {
    const auto& record = (*bloc_.state().data)[static_cast<size_t>(index)];
    const auto s = pos_module::PosTexts::current();
    auto* body = new QWidget;
    auto* row = core_module::rowLayout(body, {}, 12);
    QStringList images;
    if (record.goodsImg && !record.goodsImg->empty()) images << QString::fromStdString(*record.goodsImg);
    const QString name = core_module::textOrEmpty(record.goodsName);
    row->addWidget(invMobileImage(images, name), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(6);
    lines->addWidget(invMobileBold(name, 4));
    // Goods in transit are read from the first warehouse entry. Without one the value stays empty
    // and invMobileQuantity writes it as zero.
    const auto inTransit = record.warehouseStockList && !record.warehouseStockList->empty()
                               ? std::optional(record.warehouseStockList->front().inTransitStock)
                               : std::nullopt;
    lines->addLayout(invMobileRow(s.stock_on_hand(), new QLabel(record.sumNums.toString())));
    lines->addLayout(invMobileRow(s.in_transit(), new QLabel(invMobileQuantity(inTransit))));
    lines->addLayout(
        invMobileRow(s.available_for_sale(), new QLabel(record.sumAvailableStockCount.toString())));
    row->addLayout(lines, 1);

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("inventoryCard"));
    tap->setAccessibleName(name.isEmpty() ? s.inventory_details() : name);
    tap->setChild(new core_module::PavuCard(body, {.padding = QMargins(12, 12, 12, 12), .borderRadius = 8}));
    // The card keeps its index, not the record. That works because cards are added at the end and
    // removed all together, so a card's place doesn't shift.
    tap->setOnTap([this, index] { openDetail(index); });
    return tap;
}

// Settles the load-more flags first, then picks the view, then adjusts the cards. The early
// returns for the loading and empty views therefore come after the flags are updated.
void InventoryReportListMobile::render(const InventoryReportState& state) {
    const bool loading = state.pageStatus == core_module::DataLoadingStatus::loading;
    // A state that isn't loading may arrive between the request and its load. It leaves askedMore_
    // alone, as sawLoading_ is still false; only loading followed by another status allows the
    // next request.
    if (loading)
        sawLoading_ = true;
    else if (sawLoading_)
        askedMore_ = sawLoading_ = false;

    const int rows = state.data ? static_cast<int>(state.data->size()) : 0;
    const bool firstPage = state.page == 1;
    // Only a first page hides the list behind the indicator; while a further page loads, the cards
    // stay in view.
    if (firstPage && loading) {
        area_->setCurrentWidget(loading_);
        return;
    }
    // a failed second page puts the page back to 1: the cards it had stay
    if (firstPage && rows == 0 &&
        (state.pageStatus == core_module::DataLoadingStatus::success ||
         state.pageStatus == core_module::DataLoadingStatus::failure)) {
        area_->setCurrentWidget(empty_);
        return;
    }
    area_->setCurrentWidget(scroll_);
    // a further page adds its cards below the shown ones; anything else builds the list anew
    const bool appends = state.page > shownPage_ && state.page > 1 && rows >= shownCount_;
    if (!appends && !(state.page == shownPage_ && rows == shownCount_)) {
        while (shownCount_ > 0) {
            delete cards_->takeAt(0)->widget();
            --shownCount_;
        }
    }
    // Returns before shownPage_ moves on. If the loading state of page 2 already set it to 2, the
    // state with the new rows would no longer count as appending, and the whole list would be
    // built again.
    if (loading && rows == shownCount_) return;
    while (shownCount_ < rows) {
        cards_->insertWidget(shownCount_, buildCard(shownCount_));
        ++shownCount_;
    }
    shownPage_ = state.page;
}

// Unlike the list, this widget makes and owns its bloc, so the parameter is all it needs from the
// page.
InventoryReportDetailMobile::InventoryReportDetailMobile(InventoryReportParameter parameter, QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<InventoryReportDetailBloc>(parameter)) {
    setObjectName(QStringLiteral("InventoryReportDetailMobile"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(new core_module::PavuPosAppbar({.title = s.inventory_details()}));
    auto* area = new QWidget;
    stack_ = new QStackedLayout(area);
    auto* loadingBox = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loadingBox);
    loadingColumn->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    loading_ = loadingBox;
    stack_->addWidget(loading_);
    empty_ = new EmptyPage(48, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here());
    stack_->addWidget(empty_);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content_ = new QWidget;
    contentColumn_ = core_module::columnLayout(content_, {12, 8, 12, 8}, 8);
    scroll->setWidget(content_);
    stack_->addWidget(scroll);
    column->addWidget(area, 1);
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const InventoryReportDetailState& state) { render(state); });
}

// The subscription ends before the bloc is closed, so nothing emitted while closing can reach
// render.
InventoryReportDetailMobile::~InventoryReportDetailMobile() {
    states_.cancel();
    bloc_->close();
}

void InventoryReportDetailMobile::render(const InventoryReportDetailState& state) {
    if (state.pageStatus == core_module::DataLoadingStatus::loading) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    if (state.pageStatus == core_module::DataLoadingStatus::failure) {
        stack_->setCurrentWidget(empty_);
        return;
    }
    // setWidget put content_ into the scroll area's viewport, so its parent's parent is the scroll
    // area. That is the page the stack knows; content_ itself isn't one.
    stack_->setCurrentWidget(content_->parentWidget()->parentWidget());
    // shownEntity_ starts empty, so comparing alone would take a first state without an entity for
    // one already drawn; contentBuilt_ forces that first build. Later an unchanged entity keeps
    // its widgets.
    if (!contentBuilt_ || state.entity != shownEntity_) rebuildContent(state.entity);
}

// Builds the whole column anew. The entity may be empty: the header card is still made, with no
// name and no picture.
void InventoryReportDetailMobile::rebuildContent(
    const std::optional<data_module::InventoryReportDetailEntity>& entity) {
    contentBuilt_ = true;
    shownEntity_ = entity;
    // takeAt hands over the layout item, so item and widget are deleted separately. The stretch
    // has no widget, and deleting null does nothing. The loop ends when takeAt returns null on the
    // empty column.
    while (auto* item = contentColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto s = pos_module::PosTexts::current();
    QStringList images;
    if (entity && entity->img)
        for (const auto& url : *entity->img) images << QString::fromStdString(url);
    const QString goodsName = entity ? core_module::textOrEmpty(entity->goodsName) : QString();

    auto* header = new QWidget;
    auto* headerRow = core_module::rowLayout(header, {}, 12);
    headerRow->addWidget(invMobileImage(images, goodsName));
    headerRow->addWidget(invMobileBold(goodsName, 4), 1);
    contentColumn_->addWidget(
        new core_module::PavuCard(header, {.padding = QMargins(12, 12, 12, 12), .borderRadius = 8}));

    if (entity && entity->skuDetailList) {
        for (const auto& sku : *entity->skuDetailList) {
            auto* body = new QWidget;
            auto* lines = new QVBoxLayout(body);
            lines->setContentsMargins(0, 0, 0, 0);
            const QString spec = core_module::textOrEmpty(sku.goodSpecificsInfoName);
            auto* specValue = new QLabel(spec.isEmpty() ? QStringLiteral("--") : spec);
            specValue->setWordWrap(true);
            auto* specLabel = invMobileBold(s.specification_t(), 1);
            auto* specRow = new QHBoxLayout;
            specRow->addWidget(specLabel);
            specRow->addStretch(1);
            specRow->addWidget(specValue);
            lines->addLayout(specRow);
            lines->addLayout(invMobileRow(
                s.uom(), new QLabel(sku.multiUnitInfoName ? core_module::textOrEmpty(sku.multiUnitInfoName)
                                                          : QStringLiteral("--"))));
            lines->addLayout(invMobileRow(s.stock_on_hand(), new QLabel(invMobileQuantity(sku.nums))));
            lines->addLayout(invMobileRow(s.in_transit(), new QLabel(invMobileQuantity(sku.inTransitStock))));
            // Copied into the cell's callback, which runs after this loop, when a reference to sku
            // might no longer hold. A missing id is passed as 0.
            ReservedStockParameter reserved{.goodsName = goodsName.toStdString(),
                                            .specName = sku.goodSpecificsInfoName,
                                            .images = images,
                                            .goodSpecificsInfoId = sku.goodSpecificsInfoId.value_or(0)};
            auto* reservedCell = inventoryReservedCell(invMobileQuantity(sku.reservedStockCount), [reserved] {
                auto shown = showReservedStockDialog(reserved);
                (void)shown;  // the dialog runs on by itself
            });
            reservedCell->setFixedSize(100, 20);
            lines->addLayout(invMobileRow(s.reserved_t(), reservedCell));
            lines->addLayout(
                invMobileRow(s.available_for_sale(), new QLabel(invMobileQuantity(sku.availableStockCount))));
            contentColumn_->addWidget(
                new core_module::PavuCard(body, {.padding = QMargins(12, 12, 12, 12), .borderRadius = 8}));
        }
    }
    // The stretch was taken out with the cards, so each rebuild puts it back to hold a short
    // column at the top.
    contentColumn_->addStretch(1);
}

// A missing parameter becomes a default one. It is stored before initState, because prepareLayout
// hands it to the layout it makes.
InventoryReportDetailPage::InventoryReportDetailPage(std::optional<InventoryReportParameter> parameter,
                                                     QWidget* parent)
    : WidthLayoutsPage(parent), parameter_(parameter.value_or(InventoryReportParameter{})) {
    setObjectName(QStringLiteral("InventoryReportDetailPage"));
    initState();
}

InventoryReportDetailPage::~InventoryReportDetailPage() = default;

// Without the null checks a repeated call would make another layout, and with it another bloc for
// the same parameter.
void InventoryReportDetailPage::prepareLayout(bool narrow) {
    if (narrow && !mobile_) setMobile(new InventoryReportDetailMobile(parameter_));
    if (!narrow && !desk_) setDesk(new InventoryReportDetailDeskLayout(parameter_));
}

QWidget* buildInventoryReportRoutePage(const core_module::PageRouteInfo&) {
    return new InventoryReportPage(nullptr);
}

QWidget* buildInventoryReportDetailRoutePage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<InventoryReportDetailRouteArgs>(
        route, InventoryReportDetailRouteArgs::kHasDefault);
    return new InventoryReportDetailPage(args->parameter);
}

}  // namespace pos_module
