/*
 * Assembles the desktop selling page and routes its input. Grid taps, cart buttons and scanned
 * codes end in the two action objects or as events of the cart bloc, while page changes go to the
 * page's own goods bloc, whose states come back to update the page bar. The top bar and the page
 * number field share one flag that marks text entry, and scans are ignored while it is set. The
 * goods bloc has to exist before the bars and the grid that refer to it, and teardown runs the
 * other way round.
 */
#include "pos_module/src/screen/cashier/page/cashier_page.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/scanner/pavu_barcode_scanner.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/desk/cart_list_desk_layout.h"
#include "pos_module/src/screen/cashier/page/cashier_promotion_category_bar.h"
#include "pos_module/src/screen/cashier/page/cashier_top_bar.h"
#include "pos_module/src/screen/cashier/suspend/suspend_order_bar.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/screen/goods/goods_list_desktop_layout.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {
namespace {

constexpr int kCashierGap = 12;

// The page's grey ground, painted whole, so the window and the pages under it paint nothing where
// it is. Its style sheet stays for the widgets in it: it puts them on the style-sheet style, whose
// sizes their layout was made with.
class CashierContentGround : public QWidget {
public:
    // The attribute tells Qt not to clear the area first, so paintEvent has to cover every pixel
    // it is asked for.
    CashierContentGround() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(event->rect(), core_module::R::color().backgroundGray);
    }
};

// Without a navigator this answers false, so scans are let through.
bool cashierNavigatorCanPop() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    return navigator && navigator->router().canPop();
}

}  // namespace

// Both action objects are built from params_, not from the moved-from argument. This relies on
// params_ being declared before them, since members are initialised in declaration order.
CashierPage::CashierPage(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      actions_(params_.dialogs, params_.cartBloc),
      cartActions_(params_.cartDialogs) {
    // Filled here so that onScan can call it unchecked. An empty cartBloc is left empty: onScan
    // and CashierActions each fall back to DI themselves.
    if (!params_.canPopRoot) params_.canPopRoot = &cashierNavigatorCanPop;
    setObjectName(QStringLiteral("CashierPage"));
    // As a child of the page the controller outlives goods_, which is attached to it: Qt deletes
    // children in the QWidget destructor, after the members are gone.
    paginator_ = new core_module::NumberPaginatorController(this);
    goods_ = std::make_unique<GoodsListBloc>();
    goods_->attachPaginator(paginator_);

    auto* content = new CashierContentGround;
    content->setObjectName(QStringLiteral("cashierContent"));
    content->setStyleSheet(QStringLiteral("#cashierContent { background: %1; }")
                               .arg(core_module::R::color().backgroundGray.name()));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kCashierGap, kCashierGap, kCashierGap, kCashierGap);
    column->setSpacing(kCashierGap);
    topBar_ = new CashierTopBar(
        *goods_,
        {.onEditing = [this](bool editing) { isTextEditing_ = editing; }, .debounce = params_.debounce},
        content);
    column->addWidget(topBar_);
    auto* row = new QHBoxLayout;
    row->setSpacing(kCashierGap);
    // The goods column has the stretch and takes the spare width; the cart column keeps the width
    // its panel sets.
    row->addWidget(buildGoodsColumn(content), 1);
    row->addWidget(buildCartColumn(content));
    column->addLayout(row, 1);

    scanner_ =
        new core_module::PavuBarcodeScanner(content,
                                            {.onScanned = [this](const QString& code) { onScan(code); },
                                             .scanTimeout = std::chrono::milliseconds(2000),
                                             .keyInterval = std::chrono::milliseconds(120),
                                             .minLength = 3,
                                             .scannerId = QString::fromLatin1(kScannerId),
                                             .clock = params_.scanClock,
                                             .resetTimer = params_.scanResetTimer},
                                            this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scanner_);

    // Comes after the columns are built, because renderPageBar uses pageBar_. The current state is
    // rendered by hand, so the bar is right before any new state arrives.
    goodsStates_ = goods_->stream().listen([this](const GoodsListState& state) { renderPageBar(state); });
    renderPageBar(goods_->state());
}

CashierPage::~CashierPage() {
    // Cancelled first, so that no state can reach renderPageBar once the page bar has been deleted
    // with the scanner's content.
    goodsStates_.cancel();
    delete scanner_;  // the bars and the grid follow the goods bloc: they go before it
    goods_->close();
}

