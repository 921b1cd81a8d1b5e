/*
 * Shows the reservations of one goods item in two layouts over one shared bloc: a table for the
 * wide window and cards for the narrow one. Each layout draws the bloc's present state at the end
 * of its constructor, then draws again on each state from the stream until its destructor cancels
 * the subscription. The table throws away and rebuilds its rows on each state, while the card list
 * asks for cards by index from a stored copy of the items. Document number cells in both call the
 * same jump callback, which leads through the page to the function that opens an order by type and
 * id.
 */
#include "pos_module/src/screen/stock/reserved_stock_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/stock/reserved_stock_bloc.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// The values are ARGB with alpha first, so the leading FF makes them opaque. The stripe colour
// fills odd table rows and the goods name box.
const QColor kReservedStripe = QColor::fromRgba(0xFFF6F6F6u);
const QColor kReservedBadgeBlue = QColor::fromRgba(0xFF409EFFu);

QString reservedText(const std::string& text) {
    return QString::fromStdString(text);
}

// a date text from the server is one left-to-right run inside right-to-left text
QString reservedDateText(const std::string& text) {
    return core_module::leftToRightRun(reservedText(text));
}

// Both numbers become plain digits, the rows shown first and the total second: 1000 of 1250 passes
// "1000" and "1250" to the localized text.
QString reservedListedNotice(size_t shown, int64_t total) {
    return core_module::StringExt::fillEach(pos_module::PosTexts::current().reserved_listed_of_total(),
                                            {QString::number(shown), QString::number(total)});
}

// Two lines are the limit because a table row has a fixed height of 40 and can't grow with its
// text.
core_module::TextView* reservedCellText(const QString& text, const core_module::TextStyle& style) {
    auto* view = new core_module::TextView(text, style);
    view->setMaxLines(2);
    return view;
}

}  // namespace

// The badge is returned without a parent, so the caller must put it into a layout or delete it.
QWidget* salesChannelBadge() {
    auto* badge = new QLabel(pos_module::PosTexts::current().sales_channel_partner());
    badge->setObjectName(QStringLiteral("salesChannelBadge"));
    badge->setFixedHeight(20);
    badge->setContentsMargins(4, 0, 4, 0);
    badge->setFont(R::style().bodySmall.font());
    // One arg call fills both %1 places, giving text and border the same blue. The object name in
    // the selector keeps the rule to this label.
    badge->setStyleSheet(
        QStringLiteral("#salesChannelBadge { color: %1; border: 1px solid %1; border-radius: 2px; }")
            .arg(kReservedBadgeBlue.name()));
    return badge;
}

// Alignment is made with a stretch, placed before the contents for the right side and after them
// otherwise. The table uses the default left side and the cards ask for the right. The cell has no
// parent until the caller adds it to a layout.
QWidget* reservedStockDocumentNoCell(const ReservedStockViewModel& row, ReservedStockJump jump,
                                     Qt::Alignment alignment) {
    auto* cell = new QWidget;
    auto* line = core_module::rowLayout(cell, {}, 4);
    if (alignment & Qt::AlignRight) line->addStretch(1);
    const QString number = reservedText(row.documentNo);
    // The guard in the free jumpToOrderDetail makes the same test, so a number looks like a link
    // just where a tap gets past that guard. Sale orders and unknown types fall to the plain text
    // branch.
    if (opensReservingDocument(row.orderType)) {
        auto* link = new QLabel(number);
        QFont font = R::style().bodyMedium.bold().font();
        font.setUnderline(true);
        link->setFont(font);
        core_module::setTextColor(*link, R::colorThemeExtension().colors->theme);
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setObjectName(QStringLiteral("reservedDocumentLink"));
        tap->setAccessibleName(number);
        tap->setCursor(Qt::PointingHandCursor);
        tap->setChild(link);
        // The row is captured by value because the reference may not outlive the call: the table's
        // render passes rows from a local vector that is gone when it returns. An empty jump is
        // checked first, since calling an empty std::function throws.
        tap->setOnTap([jump = std::move(jump), row] {
            if (jump) jump(row);
        });
        line->addWidget(tap);
    } else {
        auto* plain = new core_module::TextView(number, R::style().bodyMedium.withColor(R::color().text1));
        plain->setObjectName(QStringLiteral("reservedDocumentNo"));
        line->addWidget(plain);
    }
    if (row.showsChannelBadge()) line->addWidget(salesChannelBadge());
    if (!(alignment & Qt::AlignRight)) line->addStretch(1);
    return cell;
}

// ---- wide window

