/*
 * Builds the desktop serial-number dialog once in the constructor and afterwards changes it
 * through render(), which runs on the bloc's states. Taps, searches, scans and page changes become
 * bloc events; the widgets keep no choice of their own and show the new one when a state comes
 * back. One page controller is shared by the page bar, the bloc and the row numbering, so all
 * three agree on the current page. Scanner input and Enter in the search field meet in
 * onScannedCode(). From the first show on, a repeating timer brings the keyboard focus back to the
 * search field when it has left the dialog.
 */
#include "pos_module/src/screen/serial_selector/serial_selector_desk_layout.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/serial_selector/serial_cell.h"
#include "pos_module/src/screen/serial_selector/serial_selector_bloc.h"
#include "pos_module/src/ui/barcode_scanner.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/clear_layout.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// fromRgba() reads 0xAARRGGBB. The style sheets use name(), which gives #RRGGBB without alpha;
// both colours are fully opaque, so nothing is lost.
const QColor kSerialDeskLine = QColor::fromRgba(0xFFEAECF0u);
const QColor kSerialDeskHead = QColor::fromRgba(0xFFF5F6F8u);
// The table head and renderRows() are separate layouts, so a column lines up through equal widths.
// The number column takes this constant in both places; change it here, not at one of the uses.
constexpr int kSerialDeskNumberWidth = 60;
constexpr int kSerialDeskCheckWidth = 60;

QString serialDeskText(const std::string& text) {
    return QString::fromStdString(text);
}

// The pre-sale panel's megaphone, drawn in the theme colour.
class SerialDeskMegaphone : public QWidget {
public:
    SerialDeskMegaphone() { setFixedSize(18, 18); }

protected:
    // The shape is laid out on a 24 by 24 grid and scaled to the widget: at 18 pixels the factor
    // is 0.75, so the 1.8 pen draws about 1.35 pixels wide. The horn is filled without an outline;
    // the pen is set afterwards for the two strokes.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(width() / 24.0, height() / 24.0);
        p.setPen(Qt::NoPen);
        p.setBrush(R::color().theme);
        QPainterPath horn;
        horn.addPolygon(QPolygonF({{3, 9}, {8, 9}, {17, 4}, {17, 20}, {8, 15}, {3, 15}}));
        horn.closeSubpath();
        p.drawPath(horn);
        p.setPen(QPen(R::color().theme, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 9), QPointF(20, 15));
        p.drawLine(QPointF(7, 15), QPointF(9, 21));
    }
};

// Wraps a child in a cell with 8 pixels of side padding. A width of 0 sets no fixed width and
// leaves the cell to the stretch factor of the row around it. Because of the alignment the child
// keeps its preferred size instead of filling the cell.
QWidget* serialDeskCell(QWidget* child, int width,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(8, 0, 8, 0);
    line->addWidget(child, 0, alignment);
    if (width > 0) box->setFixedWidth(width);
    return box;
}

}  // namespace

