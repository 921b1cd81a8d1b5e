/*
 * Shows one goods in a sheet where its quantities, unit and note can be edited, driven by a bloc
 * the sheet owns. build() must run once after construction: it creates the views, subscribes to
 * the bloc and starts the load. Controls send events to the bloc instead of changing the views
 * themselves, and the resulting state comes back through render(), which picks the loading,
 * failure or data page. finish() ends the sheet by starting the cart animation and handing the
 * lines to the opener.
 */
#include "erp_module/src/goods_picking/frame/goods_line_sheet.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int kGoodsLineQuantityWidth = GoodsQuantitySelector::widthAround(61);
constexpr int kGoodsLineFlightSize = 64;

}  // namespace

GoodsLineSheet::GoodsLineSheet(const QString& name, const GoodsSpecificationParameter& parameter,
                               QWidget* parent)
    : QWidget(parent), specBloc_(std::make_unique<GoodsSpecificationBloc>(parameter)) {
    setObjectName(name);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the background and the rounded corners off the child widgets.
    setStyleSheet(QStringLiteral("#%1 { background: white; "
                                 "border-top-left-radius: 12px; border-top-right-radius: 12px; }")
                      .arg(name));
}

GoodsLineSheet::~GoodsLineSheet() {
    // Cancelled before the bloc closes, so no state can reach render() while the sheet is being
    // torn down. The null check below covers a sheet destroyed before build() ran.
    specStates_.cancel();
    // the note reports once more as it goes; nobody hears it now
    if (attach_) attach_->noteField()->disconnect(this);
    specBloc_->close();
}

void GoodsLineSheet::build(GoodsLineSheetParts parts) {
    // Set before buildData(), because greyBox() reads it when it wraps the unit view.
    greyBoxBottom_ = parts.greyBoxBottom;
    const erp_module::ErpTexts s;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new core_module::CommonDialogHeader(
        s.items(), {.onClose = [this] { core_module::RouteHost::pop(this); }});
    close_ = header->closeButton();
    column->addWidget(header);

    auto* bodyHolder = new QWidget;
    // The order of the pages is fixed: render() selects them by index, 0 for loading, 1 for
    // failure with its retry, 2 for data.
    body_ = new QStackedLayout(bodyHolder);
    body_->addWidget(wholeListSheetBody(true, {}));
    body_->addWidget(buildRefreshFace([this] { specBloc_->add(GoodsSpecificationLoad{}); }));
    body_->addWidget(buildData(parts));
    column->addWidget(bodyHolder, 1);

    bottomBar_ = new TransferStockGoodsBottomBar({.onConfirm = [this] { confirm(); }, .showCart = false});
    column->addWidget(bottomBar_);

    // Draws the state the bloc has now; onSpecState() is left out here and runs only for states
    // from the stream, each time after the views have been updated.
    render();
    specStates_ = specBloc_->stream().listen([this](const GoodsSpecificationState&) {
        render();
        onSpecState();
    });
    // Sent after subscribing, so none of the states the load produces is missed.
    specBloc_->add(GoodsSpecificationLoad{});
}

// Builds the data page once, still without goods data; renderData() fills it on each data state.
// The parts are moved from along the way, which is fine as build() holds its own copy, but a moved
// part must not be read again later.
QWidget* GoodsLineSheet::buildData(GoodsLineSheetParts& parts) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* data = new QWidget;
    auto* column = new QVBoxLayout(data);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto selectUnit = [this](const GoodsUnitData& unit) {
        specBloc_->add(GoodsSpecificationUnit{unit});
    };
    // Both the single row and the colour layout report through the same events: a row's change
    // names its SkuItem, while a batch quantity carries no row and goes to the bloc as a change
    // for all.
    panels_ = addGoodsSpecPanels(
        column,
        {.single = {.onChangedQuantity =
                        [this](const SkuItem& row, core_module::QuantityElement q) {
                            specBloc_->add(GoodsSpecUpdateQuantity{row, q});
                        },
                    .onSelectUnit = selectUnit,
                    .hidePrice = true,
                    .quantityWidth = kGoodsLineQuantityWidth},
         .onSelectUnit = selectUnit,
         .color = {
             .onBatchQuantity =
                 [this](core_module::QuantityElement q) { specBloc_->add(GoodsSpecPatchUpdateQuantity{q}); },
             .onChangedSkuQuantity =
                 [this](const SkuItem& row, core_module::QuantityElement q) {
                     specBloc_->add(GoodsSpecUpdateQuantity{row, q});
                 },
             .hidePrice = true,
             .quantityWidth = kGoodsLineQuantityWidth},
         .unitBox = [this, name = parts.unitBoxName](QWidget* unitView) { return greyBox(unitView, name); }});
    // Own rows are optional twice over: the callback may be unset, and it may return null.
    if (parts.ownRows)
        if (QWidget* own = parts.ownRows()) column->addWidget(own);
    attach_ = new GoodsSpecAttachSection(std::move(parts.attach));
    // Filled in before the signal is connected, so the initial note is not reported to onNote as
    // an edit.
    attach_->noteField()->setPlainText(QString::fromStdString(parts.note));
    connect(attach_->noteField(), &QPlainTextEdit::textChanged, this,
            [this, onNote = std::move(parts.onNote)] {
                if (onNote) onNote(attach_->noteField()->toPlainText().toStdString());
            });
    column->addWidget(attach_);
    column->addStretch(1);
    scroll->setWidget(data);
    return scroll;
}