ReservedStockDeskLayout::ReservedStockDeskLayout(ReservedStockBloc& bloc, ReservedStockJump jump,
                                                 QWidget* parent)
    : PosDialogFrame(
          {.title = pos_module::PosTexts::current().reserved_details(), .showClose = true, .width = kWidth},
          parent),
      bloc_(bloc),
      jump_(std::move(jump)) {
    const auto s = pos_module::PosTexts::current();
    auto* goods = new QLabel(reservedText(bloc.parameter().goodsName));
    goods->setObjectName(QStringLiteral("reservedGoodsName"));
    goods->setWordWrap(true);
    goods->setFont(R::style().bodyMedium.font());
    goods->setContentsMargins(12, 10, 12, 10);
    goods->setStyleSheet(QStringLiteral("#reservedGoodsName { background: %1; border-radius: 4px; }")
                             .arg(kReservedStripe.name()));
    body()->addWidget(goods);

    // The fixed height keeps the dialog the same size while loading, with few rows and with many.
    // Of the 400, the header takes 40 and leaves 360, room for nine rows before scrolling starts.
    auto* area = new QWidget;
    area->setFixedHeight(kTableHeight);
    auto* areaColumn = core_module::columnLayout(area, {}, 0);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("reservedHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(
        QStringLiteral("#reservedHeader { background: %1; }").arg(R::color().tableHeader.name()));
    header->setFixedHeight(kRowHeight);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 0, 12, 0);
    // The four titles share the width equally. The side margins of 12 and the stretch of 1 must
    // match those in buildRow, or the titles no longer stand over their columns.
    for (const QString& title : {s.date(), s.type_t(), s.document_no(), s.reserved_quantity()})
        headerRow->addWidget(new core_module::TextView(title, R::style().bodyMedium.bold()), 1);
    areaColumn->addWidget(header);
    // The order in which pages are added matters: loading becomes index 0 and the rows index 1,
    // and both render and isShowingLoading use these numbers.
    table_ = new QStackedWidget;
    auto* loading = new QWidget;
    auto* loadingBox = new QVBoxLayout(loading);
    loadingBox->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    table_->addWidget(loading);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rowsBox = new QWidget;
    rows_ = core_module::columnLayout(rowsBox, {}, 0);
    // This stretch stays the last item and pushes a short list to the top. Rows are inserted by
    // index in front of it.
    rows_->addStretch(1);
    scroll->setWidget(rowsBox);
    table_->addWidget(scroll);
    areaColumn->addWidget(table_, 1);
    body()->addWidget(area);

    notice_ = new core_module::TextView(QString(), R::style().bodySmall.withColor(R::color().text2));
    notice_->setObjectName(QStringLiteral("reservedListedNotice"));
    notice_->hide();
    body()->addWidget(notice_);

    auto* closeRow = new QHBoxLayout;
    auto* close = makePosDialogFilledButton(s.close_t(), [this] { closeThen(std::nullopt); });
    close->setFixedWidth(160);
    closeRow->addStretch(1);
    closeRow->addWidget(close);
    closeRow->addStretch(1);
    body()->addLayout(closeRow);

    // This must come after the widgets are built, since render uses table_, rows_ and notice_
    // unchecked. It draws what the bloc already holds, without waiting for the next state.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const ReservedStockState& state) { render(state); });
}

ReservedStockDeskLayout::~ReservedStockDeskLayout() {
    // The listener captures this, so it has to be cancelled before the layout's members go away.
    states_.cancel();
}

// Replaces everything shown with the given state; nothing from the previous rows is reused.
void ReservedStockDeskLayout::render(const ReservedStockState& state) {
    table_->setCurrentIndex(state.pageState.isLoading ? 0 : 1);
    // Deleting a widget also takes it out of its layout, so only the stretch is left and the new
    // rows can be inserted from index 0 again. The vector is cleared next so that it keeps no
    // dangling pointers.
    for (auto* row : rowWidgets_) delete row;
    rowWidgets_.clear();
    const auto rows = state.firstPage();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* row = buildRow(rows[i], static_cast<int>(i));
        rows_->insertWidget(static_cast<int>(i), row);
        rowWidgets_.push_back(row);
    }
    // one page of 1,000 is all the window asks for: say so rather than pass a short list as whole
    const bool partial = !state.pageState.isLoading && state.totalSize > static_cast<int64_t>(rows.size());
    // With 1000 rows and a total of 1250 the notice names both numbers. With 30 of 30, or while
    // loading, it is emptied and hidden.
    notice_->setText(partial ? reservedListedNotice(rows.size(), state.totalSize) : QString());
    notice_->setVisible(partial);
}

