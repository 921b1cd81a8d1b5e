#pragma once

#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/src/screen/payment_result/view/order_preview_receipt_page.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>

namespace pos_module {

using RefundTemplateLoader =
    std::function<QCoro::Task<std::optional<data_module::ReceiptEntity>>(std::string companyId)>;

// The company's refund receipt template, from the sync worker; none without a worker or template.
QCoro::Task<std::optional<data_module::ReceiptEntity>> loadRefundReceiptTemplate(std::string companyId);

// The receipt of a refund detail; none without a detail or a template.
QCoro::Task<std::optional<ReceiptOutputParams>> refundReceiptOf(
    std::optional<data_module::OrderDetailEntity> detail, std::string companyId,
    RefundTemplateLoader loadTemplate);

// The preview of that receipt, its files named after the refund and its sale.
OrderPreviewReceiptParams refundPreviewParams(ReceiptOutputParams receipt,
                                              const data_module::OrderDetailEntity& detail);

}  // namespace pos_module