// The order matters: the page controller exists before tableSide() hands it to the page bar, and
// search_ exists only after tableSide() has run, so the event filter is installed later.
SerialSelectorDeskLayout::SerialSelectorDeskLayout(SerialSelectorBloc& bloc, Params params, QWidget* parent)
    : QWidget(parent), bloc_(bloc), params_(std::move(params)) {
    core_module::styleWhiteCard(*this, QStringLiteral("SerialSelectorDeskLayout"), 8);
    setFixedWidth(kWidth);
    setMaximumHeight(kMaxHeight);
    // The layout takes focus itself, so a click on an empty spot can leave the focus here, which
    // keepFocus() accepts as being inside the dialog.
    setFocusPolicy(Qt::StrongFocus);

    pageController_ = new core_module::NumberPaginatorController(this);
    bloc_.attachPageController(pageController_);

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {0, 0, 0, 16}, 12);
    column->addWidget(header());

    auto* body = core_module::columnLayout(nullptr, {24, 0, 24, 0}, 12);
    name_ = new core_module::TextView(QString(), R::style().bodyLarge.bold());
    name_->setObjectName(QStringLiteral("serialSelectorName"));
    auto* nameBar = serialDeskCell(name_, 0);
    nameBar->setObjectName(QStringLiteral("serialSelectorNameBar"));
    nameBar->setAttribute(Qt::WA_StyledBackground);
    // The selector names the object, so the background and radius do not cascade to the text
    // inside. The other style sheets set on plain containers here follow the same pattern.
    nameBar->setStyleSheet(QStringLiteral("#serialSelectorNameBar { background: %1; border-radius: 4px; }")
                               .arg(kSerialDeskHead.name()));
    nameBar->setFixedHeight(40);
    body->addWidget(nameBar);
    body->addWidget(preSalePanel());

    auto* area = new QWidget;
    area->setFixedHeight(kTableHeight);
    auto* areaRow = core_module::rowLayout(area, {}, 16);
    areaRow->addWidget(tableSide(), 1);
    areaRow->addWidget(chosenSide());
    body->addWidget(area);
    column->addLayout(body);
    column->addWidget(buttons());
    // The scanner widget wraps the whole content, so it becomes the single child of the outer
    // layout.
    scanner_ =
        new BarcodeScanner(content, {.onScanned = [this](const QString& code) { onScannedCode(code); }});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scanner_);
    // the field takes a scanner's keys itself: its Enter ends the code
    search_->installEventFilter(this);

    // Subscribed last, because render() writes to widgets that the builder methods above create.
    states_ = renderBlocStates(this, bloc_, &SerialSelectorDeskLayout::render);
}

// Both sources of callbacks into this object, the state subscription and the injected timer, are
// ended first, while the widgets they touch still exist. The QTimer variant needs no step here: it
// is a child and goes with the layout.
SerialSelectorDeskLayout::~SerialSelectorDeskLayout() {
    states_.cancel();
    injectedFocusTimer_.reset();
    // the bloc outlives the layout: it must not move a freed page bar
    bloc_.attachPageController(nullptr);
}

QWidget* SerialSelectorDeskLayout::header() {
    const auto s = pos_module::PosTexts::current();
    auto* header = new core_module::CommonDialogHeader(s.serial_no(), {.onClose = [this] {
                                                           if (params_.onClose) params_.onClose();
                                                       }});
    header->nameCloseByTitle();
    return header;
}

// Builds the fixed part of the panel: megaphone, promotion label and hint. The panel starts
// hidden, and renderPreSale() shows it and fills preSaleChips_ once a state brings pre-sale items.
QWidget* SerialSelectorDeskLayout::preSalePanel() {
    const auto s = pos_module::PosTexts::current();
    preSale_ = new QWidget;
    preSale_->setObjectName(QStringLiteral("serialSelectorPreSale"));
    auto* column = core_module::columnLayout(preSale_, {}, 8);
    auto* tipRow = new QHBoxLayout;
    tipRow->addWidget(new SerialDeskMegaphone, 0, Qt::AlignTop);
    auto* promotion = new core_module::TextView(s.promotion() + QStringLiteral(":  "),
                                                R::style().bodyMedium.bold().withColor(R::color().theme));
    tipRow->addWidget(promotion, 0, Qt::AlignTop);
    auto* tip = new core_module::TextView(s.pre_sale_and_regular_items_cannot_be_purchased_together(),
                                          R::style().bodyMedium);
    tip->setMaxLines(3);
    tipRow->addWidget(tip, 1);
    column->addLayout(tipRow);
    preSaleChips_ = new QVBoxLayout;
    preSaleChips_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(preSaleChips_);
    preSale_->hide();
    return preSale_;
}