// The index only chooses the background: row 0 is white, row 1 grey, row 2 white again. The
// returned row has no parent until render inserts it.
QWidget* ReservedStockDeskLayout::buildRow(const ReservedStockViewModel& row, int index) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("reservedRow"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("#reservedRow { background: %1; }")
                            .arg(index % 2 == 0 ? QStringLiteral("white") : kReservedStripe.name()));
    line->setFixedHeight(kRowHeight);
    auto* cells = new QHBoxLayout(line);
    cells->setContentsMargins(12, 0, 12, 0);
    const auto style = R::style().bodyMedium.withColor(R::color().text1);
    cells->addWidget(reservedCellText(reservedDateText(row.date), style), 1);
    cells->addWidget(reservedCellText(reservedText(row.orderTypeName), style), 1);
    cells->addWidget(reservedStockDocumentNoCell(row, jump_), 1);
    cells->addWidget(reservedCellText(row.quantity.toString(), style), 1);
    return line;
}

int ReservedStockDeskLayout::rowCount() const {
    return static_cast<int>(rowWidgets_.size());
}

// An index outside the rows throws std::out_of_range, and so does a negative one, which turns into
// a huge size_t. The narrow layout's card() returns null instead.
QWidget* ReservedStockDeskLayout::rowAt(int index) const {
    return rowWidgets_.at(static_cast<size_t>(index));
}

// Reads the page the stack shows, so it reflects the last render and not the bloc's present state.
bool ReservedStockDeskLayout::isShowingLoading() const {
    return table_->currentIndex() == 0;
}

// isVisibleTo asks whether the notice would show if this dialog were shown, so the answer is right
// even before the dialog is on screen. A hidden notice gives an empty string.
QString ReservedStockDeskLayout::listedNotice() const {
    return notice_->isVisibleTo(const_cast<ReservedStockDeskLayout*>(this)) ? notice_->text() : QString();
}

// ---- narrow window

namespace {

// The stretch between the bold title and the value pushes the value to the right edge. The line
// takes over the value widget through its layout.
QWidget* reservedCardLine(const QString& title, QWidget* value) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new core_module::TextView(title + QLatin1Char(':'), R::style().bodyMedium.bold()));
    row->addStretch(1);
    row->addWidget(value, 0, Qt::AlignRight);
    return line;
}

}  // namespace

ReservedStockMobileLayout::ReservedStockMobileLayout(ReservedStockBloc& bloc, ReservedStockJump jump,
                                                     QWidget* parent)
    : QWidget(parent), bloc_(bloc), jump_(std::move(jump)) {
    const auto s = pos_module::PosTexts::current();
    const auto& parameter = bloc.parameter();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {16, 12, 16, 12}, 12);

    auto* goods = new QWidget;
    auto* goodsRow = new QHBoxLayout(goods);
    goodsRow->setContentsMargins(0, 0, 0, 0);
    // A missing list and an empty one are treated alike: the picture gets an empty address and a
    // tap on it opens nothing.
    const QStringList images = parameter.images.value_or(QStringList{});
    core_module::NetworkImageOptions imageOptions;
    imageOptions.fit = core_module::ImageFit::cover;
    imageOptions.placeholder = QStringLiteral("images/img_no proudct.svg");
    auto* picture =
        core_module::ImageUtils::networkImage(images.isEmpty() ? QString() : images.front(), imageOptions);
    picture->setFixedSize(40, 40);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("reservedThumbnail"));
    tap->setAccessibleName(s.reserved_details());
    tap->setFixedSize(40, 40);
    tap->setChild(picture);
    // The handler keeps its own copy of the list, so it doesn't depend on the bloc's parameter;
    // QStringList shares its data, which makes the copy cheap.
    tap->setOnTap([images] {
        if (!images.isEmpty()) showImagePreviewDialog(core_module::PavuImagePreview2(images));
    });
    thumbnail_ = tap;
    goodsRow->addWidget(tap, 0, Qt::AlignTop);
    auto* name = new core_module::TextView(
        reservedText(parameter.goodsName) + QLatin1Char(' ') + reservedText(parameter.specName.value_or("")),
        R::style().bodyMedium);
    name->setObjectName(QStringLiteral("reservedGoodsName"));
    name->setMaxLines(4);
    goodsRow->addWidget(name, 1);
    column->addWidget(goods);

    core_module::PavuInfiniteListView::Params list;
    // The list view only knows indexes; buildCard looks each one up in items_, which render has to
    // keep in step with the paging state.
    list.itemBuilder = [this](int index) { return buildCard(index); };
    // Refreshing only sends an event to the bloc. The result comes back through the stream and
    // render like any other state.
    list.onRefresh = [this] { bloc_.add(ReservedStockListUpdateEvent{ListUpdateType::refresh}); };
    list.onLoadMore = [] {};  // one page holds every row the window shows
    list.separatorBuilder = core_module::PavuInfiniteListView::gapSeparator(8);
    list_ = new core_module::PavuInfiniteListView(std::move(list));
    column->addWidget(list_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::BottomSheetBox(content, s.reserved_details()));

    // Needs list_ to exist, because render hands the paging state straight to it.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const ReservedStockState& state) { render(state); });
}

