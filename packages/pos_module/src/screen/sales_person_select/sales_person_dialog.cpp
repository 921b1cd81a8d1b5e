/*
 * Shows a searchable, paged employee table in a dialog and hands the chosen employee back to the
 * caller of open(). Typing, the search button and the page bar only send load events to the bloc;
 * the widgets change when a new state comes back through the subscription. Choosing a row closes
 * the dialog with that employee as its result, which open() unpacks from a QVariant.
 */
#include "pos_module/src/screen/sales_person_select/sales_person_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/sales_person_select/sales_person_bloc.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Converts each row's JSON object into a map of texts for the table, keeping the order of the
// rows.
QList<QVariantMap> salesPersonRows(const SalesPersonState& state) {
    QList<QVariantMap> rows;
    for (const auto& row : state.rowsMaps) {
        QVariantMap map;
        for (const auto& [key, value] : row.json().items()) {
            // Strings are taken out directly because dump() would keep the JSON quotes: the text
            // Ann would show as "Ann" with its quotes. Other values use their JSON form, so the
            // number 7 becomes 7 and a null becomes the word null.
            map.insert(QString::fromStdString(key), value.is_string()
                                                        ? QString::fromStdString(value.get<std::string>())
                                                        : QString::fromStdString(value.dump()));
        }
        rows.push_back(map);
    }
    return rows;
}

}  // namespace

SalesPersonDialog::SalesPersonDialog(QWidget* parent)
    : PosDialogFrame({.title = pos_module::PosTexts::current().select_employee(), .width = kWidth}, parent),
      bloc_(std::make_unique<SalesPersonBloc>()) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("SalesPersonDialog"));
    box()->setFixedHeight(kHeight);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    // Every change of the text starts a load, as does submitting it; there is no delay between
    // typing and the request here.
    search_ = new core_module::PavuSearchBar({.hintText = s.hint_id_name(),
                                              .onChanged = [this](const QString& text) { onSearch(text); },
                                              .onSearch = [this](const QString& text) { onSearch(text); },
                                              .look = core_module::PavuSearchBar::Look::compact});
    searchRow->addWidget(search_, 1);
    auto* searchText = new QLabel(s.search_t());
    searchText->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    // Reads the box at the moment of the tap, so the same text can be searched again, for instance
    // after a failed load.
    searchButton_ = new core_module::TWElevatedButton(
        searchText, {.onTap = [this] { onSearch(search_->textBox()->text()); },
                     .padding = QMargins(16, 0, 16, 0),
                     .height = core_module::kMinTouchTarget});
    searchButton_->setAccessibleName(s.search_t());
    searchRow->addWidget(searchButton_);
    body()->addLayout(searchRow);
    body()->addSpacing(8);

    table_ = new core_module::TableView({.columns = bloc_->columns(),
                                         .rows = {},
                                         .onSelected = [this](int rowIdx) { onRowSelected(rowIdx); }});
    body()->addWidget(table_, 1);
    offlineNotice_ = new QLabel(s.salesperson_list_unavailable_offline());
    offlineNotice_->setObjectName(QStringLiteral("salesPersonOfflineNotice"));
    offlineNotice_->setWordWrap(true);
    offlineNotice_->setAlignment(Qt::AlignCenter);
    core_module::R::style().bodyMedium.withColor(core_module::R::color().text3).applyTo(*offlineNotice_);
    offlineNotice_->hide();
    // The notice has the same stretch as the table and takes over its space when the two swap
    // visibility.
    body()->addWidget(offlineNotice_, 1);
    body()->addSpacing(8);

    // The page size is repeated in render() and has to agree with the 20 rows the bloc loads per
    // page, or the bar would offer the wrong number of pages: 45 employees need 3.
    pages_ = new core_module::PaginationWrapper({.total = 0,
                                                 .pageSize = 20,
                                                 .controller = bloc_->paginatorController(),
                                                 .onPageChanged = [this](int page) { onPageChosen(page); }});
    // hidden, the bar keeps its space so the table does not move
    QSizePolicy keep = pages_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    pages_->setSizePolicy(keep);
    pages_->hide();
    body()->addWidget(pages_, 0, Qt::AlignRight);

    // Subscribed only after the table, notice and page bar exist, because render() uses all three
    // without checking them.
    subscription_ = bloc_->stream().listen([this](const SalesPersonState& state) { render(state); });
    initState();
}

// The subscription ends before the bloc closes, so closing cannot call render() on a dialog that
// is being destroyed.
SalesPersonDialog::~SalesPersonDialog() {
    subscription_.cancel();
    bloc_->close();
}

QCoro::Task<std::optional<data_module::EmployeeEntity>> SalesPersonDialog::open() {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([] { return new SalesPersonDialog(); });
    const auto result = co_await std::move(shown);
    // A dialog dismissed without a choice, or closed with a value of another type, gives nullopt,
    // so callers need to handle only "an employee" or "none".
    if (!result || !result->canConvert<data_module::EmployeeEntity>()) co_return std::nullopt;
    co_return result->value<data_module::EmployeeEntity>();
}

// A new search starts at page 1 because the old page may not exist in the new result: on page 4, a
// search that finds 25 people has only 2 pages. An emptied box sends an empty string rather than
// nullopt.
void SalesPersonDialog::onSearch(const QString& text) {
    bloc_->add(SalesPersonLoadDataEvent{1, text.toStdString()});
}

// Runs for each state and passes the complete settings again, callbacks included, to both the
// table and the page bar.
void SalesPersonDialog::render(const SalesPersonState& state) {
    table_->rebuild({.columns = bloc_->columns(),
                     .rows = salesPersonRows(state),
                     .onSelected = [this](int rowIdx) { onRowSelected(rowIdx); }});
    pages_->rebuild({.total = int(state.total),
                     .pageSize = 20,
                     .controller = bloc_->paginatorController(),
                     .onPageChanged = [this](int page) { onPageChosen(page); }});
    pages_->setVisible(state.total > 0);
    // The notice replaces the table only when there is nothing to show. If the network fails after
    // a page was loaded, its rows stay visible and the toast alone reports the failure.
    const bool offline = state.unavailableOffline && state.data.empty();
    offlineNotice_->setVisible(offline);
    table_->setVisible(!offline);
}

void SalesPersonDialog::onPageChosen(int page) {
    // the bloc moving the page bar to the page it just showed is no choice: loading again would
    // let two overlapping answers move the bar back and forth for ever
    if (page == bloc_->state().page) return;
    bloc_->add(SalesPersonLoadDataEvent{page, std::nullopt});
}

void SalesPersonDialog::onRowSelected(int rowIdx) {
    const auto& data = bloc_->state().data;
    // The index comes from the table but is looked up in the bloc's current data, so one outside
    // that list is ignored.
    if (rowIdx < 0 || rowIdx >= int(data.size())) return;
    closeThen(QVariant::fromValue(data[std::size_t(rowIdx)]));
}

}  // namespace pos_module
