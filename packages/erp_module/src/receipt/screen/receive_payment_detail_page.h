#pragma once

#include "erp_module/src/sales_document/frame/sale_detail_page.h"
#include "zq_json_kit/src/json_value.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace erp_module {

class ReceivePaymentDetailBloc;
class ReceivePaymentDetailDetailsTab;
class ReceivePaymentDetailHeader;
struct ReceivePaymentDetailEntity;
struct ReceivePaymentDetailState;

// What the receipt detail offers, in the more menu and in the bar at the bottom.
enum class ReceivePaymentDetailAction {
    share,
    print,
    voidReceipt,
    destroy,
    revokeApproval,
    submit,
    reject,
    approve
};

using ReceivePaymentDetailPermission = DocumentPermission;

// The app bar's edit icon, the more menu's items and the bottom bar for a receipt's status and the
// user's rights. No status: nothing at all. A pending receipt keeps its bar without a button.
using ReceivePaymentDetailOffer = DocumentOffer<ReceivePaymentDetailAction>;
ReceivePaymentDetailOffer receivePaymentDetailOffer(std::optional<int64_t> orderStatus,
                                                    const ReceivePaymentDetailPermission& has);
QString receivePaymentDetailActionText(ReceivePaymentDetailAction action);

// What print and share render: the receipt's JSON; a store payer stands as "customerData" with the
// store's name and address.
core_module::Either<std::runtime_error, zq_json_kit::Json> receivePaymentPrintData(
    const std::optional<ReceivePaymentDetailEntity>& data);

// One payment receipt: the header, the "Details" and "Related Docs" tabs and its actions by
// status and the user's rights, all rebuilt from each state of its ReceivePaymentDetailBloc.
class ReceivePaymentDetailPage
    : public SaleDetailPage<ReceivePaymentDetailAction, ReceivePaymentDetailBloc, ReceivePaymentDetailState> {
    Q_OBJECT
public:
    using Params = SaleDetailPageParams;
    explicit ReceivePaymentDetailPage(int64_t id, Params params = {}, QWidget* parent = nullptr);
    ~ReceivePaymentDetailPage() override;

    ReceivePaymentDetailHeader* header() const { return header_; }
    ReceivePaymentDetailDetailsTab* detailsView() const { return details_; }
    const ReceivePaymentDetailOffer& offer() const { return offer_; }

    // What the control of the action does.
    void run(ReceivePaymentDetailAction action) override;
    void edit();

private:
    void render(const ReceivePaymentDetailState& state) override;
    void renderAppBar(const ReceivePaymentDetailState& state);
    void renderContent(const ReceivePaymentDetailState& state);
    void renderBottomBar();

    ReceivePaymentDetailHeader* header_ = nullptr;
    ReceivePaymentDetailDetailsTab* details_ = nullptr;
    ReceivePaymentDetailOffer offer_;
};

}  // namespace erp_module
