#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

class CartDataManager;
class CartListBloc;

// The carts the suspended-orders page shows.
struct SuspendOrderState {
    PAVU_STATE_OWN_EQUALITY(SuspendOrderState);
    PAVU_FIELD(std::vector<data_module::CartAggregate>, carts);

    // "SuspendOrderState(carts: [CartAggregate(id: ..., items: 2, member: ...)])"
    QString toString() const;
    // Cart by cart: the stored form and the suspended flag.
    bool operator==(const SuspendOrderState& other) const;
};

struct SuspendOrderStartEvent {};
struct SuspendOrderDeleteEvent {
    data_module::CartAggregate cart;
};
struct SuspendOrderDeleteAllEvent {};
struct SuspendOrderSearchEvent {
    std::string text;
};

using SuspendOrderEvent = std::variant<SuspendOrderStartEvent, SuspendOrderDeleteEvent,
                                       SuspendOrderDeleteAllEvent, SuspendOrderSearchEvent>;

// The suspended carts of CartDataManager: listed once the stored carts are read back and their
// lines repriced, searched by suspend number or customer, deleted one by one or all at once.
class SuspendOrderBloc : public core_module::BaseBloc<SuspendOrderEvent, SuspendOrderState> {
public:
    // The manager and the cart bloc from DI when not given; starts at once.
    explicit SuspendOrderBloc(std::shared_ptr<CartDataManager> carts = nullptr,
                              std::shared_ptr<CartListBloc> cartList = nullptr);
    ~SuspendOrderBloc() override;

    // The suspended carts whose id contains the trimmed text, or whose customer's name contains it
    // in any letter case; all of them for an empty text.
    static std::vector<data_module::CartAggregate> matching(std::vector<data_module::CartAggregate> carts,
                                                            const std::string& text);

private:
    QCoro::Task<> onStart(const SuspendOrderStartEvent& event);
    QCoro::Task<> handleDelete(const SuspendOrderDeleteEvent& event);
    QCoro::Task<> handleDeleteAll(const SuspendOrderDeleteAllEvent& event);
    void handleRefresh(const SuspendOrderSearchEvent& event);
    void emitSuspended();

    std::shared_ptr<CartDataManager> carts_;
    std::shared_ptr<CartListBloc> cartList_;
};

}  // namespace pos_module
