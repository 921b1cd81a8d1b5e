/*
 * Shows the specification sheet of one goods item, where quantities, unit, prices, warehouse, tax
 * and note are set before the lines are confirmed. Edits become events of the specification bloc,
 * and every state it emits picks the loading, retry or data face and replaces the total bar. The
 * price, warehouse and tax choosers answer later, so their callbacks check that the page still
 * exists before they touch the bloc. Confirming turns the current state and the note into lines,
 * gives them to the caller's callback and closes the sheet.
 */
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/frame/goods_line_sheet.h"
#include "erp_module/src/goods_picking/screen/goods_modify_price_page.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

// One chooser for all pages, created on first use and empty until setTaxChooser is called. An
// empty one makes a tap on the tax row do nothing.
GoodsSpecificationPage::TaxChooser& goodsSpecificationTaxChooser() {
    static GoodsSpecificationPage::TaxChooser chooser;
    return chooser;
}

// Without a registered configuration the tax row counts as hidden.
bool goodsSpecificationShowsTax() {
    const auto config = core_module::DI::tryGet<RemoteConfigManager>();
    return config && config->isAppShowTax();
}

}  // namespace

// Also reaches pages that are already open, since chooseTax reads the chooser at each tap.
void GoodsSpecificationPage::setTaxChooser(TaxChooser chooser) {
    goodsSpecificationTaxChooser() = std::move(chooser);
}

// Builds all widgets before the blocs. The callbacks capture the page and read bloc_ when they
// run, so they can be wired while it is still null, but nothing may trigger them before it is
// created below.
GoodsSpecificationPage::GoodsSpecificationPage(GoodsSpecificationParameter parameter, bool quantityEditable,
                                               QWidget* parent)
    : QWidget(parent), parameter_(std::move(parameter)), quantityEditable_(quantityEditable) {
    setObjectName(QStringLiteral("GoodsSpecificationPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bodyHolder = new QWidget;
    body_ = new QStackedLayout(bodyHolder);
    auto* loadingBox = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loadingBox);
    loading_ = new core_module::LoadingIndicator;
    loadingLayout->addWidget(loading_, 0, Qt::AlignCenter);
    // The stack's order is fixed by render: 0 loading, 1 retry after an error, 2 the data.
    body_->addWidget(loadingBox);

    body_->addWidget(buildRefreshFace([this] { bloc_->add(GoodsSpecificationLoad{}); }));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    dataView_ = new QWidget;
    auto* data = new QVBoxLayout(dataView_);
    data->setContentsMargins(0, 0, 0, 0);
    data->setSpacing(0);
    panels_ = addGoodsSpecPanels(
        data, {.single = {.quantityEditable = quantityEditable_,
                          .onChangedQuantity =
                              [this](const SkuItem& row, core_module::QuantityElement q) {
                                  bloc_->add(GoodsSpecUpdateQuantity{row, q});
                              },
                          .onSelectUnit = [this](const GoodsUnitData& unit) { selectUnit(unit); },
                          .onTapPrice = [this](const SkuItem& row) { tapSkuPrice(row); }},
               .onSelectUnit = [this](const GoodsUnitData& unit) { selectUnit(unit); },
               .color = {.onTapBatchPrice = [this] { tapBatchPrice(); },
                         .onTapSkuPrice = [this](const SkuItem& row) { tapSkuPrice(row); },
                         .onBatchQuantity =
                             [this](core_module::QuantityElement q) {
                                 bloc_->add(GoodsSpecPatchUpdateQuantity{q});
                             },
                         .onChangedSkuQuantity =
                             [this](const SkuItem& row, core_module::QuantityElement q) {
                                 bloc_->add(GoodsSpecUpdateQuantity{row, q});
                             }},
               .unitBox =
                   [](QWidget* unitView) {
                       auto* unitsBox = new QWidget;
                       auto* unitsLayout = new QVBoxLayout(unitsBox);
                       unitsLayout->setContentsMargins(16, 8, 16, 8);
                       unitsLayout->addWidget(unitView);
                       return unitsBox;
                   }});
    attach_ = new GoodsSpecAttachSection(
        {.onTapWarehouse = [this] { selectWarehouse(); }, .onTapTax = [this] { selectTax(); }});
    data->addWidget(attach_);
    data->addStretch(1);
    scroll->setWidget(dataView_);
    body_->addWidget(scroll);
    column->addWidget(bodyHolder, 1);
    bottom_ = new QVBoxLayout;
    bottom_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bottom_);

    bloc_ = std::make_unique<GoodsSpecificationBloc>(parameter_);
    // Held by shared_ptr because selectWarehouse also hands it to the warehouse page.
    warehouseBloc_ = std::make_shared<GoodsWarehouseBloc>(parameter_.goodsId);
    // An existing line brings its own note. For a new one the goods' note is filled in from the
    // first data state.
    if (parameter_.skuItem) {
        attach_->noteField()->setPlainText(QString::fromStdString(parameter_.skuItem->note));
    } else {
        // the goods' note, once, when the goods first shows
        noteFill_ = bloc_->stream().listen([this](const GoodsSpecificationState& state) {
            const auto* data = std::get_if<GoodsSpecificationDataSource>(&state);
            // Loading and error states carry no note, so the subscription waits on.
            if (!data) return;
            attach_->noteField()->setPlainText(QString::fromStdString(data->note));
            // Ends after one fill; otherwise each later state, such as one after a quantity
            // change, would overwrite what the user typed.
            noteFill_.cancel();
        });
    }
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const GoodsSpecificationState& state) { render(state); });
    // Added after the subscriptions, so that neither the note nor a first render is missed.
    bloc_->add(GoodsSpecificationLoad{});
    // Started with the page, so the warehouses are already being fetched before the user opens
    // that list.
    warehouseBloc_->add(GoodsWarehouseLoadData{.keyword = "", .isSearch = false});
}

