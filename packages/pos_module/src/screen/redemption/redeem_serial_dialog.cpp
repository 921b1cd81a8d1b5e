/*
 * Builds the wide redemption dialog and keeps it in step with its bloc. Taps, typing and scans
 * become events, and the states that come back over the stream go to render, which refreshes the
 * labels and rebuilds the table or the confirmed list when their data changed. `shown_` holds the
 * last state drawn and is what render compares against. The widgets have to exist before the first
 * render, and the subscription has to end before the bloc closes. The helpers for the confirmed
 * list are free functions because the narrow page uses them too.
 */
#include "pos_module/src/screen/redemption/redeem_serial_dialog.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/scanner/pavu_barcode_scanner.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "data_module/src/entity/redeem_config_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/dialogs/select_member_dialog.h"
#include "pos_module/src/screen/redemption/redeem_common.h"
#include "pos_module/src/screen/redemption/redeem_customer_selector_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

namespace {

// Joins the attribute names with slashes, and gives "--" for a missing SKU or one without
// attributes. An attribute without a name still takes its place: "Red", no name and "L" give
// "Red//L".
QString redeemSerialSpecification(const data_module::GoodsSkuData* sku) {
    if (!sku || !sku->attributeList || sku->attributeList->empty()) return QStringLiteral("--");
    QStringList names;
    for (const auto& attribute : *sku->attributeList)
        names << QString::fromStdString(attribute.name.value_or(""));
    return names.join(QStringLiteral("/"));
}

// The label is made without a parent and gets one when it is added to the table's layout. The
// fixed height keeps text rows equally tall whatever they hold.
QLabel* redeemSerialCellText(const QString& text, bool bold = false) {
    auto* label = new QLabel(text);
    if (bold) label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    label->setFixedHeight(36);
    return label;
}

}  // namespace

