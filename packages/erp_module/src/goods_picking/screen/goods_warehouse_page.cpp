/*
 * Draws the opener's warehouse bloc as a list of tappable rows. Each state goes through render,
 * which filters it into shown_, picks which of the spinner, the empty view and the list is
 * visible, and has the rows built anew. Opening and searching only add load events to the bloc,
 * and the answer comes back through the stream subscription. A row's tap lands in tapWarehouse,
 * which either pops the sheet and reports one warehouse or toggles an id in selectedIds_. The
 * selection mark is fixed when a row is built, so a change of selectedIds_ shows only after
 * rebuildRows.
 */
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

// The id selector limits the border to the row's own widget, so the labels inside get none. It
// must match the object name that buildRow sets.
QString goodsWarehouseRowStyle(bool selected) {
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    return QStringLiteral(
               "#goodsWarehouseRow { background: white; border: %1px solid %2; border-radius: 8px; }")
        .arg(selected ? 2 : 1)
        .arg(selected ? theme.theme.name() : core_module::R::color().moduleGray.name());
}

QWidget* goodsWarehouseStoreTag() {
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    auto* tag = new QLabel(erp_module::ErpTexts().store_t());
    tag->setObjectName(QStringLiteral("goodsWarehouseStoreTag"));
    tag->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 4px; padding: 1px 4px;")
                           .arg(theme.theme.name(), theme.theme8.name()));
    tag->setFont(core_module::R::style().bodySmall.font());
    return tag;
}

}  // namespace

// selectedIds_ copies from params_, not from the moved-from argument, which works because params_
// is declared first in the class. The bloc is dereferenced here, so it must not be null.
GoodsWarehousePage::GoodsWarehousePage(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), selectedIds_(params_.selectedIds) {
    setObjectName(QStringLiteral("GoodsWarehousePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    searchBar_ = new core_module::PavuSearchBar({.hintText = erp_module::ErpTexts().please_enter(),
                                                 .onChanged = [this](const QString& text) { search(text); },
                                                 .onSearch = [this](const QString& text) { search(text); },
                                                 .debounce = params_.debounce});
    column->addWidget(searchBar_);

    loading_ = new core_module::LoadingIndicator;
    column->addWidget(loading_, 0, Qt::AlignHCenter);
    empty_ = new core_module::ListEmptyView({.text = erp_module::ErpTexts().nothing_to_see_here()});
    column->addWidget(empty_);

    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    list_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(list_);
    rowsLayout_->setContentsMargins(16, 8, 16, 16);
    rowsLayout_->setSpacing(8);
    // The stretch takes the spare height below a short list. It has to stay the last item, since
    // rebuildRows inserts in front of it.
    rowsLayout_->addStretch(1);
    scroll_->setWidget(list_);
    column->addWidget(scroll_, 1);

    // The bloc outlives a single opening, so its present state is drawn at once instead of waiting
    // for the next one. Subscribing before the load event is added makes sure that the state it
    // leads to reaches render.
    render(params_.bloc->state());
    states_ = params_.bloc->stream().listen([this](const GoodsWarehouseState& state) { render(state); });
    params_.bloc->add(GoodsWarehouseLoadData{.keyword = "", .isSearch = false});
}

// The shared bloc can go on emitting after the sheet is gone, and the listener captures this, so
// it has to be cancelled. The bloc itself stays open for its opener.
GoodsWarehousePage::~GoodsWarehousePage() {
    states_.cancel();
}

core_module::BottomSheetBox* GoodsWarehousePage::buildSheet(GoodsWarehousePage* page) {
    return new core_module::BottomSheetBox(page, erp_module::ErpTexts().select_warehouse());
}

void GoodsWarehousePage::show(Params params) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // The lambda is not mutable, so every page it builds gets its own copy of params. The route's
    // result is dropped because the choice travels through the callbacks in params.
    auto shown = navigator->showModalBottomSheet(
        [params = std::move(params)]() { return buildSheet(new GoodsWarehousePage(params)); },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    (void)shown;
}

// The rows do not change here; they follow when the bloc emits its next state.
void GoodsWarehousePage::search(const QString& text) {
    keyword_ = text;
    params_.bloc->add(GoodsWarehouseLoadData{.keyword = text.toStdString(), .isSearch = true});
}

void GoodsWarehousePage::tapWarehouse(const WarehouseEntity& warehouse) {
    const int64_t id = warehouse.id.value_or(0);
    if (!params_.multiSelect) {
        // the sheet is gone from the stack before the opener hears of the choice
        const auto onSelected = params_.onSelected;
        // The callback was copied to a local first, because the pop may take this page and its
        // params_ with it.
        core_module::RouteHost::pop(this);
        if (onSelected) onSelected(warehouse);
        return;
    }
    // Toggles the id: with 3 and 5 selected, a tap on 5 leaves 3, and another tap appends 5 again.
    const auto found = std::find(selectedIds_.begin(), selectedIds_.end(), id);
    if (found != selectedIds_.end())
        selectedIds_.erase(found);
    else
        selectedIds_.push_back(id);
    rebuildRows();
    if (!params_.onSelectedList) return;
    // The report follows the order of the state, not the order of tapping, and holds only
    // warehouses present in that state. With ids 3 and 9 selected and a search that found only 3,
    // it contains just 3, while 9 stays in selectedIds_. While the state carries no data the
    // report is empty.
    std::vector<WarehouseEntity> chosen;
    if (const auto* data = std::get_if<GoodsWarehouseDataSource>(&params_.bloc->state()))
        for (const auto& each : data->warehouses)
            if (isSelected(each)) chosen.push_back(each);
    params_.onSelectedList(chosen);
}