GoodsOrderBottomView* GoodsSpecificationPage::totalView() const {
    return total_;
}

// Subscriptions end before the blocs close, so nothing is rendered during teardown. The warehouse
// bloc is closed here even if another holder still has the pointer.
GoodsSpecificationPage::~GoodsSpecificationPage() {
    states_.cancel();
    noteFill_.cancel();
    bloc_->close();
    warehouseBloc_->close();
}

// Opens the page in a bottom sheet, or does nothing without a navigator. The builder owns the
// parameter and copies it into the page, so it stays valid after this call returns.
void GoodsSpecificationPage::show(GoodsSpecificationParameter parameter, bool quantityEditable) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto shown = navigator->showModalBottomSheet(
        [parameter = std::move(parameter), quantityEditable]() {
            return new core_module::BottomSheetBox(new GoodsSpecificationPage(parameter, quantityEditable),
                                                   erp_module::ErpTexts().items());
        },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    (void)shown;
}

QSize GoodsSpecificationPage::sizeHint() const {
    // four fifths of the window, less the title bar above the page
    const QWidget* host = window();
    // For a window 800 high this gives 800 * 4 / 5 - 56 = 584. When the page has no window other
    // than itself, it falls back to 600.
    const int height = host && host != this ? host->height() * 4 / 5 - 56 : 600;
    return {QWidget::sizeHint().width(), height};
}

// The picture handed to the confirm callback as the starting point of a flight.
QWidget* GoodsSpecificationPage::imageKey() const {
    return panels_.info->imageKey();
}

// Asks for the aggregate as well as the data state, because confirm dereferences it.
bool GoodsSpecificationPage::showsData() const {
    return std::holds_alternative<GoodsSpecificationDataSource>(bloc_->state()) && bloc_->aggregate();
}

// The tax can be changed for a new line or for one without an invoice rate; an existing line that
// has a rate keeps it.
bool GoodsSpecificationPage::taxEditable() const {
    return !parameter_.skuItem || !parameter_.skuItem->invoiceRate;
}

// Takes the total bar away for every state, and a data state then adds a new one. While loading or
// after an error there is thus no confirm button.
void GoodsSpecificationPage::render(const GoodsSpecificationState& state) {
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&state);
    if (std::holds_alternative<GoodsSpecificationLoading>(state)) body_->setCurrentIndex(0);
    if (std::holds_alternative<GoodsSpecificationError>(state)) body_->setCurrentIndex(1);
    if (total_) {
        // Hidden at once because the deletion waits for the event loop, and the new bar goes into
        // the same layout.
        total_->hide();
        total_->deleteLater();
    }
    if (!data) return;
    body_->setCurrentIndex(2);
    renderData(*data);
}

