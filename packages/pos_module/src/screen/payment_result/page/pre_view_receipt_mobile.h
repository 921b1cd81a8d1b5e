#pragma once

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route_args.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"

namespace pos_module {

class ReceiptPdfPreview;

// The arguments of "PreViewReceiptMobile": the template, the order (`data`) and its eTIMS record.
struct PreViewReceiptMobileArgs : core_module::NamedRouteArgs<"PreViewReceiptMobileArgs", false> {
    std::optional<data_module::ReceiptEntity> receiptTemplate;
    data_module::OrdersVo data;
    EtimsPrintData etimsInfo;

    QString toString() const override;
};

inline constexpr const char* kPreViewReceiptMobileRouteName = "PreViewReceiptMobile";

core_module::PageRouteInfo preViewReceiptMobileRoute(PreViewReceiptMobileArgs args);
core_module::RouteDeclaration preViewReceiptMobileRouteDeclaration();

// The mobile receipt preview: "Share Receipt" with a "Share" action over the receipt's pages.
class PreViewReceiptMobile : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit PreViewReceiptMobile(ReceiptOutputParams receipt, QWidget* parent = nullptr);
    ~PreViewReceiptMobile() override;

    ReceiptPdfPreview* preview() const { return preview_; }
    QWidget* shareAction() const { return share_; }
    // The share dialog with printing off, not waited for.
    void share();

private:
    ReceiptOutputParams receipt_;
    ReceiptPdfPreview* preview_ = nullptr;
    QWidget* share_ = nullptr;
};

}  // namespace pos_module
