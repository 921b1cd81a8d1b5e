#pragma once

#include "erp_module/src/sales_document/frame/sale_detail_page.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace erp_module {

class DeliveryOrderDetailBloc;
class DeliveryOrderDetailsTab;
class SaleDetailItemView;
struct DeliveryOrderDetailState;

// What the delivery detail offers: the edit icon, the menu's entries and the bottom button.
enum class DeliveryDetailAction {
    edit,
    share,
    print,
    destroy,
    revokeShipment,
    confirmShipment,
    createInvoice
};

using DeliveryDetailPermission = DocumentPermission;
using DeliveryDetailOffer = DocumentOffer<DeliveryDetailAction>;

// All by the shipping state ("examine" of the loaded header); nothing without one. The bottom bar
// holds one button at the most, and shows only with it.
DeliveryDetailOffer deliveryDetailOffer(std::optional<bool> shipped, const DeliveryDetailPermission& has);
QString deliveryDetailActionText(DeliveryDetailAction action);

// One delivery order: the header, the "Details" and "Related Docs" tabs, and its actions by
// shipping state and the user's rights, rebuilt from each state of the bloc it owns and closes.
class DeliveryOrderDetailPage
    : public SaleDetailPage<DeliveryDetailAction, DeliveryOrderDetailBloc, DeliveryOrderDetailState> {
    Q_OBJECT
public:
    using Params = SaleDetailPageParams;
    explicit DeliveryOrderDetailPage(int64_t id, Params params = {}, QWidget* parent = nullptr);
    ~DeliveryOrderDetailPage() override;

    // Null when not shown.
    QWidget* bottomButton() const;
    SaleDetailItemView* header() const { return header_; }
    DeliveryOrderDetailsTab* detailsTab() const { return details_; }
    const std::vector<DeliveryDetailAction>& menuActions() const { return offer_.menu; }
    std::optional<DeliveryDetailAction> barAction() const;

    // What the control of the action does.
    void run(DeliveryDetailAction action) override;

private:
    void reload() override;
    void render(const DeliveryOrderDetailState& state) override;
    void renderActions(std::optional<bool> shipped);
    void renderContent(const DeliveryOrderDetailState& state);
    void renderBottomBar();
    void edit();
    void showExpenses();
    void sendDocument(bool print);

    // Delete, ship and revoke go only after the user said yes.
    void askThenRun(DeliveryDetailAction action);
    QCoro::Task<> onGenInvoice();

    SaleDetailItemView* header_ = nullptr;
    DeliveryOrderDetailsTab* details_ = nullptr;
    DeliveryDetailOffer offer_;
    bool actionsBuilt_ = false;
    std::optional<bool> shownShipped_;
};

}  // namespace erp_module
