#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/suspend_order/suspend_order_bloc.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace core_module {
class PavuSearchBar;
class ListEmptyView;
}  // namespace core_module

namespace pos_module {

// "Suspended Orders" of the narrow cashier: the carts put aside, searched by suspend number or
// customer; a card resumes its cart and leads to the cart list, "Delete" and "Delete All" ask
// first.
class SuspendOrderPage : public QWidget {
    Q_OBJECT
public:
    // The manager and the cart bloc from DI when not given.
    explicit SuspendOrderPage(std::shared_ptr<CartDataManager> carts = nullptr,
                              std::shared_ptr<CartListBloc> cartList = nullptr, QWidget* parent = nullptr);
    ~SuspendOrderPage() override;

    SuspendOrderBloc& bloc() const { return *bloc_; }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    QWidget* deleteAllButton() const { return deleteAll_; }
    // The cards shown now, in list order; null when the empty view is shown.
    const std::vector<QWidget*>& cards() const { return cards_; }
    core_module::ListEmptyView* emptyView() const { return empty_; }
    // The card's "Delete" button.
    static QWidget* deleteButtonOf(QWidget* card);

    // The card's tap: the cart becomes current and the cart list opens.
    void resume(const data_module::CartAggregate& cart);
    QCoro::Task<> confirmDelete(data_module::CartAggregate cart);
    QCoro::Task<> confirmDeleteAll();

private:
    void render(const SuspendOrderState& state);
    QWidget* buildCard(const data_module::CartAggregate& cart);

    std::shared_ptr<CartDataManager> carts_;
    std::unique_ptr<SuspendOrderBloc> bloc_;
    core_module::StreamSubscription states_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    QWidget* deleteAll_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    core_module::ListEmptyView* empty_ = nullptr;
    std::vector<QWidget*> cards_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The row of "SuspendOrderRoute".
core_module::RouteDeclaration suspendOrderRouteDeclaration();

}  // namespace pos_module
