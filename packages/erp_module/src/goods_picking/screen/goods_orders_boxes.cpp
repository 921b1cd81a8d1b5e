/*
 * Draws the two panes of the goods picker: a column of first-level categories, and a goods area
 * with a strip of second-level chips above a paged list. Data comes in as bloc state: the goods
 * area listens to the bloc itself, while the category column is fed through showCategories. Taps
 * go out through callbacks, and scrolling or refreshing adds events to the bloc. Strip and column
 * remember what they last drew and rebuild their cells when that differs. List rows are instead
 * updated in place, found again by the index stored on each cell.
 */
#include "erp_module/src/goods_picking/screen/goods_orders_boxes.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/goods_picking/screen/spu_item_cell.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

// The strip's fixed height is derived from this too, so chip and strip grow together.
constexpr int kGoodsOrdersChipHeight = 32;

// Gives nullopt both for no category and for a category without an id, so callers must test the
// result before comparing ids.
std::optional<int64_t> goodsOrdersBoxId(const std::optional<CategoryData>& category) {
    return category ? category->id : std::nullopt;
}

// Empties a row or column before a rebuild, its trailing stretch included. Widgets go through
// deleteLater because the rebuild may have been set off by a tap on one of them, whose handler
// could still be running.
void goodsOrdersBoxClear(QLayout* layout) {
    while (auto* item = layout->takeAt(0)) {
        // A stretch is a layout item with no widget.
        if (item->widget()) item->widget()->deleteLater();
        // takeAt hands the item over to the caller, and deleting a layout item does not delete its
        // widget.
        delete item;
    }
}

// A first-level cell: white with a theme bar at its left edge when chosen, grey otherwise.
QWidget* goodsOrdersPrimaryCell(const CategoryData& category, bool selected, std::function<void()> onTap) {
    const auto& colors = core_module::R::color();
    const auto& theme = core_module::R::colorThemeExtension().colors->theme;
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("goodsOrdersCategoryCell"));
    cell->setAttribute(Qt::WA_StyledBackground);
    // The unselected cell keeps a transparent border of the same 3px, so the name does not shift
    // sideways when the choice moves. The object name in the selector keeps the rule off the label
    // inside.
    cell->setStyleSheet(
        QStringLiteral("#goodsOrdersCategoryCell { background: %1; border-left: 3px solid %2; }")
            .arg(selected ? QStringLiteral("white") : colors.backgroundGray.name(),
                 selected ? theme.name() : QStringLiteral("transparent")));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(10, 14, 8, 14);
    auto* name = new QLabel(QString::fromStdString(category.name));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(selected ? theme.name() : colors.text2.name()));
    row->addWidget(name);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(cell);
    tap->setAccessibleName(QString::fromStdString(category.name));
    // Keeps the choice readable on the returned widget, apart from the style sheet.
    tap->setProperty("selected", selected);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// A second-level chip: bordered and bold in the theme colour when chosen, grey otherwise.
QWidget* goodsOrdersSecondaryCell(const CategoryData& category, bool selected, std::function<void()> onTap) {
    const auto& colors = core_module::R::color();
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    auto* chip = new QLabel(QString::fromStdString(category.name));
    chip->setObjectName(QStringLiteral("goodsOrdersChip"));
    chip->setFixedHeight(kGoodsOrdersChipHeight);
    chip->setAlignment(Qt::AlignCenter);
    // %1 stands twice in the selected style, so the first argument colours both text and border.
    chip->setStyleSheet(
        selected ? QStringLiteral("#goodsOrdersChip { color: %1; background: %2; border: 1px solid %1; "
                                  "border-radius: 4px; padding: 0 10px; font-weight: bold; }")
                       .arg(theme.theme.name(), colors.theme8.name())
                 : QStringLiteral("#goodsOrdersChip { color: %1; background: %2; border-radius: 4px; "
                                  "padding: 0 10px; }")
                       .arg(colors.text2.name(), colors.backgroundGray.name()));
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(chip);
    tap->setAccessibleName(QString::fromStdString(category.name));
    tap->setProperty("selected", selected);
    tap->setOnTap(std::move(onTap));
    return tap;
}

}  // namespace

// Builds the empty scrolling row once; showChildren later swaps the chips inside it.
GoodsSecondaryCategoryStrip::GoodsSecondaryCategoryStrip(std::function<void(const CategoryData&)> onSelect,
                                                         QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)) {
    auto* content = new QWidget;
    row_ = new QHBoxLayout(content);
    row_->setContentsMargins(10, 8, 10, 8);
    row_->setSpacing(8);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chip's 32 plus the row's margins of 8 above and below make 48, which leaves 4 pixels
    // spare in the 52 set here.
    scroll->setFixedHeight(kGoodsOrdersChipHeight + 20);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Stays hidden until showChildren gets a parent with children.
    hide();
}

// Runs on each state the goods area renders, so an unchanged parent and choice must cost nothing.
// While hidden, the row and chips() keep the chips of the last build.
void GoodsSecondaryCategoryStrip::showChildren(const std::optional<CategoryData>& parent,
                                               const std::optional<CategoryData>& selected) {
    const bool shown = parent && !parent->children.empty();
    setVisible(shown);
    if (!shown) {
        // Forgetting the parent makes the next visible call rebuild, even when the same category
        // comes back.
        shownParent_.reset();
        return;
    }
    const auto selection = goodsOrdersBoxId(selected);
    if (shownParent_ == parent && shownSelection_ == selection) return;
    shownParent_ = parent;
    shownSelection_ = selection;
    goodsOrdersBoxClear(row_);
    chips_.clear();
    for (const CategoryData& child : parent->children) {
        // The child is captured by value because the tap comes long after the caller's category
        // may be gone. The test on selection matters: with nothing chosen, a child without an id
        // would otherwise compare equal to the empty selection and be marked.
        auto* chip = goodsOrdersSecondaryCell(child, selection && child.id == selection, [this, child] {
            if (onSelect_) onSelect_(child);
        });
        chips_.push_back(chip);
        row_->addWidget(chip);
    }
    // Takes up the leftover width so that a few chips stay together at the left.
    row_->addStretch(1);
}