// Two widgets are needed because the grey background must stop short of the margin: the inner one
// is painted and padded, the outer one only holds the space around it. The outer one is returned
// for the caller to place.
QWidget* GoodsLineSheet::greyBox(QWidget* content, const QString& name) const {
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
                           .arg(name, core_module::R::color().backgroundGray.name()));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(content);
    auto* outer = new QWidget;
    auto* margins = new QVBoxLayout(outer);
    margins->setContentsMargins(16, 8, 16, greyBoxBottom_);
    margins->addWidget(box);
    return outer;
}

// Both checks are needed: the aggregate stays from the last successful load, so during a reload it
// exists although no data is shown.
bool GoodsLineSheet::showsData() const {
    return std::holds_alternative<GoodsSpecificationDataSource>(specBloc_->state()) && specBloc_->aggregate();
}

void GoodsLineSheet::render() {
    const GoodsSpecificationState& state = specBloc_->state();
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&state);
    // Hidden along with the data, so nothing can be confirmed from the bar while loading or after
    // a failure.
    bottomBar_->setVisible(data != nullptr);
    if (std::holds_alternative<GoodsSpecificationLoading>(state)) body_->setCurrentIndex(0);
    if (std::holds_alternative<GoodsSpecificationError>(state)) body_->setCurrentIndex(1);
    if (!data) return;
    body_->setCurrentIndex(2);
    renderData(*data);
}

void GoodsLineSheet::renderData(const GoodsSpecificationDataSource& data) {
    showGoodsSpecPanels(data, panels_);
    renderOwn(data);
    attach_->update(QString::fromStdString(data.warehouseName), QString(), false, false, false);
    bottomBar_->setValues(int64_t(data.skuItemLength), data.skuQuantity);
}

void GoodsLineSheet::finish(const std::vector<SkuItem>& lines, QWidget* target,
                            const core_module::QuantityElement& previousTotal) {
    // The flight starts before the pop because it needs the goods image still visible in this
    // sheet.
    fly(lines, target, previousTotal);
    core_module::RouteHost::pop(this, QVariant::fromValue(lines));
}

// The flight is decoration, so whatever it lacks merely skips it. It also needs the total to grow:
// with 5 before, lines of 2 and 3 give 5 and no flight, while 2 and 4 give 6 and start one.
void GoodsLineSheet::fly(const std::vector<SkuItem>& lines, QWidget* target,
                         const core_module::QuantityElement& previousTotal) {
    QWidget* source = panels_.info->imageKey();
    if (!target || lines.empty() || !source || !source->isVisible()) return;
    core_module::QuantityElement total = core_module::QuantityElement::from(0);
    for (const SkuItem& line : lines) total = total + line.quantity;
    if (!(total > previousTotal)) return;
    const auto* data = std::get_if<GoodsSpecificationDataSource>(&specBloc_->state());
    // The picture that flies is a new one made from the loaded image address; without shown data
    // the address is empty.
    const QString image = data ? QString::fromStdString(data->infoData.mainImg) : QString();
    auto* picture = erpGoodsPicture(image, kGoodsLineFlightSize);
    (void)AddToCartAnimationManager::fly(this, picture, target, source);
}

QSize GoodsLineSheet::sizeHint() const {
    // 92 % of the window: a desktop has no on-screen keyboard to leave room for
    const QWidget* host = window();
    // Multiplying first keeps the integer division exact enough: a host 1000 high gives 920. When
    // the sheet is its own window, its height would depend on itself, so a fixed 600 is used.
    const int height = host && host != this ? host->height() * 92 / 100 : 600;
    return {QWidget::sizeHint().width(), height};
}

}  // namespace erp_module