// Brings the panels and the warehouse and tax section up to date, then builds the total bar. The
// note field is not touched, so typed text survives.
void GoodsSpecificationPage::renderData(const GoodsSpecificationDataSource& data) {
    showGoodsSpecPanels(data, panels_);
    attach_->update(QString::fromStdString(data.warehouseName),
                    goodsSpecTaxText(data.saleTaxSelection, data.taxRate), goodsSpecificationShowsTax(),
                    taxEditable(), parameter_.showWarehouse);
    // The bar's counts mean something narrower here than on the picker page: the first slot gets
    // the number of sku lines and the second their quantity. The cart button is left out.
    auto* total = new GoodsOrderBottomView(
        {.totalPrice = data.totalPrice,
         .spuItemLength = int64_t(data.skuItemLength),
         .skuItemLength = data.skuQuantity,
         .onConfirm = [this] { confirm(); },
         .showCart = false,
         .currencySymbol = parameter_.currencySymbol
                               ? std::optional<QString>(QString::fromStdString(*parameter_.currencySymbol))
                               : std::nullopt});
    bottom_->addWidget(total);
    total_ = total;
}

// With a fixed unit the taps are ignored here, so the panels need not know about it.
void GoodsSpecificationPage::selectUnit(const GoodsUnitData& unit) {
    if (parameter_.unitSelectable) bloc_->add(GoodsSpecificationUnit{unit});
}

// The price page may answer after this sheet is gone, hence the guarded pointer and the copied
// row.
void GoodsSpecificationPage::tapSkuPrice(const SkuItem& row) {
    QPointer<GoodsSpecificationPage> self(this);
    GoodsModifyPricePage::show(row, [self, row](const SkuPrice& price) {
        if (self) self->bloc_->add(GoodsSpecSkuUpdatePriceDiscount{row, price});
    });
}

// Passes no row, as the chosen price goes out in the patch event and not for a single line.
void GoodsSpecificationPage::tapBatchPrice() {
    QPointer<GoodsSpecificationPage> self(this);
    GoodsModifyPricePage::show(std::nullopt, [self](const SkuPrice& price) {
        if (self) self->bloc_->add(GoodsSpecPatchUpdatePrice{price});
    });
}

// Opens the list with the current warehouse marked and reuses the bloc that began loading with the
// page.
void GoodsSpecificationPage::selectWarehouse() {
    QPointer<GoodsSpecificationPage> self(this);
    GoodsWarehousePage::show({.bloc = warehouseBloc_,
                              .selectedIds = {bloc_->warehouseId()},
                              .multiSelect = false,
                              .showStock = true,
                              .onSelected = [self](const WarehouseEntity& warehouse) {
                                  if (self) self->bloc_->add(GoodsSpecificationWarehouse{warehouse});
                              }});
}

// Starts the choice without waiting for it. A QCoro task runs at once and goes on after its handle
// is dropped.
void GoodsSpecificationPage::selectTax() {
    if (!taxEditable()) return;
    auto choosing = chooseTax();
    (void)choosing;
}

// Takes everything it needs from the state before suspending, because both the state and the page
// may be gone on resumption.
QCoro::Task<> GoodsSpecificationPage::chooseTax() {
    const TaxChooser chooser = goodsSpecificationTaxChooser();
    if (!chooser) co_return;
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&bloc_->state());
    std::optional<SaleTaxSelection> current = data ? data->saleTaxSelection : std::nullopt;
    QPointer<GoodsSpecificationPage> self(this);
    auto choosing = chooser(std::move(current));
    const std::optional<SaleTaxSelection> chosen = co_await std::move(choosing);
    // self must be tested before any member is used again. No answer leaves the tax as it was.
    if (!self || !chosen) co_return;
    bloc_->add(GoodsSpecificationTaxType{*chosen});
}

// Gathers the lines, reports them and closes, in that order. Nothing happens while loading or
// after an error.
void GoodsSpecificationPage::confirm() {
    // Also guards the std::get and the aggregate dereference below.
    if (!showsData()) return;
    // a quantity typed as no number stays until it is mended
    if (GoodsQuantitySelector::tellsRefusalIn(this)) return;
    const auto& data = std::get<GoodsSpecificationDataSource>(bloc_->state());
    const std::vector<SkuItem> lines = goodsSpecificationConfirmedLines(
        data, *bloc_->aggregate(), attach_->noteField()->toPlainText().toStdString());
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->debug(QStringLiteral("最新的税率 === ") +
                      QString::fromStdString(goodsSpecificationTaxRate(data)));
    // Copied out of the parameter, so the callable stays alive while it runs, whatever it does to
    // this page.
    const auto onConfirm = parameter_.onConfirm;
    // Called before the pop, while the picture is still on screen to start a flight from. The
    // QPointer lets the receiver notice if it has gone since.
    if (onConfirm) onConfirm(lines, QPointer<QWidget>(imageKey()));
    core_module::RouteHost::pop(this);
}

}  // namespace erp_module