// Sets up a column that scrolls vertically at a fixed width; it holds no cells until
// showCategories runs.
GoodsOrdersLeftBox::GoodsOrdersLeftBox(std::function<void(const CategoryData&)> onSelect, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)) {
    setObjectName(QStringLiteral("GoodsOrdersLeftBox"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#GoodsOrdersLeftBox { background: %1; }")
                      .arg(core_module::R::color().backgroundGray.name()));
    setFixedWidth(kWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// Skips the rebuild while categories and chosen id are the same. The id alone stands for the
// choice, so other changes to the selected category show up through the list comparison.
void GoodsOrdersLeftBox::showCategories(const std::vector<CategoryData>& categories,
                                        const std::optional<CategoryData>& selected) {
    const auto selection = goodsOrdersBoxId(selected);
    // built_ lets the first call through even with no categories and no choice, which would
    // otherwise equal the initial members and return before anything is laid out.
    if (built_ && categories == shownCategories_ && selection == shownSelection_) return;
    built_ = true;
    shownCategories_ = categories;
    shownSelection_ = selection;
    goodsOrdersBoxClear(column_);
    cells_.clear();
    for (const CategoryData& category : categories) {
        // Captures a copy of the category, as the vector belongs to the caller. onSelect_ is
        // called without a test here, so the column needs a callable one.
        auto* cell = goodsOrdersPrimaryCell(category, selection && category.id == selection,
                                            [this, category] { onSelect_(category); });
        cells_.push_back(cell);
        column_->addWidget(cell);
    }
    column_->addStretch(1);
}

// The bloc is held by reference and must outlive this box. Child widgets are created first, since
// render uses the strip, the stack and the list.
GoodsOrdersRightBox::GoodsOrdersRightBox(GoodsOrdersBloc& bloc, Params params, QWidget* parent)
    : QWidget(parent), bloc_(bloc), params_(std::move(params)) {
    setObjectName(QStringLiteral("GoodsOrdersRightBox"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    strip_ = new GoodsSecondaryCategoryStrip([this](const CategoryData& category) {
        if (params_.onSelectSecondary) params_.onSelectSecondary(category);
    });
    column->addWidget(strip_);

    auto* bodyHolder = new QWidget;
    body_ = new QStackedLayout(bodyHolder);
    // The order of the three addWidget calls on the stack fixes the page numbers that shownBody
    // reports: 0 loading, 1 list, 2 blank.
    body_->addWidget(core_module::loadingBox());
    list_ =
        new core_module::PavuInfiniteListView({.itemBuilder = [this](int index) { return buildRow(index); },
                                               .onRefresh = [this] { bloc_.add(GoodsPickerRefreshList{}); },
                                               .onLoadMore = [this] { bloc_.add(GoodsPickerLoadMoreList{}); },
                                               .separatorBuilder = [](int) { return erpDivider(); },
                                               .emptyView = new core_module::ListEmptyView({})});
    body_->addWidget(list_);
    body_->addWidget(new QWidget);
    column->addWidget(bodyHolder, 1);

    // Draws the state the bloc already has; the subscription then brings the later ones.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const GoodsOrdersState& state) { render(state); });
}

// Cancels first so that no state is rendered into a box being torn down. The list has to go here
// because ~QWidget deletes children after the members, rows_ among them, are already destroyed.
GoodsOrdersRightBox::~GoodsOrdersRightBox() {
    states_.cancel();
    delete list_;  // its rows read the box's items
    list_ = nullptr;
}

std::vector<SpuItemCell*> GoodsOrdersRightBox::cells() const {
    return rows_.cards();
}

int GoodsOrdersRightBox::shownBody() const {
    return body_->currentIndex();
}

std::vector<QWidget*> GoodsOrdersRightBox::chips() const {
    return strip_->chips();
}

// Updates the strip for every state, then lets showGoodsPickerPage deal with the list. When that
// returns true, the cells already built get their current items, which carries a changed quantity
// into a row without building it again.
void GoodsOrdersRightBox::render(const GoodsOrdersState& state) {
    strip_->showChildren(state.primaryCategoryData, state.secondaryCategoryData);
    if (!showGoodsPickerPage(body_, list_, rows_, state.dataStatus, state.pagingState)) return;
    for (SpuItemCell* cell : rows_.cards()) {
        const int index = cell->property("rowIndex").toInt();
        // A cell whose index has no item any more is left as it is.
        if (const SpuItem* row = rows_.item(index)) cell->setSpuItem(*row);
    }
}

// Called by the list for each row it needs. An index without an item gives null; otherwise the new
// cell is registered in rows_, which is how render and cells() find it later.
QWidget* GoodsOrdersRightBox::buildRow(int index) {
    const SpuItem* row = rows_.item(index);
    if (!row) return nullptr;
    auto* cell = new SpuItemCell(*row, {.onTapInfo = params_.onTapInfo,
                                        .onAddGoods = params_.onAddGoods,
                                        .onChangedQuantity = params_.onChangedQuantity});
    // render reads this index back to match the cell with its item.
    cell->setProperty("rowIndex", index);
    return rows_.hold(index, cell);
}

}  // namespace erp_module