// Builds search row, table head, row area and page bar from top to bottom. It also sets the
// members that render(), renderRows() and the scan handling write to later, so it must run before
// any of them.
QWidget* SerialSelectorDeskLayout::tableSide() {
    const auto s = pos_module::PosTexts::current();
    auto* side = new QWidget;
    auto* column = core_module::columnLayout(side, {}, 8);
    column->addWidget(new core_module::TextView(s.supports_search_and_scan_codes_only(),
                                                R::style().bodySmall.withColor(R::color().text2)));

    auto* searchRow = new QHBoxLayout;
    auto* fieldBox = new QWidget;
    fieldBox->setObjectName(QStringLiteral("serialSelectorSearchBox"));
    fieldBox->setAttribute(Qt::WA_StyledBackground);
    fieldBox->setStyleSheet(
        QStringLiteral("#serialSelectorSearchBox { border: 1px solid %1; border-radius: 4px; }")
            .arg(R::color().moduleGray.name()));
    fieldBox->setFixedHeight(36);
    auto* fieldRow = new QHBoxLayout(fieldBox);
    fieldRow->setContentsMargins(8, 0, 8, 0);
    fieldRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/search.svg"), {16, 16}, R::color().text2));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("serialSelectorSearch"));
    search_->setPlaceholderText(s.serial_no_query());
    search_->setAccessibleName(s.serial_no_query());
    search_->setMaxLength(500);
    search_->setFrame(false);
    fieldRow->addWidget(search_, 1);
    searchRow->addWidget(fieldBox, 1);
    auto* searchButton = new core_module::TWElevatedButton(
        new core_module::TextView(s.search_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { bloc_.add(SerialSelectorSearchEvent{search_->text().trimmed().toStdString()}); },
         .height = 36,
         .width = 88});
    searchButton->setObjectName(QStringLiteral("serialSelectorSearchButton"));
    searchButton->setAccessibleName(s.search_t());
    searchRow->addWidget(searchButton);
    column->addLayout(searchRow);

    auto* head = new QWidget;
    head->setObjectName(QStringLiteral("serialSelectorTableHead"));
    head->setAttribute(Qt::WA_StyledBackground);
    head->setStyleSheet(
        QStringLiteral("#serialSelectorTableHead { background: %1; }").arg(kSerialDeskHead.name()));
    head->setFixedHeight(36);
    auto* headRow = core_module::rowLayout(head, {}, 0);
    const auto bold = R::style().bodyMedium.bold();
    headRow->addWidget(
        serialDeskCell(new core_module::TextView(s.serial_or_no(), bold), kSerialDeskNumberWidth));
    headRow->addWidget(serialDeskCell(new core_module::TextView(s.serial_no(), bold), 0), 1);
    headRow->addWidget(serialDeskCell(new core_module::TextView(s.specification_t(), bold), 0), 1);
    // An empty holder in the head: render() puts a fresh "all" checkbox into it for each state.
    selectAll_ = new QWidget;
    selectAllBox_ = new QVBoxLayout(selectAll_);
    selectAllBox_->setContentsMargins(0, 0, 0, 0);
    headRow->addWidget(selectAll_);
    column->addWidget(head);

    // The loading view and the rows have the same stretch, and render() shows exactly one of them,
    // so the page bar below stays in place while a page loads.
    loading_ = new QWidget;
    auto* loadingBox = new QVBoxLayout(loading_);
    loadingBox->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    column->addWidget(loading_, 1);
    rows_ = new QWidget;
    rows_->setObjectName(QStringLiteral("serialSelectorRows"));
    rowsColumn_ = core_module::columnLayout(rows_, {}, 0);
    column->addWidget(rows_, 1);

    // Starts with a total of 0 and hidden; render() rebuilds it when a state brings another total.
    // The options are repeated there, so a change to one of them belongs in both places.
    pagination_ = new core_module::PaginationWrapper(
        {.total = 0,
         .pageSize = int(SerialSelectorBloc::kPageSize),
         .controller = pageController_,
         .onPageChanged = [this](int page) { bloc_.add(SerialSelectorUpdatePageIndex{page}); },
         .showPageInput = true});
    // A hidden page bar keeps its space, so the table does not jump in height when the total goes
    // from zero to more or back.
    auto policy = pagination_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    pagination_->setSizePolicy(policy);
    pagination_->hide();
    column->addWidget(pagination_);
    return side;
}