// The entries are QPointers, so a row that Qt has already destroyed is null and is left out.
std::vector<QWidget*> GoodsWarehousePage::rows() const {
    std::vector<QWidget*> built;
    for (const auto& row : rows_)
        if (row) built.push_back(row);
    return built;
}

// A warehouse without an id never counts as selected.
bool GoodsWarehousePage::isSelected(const WarehouseEntity& warehouse) const {
    return warehouse.id &&
           std::find(selectedIds_.begin(), selectedIds_.end(), *warehouse.id) != selectedIds_.end();
}

// A warehouse without an id cannot be excluded, so it stays in the list.
bool GoodsWarehousePage::isExcluded(const WarehouseEntity& warehouse) const {
    const auto& excluded = params_.excludedIds;
    return warehouse.id && std::find(excluded.begin(), excluded.end(), *warehouse.id) != excluded.end();
}

// Any state other than GoodsWarehouseDataSource counts as loading: shown_ is emptied and only the
// spinner is visible. The empty view depends on the filtered list, so a state holding warehouses 4
// and 7 with both excluded shows it too.
void GoodsWarehousePage::render(const GoodsWarehouseState& state) {
    const auto* data = std::get_if<GoodsWarehouseDataSource>(&state);
    shown_.clear();
    if (data)
        for (const auto& warehouse : data->warehouses)
            if (!isExcluded(warehouse)) shown_.push_back(warehouse);
    loading_->setVisible(!data);
    empty_->setVisible(data && shown_.empty());
    scroll_->setVisible(data && !shown_.empty());
    rebuildRows();
}

void GoodsWarehousePage::rebuildRows() {
    // a row may be running its own tap: it goes later
    for (const auto& row : rows_)
        if (row) {
            // deleteLater waits for the event loop, so the old row is hidden and taken out of the
            // layout now; otherwise it would appear together with its replacement.
            row->hide();
            rowsLayout_->removeWidget(row);
            row->deleteLater();
        }
    rows_.clear();
    for (const auto& warehouse : shown_) {
        QWidget* row = buildRow(warehouse);
        // count() - 1 is the index of the trailing stretch: the first row goes in at 0, the second
        // at 1, which keeps the order of shown_.
        rowsLayout_->insertWidget(rowsLayout_->count() - 1, row);
        rows_.emplace_back(row);
    }
}

// Returns the tap detector wrapped around the visible content, and that detector is what rows_
// tracks. The accessible texts and the dynamic properties therefore sit on it, not on the content.
QWidget* GoodsWarehousePage::buildRow(const WarehouseEntity& warehouse) {
    const bool selected = isSelected(warehouse);
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("goodsWarehouseRow"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(goodsWarehouseRowStyle(selected));
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    const QString name = QString::fromStdString(warehouse.name.value_or(""));
    auto* title = new core_module::TextView(name, core_module::R::style().bodyMedium.bold());
    title->setMaxLines(2);
    nameLine->addWidget(title, 1);
    if (warehouse.warehouseType.value_or(0) == 1) nameLine->addWidget(goodsWarehouseStoreTag());
    texts->addLayout(nameLine);
    QString stockLine;
    if (params_.showStock) {
        // Unknown stock reads "--", which keeps it apart from a stock of zero. Without showStock
        // the line stays empty, and so do the accessible description and the property below.
        stockLine = erp_module::ErpTexts().inventory() + QStringLiteral(":") +
                    (warehouse.stock ? warehouse.stock->toString() : QStringLiteral("--"));
        texts->addWidget(new core_module::TextView(
            stockLine, core_module::R::style().bodySmall.withColor(core_module::R::color().text2)));
    }
    layout->addLayout(texts, 1);
    if (selected)
        layout->addWidget(
            new core_module::AssetImage(QStringLiteral("images/item_selected.svg"), {18, 18}, theme.theme));

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("goodsWarehouseRowTap"));
    tap->setChild(content);
    tap->setAccessibleName(name);
    tap->setAccessibleDescription(stockLine);
    tap->setProperty("warehouseSelected", selected);
    tap->setProperty("warehouseStock", stockLine);
    // The warehouse is captured by value because render clears shown_ while an old row may still
    // be waiting for deletion. The guarded pointer covers a tap that arrives after the page is
    // gone.
    QPointer<GoodsWarehousePage> self(this);
    tap->setOnTap([self, warehouse] {
        if (self) self->tapWarehouse(warehouse);
    });
    return tap;
}

}  // namespace erp_module
