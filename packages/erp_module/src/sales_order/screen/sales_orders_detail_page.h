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

// The menu's items for the status and rights; none without a status.
std::vector<SalesDetailAction> salesDetailMenuActions(std::optional<SaleOrderStatus> status,
                                                      const SalesDetailPermission& has);
// The bottom bar's buttons, left to right; none for a voided order or without a status.
std::vector<SalesDetailAction> salesDetailBarActions(std::optional<SaleOrderStatus> status,
                                                     const SalesDetailPermission& has);
// The edit icon: a pending order and "sor_edit".
bool salesDetailCanEdit(std::optional<SaleOrderStatus> status, const SalesDetailPermission& has);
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
    const std::vector<SalesDetailAction>& menuActions() const { return menuActions_; }
    const std::vector<SalesDetailAction>& barActions() const { return barActions_; }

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
    std::vector<SalesDetailAction> menuActions_;
    std::vector<SalesDetailAction> barActions_;
    bool actionsBuilt_ = false;
    std::optional<SaleOrderStatus> shownStatus_;
};

}  // namespace erp_module
