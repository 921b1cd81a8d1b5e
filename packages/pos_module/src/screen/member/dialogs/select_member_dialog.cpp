/*
 * Lets the user search the members, page through them, and pick one or add a new one. Search bar
 * and page bar share their controllers with a MemberBloc, whose states come back through render.
 * That method replaces the rows and shownMembers_ together, since a row knows its member only by
 * index. A choice closes the dialog and then calls onSelected_, with true if a new member is to go
 * straight to an order and false for a picked row. Adding opens MemberEditorDialog on top and,
 * without an order, returns to a fresh first page.
 */
#include "pos_module/src/screen/member/dialogs/select_member_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/bloc/member_bloc.h"
#include "pos_module/src/screen/member/dialogs/member_editor_dialog.h"
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"
#include "pos_module/src/screen/member/mask_phone_number.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/icon_text_content.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pos_module {

namespace {

core_module::TextView* selectMemberCell(const QString& text, bool header) {
    const auto style =
        header ? core_module::R::style().bodyMedium.bold().withColor(core_module::R::color().text2)
               : core_module::R::style().bodyMedium.withColor(core_module::R::color().text1);
    auto* cell = new core_module::TextView(text, style);
    cell->setObjectName(QStringLiteral("selectMemberCell"));
    return cell;
}

// Name column twice as wide as each other column.
void selectMemberAddColumns(QHBoxLayout* row, const std::vector<QWidget*>& cells) {
    // Header and rows both pass through here, which keeps their columns in line. With points shown
    // the name gets about 2 of 5 parts, without them 2 of 4.
    for (size_t i = 0; i < cells.size(); ++i) row->addWidget(cells[i], i == 0 ? 2 : 1);
}

}  // namespace

SelectMemberDialog::SelectMemberDialog(bool showConfirmAndOrder, OnSelected onSelected, QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().select_member(), .width = kWidth}, parent),
      showConfirmAndOrder_(showConfirmAndOrder),
      onSelected_(std::move(onSelected)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("SelectMemberDialog"));
    // Created before the search bar and the page bar, as both take a controller from it. Amounts
    // and orders are not loaded because no row shows them, but the levels are, for the icon beside
    // the name.
    bloc_ = std::make_unique<MemberBloc>(
        MemberBlocOptions{.needLoadAmountAndOrder = false, .needLoadMemberListLevel = true});

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(12);
    // Typing and submitting lead to the same search, and the text is held by the bloc's
    // controller, which onAddMember clears later.
    searchBar_ = new core_module::PavuSearchBar({.hintText = s.name_or_phone(),
                                                 .onChanged = [this](const QString&) { onSearch(); },
                                                 .onSearch = [this](const QString&) { onSearch(); },
                                                 .showScanButton = false,
                                                 .hideSortFilterButton = true,
                                                 .hideFilterButton = true,
                                                 .controller = bloc_->searchController(),
                                                 .look = core_module::PavuSearchBar::Look::panel});
    searchBar_->setAccessibleName(s.name_or_phone());
    searchRow->addWidget(searchBar_, 1);
    auto* createContent = iconTextContent(QStringLiteral("images/add.svg"), s.create_t(), 12);
    create_ = new core_module::TWOutlineButton(createContent, {.onTap =
                                                                   [this] {
                                                                       // Nobody waits for the task. A QCoro coroutine
                                                                       // starts at once and runs on after its handle is
                                                                       // dropped, so onAddMember checks by itself whether
                                                                       // the dialog still exists.
                                                                       auto adding = onAddMember();
                                                                       (void)adding;
                                                                   },
                                                               .height = 40});
    create_->setAccessibleName(s.create_t());
    searchRow->addWidget(create_);
    body()->addLayout(searchRow);

    // The header gets a layout of its own, so renderHeader can swap it without disturbing the
    // widgets around it.
    headerHolder_ = new QVBoxLayout;
    headerHolder_->setContentsMargins(0, 0, 0, 0);
    body()->addLayout(headerHolder_);

    body_ = new QScrollArea;
    body_->setObjectName(QStringLiteral("selectMemberBody"));
    body_->setFrameShape(QFrame::NoFrame);
    body_->setWidgetResizable(true);
    body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_->verticalScrollBar()->setAccessibleName(s.customers_t());
    // Always shown, so the rows keep one width whether or not they overflow, and the room left in
    // the header stays correct.
    body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rowsBox_ = new QWidget;
    rowsLayout_ = core_module::columnLayout(rowsBox_, {}, 0);
    // The stretch pushes a short list to the top. It must remain the last item: render counts on
    // it when it clears the rows and inserts new ones before it.
    rowsLayout_->addStretch(1);
    body_->setWidget(rowsBox_);
    body()->addWidget(body_);

    // Starts with a total of 0; render passes in the real one.
    pagination_ =
        new core_module::PaginationWrapper({.total = 0,
                                            .pageSize = 20,
                                            .controller = bloc_->memberPageCtrl(),
                                            .onPageChanged = [this](int page) { onPageChanged(page); },
                                            .showPageInput = true});
    auto* paginationRow = new QHBoxLayout;
    paginationRow->addWidget(pagination_);
    paginationRow->addStretch(1);
    body()->addLayout(paginationRow);

    // An on-screen keyboard that opens, closes or changes size alters how many rows fit, so the
    // list is measured again each time.
    if (auto* input = QGuiApplication::inputMethod())
        connect(input, &QInputMethod::keyboardRectangleChanged, this, [this] { fitBody(); });
    fitBody();
    // Subscribed after the widgets are made, because render writes to the header holder, the rows
    // and the page bar.
    states_ = renderBlocStates(this, *bloc_, &SelectMemberDialog::render);
    initState();
}

