/*
 * Builds the widgets of the detail screen from ready view models, each one completely in its
 * constructor. There are no setters, so showing changed data means building new widgets. The
 * summary card creates one item card for each line and then the four total rows, and keeps
 * pointers to both for its accessors. Taps leave through the callbacks passed in: a trace row
 * reports its line, the expenses row only that it was tapped. The small helpers above the classes
 * make the texts, columns and cards they share.
 */
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_cards.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/other_stock/bloc/other_stock_detail_view_model.h"
#include "erp_module/src/sales_document/widget/sale_file_view.h"
#include "erp_module/src/ui/erp_divider.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Side of the square given to the goods picture in an item card.
constexpr int kOtherStockDetailImageSize = 80;
// Every total row gives its value this same width, so amounts of different lengths share one left
// and right edge.
constexpr int kOtherStockDetailValueWidth = 130;
// The number reads as alpha, red, green, blue: FF is fully opaque, then F5, 9A and 23. fromRgba
// keeps the alpha byte, which fromRgb would ignore.
const QColor kOtherStockDetailPendingAmber = QColor::fromRgba(0xFFF59A23u);

// A maxLines of 0, the default, sets no limit and leaves the view as TextView makes it; only a
// positive number is passed on.
core_module::TextView* otherStockDetailText(const QString& text, const core_module::TextStyle& style,
                                            int maxLines = 0) {
    auto* view = new core_module::TextView(text, style);
    if (maxLines > 0) view->setMaxLines(maxLines);
    return view;
}

// Used by the summary and notes cards, with the card's default colour. The item card builds its
// own PavuCard because it needs a grey fill, a padding of 10 and a radius of 8.
QWidget* otherStockDetailWhiteCard(QWidget* child) {
    return new core_module::PavuCard(child, {.padding = QMargins(12, 12, 12, 12)});
}

// A grey label taking the free width, then the value.
QHBoxLayout* otherStockDetailAmountRow(const QString& label, const QString& value) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 goes to the label alone, so the value keeps its natural width and sits at
    // the right edge.
    row->addWidget(otherStockDetailText(label, style.bodySmall.withColor(colors.text2)), 1);
    row->addWidget(otherStockDetailText(value, style.bodySmall.withColor(colors.text1)));
    return row;
}