RedeemSerialCell::RedeemSerialCell(const QString& serial, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), serial_(serial) {
    setObjectName(QStringLiteral("redeemSerialCell"));
    setStyleSheet(QStringLiteral("#redeemSerialCell { background: white; border-radius: 4px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(new QLabel(serial), 1);
    auto* mark = new zu_devora_zar::SingleGestureDetector;
    mark->setChild(new core_module::AssetImage(QStringLiteral("images/trash.svg"), QSizeF(16, 16)));
    // The mark is a bare image, so its spoken name joins the delete text with the number to tell
    // the marks of different cells apart.
    mark->setAccessibleName(pos_module::PosTexts::current().delete_() + QStringLiteral(" ") + serial);
    mark->setProperty("accessibleRole", QStringLiteral("button"));
    mark->setOnTap(std::move(onDelete));
    delete_ = mark;
    row->addWidget(mark);
}

RedeemConfirmedViews addRedeemConfirmedSerials(QVBoxLayout* into) {
    RedeemConfirmedViews views;
    views.title = new QLabel;
    views.title->setTextFormat(Qt::RichText);
    into->addWidget(views.title);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    views.column = new QVBoxLayout(list);
    views.column->setSpacing(8);
    // The trailing stretch pushes the cells to the top. It has to stay the last item, since
    // showRedeemConfirmedSerials inserts just before it.
    views.column->addStretch(1);
    scroll->setWidget(list);
    into->addWidget(scroll, 1);
    return views;
}

// Replaces the whole list rather than patching it. `cells` belongs to the caller and must be the
// same vector on each call, because it is how the old widgets are found and removed.
void showRedeemConfirmedSerials(const RedeemConfirmedViews& views, const std::vector<std::string>& serials,
                                std::vector<RedeemSerialCell*>& cells,
                                const std::function<void(const std::string&)>& onRemove) {
    const auto s = pos_module::PosTexts::current();
    views.title->setText(
        QStringLiteral("%1 (<b>%2</b>)").arg(s.confirmed_serial_numbers()).arg(serials.size()));
    // deleteLater rather than delete, because a cell's own delete mark may have led to this call
    // and its handler may still be running.
    for (auto* cell : cells) cell->deleteLater();
    cells.clear();
    for (const auto& serial : serials) {
        // Both the callback and the number are captured by value, since the cell outlives this
        // call and its reference parameters.
        auto* cell =
            new RedeemSerialCell(QString::fromStdString(serial), [onRemove, serial] { onRemove(serial); });
        // Index count() - 1 is the place just before the stretch: with the stretch alone count()
        // is 1 and the cell goes in at 0. Old cells awaiting deletion still count, so the new ones
        // land after them, yet still ahead of the stretch and in the order of `serials`.
        views.column->insertWidget(views.column->count() - 1, cell);
        cells.push_back(cell);
    }
}

// Takes ownership of the bloc. The events for the goods and their numbers are added by show(), not
// here, so a caller building the dialog directly has to add them itself.
RedeemSerialDialog::RedeemSerialDialog(std::unique_ptr<RedeemSerialBloc> bloc, QWidget* parent)
    : PosDialogFrame(
          {.title = pos_module::PosTexts::current().serial_no(), .showClose = true, .width = kWidth}, parent),
      bloc_(std::move(bloc)),
      pageController_(new core_module::NumberPaginatorController(this)) {
    setObjectName(QStringLiteral("RedeemSerialDialog"));
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);

    customer_ = new RedeemCustomerSelectorView([this] {
        // The member may be picked after this dialog is gone. The QPointer then reads null and the
        // pick is dropped.
        QPointer<RedeemSerialDialog> self(this);
        auto selecting =
            SelectMemberDialog::show(false, [self](const data_module::MemberEntity& member, bool) {
                if (self) self->bloc().add(RedeemSerialUpdateCustomerEvent{member});
            });
        (void)selecting;
    });
    column->addWidget(customer_);

    auto* goodsBar = new QHBoxLayout;
    goodsName_ = new QLabel;
    goodsName_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    goodsBar->addWidget(goodsName_);
    goodsBar->addStretch(1);
    total_ = new QLabel;
    total_->setTextFormat(Qt::RichText);
    goodsBar->addWidget(total_);
    column->addLayout(goodsBar);

    auto* bodyRow = new QHBoxLayout;
    bodyRow->setSpacing(24);
    auto* left = new QVBoxLayout;
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit;
    search_->setAccessibleName(s.search());
    search_->setPlaceholderText(s.search());
    search_->setMinimumHeight(core_module::kMinTouchTarget);
    // textEdited fires for the user's edits but not for setText, so when render writes the field
    // no new search event is sent.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) { search(text); });
    searchRow->addWidget(search_, 1);
    // Repeats the search with the text already in the state, which also takes the pager back to
    // the first page.
    auto* searchButton =
        makePosDialogOutlineButton(s.search(), [this] { search(bloc_->state().searchText); });
    searchButton->setFixedHeight(core_module::kMinTouchTarget);
    searchRow->addWidget(searchButton);
    left->addLayout(searchRow);
    auto* tableBox = new QWidget;
    table_ = new QGridLayout(tableBox);
    table_->setContentsMargins(0, 0, 0, 0);
    left->addWidget(tableBox);
    left->addStretch(1);
    pager_ = new core_module::PaginationWrapper(
        {.total = 0,
         .pageSize = RedeemSerialPager::kPageSize,
         .controller = pageController_,
         .onPageChanged = [this](int page) { bloc_->add(RedeemSerialSetPageEvent{page - 1}); },
         .showPageInput = true});
    left->addWidget(pager_, 0, Qt::AlignRight);
    bodyRow->addLayout(left, 1);

    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("redeemConfirmedSerials"));
    // The selector names this one panel, so the grey background does not spread to the labels and
    // cells inside it.
    right->setStyleSheet(
        QStringLiteral("#redeemConfirmedSerials { background: #F2F4F7; border-radius: 8px; }"));
    right->setFixedWidth(300);
    auto* rightColumn = new QVBoxLayout(right);
    confirmed_ = addRedeemConfirmedSerials(rightColumn);
    bodyRow->addWidget(right);
    auto* bodyBox = new QWidget;
    bodyBox->setLayout(bodyRow);
    // A fixed height keeps the dialog from resizing as the table goes from a full page to a few
    // rows.
    bodyBox->setFixedHeight(400);
    column->addWidget(bodyBox);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(24);
    buttons->addStretch(1);
    auto* close = makePosDialogOutlineButton(s.close_t(), [this] { closeThen(); });
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { bloc_->add(RedeemSerialRedeemEvent{}); });
    close->setFixedSize(100, core_module::kMinTouchTarget);
    confirm_->setFixedSize(100, core_module::kMinTouchTarget);
    buttons->addWidget(close);
    buttons->addWidget(confirm_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // The scanner wraps the whole content, so it is the scanner and not `content` that goes into
    // the dialog body.
    scanner_ = new core_module::PavuBarcodeScanner(
        content, {.onScanned = [this](const QString& code) { onBarcodeScanned(code); },
                  .scannerId = QStringLiteral("redeem_serial_dialog_barcode_scanner")});
    body()->addWidget(scanner_);

    // Draws the current state first, so the dialog is filled before the stream delivers anything.
    // It comes after all the widgets are made, because render uses them without null checks.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const RedeemSerialState& state) { render(state); });
}

