#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/sales_person_select/select_sales_person_bloc.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace core_module {
class PavuSearchBar;
class PavuInfiniteListView;
}  // namespace core_module

namespace pos_module {

// "Salesperson List" of the narrow cashier: the company's salespersons page by page with a
// search; a tap closes the page with that EmployeeEntity.
class SelectSalesPersonPage : public QWidget {
    Q_OBJECT
public:
    explicit SelectSalesPersonPage(QWidget* parent = nullptr);
    ~SelectSalesPersonPage() override;

    SelectSalesPersonBloc& bloc() const { return *bloc_; }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    // The rows alive now (in and near the view), in list order.
    std::vector<QWidget*> rows() const;

    void choose(const data_module::EmployeeEntity& employee);

private:
    void render(const SelectSalesPersonState& state);
    QWidget* buildRow(int index);

    std::unique_ptr<SelectSalesPersonBloc> bloc_;
    core_module::StreamSubscription states_;
    std::vector<data_module::EmployeeEntity> items_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    bool closed_ = false;
};

// Opens the picker; the chosen salesperson, or none when the user went back.
QCoro::Task<std::optional<data_module::EmployeeEntity>> selectSalesPerson();

// The row of "SelectSalesPersonRoute".
core_module::RouteDeclaration selectSalesPersonRouteDeclaration();

}  // namespace pos_module