// Builds the right-hand column with a title and a scrolling list. Both stay empty until
// renderChosen() fills them; the list scrolls because the area around it has a fixed height.
QWidget* SerialSelectorDeskLayout::chosenSide() {
    auto* side = new QWidget;
    side->setFixedWidth(kChosenWidth);
    auto* column = core_module::columnLayout(side, {}, 8);
    chosenTitle_ = new core_module::TextView(QString(), R::style().bodyMedium.bold());
    chosenTitle_->setObjectName(QStringLiteral("serialSelectorChosenTitle"));
    column->addWidget(chosenTitle_);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("serialSelectorChosenList"));
    list->setAttribute(Qt::WA_StyledBackground);
    list->setStyleSheet(QStringLiteral("#serialSelectorChosenList { background: white; }"));
    chosenColumn_ = core_module::columnLayout(list, {}, 6);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("serialSelectorChosen"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    return side;
}

QWidget* SerialSelectorDeskLayout::buttons() {
    const auto s = pos_module::PosTexts::current();
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(24, 0, 24, 0);
    line->addStretch(1);
    auto* close = new core_module::TWOutlineButton(
        new core_module::TextView(s.close_t(), R::style().bodyMedium), {.onTap =
                                                                            [this] {
                                                                                if (params_.onClose)
                                                                                    params_.onClose();
                                                                            },
                                                                        .height = 40,
                                                                        .width = 120});
    close->setObjectName(QStringLiteral("serialSelectorClose"));
    close->setAccessibleName(s.close_t());
    line->addWidget(close);
    auto* confirm = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { bloc_.add(SerialSelectorConfirm{}); }, .height = 40, .width = 120});
    confirm->setObjectName(QStringLiteral("serialSelectorConfirm"));
    confirm->setAccessibleName(s.confirm_t());
    line->addWidget(confirm);
    return row;
}

// Brings the whole dialog in line with one state. Checkbox, chips, rows and chosen cells are
// replaced rather than updated, so a pointer to one of them must not be kept from one state to the
// next.
void SerialSelectorDeskLayout::render(const SerialSelectorState& state) {
    const auto s = pos_module::PosTexts::current();
    name_->setText(serialDeskText(state.name));
    renderPreSale(state);

    clearLayoutNow(selectAllBox_);
    // The callback ignores the checkbox's own value and asks the bloc to toggle; the tick shown
    // comes from isSelectAll of the next state.
    auto* all = new core_module::PavuCheckbox(state.isSelectAll,
                                              [this](bool) { bloc_.add(SerialSelectorToggleAllEvent{}); });
    all->setObjectName(QStringLiteral("serialSelectorAll"));
    all->setAccessibleName(s.all());
    auto* allRow = new QWidget;
    auto* allLine = new QHBoxLayout(allRow);
    allLine->setContentsMargins(8, 0, 8, 0);
    allLine->addWidget(all);
    allLine->addWidget(new core_module::TextView(s.all(), R::style().bodyMedium.bold()));
    selectAllBox_->addWidget(allRow);

    loading_->setVisible(state.pagingState.isLoading);
    rows_->setVisible(!state.pagingState.isLoading);
    renderRows(state);

    // The total is the one page bar option that varies, so the bar is rebuilt for a new total
    // alone. With 13 serials, ticking a row leaves the total at 13 and the bar, including anything
    // typed into its page input, is left alone.
    if (state.totalSize != paginationTotal_) {
        paginationTotal_ = state.totalSize;
        pagination_->rebuild(
            {.total = int(state.totalSize),
             .pageSize = int(SerialSelectorBloc::kPageSize),
             .controller = pageController_,
             .onPageChanged = [this](int page) { bloc_.add(SerialSelectorUpdatePageIndex{page}); },
             .showPageInput = true});
    }
    pagination_->setVisible(state.totalSize > 0);
    renderChosen(state);
}