SelectMemberDialog::~SelectMemberDialog() {
    // Cancelled before the bloc closes, so that no state reaches render while the dialog is being
    // destroyed.
    states_.cancel();
    if (bloc_) bloc_->close();
}

// Finishes when the dialog has closed. The chosen member is not returned but goes to onSelected,
// which is not called if the user just closes the dialog.
QCoro::Task<> SelectMemberDialog::show(bool showConfirmAndOrder, OnSelected onSelected) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([showConfirmAndOrder, onSelected] {
        return new SelectMemberDialog(showConfirmAndOrder, onSelected);
    });
    co_await std::move(shown);
}

int SelectMemberDialog::visibleRows(int keyboardHeight) {
    // The comparison is strict: a keyboard exactly kKeyboardInset high still leaves kVisibleRows
    // rows, one pixel more leaves a single row.
    return keyboardHeight > kKeyboardInset ? 1 : kVisibleRows;
}

void SelectMemberDialog::fitBody() {
    const auto* input = QGuiApplication::inputMethod();
    // Without an input method the height counts as 0, which gives the full number of rows.
    const int keyboard = input ? qRound(input->keyboardRectangle().height()) : 0;
    body_->setFixedHeight(visibleRows(keyboard) * kRowHeight);
}

QList<QWidget*> SelectMemberDialog::rows() const {
    QList<QWidget*> found;
    // The trailing stretch is a layout item without a widget, so it is passed over here.
    for (int i = 0; i < rowsLayout_->count(); ++i)
        if (auto* w = rowsLayout_->itemAt(i)->widget()) found << w;
    return found;
}

void SelectMemberDialog::onSearch() {
    // A changed text gives a different list, in which the page shown before may not exist, so
    // paging starts again from the front.
    bloc_->showFirstPage();
}

void SelectMemberDialog::onPageChanged(int page) {
    bloc_->loadPage(page);
}

void SelectMemberDialog::selectRow(int index) {
    // Rows carry an index, not a member, so a tap is checked against the members shown now before
    // it is used.
    if (index < 0 || static_cast<size_t>(index) >= shownMembers_.size()) return;
    // Member and callback are copied because the lambda may run when the dialog is already gone;
    // it must not capture this.
    const auto member = shownMembers_[static_cast<size_t>(index)];
    const auto onSelected = onSelected_;
    closeThen(std::nullopt, [onSelected, member] {
        if (onSelected) onSelected(member, false);
    });
}

QCoro::Task<> SelectMemberDialog::onAddMember() {
    // The dialog can be destroyed while the editor is open. The guarded pointer then turns null
    // and is checked before any member is used.
    const QPointer<SelectMemberDialog> self(this);
    auto editing = MemberEditorDialog::show(showConfirmAndOrder_, std::nullopt);
    const auto result = co_await std::move(editing);
    // No result means that the editor was closed without saving; the search and the list stay as
    // they are.
    if (!self || !result) co_return;
    // Saved with the wish to order: this dialog closes too, and the callback gets true. As in
    // selectRow, the lambda holds copies only.
    if (result->toOrder) {
        const auto onSelected = onSelected_;
        const auto member = result->member;
        closeThen(std::nullopt, [onSelected, member] {
            if (onSelected) onSelected(member, true);
        });
        co_return;
    }
    // Old search text could filter out the member just added, so it is cleared before the first
    // page is loaded again.
    if (auto* search = bloc_->searchController()) search->clear();
    onSearch();
}

