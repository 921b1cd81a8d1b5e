#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QString>

#include <memory>
#include <vector>

namespace erp_module {

class DeliveryListBloc;
class SaleItemView;
struct DeliveryListFilterSnapshot;
struct DeliveryListState;

// "Deliveries": the company's delivery orders under their count and total amount, searched by
// keyword and narrowed by the filter sheet; "+" (with "sell_add") opens a blank delivery order. A
// saved, shipped or deleted delivery (the bus events) restarts the list with its keyword and filters.
class DeliveryListPage : public ErpPagedListFrame {
    Q_OBJECT
public:
    explicit DeliveryListPage(QWidget* parent = nullptr);
    ~DeliveryListPage() override;

    DeliveryListBloc* bloc() const { return bloc_.get(); }
    // The rows built so far, in list order.
    std::vector<SaleItemView*> rows() const;

    void search(const QString& text);
    void openFilter();
    void applyFilter(std::shared_ptr<const DeliveryListFilterSnapshot> snapshot);
    void createDelivery();
    void openDetail(const DeliveryInfoForm& record);

private:
    void refreshKeepingKeyword();
    void render(const DeliveryListState& state);
    QWidget* buildRow(int index);

    std::unique_ptr<DeliveryListBloc> bloc_;
    std::vector<core_module::StreamSubscription> busEvents_;
    ErpPagedCards<DeliveryInfoForm, SaleItemView> rows_;
};

}  // namespace erp_module
