#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/order_detail/detail_page_parts.h"
#include "pos_module/src/screen/refund/refund_cubit.h"
#include "pos_module/src/screen/refund/refund_receipt_preview.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// "Refunded Details" of the narrow POS: one saved refund with its amount, customer, goods,
// eTIMS box, payments, points and bill details, and Share and Print of its receipt.
class PosRefundDetailPage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        RefundCubit::Params cubit;                                            // orderId is the page's id
        RefundTemplateLoader loadTemplate;                                    // default: the sync worker's
        std::function<QCoro::Task<>(OrderPreviewReceiptParams)> showPreview;  // default: the preview dialog
        std::shared_ptr<zq_http_kit::ApiService> api;                         // the eTIMS push; default: DI's
        std::function<void(core_module::PageRouteInfo)> push;                 // default: the navigator
    };

    // Without an id (a record without its related order) the page stays empty.
    explicit PosRefundDetailPage(std::optional<QString> id, Params params = {}, QWidget* parent = nullptr);
    ~PosRefundDetailPage() override;

    // Null without an id.
    RefundCubit* cubit() const { return cubit_.get(); }
    bool isLoadingShown() const { return content_.isLoadingShown(); }
    // The cards in the order shown ("header", "customer", "Sold Products", "eTIMS", ...).
    const QStringList& blocks() const { return content_.blocks(); }
    // A shown text by its label: the bill details' rows, "headline", "points ..." and the lines'.
    QString valueOf(const QString& label) const;
    QWidget* lineCard(int index) const;
    QWidget* shareButton() const { return share_; }
    QWidget* printButton() const { return print_; }

    // Share and Print both open the receipt preview, where the receipt is shared, saved or printed.
    QCoro::Task<> printReceipt(bool printFlag);
    QCoro::Task<> onPushEtims();

    // The refund's total: the paid deposit of a cancelled, part-paid credit sale, else its refund.
    static std::string totalRefundAmount(const data_module::OrderDetailForm& form);
    // "Refund Only" for "2", "Return and Refund" for another value, "--" for none.
    static QString refundTypeText(const std::optional<std::string>& refundType);
    // The line's promotion items shown under it: bundles always, add-ons and gifts only when the
    // whole quantity went back, never pre-sale.
    static const std::vector<data_module::PromotionBundledItem>* shownPromotionItems(
        const data_module::OrderDetailInfoList& line);

private:
    void render(const RefundState& state);
    QWidget* buildHeadline(const data_module::OrderDetailForm& form);
    QWidget* buildLineCard(const data_module::OrderDetailInfoList& line);
    QWidget* buildEtimsBox(const data_module::OrderDetailForm& form);
    QWidget* buildPaymentCard(const data_module::OrderDetailEntity& detail);
    QWidget* buildBillDetails(const data_module::OrderDetailForm& form);
    QWidget* buildButtons();

    std::optional<QString> id_;
    Params params_;
    std::shared_ptr<RefundCubit> cubit_;
    core_module::StreamSubscription states_;
    QWidget* share_ = nullptr;
    QWidget* print_ = nullptr;
    DetailPageContent content_;
    std::vector<QWidget*> lines_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The row of "PosRefundDetailRoute".
core_module::RouteDeclaration posRefundDetailRouteDeclaration();

}  // namespace pos_module