// Ends the subscription first, so that closing the bloc cannot call render on a dialog being
// destroyed. `bloc_` itself is freed afterwards, with the other members.
RedeemSerialDialog::~RedeemSerialDialog() {
    states_.cancel();
    bloc_->close();
}

// Goes back to page 0 because the page in view may not exist in the new result: 20 rows make four
// pages of 6, while a search that leaves 2 rows makes one.
void RedeemSerialDialog::search(const QString& text) {
    bloc_->add(RedeemSerialSetSearchTextEvent{text});
    pageController_->setCurrentPage(0);
    pageController_->notifyListeners();
}

// Treats the scanned code as search text. The field is not written here; render fills it in once a
// state with that text arrives.
void RedeemSerialDialog::onBarcodeScanned(const QString& code) {
    bloc_->add(RedeemSerialSetSearchTextEvent{code});
}

// The labels are set for each state, while the table and the confirmed list are rebuilt when their
// own data changed. A state that differs just in the customer or the points leaves the checkboxes
// alone.
void RedeemSerialDialog::render(const RedeemSerialState& state) {
    customer_->setCustomer(state.customer, state.availablePoints);
    goodsName_->setText(redeemGoodsName(state.item));
    showRedeemTotalPoints(total_, RedeemSerialPager::totalRedeemPoints(state));
    // Writing equal text would still move the cursor to the end, so the field is left alone while
    // it matches.
    if (search_->text() != state.searchText) search_->setText(state.searchText);
    if (!shown_ || shown_->serialGoods != state.serialGoods || shown_->serials != state.serials ||
        shown_->searchText != state.searchText || shown_->page != state.page || shown_->item != state.item)
        renderTable(state);
    if (!shown_ || shown_->serials != state.serials) renderConfirmed(state);
    // Stored last, since the comparisons above need the previous state.
    shown_ = state;
}