void SerialSelectorDeskLayout::renderPreSale(const SerialSelectorState& state) {
    preSale_->setVisible(!state.preSaleItems.empty());
    // Cleared before the test for empty, so chips of an earlier state do not stay behind in the
    // hidden panel.
    clearLayoutNow(preSaleChips_);
    if (state.preSaleItems.empty()) return;
    auto* chips = new QWidget;
    auto* row = core_module::rowLayout(chips, {}, 8);
    const QString theme = R::color().theme.name();
    for (const auto& item : state.preSaleItems) {
        // The specification tells the variants of a product apart; the line's name stands in when
        // there is none. The accessible name below leaves out the tick mark, so it stays the same
        // whether or not the chip is chosen.
        QString label = serialDeskText(item.line.specificationAttribute);
        if (label.isEmpty()) label = serialDeskText(item.line.name);
        auto* chip = new QPushButton((item.chosen ? QStringLiteral("\u2713 ") : QString()) + label);
        chip->setObjectName(QStringLiteral("serialSelectorPreSaleChip"));
        chip->setAccessibleName(label);
        chip->setCheckable(true);
        chip->setChecked(item.chosen);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(
            item.chosen ? QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid %1; "
                                         "border-radius: 4px; padding: 4px 12px; }")
                              .arg(theme)
                        : QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1; "
                                         "border-radius: 4px; padding: 4px 12px; }")
                              .arg(theme));
        // Copied out of the loop's item because the click comes after this state may be gone.
        // clicked fires on a user's click and not on setChecked(), so rendering a chosen chip
        // sends no event.
        const int64_t skuId = item.line.skuId;
        connect(chip, &QPushButton::clicked, this,
                [this, skuId] { bloc_.add(SerialSelectorTogglePreSaleItemEvent{skuId}); });
        row->addWidget(chip);
    }
    row->addStretch(1);
    preSaleChips_->addWidget(chips);
}

// Replaces the table rows with those of the state. It also runs while a page loads, when the rows
// are hidden.
void SerialSelectorDeskLayout::renderRows(const SerialSelectorState& state) {
    clearLayoutNow(rowsColumn_);
    const auto items = state.items();
    // The controller counts pages from 0; the numbering below counts them from 1.
    const int page = pageController_->currentPage() + 1;
    for (size_t i = 0; i < items.size(); ++i) {
        const SerialItem& item = items[i];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("serialSelectorRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#serialSelectorRow { border-bottom: 1px solid %1; }")
                               .arg(kSerialDeskLine.name()));
        row->setFixedHeight(44);
        auto* line = core_module::rowLayout(row, {}, 0);
        // Running number across pages, not within one. On the third page currentPage() is 2, page
        // is 3, and the first row gets (3 - 1) * 6 + 0 + 1 = 13.
        const int number = (page - 1) * int(SerialSelectorBloc::kPageSize) + int(i) + 1;
        auto* numberView = new core_module::TextView(QString::number(number), R::style().bodyMedium);
        numberView->setObjectName(QStringLiteral("serialRowNumber"));
        line->addWidget(serialDeskCell(numberView, kSerialDeskNumberWidth));
        auto* serial = new core_module::TextView(serialDeskText(item.serialNo), R::style().bodyMedium);
        serial->setObjectName(QStringLiteral("serialRowSerial"));
        line->addWidget(serialDeskCell(serial, 0), 1);
        const QString specification =
            item.specificationName.empty() ? QStringLiteral("--") : serialDeskText(item.specificationName);
        auto* spec = new core_module::TextView(specification, R::style().bodyMedium);
        spec->setObjectName(QStringLiteral("serialRowSpecification"));
        // A long specification is cut to four lines in the row; the tooltip carries the full text.
        spec->setMaxLines(4);
        spec->setToolTip(specification);
        line->addWidget(serialDeskCell(spec, 0), 1);
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setObjectName(QStringLiteral("serialRowCheck"));
        tap->setAccessibleName(serialDeskText(item.serialNo));
        auto* check = new core_module::PavuCheckbox(item.isSelected);
        check->setAttribute(Qt::WA_TransparentForMouseEvents);  // the whole column is the tap area
        tap->setChild(check);
        // The lambda holds its own copy of the item, since the list it comes from is local to this
        // method. The event carries the item as it was rendered, and the bloc decides what the tap
        // changes.
        tap->setOnTap([this, item] { bloc_.add(SerialSelectedEvent{item}); });
        tap->setFixedWidth(kSerialDeskCheckWidth);
        line->addWidget(tap);
        rowsColumn_->addWidget(row);
    }
    // The stretch takes the spare height, so a last page with two rows keeps them at the top at 44
    // pixels each.
    rowsColumn_->addStretch(1);
}