ReservedStockMobileLayout::~ReservedStockMobileLayout() {
    states_.cancel();
}

// The items are replaced before the paging state is passed on, because the list may then ask
// buildCard for indexes of the new items. When only the paging state changed and the items are
// equal, the remembered cards are kept.
void ReservedStockMobileLayout::render(const ReservedStockState& state) {
    auto items = state.pageState.items();
    if (items != items_) {
        items_ = std::move(items);
        cards_.clear();
    }
    list_->setPagingState(state.pageState.snapshot());
}

// Returns null for an index out of range, for a card not built yet and for one already destroyed,
// since the QPointer clears itself when its widget is deleted.
QWidget* ReservedStockMobileLayout::card(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= cards_.size()) return nullptr;
    return cards_[static_cast<size_t>(index)];
}

// Runs when the list view asks for an index, which must lie within items_, as at() throws
// otherwise. The card is also remembered so that card() can find it.
QWidget* ReservedStockMobileLayout::buildCard(int index) {
    const auto s = pos_module::PosTexts::current();
    const auto& row = items_.at(static_cast<size_t>(index));
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("reservedCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#reservedCard { background: white; border: 0.5px solid %1; border-radius: 4px; }")
            .arg(R::color().dividerGray.name()));
    auto* column = core_module::columnLayout(card, {12, 12, 12, 12}, 8);
    const auto style = R::style().bodyMedium.withColor(R::color().text1);
    column->addWidget(
        reservedCardLine(s.date(), new core_module::TextView(reservedDateText(row.date), style)));
    column->addWidget(
        reservedCardLine(s.type_t(), new core_module::TextView(reservedText(row.orderTypeName), style)));
    column->addWidget(
        reservedCardLine(s.document_no(), reservedStockDocumentNoCell(row, jump_, Qt::AlignRight)));
    column->addWidget(
        reservedCardLine(s.reserved_quantity(), new core_module::TextView(row.quantity.toString(), style)));
    // Cards may be built in any order, so the vector grows to reach the index: building card 5
    // first makes six slots, with 0 to 4 null. Building an index again replaces its pointer.
    if (cards_.size() <= static_cast<size_t>(index)) cards_.resize(static_cast<size_t>(index) + 1);
    cards_[static_cast<size_t>(index)] = card;
    return card;
}

// ---- the window

ReservedStockPage::ReservedStockPage(ReservedStockParameter parameter, QWidget* parent)
    : WindowLayoutsPage(std::make_unique<ReservedStockBloc>(std::move(parameter)), parent) {
    setObjectName(QStringLiteral("ReservedStockPage"));
    const ReservedStockJump jump = [this](const ReservedStockViewModel& row) { jumpToOrderDetail(row); };
    // Both layouts are created together and hold a reference to the same bloc, so they follow the
    // same states whichever one is on show.
    auto* desk = new ReservedStockDeskLayout(bloc(), jump);
    showLayouts(new ReservedStockMobileLayout(bloc(), jump), desk);
}

// Defined here, where the bloc's type is complete; the header only forward declares it.
ReservedStockPage::~ReservedStockPage() = default;

void ReservedStockPage::jumpToOrderDetail(const ReservedStockViewModel& row) {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function and takes other arguments.
    pos_module::jumpToOrderDetail(row.orderType, row.documentId);
}

// The parameter is taken by value so that the coroutine owns it. The page is built only when the
// navigator calls the builder, which copies the parameter into the new page.
QCoro::Task<> showReservedStockDialog(ReservedStockParameter parameter) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog(
        [parameter = std::move(parameter)] { return new ReservedStockPage(parameter); });
    co_await std::move(shown);
}

void showImagePreviewDialog(const core_module::PavuImagePreview2& preview) {
    preview.show();
}

}  // namespace pos_module