// Discards the grid's widgets and builds new ones, so the lists behind indexLabels(),
// numberLabels() and rowBoxes() change with each call and pointers taken from them earlier must
// not be kept.
void RedeemSerialDialog::renderTable(const RedeemSerialState& state) {
    const auto s = pos_module::PosTexts::current();
    // Deletion is deferred because the tap that led here may come from one of these boxes.
    for (auto* cell : tableCells_) cell->deleteLater();
    tableCells_.clear();
    indexes_.clear();
    numbers_.clear();
    boxes_.clear();
    const auto filtered = RedeemSerialPager::filteredSerialGoods(state);
    const auto rows = RedeemSerialPager::pageSerialGoods(state);
    const int page = RedeemSerialPager::shownPage(state, filtered.size());
    const auto chosen = [&](const std::string& number) {
        return std::find(state.serials.begin(), state.serials.end(), number) != state.serials.end();
    };
    // Looks at the rows of the page shown, not at the whole filtered list. The empty check is
    // needed because all_of is true for an empty range, which would tick the box over a table
    // without rows.
    const bool allTicked = !filtered.empty() && std::all_of(rows.begin(), rows.end(), [&](const auto& row) {
        return chosen(row.number);
    });
    const QString currency = config_module::Config::symbol().currencySymbol;
    const QStringList titles{s.serial_or_no(), s.serial_no(), s.specification(),
                             s.price() + QStringLiteral("(") + currency + QStringLiteral(")"), s.points()};
    for (int c = 0; c < titles.size(); ++c) {
        auto* title = redeemSerialCellText(titles[c], true);
        table_->addWidget(title, 0, c);
        tableCells_.push_back(title);
    }
    allHolder_ = new QWidget;
    auto* allRow = new QHBoxLayout(allHolder_);
    allRow->setContentsMargins(0, 0, 0, 0);
    // The callback ignores the new value it is given and acts on the tick as drawn. That holds
    // because a change of the chosen numbers rebuilds the table, and with it this box.
    all_ = new core_module::PavuCheckbox(allTicked, [this, allTicked](bool) {
        if (allTicked)
            bloc_->add(RedeemSerialClearAllCheckEvent{});
        else
            bloc_->add(RedeemSerialCheckAllEvent{});
    });
    all_->setAccessibleName(s.all());
    allRow->addWidget(all_);
    allRow->addWidget(new QLabel(s.all()));
    table_->addWidget(allHolder_, 0, 5);
    // Just the holder is listed for deletion: the box and its label are its children and go with
    // it.
    tableCells_.push_back(allHolder_);
    const auto config = state.item.spuData ? state.item.spuData->redeemConfig : std::nullopt;
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const auto* sku = redeemSerialSkuOf(state.item, row.goodSpecificsInfoId);
        const int line = static_cast<int>(r) + 1;
        // Numbering runs on across pages: the first row of page 2, counted from 0, shows 2 * 6 + 1
        // = 13.
        auto* index = redeemSerialCellText(QString::number(page * RedeemSerialPager::kPageSize + line));
        auto* number = redeemSerialCellText(QString::fromStdString(row.number));
        const QString price = sku ? core_module::MoneyFormatter::format(sku->retailPrice) : QString();
        // A row whose SKU is not found, or has no retail price, shows blank points, which keeps it
        // apart from a row worth 0.
        const QString rowPoints =
            sku && sku->retailPrice
                ? QString::number(data_module::RedeemConfigEntity::pointsFor(*sku->retailPrice, config))
                : QString();
        const QList<QWidget*> cells{index, number, redeemSerialCellText(redeemSerialSpecification(sku)),
                                    redeemSerialCellText(price), redeemSerialCellText(rowPoints)};
        for (int c = 0; c < cells.size(); ++c) {
            table_->addWidget(cells[c], line, c);
            tableCells_.push_back(cells[c]);
        }
        const bool ticked = chosen(row.number);
        // The number is copied into the callback, because `row` refers to a local vector that is
        // gone once this method returns.
        auto* box = new core_module::PavuCheckbox(ticked, [this, ticked, number = row.number](bool) {
            if (ticked)
                bloc_->add(RedeemSerialRemoveEvent{number});
            else
                bloc_->add(RedeemSerialAddEvent{number});
        });
        box->setAccessibleName(QString::fromStdString(row.number));
        table_->addWidget(box, line, 5);
        tableCells_.push_back(box);
        indexes_.push_back(index);
        numbers_.push_back(number);
        boxes_.push_back(box);
    }
    // The pager is rebuilt just when the number of matches changes. `shownFiltered_` starts at -1,
    // so the first render rebuilds it even for 0 matches.
    if (static_cast<int>(filtered.size()) != shownFiltered_) {
        shownFiltered_ = static_cast<int>(filtered.size());
        pager_->rebuild(
            {.total = shownFiltered_,
             .pageSize = RedeemSerialPager::kPageSize,
             .controller = pageController_,
             .onPageChanged = [this](int page) { bloc_->add(RedeemSerialSetPageEvent{page - 1}); },
             .showPageInput = true});
    }
    // the pager keeps its place while hidden
    auto policy = pager_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    pager_->setSizePolicy(policy);
    pager_->setVisible(!filtered.empty());
}

void RedeemSerialDialog::renderConfirmed(const RedeemSerialState& state) {
    showRedeemConfirmedSerials(confirmed_, state.serials, cells_, [this](const std::string& serial) {
        bloc_->add(RedeemSerialRemoveEvent{serial});
    });
}

// Returns without showing anything when no navigator is registered.
QCoro::Task<> RedeemSerialDialog::show(std::optional<data_module::MemberEntity> customer,
                                       data_module::GoodsEntity item, std::vector<std::string> serials) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    auto shown = navigator->showDialog(
        [customer = std::move(customer), item = std::move(item), serials = std::move(serials)]() -> QWidget* {
            // The builder's captures are const, so the goods, customer and numbers are copied into
            // the event rather than moved.
            auto bloc = std::make_unique<RedeemSerialBloc>();
            bloc->add(RedeemSerialInitEvent{.item = item, .customer = customer, .serials = serials});
            bloc->add(RedeemSerialLoadSerialGoodsEvent{});
            return new RedeemSerialDialog(std::move(bloc));
        });
    co_await std::move(shown);
}

}  // namespace pos_module