// Lists the existing serials first and the others after them. The title counts only existList:
// with three existing and one other serial it shows (3) above four cells.
void SerialSelectorDeskLayout::renderChosen(const SerialSelectorState& state) {
    chosenTitle_->setText(pos_module::PosTexts::current().confirmed_serial_numbers() + QStringLiteral("(") +
                          QString::number(state.existList.size()) + QStringLiteral(")"));
    clearLayoutNow(chosenColumn_);
    for (const auto& serial : state.existList) {
        chosenColumn_->addWidget(
            new SerialCell({.serialNo = serialDeskText(serial), .exists = true}, [this, serial] {
                // The flag tells the bloc which of the two lists the deleted serial was shown in:
                // true for existList, false for notExistList.
                bloc_.add(SerialSelectorDeleteEvent{serial, true});
            }));
    }
    for (const auto& serial : state.notExistList) {
        chosenColumn_->addWidget(
            new SerialCell({.serialNo = serialDeskText(serial), .exists = false}, [this, serial] {
                bloc_.add(SerialSelectorDeleteEvent{serial, false});
            }));
    }
    chosenColumn_->addStretch(1);
}

// Common end of a scan and of Enter in the field. The text is written back so the field shows the
// trimmed code that is searched; the new code replaces what was typed before.
void SerialSelectorDeskLayout::onScannedCode(const QString& code) {
    const QString trimmed = code.trimmed();
    search_->setText(trimmed);
    bloc_.add(SerialSelectorSearchEvent{trimmed.toStdString()});
}

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
// checked. Other keys pass through and reach the field as usual.
bool SerialSelectorDeskLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onScannedCode(search_->text());
            return true;  // not on to the listener around: it holds no part of this code
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SerialSelectorDeskLayout::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event again each time it is hidden and shown. Without this flag every
    // further show would start another focus timer.
    if (firstShown_) return;
    firstShown_ = true;
    // after the first frame: the field can only take the focus once its window is up
    QTimer::singleShot(0, search_, [field = search_] { field->setFocus(Qt::OtherFocusReason); });
    startFocusTimer();
}

// With a timer factory in the parameters, a new timer is requested after each firing, which keeps
// the cycle going. Otherwise one QTimer repeats by itself. Both call keepFocus() at the same
// interval.
void SerialSelectorDeskLayout::startFocusTimer() {
    if (params_.focusTimers) {
        injectedFocusTimer_ = params_.focusTimers(kFocusInterval, [this] {
            keepFocus();
            startFocusTimer();
        });
        return;
    }
    focusTimer_ = new QTimer(this);
    focusTimer_->setInterval(kFocusInterval);
    connect(focusTimer_, &QTimer::timeout, this, &SerialSelectorDeskLayout::keepFocus);
    focusTimer_->start();
}

// Focus on another control of the dialog, such as the page input, is left where it is. When no
// widget of the application has it, or one outside the dialog does, the search field takes it, so
// the next typed or scanned keys land there.
void SerialSelectorDeskLayout::keepFocus() {
    const QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == this || isAncestorOf(focused))) return;
    search_->setFocus(Qt::OtherFocusReason);
}

}  // namespace pos_module
