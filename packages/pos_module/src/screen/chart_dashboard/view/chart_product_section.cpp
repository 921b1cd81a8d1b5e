/*
 * Shows sales by product as a table with sortable headers, optional columns and a page bar. Taps,
 * column choices and page changes go to the bloc as events; nothing is changed locally, and the
 * table follows when a new state is rendered. render() compares the state with the one last built
 * and calls rebuildTable() only on a difference. Building and sizing are separate steps:
 * fieldRow() records the cells of each row, and applyWidths() later gives the cells at one index
 * the same width, after a rebuild and whenever the holder is resized.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_product_section.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/scrollbar/horizontal_gesture_scroll_wrap.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_palette.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/src/ui/clear_layout.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace pos_module {

using core_module::R;

namespace {

// The columns a user can switch on and off. Several columns switched on together are appended in
// this order by onFieldsChosen(). Fields outside the list are not offered by the chooser, so a
// choice cannot remove them.
constexpr std::array<SalesProductField, 4> kProductSectionOptional = {
    SalesProductField::refundAmount, SalesProductField::refundQuantity, SalesProductField::netSalesAmount,
    SalesProductField::netSalesQuantity};

// The number is centred, texts start at the left, and the default sends the figures to the right.
// headerCell() tests only for the right side, to decide whether its stretch goes before or after
// the title.
Qt::Alignment productSectionAlignment(SalesProductField field) {
    switch (field) {
        case SalesProductField::number:
            return Qt::AlignHCenter | Qt::AlignTop;
        case SalesProductField::product:
        case SalesProductField::category:
            return Qt::AlignLeft | Qt::AlignTop;
        default:
            return Qt::AlignRight | Qt::AlignTop;
    }
}

// The radius of 17 is half the fixed height of 34, which makes the ends fully round. Change the
// two together.
QWidget* productSectionPill(const QString& text, QColor foreground, QColor background) {
    auto* label = new core_module::TextView(text, R::style().bodySmall.withColor(foreground));
    auto* pill = new core_module::PavuCard(
        label, {.padding = QMargins(8, 0, 8, 0), .color = background, .borderRadius = 17});
    pill->setFixedHeight(34);
    return pill;
}

// One tooltip explains both stock pills: each name has its explanation on the next line, with a
// blank line between the two pairs.
QString productSectionStockTip() {
    const auto s = pos_module::PosTexts::current();
    return s.low_stock() + QStringLiteral("\n") + s.low_stock_tip() + QStringLiteral("\n\n") + s.inactive() +
           QStringLiteral("\n") + s.inactive_tip();
}

// Header and data rows both use this card, so its side padding shifts them equally and the columns
// stay in line.
QWidget* productSectionRowCard(QWidget* content) {
    return new core_module::PavuCard(
        content, {.padding = QMargins(12, 12, 12, 12), .color = kChartTileGrey, .borderRadius = 8});
}

}  // namespace

// Builds the lasting frame: the title row, an empty table holder and the page bar. The table
// itself is made by rebuildTable() when a state is rendered. The controller is passed in and kept
// as a plain pointer for the page bar.
ChartSalesProductSection::ChartSalesProductSection(ChartDashboardBloc* bloc,
                                                   core_module::NumberPaginatorController* controller,
                                                   QWidget* parent)
    : ChartSection(bloc, parent), controller_(controller) {
    setObjectName(QStringLiteral("chartProductSection"));
    const auto s = pos_module::PosTexts::current();
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 16);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(
        new ChartTitleSection(QStringLiteral("images/icon_item_received.svg"), s.sales_by_product()));
    header->addStretch(1);
    std::vector<ChartFilterData> options;
    // The enum's number serves as the option's id. render() and onFieldsChosen() use the same
    // cast, so ids match in both directions.
    for (const auto field : kProductSectionOptional)
        options.push_back({static_cast<int>(field), title(field)});
    chooser_ =
        new ChartFieldChooser({.buttonLabel = s.customize_columns(),
                               .title = s.select_display_fields(),
                               .options = std::move(options),
                               .chosen = {},
                               .onChanged = [this](std::vector<int> chosen) { onFieldsChosen(chosen); }});
    header->addWidget(chooser_);
    column->addLayout(header);

    tableHolder_ = new QWidget;
    // The holder survives every rebuild while the table in it does not, so one filter installed
    // here serves all tables.
    tableHolder_->installEventFilter(this);
    auto* holderLayout = new QVBoxLayout(tableHolder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tableHolder_);

    // The total of 0 is a start value that render() replaces. Changing the page only sends an
    // event; the rows change when a state with other product data is rendered.
    pageBar_ =
        new core_module::PaginationWrapper({.total = 0,
                                            .pageSize = static_cast<int>(kChartProductPageSize),
                                            .controller = controller_,
                                            .onPageChanged =
                                                [this](int page) {
                                                    if (!bloc_->isClosed())
                                                        bloc_->add(chart_event::JumpToIndexProductPage{page});
                                                },
                                            .showPageInput = true,
                                            .showShadow = true});
    pageBar_->setObjectName(QStringLiteral("chartProductPageBar"));
    auto policy = pageBar_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);  // a hidden bar keeps its place and keeps reporting pages
    pageBar_->setSizePolicy(policy);
    auto* barRow = core_module::pagerRowAtRight(pageBar_);
    barRow->setContentsMargins(0, 8, 0, 0);
    column->addLayout(barRow);

    putInCard(body, 70);
    // Comes last because render() uses the chooser, the page bar and the holder made above.
    followStates();
}

// The chooser and the page bar are updated on every state, the table only when the loading flag,
// the rows, the sort order or the fields differ from the last build. An unrelated change therefore
// keeps the horizontal scroll position and does not recreate the product pictures.
void ChartSalesProductSection::render(const ChartDashboardState& state) {
    std::vector<int> chosen;
    for (const auto field : state.fields) chosen.push_back(static_cast<int>(field));
    chooser_->setChosen(std::move(chosen));
    fields_ = state.fields;

    // The state's count can exceed an int. The clamp turns a negative count into 0 and 3000000000
    // into 2147483647, where a plain cast could give a wrong or negative total.
    const int total =
        static_cast<int>(std::clamp<int64_t>(state.productTotalCount, 0, std::numeric_limits<int>::max()));
    pageBar_->setTotal(total);
    pageBar_->setVisible(state.productTotalCount > 0);

    // built_ lets the first state through even if it equals the members' initial values; otherwise
    // the holder could stay blank instead of showing the empty page. Anything new that the table
    // displays from the state has to join this comparison, or its changes will not appear.
    if (built_ && builtLoading_ == state.isLoadingProducts && builtData_ == state.productData &&
        builtSort_ == state.productSortBy && builtFields_ == state.fields)
        return;
    built_ = true;
    builtLoading_ = state.isLoadingProducts;
    builtData_ = state.productData;
    builtSort_ = state.productSortBy;
    builtFields_ = state.fields;
    rebuildTable(state);
}

// Clears the holder and fills it with exactly one of three bodies: the loading box, the empty page
// or the table. Loading is tested first, so rows still present in the state are not shown while
// others load.
void ChartSalesProductSection::rebuildTable(const ChartDashboardState& state) {
    auto* holderLayout = tableHolder_->layout();
    clearLayoutNow(holderLayout);
    // These members refer to the previous build. They are reset before the early returns below, so
    // that applyWidths() and tapHeader() find nothing to work on while no table is shown.
    scroll_ = nullptr;
    table_ = nullptr;
    loading_ = nullptr;
    empty_ = nullptr;
    headers_.clear();
    rows_.clear();
    cells_.clear();

    if (state.isLoadingProducts) {
        loading_ = core_module::loadingBox();
        // The loading box and the empty page share one height, so switching between them does not
        // move the page bar below.
        loading_->setFixedHeight(kEmptyHeight);
        holderLayout->addWidget(loading_);
        return;
    }
    if (state.productData.empty()) {
        empty_ = new EmptyPage(0, QStringLiteral("images/order_empty.svg"),
                               pos_module::PosTexts::current().nothing_to_see_here());
        empty_->setFixedHeight(kEmptyHeight);
        holderLayout->addWidget(empty_);
        return;
    }

    table_ = new QWidget;
    table_->setObjectName(QStringLiteral("chartProductTable"));
    auto* rowsLayout = core_module::columnLayout(table_, {}, 6);
    // The header is built first, so cells_[0] holds the header's cells and cells_[1] those of the
    // first data row, which is rows_[0].
    rowsLayout->addWidget(headerRow(state));
    for (const auto& item : state.productData) {
        auto* row = dataRow(item);
        rows_.push_back(row);
        rowsLayout->addWidget(row);
    }

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("chartProductScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // No vertical bar is needed: applyWidths() makes the area as high as the whole table, and the
    // page's own scroll area does the vertical scrolling.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The table's size comes from applyWidths() and not from the viewport, since the table may be
    // wider than the visible area.
    scroll_->setWidgetResizable(false);
    scroll_->setWidget(table_);
    holderLayout->addWidget(new core_module::HorizontalGestureScrollWrap(scroll_));
    // A rebuild need not resize the holder, so waiting for a resize event could leave the new
    // cells without their widths.
    applyWidths();
}

// Builds one row for the header or for a product. Cells are made and recorded in the order of the
// fields, so index i means the same column in every row. The layout has no spacing, which leaves
// the column positions to the widths alone. cellOf is called only during this method and not
// stored, so callers may capture references to their own arguments.
QWidget* ChartSalesProductSection::fieldRow(const std::vector<SalesProductField>& fields,
                                            const std::function<QWidget*(SalesProductField)>& cellOf,
                                            Qt::Alignment alignment) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 0);
    std::vector<QWidget*> cells;
    for (const auto field : fields) {
        auto* cell = cellOf(field);
        // tapHeader() finds a header by this property.
        cell->setProperty("chartField", static_cast<int>(field));
        cells.push_back(cell);
        row->addWidget(cell, 0, alignment);
    }
    cells_.push_back(std::move(cells));
    return productSectionRowCard(content);
}

QWidget* ChartSalesProductSection::headerRow(const ChartDashboardState& state) {
    // The empty alignment lets header cells fill the height of the row, while data cells are held
    // at the top. Each header is also kept in headers_, the same pointer that fieldRow() tags with
    // its field.
    return fieldRow(state.fields,
                    [this, &state](SalesProductField field) {
                        auto* cell = headerCell(field, state);
                        headers_.push_back(cell);
                        return cell;
                    },
                    {});
}

QWidget* ChartSalesProductSection::headerCell(SalesProductField field, const ChartDashboardState& state) {
    // The number column gets a plain text without a tap area, so it offers no sorting.
    if (field == SalesProductField::number) {
        auto* text = new core_module::TextView(title(field), R::style().bodyMedium.bold());
        text->setAlignment(Qt::AlignCenter);
        return text;
    }
    auto* inner = new QWidget;
    auto* line = core_module::rowLayout(inner, {}, 8);
    const auto align = productSectionAlignment(field);
    // A stretch in front pushes title and marks to the right, over right-aligned figures; for the
    // other columns it follows them.
    if (align.testFlag(Qt::AlignRight)) line->addStretch(1);
    line->addWidget(new core_module::TextView(title(field), R::style().bodyMedium.bold()));
    QWidget* mark = nullptr;
    // The sort order is optional and is tested before it is read. At most the sorted column shows
    // an arrow: with an ascending sort by stock, the stock header gets the up arrow and the other
    // sortable headers the neutral picture.
    if (state.productSortBy && sortField(*state.productSortBy) == field) {
        auto* arrow = new QLabel(isAscending(*state.productSortBy) ? QStringLiteral("\u2191")
                                                                   : QStringLiteral("\u2193"));
        arrow->setObjectName(isAscending(*state.productSortBy) ? QStringLiteral("chartSortAscending")
                                                               : QStringLiteral("chartSortDescending"));
        QFont font = arrow->font();
        font.setPixelSize(12);
        arrow->setFont(font);
        core_module::setTextColor(*arrow, R::colorThemeExtension().colors->theme);
        mark = arrow;
    } else {
        mark = new core_module::AssetImage(QStringLiteral("images/down_up.svg"), QSizeF(12, 12), kChartGrey);
        mark->setObjectName(QStringLiteral("chartSortNone"));
    }
    line->addWidget(mark);
    if (field == SalesProductField::stock) {
        auto* info =
            new core_module::AssetImage(QStringLiteral("images/ic_info.svg"), QSizeF(20, 20), kChartGrey);
        info->setObjectName(QStringLiteral("chartStockInfo"));
        info->setToolTip(productSectionStockTip());
        line->addWidget(info);
    }
    if (!align.testFlag(Qt::AlignRight)) line->addStretch(1);
    auto* tapArea = new zu_devora_zar::SingleGestureDetector;
    tapArea->setMinimumHeight(40);  // a sorting header is pressed like any control
    tapArea->setAccessibleName(title(field));
    tapArea->setChild(inner);
    // The field is captured by value because the handler outlives this call. Only the field is
    // sent; the arrow changes when a rendered state carries another sort order and the table is
    // rebuilt.
    tapArea->setOnTap([this, field] {
        if (!bloc_->isClosed()) bloc_->add(chart_event::SortByProducts{field});
    });
    return tapArea;
}

// Uses fields_, which render() sets from the state before rebuilding, so the cells match the
// header's columns.
QWidget* ChartSalesProductSection::dataRow(const ChartProductViewData& item) {
    auto* card = fieldRow(
        fields_, [this, &item](SalesProductField field) { return dataCell(field, item); }, Qt::AlignTop);
    card->setObjectName(QStringLiteral("chartProductRow"));
    return card;
}

// Makes the content of one cell and leaves its width to applyWidths(). A widget is returned even
// for a field without a case, because fieldRow() uses the result unchecked and each row needs one
// cell per column.
QWidget* ChartSalesProductSection::dataCell(SalesProductField field, const ChartProductViewData& item) {
    // Amounts pass through the money formatter, while quantities are shown as the text they arrive
    // in.
    const auto amount = [](const QString& value) {
        auto* text =
            new core_module::TextView(core_module::MoneyFormatter::format(value), R::style().bodyMedium);
        text->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return text;
    };
    const auto quantity = [](const QString& value) {
        auto* text = new core_module::TextView(value, R::style().bodyLarge.bold());
        text->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return text;
    };
    switch (field) {
        case SalesProductField::number: {
            auto* text = new core_module::TextView(QString::number(item.rank), R::style().bodyMedium);
            text->setAlignment(Qt::AlignCenter);
            // Matches the height of the product picture, so the number is centred beside it.
            text->setFixedHeight(65);
            return text;
        }
        case SalesProductField::product: {
            auto* block = new QWidget;
            block->setObjectName(QStringLiteral("chartProductBlock"));
            block->setFixedHeight(65);
            auto* line = core_module::rowLayout(block, {}, 16);
            core_module::NetworkImageOptions options;
            options.radius = 8;
            options.placeholder = QStringLiteral("images/img_no proudct.svg");
            // A product without an image takes the same path, with the placeholder set in the
            // options, and keeps the same 65 by 65 space.
            auto* picture = core_module::ImageUtils::networkImage(item.image.value_or(QString()), options);
            picture->setFixedSize(65, 65);
            line->addWidget(picture);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(0);
            auto* name = new core_module::TextView(item.name, R::style().bodyMedium);
            name->setMaxLines(1);
            texts->addWidget(name);
            auto* spec =
                new core_module::TextView(item.specification, R::style().bodyMedium.withColor(kChartGrey));
            spec->setMaxLines(1);
            texts->addWidget(spec);
            auto* priceLine = new QHBoxLayout;
            priceLine->setSpacing(0);
            auto* price = new core_module::TextView(core_module::formatCurrency(item.retailPrice),
                                                    R::style().bodyLarge.bold());
            price->setObjectName(QStringLiteral("chartProductPrice"));
            priceLine->addWidget(price);
            // The slash belongs to the unit: with the unit "kg" the price is followed by "/kg",
            // and without a unit it stands alone.
            if (!item.unit.isEmpty()) {
                auto* unit =
                    new core_module::TextView(QStringLiteral("/") + item.unit, R::style().bodyMedium);
                unit->setObjectName(QStringLiteral("chartProductUnit"));
                priceLine->addWidget(unit);
            }
            priceLine->addStretch(1);
            texts->addLayout(priceLine);
            line->addLayout(texts, 1);
            return block;
        }
        case SalesProductField::category: {
            auto* text = new core_module::TextView(item.category, R::style().bodyMedium);
            text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return text;
        }
        case SalesProductField::salesAmount:
            return amount(item.salesAmount);
        case SalesProductField::salesQuantity:
            return quantity(item.salesQuantity);
        case SalesProductField::stock: {
            const auto s = pos_module::PosTexts::current();
            auto* block = new QWidget;
            auto* line = core_module::rowLayout(block, {}, 8);
            // Pushes the figure and its pills to the right edge. The two flags are independent, so
            // a product can show both pills.
            line->addStretch(1);
            line->addWidget(new core_module::TextView(item.stock, R::style().bodyLarge.bold()), 0,
                            Qt::AlignTop);
            if (item.lowStock) {
                auto* pill = productSectionPill(s.low_stock(), QColor::fromRgba(0xFFFE5E37u),
                                                QColor::fromRgba(0xFFFFEFEBu));
                pill->setObjectName(QStringLiteral("chartLowStockPill"));
                line->addWidget(pill, 0, Qt::AlignTop);
            }
            if (item.inactive) {
                auto* pill = productSectionPill(s.inactive(), QColor::fromRgba(0xFF8A8A8Au),
                                                QColor::fromRgba(0xFFE3E3E3u));
                pill->setObjectName(QStringLiteral("chartInactivePill"));
                line->addWidget(pill, 0, Qt::AlignTop);
            }
            return block;
        }
        case SalesProductField::refundAmount:
            return amount(item.refundAmount);
        case SalesProductField::refundQuantity:
            return quantity(item.refundQuantity);
        case SalesProductField::netSalesAmount:
            return amount(item.netSalesAmount);
        case SalesProductField::netSalesQuantity:
            return quantity(item.netSalesQuantity);
    }
    return new QWidget;
}

// Computes the column widths from the shown fields and the holder's width, then applies them to
// every recorded row. Without a table only columns_ is refreshed.
void ChartSalesProductSection::applyWidths() {
    columns_ = productColumnLayout(fields_, tableHolder_->width());
    if (!table_) return;
    for (auto& cells : cells_) {
        // Stops at the shorter of the two lists. Widths are rounded down so that their sum cannot
        // exceed the computed one: three columns of 100.6 take 300 pixels, where rounding to the
        // nearest would take 303 for 301.8.
        for (size_t i = 0; i < cells.size() && i < columns_.widths.size(); ++i)
            cells[i]->setFixedWidth(static_cast<int>(std::floor(columns_.widths[i])));
    }
    table_->setFixedWidth(static_cast<int>(std::round(columns_.tableWidth)));
    // The scroll area does not size its widget here, so the table has to take its new size itself.
    table_->adjustSize();
    scroll_->setHorizontalScrollBarPolicy(columns_.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The bar needs its own room below the table: with a table 400 high and a bar of 12 the area
    // becomes 412. Without the extra height the bar would cover the bottom of the last row.
    const int bar = columns_.scrolls ? scroll_->horizontalScrollBar()->sizeHint().height() : 0;
    scroll_->setFixedHeight(table_->sizeHint().height() + bar);
}

bool ChartSalesProductSection::eventFilter(QObject* watched, QEvent* event) {
    // the widths follow the table's own room, whatever resized it
    if (watched == tableHolder_ && event->type() == QEvent::Resize) applyWidths();
    // The resize is only observed; it is passed on so that the holder still handles it.
    return QWidget::eventFilter(watched, event);
}

// Triggers a header's tap from code. It returns false when the column is not shown or its header
// has no tap area, as with the number column; otherwise it returns what tap() reports.
bool ChartSalesProductSection::tapHeader(SalesProductField field) {
    for (auto* cell : headers_) {
        if (cell->property("chartField").toInt() != static_cast<int>(field)) continue;
        auto* tapArea = qobject_cast<zu_devora_zar::SingleGestureDetector*>(cell);
        return tapArea && tapArea->tap();
    }
    return false;
}

void ChartSalesProductSection::onFieldsChosen(const std::vector<int>& chosen) {
    // the fixed columns stay; an optional one switched on goes to the end, one switched off goes
    auto fields = fields_;
    // The position is searched again for each field, because push_back and erase invalidate
    // iterators. For example, number, product, refundAmount with only netSalesAmount chosen
    // becomes number, product, netSalesAmount.
    for (const auto optional : kProductSectionOptional) {
        const bool wanted =
            std::find(chosen.begin(), chosen.end(), static_cast<int>(optional)) != chosen.end();
        const auto shown = std::find(fields.begin(), fields.end(), optional);
        if (wanted && shown == fields.end()) fields.push_back(optional);
        if (!wanted && shown != fields.end()) fields.erase(shown);
    }
    // The list edited above is a copy. fields_ keeps its old value until the bloc's answer is
    // rendered, so the table and its recorded cells stay consistent meanwhile.
    if (!bloc_->isClosed()) bloc_->add(chart_event::UpdateProductFields{std::move(fields)});
}

}  // namespace pos_module
