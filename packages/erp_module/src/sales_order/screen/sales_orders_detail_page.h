#pragma once

#include "erp_module/src/entity/sale_order_status.h"
#include "erp_module/src/pdf/print_pdf_helper.h"
#include "erp_module/src/sales_document/frame/sale_detail_page.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace erp_module {

class SalesDetailBloc;
class SalesOrdersDetailView;
struct SalesDetailState;

// What the detail offers, in the app bar's menu and in the bar at the bottom.
enum class SalesDetailAction {
    share,
    print,
    voidOrder,
    destroy,
    revokeApproval,
    close,
    approve,
    open,
    createDelivery,
    createInvoice
};

using SalesDetailPermission = DocumentPermission;
using SalesDetailOffer = DocumentOffer<SalesDetailAction>;

// By the status and rights; nothing without a status. The edit icon: a pending order and
// "sor_edit". The bottom bar shows only with a button; none for a voided order.
SalesDetailOffer salesDetailOffer(std::optional<SaleOrderStatus> status, const SalesDetailPermission& has);
QString salesDetailActionText(SalesDetailAction action);

struct SalesOrdersDetailPageParams {
    PrintPdfHelperParams pdf;
    std::chrono::milliseconds voidDelay{100};  // before the void dialog opens
    SalesDetailPermission permission;          // unset: the signed-in user's
};

// One sales order: the header, the "Details" and "Related Docs" tabs, and its actions by status and
// the user's rights, all rebuilt from each state of its SalesDetailBloc.
class SalesOrdersDetailPage : public SaleDetailPage<SalesDetailAction, SalesDetailBloc, SalesDetailState,
                                                    SalesOrdersDetailPageParams> {
    Q_OBJECT
public:
    using Params = SalesOrdersDetailPageParams;
    explicit SalesOrdersDetailPage(int64_t id, Params params = {}, QWidget* parent = nullptr);
    ~SalesOrdersDetailPage() override;

    QString type() const { return QStringLiteral("SO_SALE_ORDER"); }

    SalesOrdersDetailView* detailsView() const { return details_; }
    const std::vector<SalesDetailAction>& menuActions() const { return offer_.menu; }
    const std::vector<SalesDetailAction>& barActions() const { return offer_.bar; }

    // What the control of the action does.
    void run(SalesDetailAction action) override;
    void editSalesOrders();

private:
    void reload() override;
    void render(const SalesDetailState& state) override;
    void renderActions(const SalesDetailState& state);
    void renderContent(const SalesDetailState& state);
    void renderBottomBar();

    QCoro::Task<> onVoided();
    QCoro::Task<> onGenDelivery();
    QCoro::Task<> onGenInvoice();

    SalesOrdersDetailView* details_ = nullptr;
    SalesDetailOffer offer_;
    bool actionsBuilt_ = false;
    std::optional<SaleOrderStatus> shownStatus_;
};

}  // namespace erp_module