// The name is set as the accessible name, since the area itself has no text of its own. The
// returned widget has no parent yet; the layout it is added to takes it over.
QWidget* otherStockDetailTapArea(QWidget* content, const QString& name, std::function<void()> onTap) {
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(content);
    tap->setAccessibleName(name);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// The column a card's content is laid out in; the card wraps the returned layout's widget.
QVBoxLayout* otherStockDetailColumn(int spacing) {
    // The layout is created on a fresh widget with no parent, which callers reach through
    // parentWidget(). That widget must be handed to a card before the constructor ends, or nothing
    // owns it and its contents are never shown.
    auto* column = new QVBoxLayout(new QWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// The owner shows just the card, edge to edge.
void otherStockDetailFill(QWidget* owner, QWidget* card) {
    // Adding the card to the owner's layout also makes the owner its parent, so it is deleted with
    // the owner. Call this once per owner, because a widget can hold only one layout.
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

}  // namespace

OtherStockDetailHeader::OtherStockDetailHeader(const OtherStockDetailHeaderViewModel& header, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OtherStockDetailHeader"));
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(6);
    column->addWidget(
        otherStockDetailText(header.number, style.titleMedium.bold().withColor(colors.text1), 2));
    // The party takes the stretch and may wrap to two lines; the date keeps its own width.
    auto* party = new QHBoxLayout;
    party->addWidget(otherStockDetailText(header.partyLabel + QStringLiteral(": ") + header.partyName,
                                          style.bodyMedium.withColor(colors.text1), 2),
                     1);
    // Top alignment holds the date beside the first line of the party when the name wraps.
    party->addWidget(otherStockDetailText(header.date, style.bodyMedium.withColor(colors.text2)), 0,
                     Qt::AlignRight | Qt::AlignTop);
    column->addLayout(party);
    // The text comes from the view model and only the colour is chosen here: the theme colour when
    // approved, amber otherwise.
    column->addWidget(otherStockDetailText(
        header.statusText,
        style.bodyMedium.withColor(header.isApproved ? colors.theme : kOtherStockDetailPendingAmber)));
}

OtherStockDetailSummaryRow::OtherStockDetailSummaryRow(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OtherStockDetailSummaryRow"));
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto textStyle = params.bold ? style.bodyMedium.bold().withColor(colors.text1)
                                       : style.bodyMedium.withColor(colors.text1);
    // The row is laid out on an inner widget instead of on this one, so the same content can be
    // placed directly or wrapped in a tap area.
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    auto* label = otherStockDetailText(params.label, textStyle);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label, 1);
    auto* value = otherStockDetailText(params.value, textStyle);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFixedWidth(kOtherStockDetailValueWidth);
    row->addWidget(value);
    // An empty onTap decides the whole form of the row: no chevron, no tap area, and tapArea_
    // stays null, which is how callers can tell that it does not react.
    if (!params.onTap) {
        // the chevron's room stays, so the values line up
        row->addSpacing(18);
        otherStockDetailFill(this, content);
        return;
    }
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18}));
    // The content, chevron included, becomes the child of the tap area, so the whole row reacts.
    // The label doubles as the accessible name.
    tapArea_ = otherStockDetailTapArea(content, params.label, std::move(params.onTap));
    otherStockDetailFill(this, tapArea_);
}

OtherStockDetailItemCard::OtherStockDetailItemCard(const OtherStockDetailItemViewModel& item,
                                                   std::function<void()> onTrace, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OtherStockDetailItemCard"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* column = otherStockDetailColumn(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    // Top alignment keeps the picture level with the name, which may take up to four lines,
    // instead of centring it against the taller text column.
    top->addWidget(erpGoodsPicture(item.imageUrl, kOtherStockDetailImageSize), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(otherStockDetailText(item.name, style.bodyMedium.bold().withColor(colors.text1), 4));
    texts->addWidget(otherStockDetailText(item.specText, style.bodySmall.withColor(colors.text2)));
    texts->addLayout(
        otherStockDetailAmountRow(s.unit_cost(), core_module::formatCurrency(item.unitCostText)));
    texts->addLayout(otherStockDetailAmountRow(s.cost(), core_module::formatCurrency(item.costText)));
    texts->addLayout(otherStockDetailAmountRow(s.qty(), QStringLiteral("x") + item.quantityText));
    // Expenses are listed for stock-in lines only; a stock-out line ends with its quantity.
    if (isOtherStockIn(item.type))
        texts->addLayout(
            otherStockDetailAmountRow(s.expenses(), core_module::formatCurrency(item.expensesText)));
    top->addLayout(texts, 1);
    column->addLayout(top);
    // A line with neither batch nor serials gets no divider and no trace row; trace_ stays null
    // and onTrace is dropped unused.
    if (item.hasBatch || item.hasSerial) {
        column->addWidget(erpDivider());
        const QString label = isOtherStockIn(item.type) ? s.in_quantity() : s.shipped_quantity();
        // Serials win when a line has both: with 3 serials the row shows "3", the number of
        // serials, while a line with just a batch shows its quantity text.
        const QString value = item.hasSerial ? QString::number(item.serialCount) : item.quantityText;
        auto* traceContent = new QWidget;
        auto* row = new QHBoxLayout(traceContent);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(otherStockDetailText(label + QStringLiteral(": ") + value,
                                            style.bodySmall.withColor(colors.text1)),
                       1);
        row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18}));
        // several lines trace alike: the goods name tells them apart
        trace_ = otherStockDetailTapArea(traceContent, label + QStringLiteral(" ") + item.name,
                                         std::move(onTrace));
        column->addWidget(trace_);
    }
    // column->parentWidget() is the widget otherStockDetailColumn created; passing it to the card
    // here is what puts the finished column on screen.
    otherStockDetailFill(
        this, new core_module::PavuCard(
                  column->parentWidget(),
                  {.padding = QMargins(10, 10, 10, 10), .color = colors.backgroundGray, .borderRadius = 8}));
}

