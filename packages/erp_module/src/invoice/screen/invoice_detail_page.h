#pragma once

#include "erp_module/src/sales_document/frame/sale_detail_page.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace erp_module {

class InvoiceDetailBloc;
class InvoiceDetailTabView;
struct InvoiceDetailState;

// What the invoice detail offers, in the more menu and in the bar at the bottom.
enum class InvoiceDetailAction {
    share,
    print,
    revokeApproval,
    voidInvoice,
    destroy,
    approve,
    pushEtims,
    receivePayment
};

using InvoiceDetailPermission = DocumentPermission;

// The app bar's edit icon, the more menu's items and the bottom bar's buttons (the bar itself
// always stays) for an invoice's status, eTIMS push status and eTIMS switch and the user's rights.
// No status: nothing at all.
using InvoiceDetailOffer = DocumentOffer<InvoiceDetailAction>;
InvoiceDetailOffer invoiceDetailOffer(std::optional<int64_t> orderStatus,
                                      std::optional<int64_t> etimsPushStatus, bool showEtims,
                                      const InvoiceDetailPermission& has);
QString invoiceDetailActionText(InvoiceDetailAction action);

// Why an invoice with the tax authority cannot be reversed: the message dialog's texts.
struct InvoiceReversalTip {
    QString title;
    QString description;
    QStringList points;
    bool operator==(const InvoiceReversalTip&) const = default;
};
// Being submitted (4) or completed (2): the tip; any other status lets the reversal go ahead.
std::optional<InvoiceReversalTip> invoiceReversalTip(std::optional<int64_t> etimsPushStatus);

// One sales invoice: the header, the "Details" and "Related Docs" tabs and its actions by status,
// eTIMS state and the user's rights, all rebuilt from each state of its InvoiceDetailBloc.
class InvoiceDetailPage : public SaleDetailPage<InvoiceDetailAction, InvoiceDetailBloc, InvoiceDetailState> {
    Q_OBJECT
public:
    using Params = SaleDetailPageParams;
    explicit InvoiceDetailPage(int64_t id, Params params = {}, QWidget* parent = nullptr);
    ~InvoiceDetailPage() override;

    InvoiceDetailTabView* detailsView() const { return details_; }
    QWidget* header() const { return header_; }
    const InvoiceDetailOffer& offer() const { return offer_; }

    // What the control of the action does.
    void run(InvoiceDetailAction action) override;
    void edit();

private:
    void render(const InvoiceDetailState& state) override;
    void renderAppBar(const InvoiceDetailState& state);
    void renderContent(const InvoiceDetailState& state);
    void renderBottomBar();
    // False (and the reason shown after this frame) for an invoice with the tax authority.
    bool reversalAllowed();

    void askVoidReason();
    QCoro::Task<> onGenPayment();

    QWidget* header_ = nullptr;
    InvoiceDetailTabView* details_ = nullptr;
    InvoiceDetailOffer offer_;
};

}  // namespace erp_module
