/*
 * Shows the salesperson picker and hands the chosen employee back to whoever opened it. The search
 * bar and the list only add events to the bloc; its states come back through render(), which
 * updates the items and then the list. A tap on a row goes through choose(), which pops the page
 * with the employee, and selectSalesPerson() unpacks that value for its caller.
 */
#include "pos_module/src/screen/sales_person_select/select_sales_person_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/sales_person_select/sales_person_item_view.h"
#include "pos_module/src/ui/bloc_state_rendering.h"

#include <QVBoxLayout>

namespace pos_module {

namespace {

QWidget* buildSelectSalesPersonRoutePage(const core_module::PageRouteInfo&) {
    return new SelectSalesPersonPage;
}

// An emptied search bar gives an optional holding "", not nullopt.
std::optional<std::string> selectSalesPersonSearch(const QString& text) {
    return text.toStdString();
}

}  // namespace

SelectSalesPersonPage::SelectSalesPersonPage(QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<SelectSalesPersonBloc>()) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("SelectSalesPersonPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SelectSalesPersonPage { background: #F6F6F6; }"));
    auto* layout = core_module::columnLayout(this, {}, 0);
    layout->addWidget(new core_module::PavuPosAppbar({.title = s.sales_person_list()}, this));

    searchBar_ = core_module::PavuSearchBar::listHead(
        s.hint_id_name(),
        [this](const QString& text) {
            bloc_->add(SelectSalesPersonRefreshEvent{selectSalesPersonSearch(text)});
        },
        this);
    layout->addWidget(searchBar_);

    core_module::PavuInfiniteListView::Params list;
    list.itemBuilder = [this](int index) { return buildRow(index); };
    // Takes the search text from the state, not from the search bar, so the next page continues
    // the search that the earlier pages were read with.
    list.onLoadMore = [this] { bloc_->add(SelectSalesPersonLoadMoreEvent{bloc_->state().searchText}); };
    list.onRefresh = [this] { bloc_->add(SelectSalesPersonRefreshEvent{bloc_->state().searchText}); };
    list.separatorBuilder = core_module::PavuInfiniteListView::gapSeparator(8);
    list.padding = QMargins(12, 0, 12, 12);
    list_ = new core_module::PavuInfiniteListView(std::move(list), this);
    layout->addWidget(list_, 1);

    // Comes after list_ is created, because render() passes the states on to it.
    states_ = renderBlocStates(this, *bloc_, &SelectSalesPersonPage::render);
}

SelectSalesPersonPage::~SelectSalesPersonPage() {
    // Cancelled first, so that no state is rendered while the list is being torn down.
    states_.cancel();
    // the list's rows read the items: they go before the bloc
    delete list_;
    // rows() and render() test this pointer, so after the delete it must be null.
    list_ = nullptr;
    bloc_->close();
}

std::vector<QWidget*> SelectSalesPersonPage::rows() const {
    return list_ ? list_->aliveItems() : std::vector<QWidget*>{};
}

void SelectSalesPersonPage::render(const SelectSalesPersonState& state) {
    // Replaced before the list gets its new state: buildRow() looks its index up in items_, and
    // at() throws for an index beyond the end.
    items_ = state.pagingState.items();
    if (list_) list_->setPagingState(state.pagingState.snapshot());
}

QWidget* SelectSalesPersonPage::buildRow(int index) {
    // Copied into the row and its tap action, because the next render() replaces items_ while the
    // row may still be alive.
    const auto employee = items_.at(static_cast<size_t>(index));
    return new SalesPersonItemView(employee, [this, employee] { choose(employee); });
}

void SelectSalesPersonPage::choose(const data_module::EmployeeEntity& employee) {
    // Only the first tap counts; a second one arriving before the page is gone must not pop again.
    if (closed_) return;
    closed_ = true;
    auto value = std::optional<QVariant>(QVariant::fromValue(employee));
    core_module::popRootDialog(this, std::move(value));
}

// Gives none in three cases: there is no navigator, the page closed without a value, or the value
// is not an EmployeeEntity.
QCoro::Task<std::optional<data_module::EmployeeEntity>> selectSalesPerson() {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    auto pushing = navigator->push(core_module::PageRouteInfo(QStringLiteral("SelectSalesPersonRoute")));
    const auto result = co_await std::move(pushing);
    if (!result || !result->canConvert<data_module::EmployeeEntity>()) co_return std::nullopt;
    co_return result->value<data_module::EmployeeEntity>();
}

// The name must stay equal to the one pushed in selectSalesPerson(), or the picker is not found.
core_module::RouteDeclaration selectSalesPersonRouteDeclaration() {
    return {.name = QStringLiteral("SelectSalesPersonRoute"), .builder = &buildSelectSalesPersonRoutePage};
}

}  // namespace pos_module