OtherStockDetailSummaryCard::OtherStockDetailSummaryCard(const OtherStockDetailViewModel& data, Params params,
                                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OtherStockDetailSummaryCard"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* column = otherStockDetailColumn(10);
    column->addWidget(
        otherStockDetailText(s.other_stock_detail_items(), style.bodyLarge.bold().withColor(colors.text1)));
    for (std::size_t index = 0; index < data.items.size(); ++index) {
        // Each card gets its own copy of the callback together with its index by value, so a later
        // tap does not depend on params or the loop variable. Indexes follow data.items, counted
        // from 0, and the receiver must look them up in the same list.
        auto onTrace = [onTrace = params.onTrace, index] {
            if (onTrace) onTrace(int(index));
        };
        auto* card = new OtherStockDetailItemCard(data.items[index], onTrace);
        cards_.push_back(card);
        column->addWidget(card);
    }
    const auto& summary = data.summary;
    const QString currency = config_module::Config::symbol().currencySymbol;
    // Without any expense entry the row still shows its total but cannot be tapped, as there would
    // be nothing to list.
    const bool hasExpenses = !data.detail.cost.empty();
    // The order here is the order on screen and the one summaryRows() promises, so callers may
    // pick a row by position. The two counts are shown as they come, while the two amounts go
    // through MoneyFormatter. onExpenses is moved out of params here, so it must not be used after
    // this point.
    rows_ = {
        new OtherStockDetailSummaryRow({.label = s.total_item(), .value = summary.totalProductText}),
        new OtherStockDetailSummaryRow({.label = s.total_quantity(), .value = summary.totalQuantityText}),
        new OtherStockDetailSummaryRow(
            {.label = s.total_expenses(),
             .value = core_module::MoneyFormatter::format(summary.totalExpensesText),
             .onTap = hasExpenses ? std::move(params.onExpenses) : std::function<void()>()}),
        new OtherStockDetailSummaryRow(
            {.label = s.total_cost_ngn() + QStringLiteral("(") + currency + QStringLiteral(")"),
             .value = core_module::MoneyFormatter::format(summary.totalCostText),
             .bold = true}),
    };
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    for (auto* row : rows_) rows->addWidget(row);
    column->addLayout(rows);
    otherStockDetailFill(this, otherStockDetailWhiteCard(column->parentWidget()));
}

// A note or at least one file is enough. The constructor does not check this itself: with both
// empty it would build a card holding just the heading.
bool OtherStockDetailNotesCard::shows(const OtherStockDetailNotesViewModel& notes) {
    return !notes.note.isEmpty() || !notes.files.empty();
}

OtherStockDetailNotesCard::OtherStockDetailNotesCard(const OtherStockDetailNotesViewModel& notes,
                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OtherStockDetailNotesCard"));
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* column = otherStockDetailColumn(8);
    column->addWidget(otherStockDetailText(s.notes(), style.bodyLarge.bold().withColor(colors.text1)));
    // Note and files are independent, so either part can be left out without leaving an empty row
    // in the column.
    if (!notes.note.isEmpty())
        column->addWidget(otherStockDetailText(notes.note, style.bodyMedium.withColor(colors.text1)));
    if (!notes.files.empty()) column->addWidget(new SaleFileView(notes.files, {.leadingGap = false}));
    otherStockDetailFill(this, otherStockDetailWhiteCard(column->parentWidget()));
}

}  // namespace erp_module