void SelectMemberDialog::renderHeader(bool showPoints) {
    // The header depends on nothing but this flag, so states that leave the flag alone, such as a
    // page change, keep the existing header.
    if (shownPoints_ == showPoints) return;
    shownPoints_ = showPoints;
    const auto s = pos_module::PosTexts::current();
    if (header_) {
        headerHolder_->removeWidget(header_);
        header_->deleteLater();
    }
    header_ = new QWidget;
    header_->setObjectName(QStringLiteral("selectMemberHeader"));
    header_->setAttribute(Qt::WA_StyledBackground);
    header_->setStyleSheet(QStringLiteral("#selectMemberHeader { background: #F2F4F7; }"));
    header_->setFixedHeight(kRowHeight);
    auto* row = new QHBoxLayout(header_);
    // the body's scroll bar takes its width from the rows: the header leaves the same room
    row->setContentsMargins(12, 0, 12 + body_->verticalScrollBar()->sizeHint().width(), 0);
    // The order of name, phone, optional points and store has to match makeRow, or the titles
    // would stand over the wrong cells.
    std::vector<QWidget*> cells{selectMemberCell(s.member_name(), true), selectMemberCell(s.phone_t(), true)};
    if (showPoints) cells.push_back(selectMemberCell(s.points(), true));
    cells.push_back(selectMemberCell(s.store_t(), true));
    selectMemberAddColumns(row, cells);
    headerHolder_->addWidget(header_);
}

QWidget* SelectMemberDialog::makeRow(const MemberState& state, int index) {
    // Reads shownMembers_ rather than the state's list, so render must have stored the new members
    // before it makes rows.
    const auto& member = shownMembers_[static_cast<size_t>(index)];
    // the shared tap area: a row is pressed as it is clicked, also through the accessibility interface
    auto* row = new zu_devora_zar::SingleGestureDetector;
    row->setOnTap([this, index] { selectRow(index); });
    row->setFixedHeight(kRowHeight);
    row->setAccessibleName(QString::fromStdString(member.name));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("selectMemberRow"));
    body->setAttribute(Qt::WA_StyledBackground);
    // Rows alternate from white: index 0 is white, 1 grey, 2 white again.
    body->setStyleSheet(index % 2 == 1 ? QStringLiteral("#selectMemberRow { background: #F7F8FA; }")
                                       : QStringLiteral("#selectMemberRow { background: white; }"));
    row->setChild(body);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(12, 0, 12, 0);

    auto* nameCell = new QWidget;
    auto* nameRow = core_module::rowLayout(nameCell, {}, 4);
    nameRow->addWidget(selectMemberCell(QString::fromStdString(member.name), false));
    // A member without a server id is looked up under 0 in the maps below.
    const int64_t memberId = member.id.value_or(0);
    if (state.showMemberPoint) {
        const auto level = state.memberLevels.find(memberId);
        // A missing entry and an entry without a value both mean that no level is known, and the
        // name then stands without an icon.
        if (level != state.memberLevels.end() && level->second) {
            nameRow->addWidget(core_module::ImageUtils::networkImage(
                QString::fromStdString(level->second->levelIcon),
                {.height = 18, .key = QStringLiteral("selectMemberLevelIcon"), .width = 18}));
        }
    }
    nameRow->addStretch(1);

    // Masking touches the cell's text alone; the member that selectRow passes on keeps the full
    // phone number.
    std::vector<QWidget*> cells{
        nameCell, selectMemberCell(maskPhoneNumber(QString::fromStdString(member.phone)), false)};
    if (state.showMemberPoint) {
        const auto point = state.memberPoints.find(memberId);
        // Unknown points read "--", while a known balance of zero reads "0".
        const bool has = point != state.memberPoints.end() && point->second;
        auto* points = selectMemberCell(
            has ? QString::number(point->second->availablePoints) : QStringLiteral("--"), false);
        points->setObjectName(QStringLiteral("selectMemberPoints"));
        cells.push_back(points);
    }
    // A member without a store name gets an empty cell, which keeps the number of columns equal to
    // the header's.
    cells.push_back(selectMemberCell(QString::fromStdString(member.storeName.value_or("")), false));
    selectMemberAddColumns(layout, cells);
    return row;
}

void SelectMemberDialog::render(const MemberState& state) {
    renderHeader(state.showMemberPoint);
    // Stops at one item, the stretch: 20 rows make 21 items, of which 20 are taken from the front.
    while (rowsLayout_->count() > 1) {
        auto* item = rowsLayout_->takeAt(0);
        // takeAt hands over the layout item, which is deleted here, but not its widget. The widget
        // is deleted later, because the row's own tap handler may still be running.
        if (auto* w = item->widget()) w->deleteLater();
        delete item;
    }
    shownMembers_ = state.memberList;
    // Inserting at i keeps the members' order and leaves the stretch behind the last row.
    for (int i = 0; i < static_cast<int>(shownMembers_.size()); ++i)
        rowsLayout_->insertWidget(i, makeRow(state, i));
    // The settings are passed anew because the total may have changed; 45 members at 20 a page
    // make three pages.
    pagination_->rebuild({.total = static_cast<int>(state.memberTotal),
                          .pageSize = 20,
                          .controller = bloc_->memberPageCtrl(),
                          .onPageChanged = [this](int page) { onPageChanged(page); },
                          .showPageInput = true});
    // With no members found there is nothing to page through, so the bar is hidden.
    pagination_->setVisible(state.memberTotal > 0);
}

}  // namespace pos_module
