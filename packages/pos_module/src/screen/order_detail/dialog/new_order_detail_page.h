#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/order_detail/order_detail_source.h"
#include "pos_module/src/screen/order_detail/pos_order_detail_bloc.h"

#include <memory>

namespace pos_module {

class OrderDetailDeskLayout;
class OrderRepository;

// The order detail dialog of one sale or refund order. The page owns its bloc and closes it when
// it goes; it shows the desktop layout at every width.
class NewOrderDetailPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit NewOrderDetailPage(OrderDetailSource source, PosOrderDetailActions actions = {},
                                std::shared_ptr<OrderRepository> repository = nullptr,
                                QWidget* parent = nullptr);
    ~NewOrderDetailPage() override;

    // Shows the page as a dialog over the root navigator; returns once it is scheduled.
    static void open(OrderDetailSource source);

    const OrderDetailSource& source() const { return source_; }
    PosOrderDetailBloc& bloc() const { return *bloc_; }
    OrderDetailDeskLayout* layout() const { return layout_; }

private:
    OrderDetailSource source_;
    std::unique_ptr<PosOrderDetailBloc> bloc_;
    OrderDetailDeskLayout* layout_ = nullptr;
};

}  // namespace pos_module