QWidget* CashierPage::buildGoodsColumn(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCashierGap);
    categoryBar_ = new CashierPromotionCategoryBar(*goods_, {.textWidth = params_.chipTextWidth}, box);
    column->addWidget(categoryBar_);
    // Both actions take the line by value, so the grid's reference need only last for the call.
    // The returned tasks are dropped and run on by themselves while their dialogs are open.
    grid_ = new GoodsListDesktopLayout(
        *goods_,
        {.onTap = [this](const data_module::SkuItem& line) { (void)actions_.onClickSkuItem(line); },
         .onStock = [this](const data_module::SkuItem& line) { (void)actions_.onStock(line); }},
        box);
    column->addWidget(grid_, 1);
    // A placeholder with a total of 0; the constructor's first renderPageBar rebuilds it from the
    // bloc's state.
    pageBar_ = new core_module::PaginationWrapper(
        {.total = 0,
         .pageSize = kPageSize,
         .controller = paginator_,
         .onPageChanged = [this](int page) { goods_->add(GoodsListUpdatePageEvent{page}); },
         .showPageInput = true,
         .onPageInputActive = [this](bool active) { isTextEditing_ = active; }},
        box);
    // hidden at no goods, keeping its room so that the grid does not move
    auto policy = pageBar_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    pageBar_->setSizePolicy(policy);
    column->addWidget(pageBar_, 0, Qt::AlignRight);
    return box;
}

QWidget* CashierPage::buildCartColumn(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("cashierCartColumn"));
    cartColumn_ = new QVBoxLayout(box);
    cartColumn_->setContentsMargins(0, 0, 0, 0);
    cartColumn_->setSpacing(kCashierGap);
    suspendBar_ = new SuspendOrderBar(box);
    cartColumn_->addWidget(suspendBar_);
    // Drops the task's handle. A QCoro task starts at once and is not cancelled by this, so the
    // button's callback returns at the first wait while the dialog stays open.
    const auto later = [](QCoro::Task<> task) { (void)task; };
    CartListDeskLayout::Callbacks callbacks{
        .onCheckout = [this] { actions_.onCheckout(); },
        .onMember = [this, later] { later(cartActions_.onMember()); },
        .onDeleteMember = [this] { cartActions_.onDeleteMember(); },
        .onChangeQuantity = [this, later] { later(cartActions_.onChangeQuantity()); },
        .onAddPromotion = [this] { actions_.onAddPromotion(); },
        .onRemark = [this, later] { later(cartActions_.onRemark()); },
        .onChangePrice = [this, later] { later(cartActions_.onChangePrice()); },
        .onSalesPerson = [this, later] { later(cartActions_.onSalesPerson()); },
        .onDeleteSalesPerson = [this] { cartActions_.onDeleteSalesPerson(); },
        .onDateTime = [this, later] { later(cartActions_.onDateTime()); },
        .onAddSkuPromotion =
            [this](int64_t index, const data_module::SkuItem& line) {
                actions_.onAddSkuPromotion(index, line);
            },
    };
    cartPanel_ = new CartListDeskLayout(std::move(callbacks), box);  // sets its own width
    cartColumn_->addWidget(cartPanel_, 1);
    return box;
}

void CashierPage::renderPageBar(const GoodsListState& state) {
    const int total = static_cast<int>(state.totalSize);
    // Rebuilt only when the total changes, so a state that differs in other ways, such as a new
    // page of the same goods, leaves the bar and a number being typed in it alone. The total
    // starts at -1, which makes the first state rebuild the bar even when there are 0 goods.
    if (total != pageBarTotal_) {
        pageBarTotal_ = total;
        pageBar_->rebuild({.total = total,
                           .pageSize = kPageSize,
                           .controller = paginator_,
                           .onPageChanged = [this](int page) { goods_->add(GoodsListUpdatePageEvent{page}); },
                           .showPageInput = true,
                           .onPageInputActive = [this](bool active) { isTextEditing_ = active; }});
    }
    // Set on every state, not only after a rebuild: a total of 0 hides the bar and any larger one
    // shows it.
    pageBar_->setVisible(total > 0);
}

// The tests run from the nearest reason to ignore a code to the farthest: a text field in use,
// then something lying above the first page, then no cart bloc. A code stopped by any of them is
// dropped, not kept for later.
void CashierPage::onScan(const QString& code) {
    core_module::app_log::debug(QStringLiteral("条形码输入 ") + code + QStringLiteral(", isTextEditing:") +
                                (isTextEditing_ ? QStringLiteral("true") : QStringLiteral("false")));
    if (isTextEditing_) return;  // the keystrokes belong to a text field
    if (params_.canPopRoot()) return;
    // The same choice CashierActions makes, a given source before DI, so scans and taps reach the
    // same cart.
    const auto bloc = params_.cartBloc ? params_.cartBloc() : core_module::DI::tryGet<CartListBloc>();
    if (bloc) bloc->add(CartListScanCodeEvent{code.toStdString()});
}

// The route's arguments are not read. The page is returned without a parent, so the caller has to
// take ownership.
QWidget* buildCashierRoutePage(const core_module::PageRouteInfo&) {
    return new CashierPage();
}

}  // namespace pos_module
