/*
 * Fetches a refund receipt template, joins it with the refund's order data and names the files for
 * a preview. The loader is passed in as a function, so building the receipt does not depend on the
 * sync worker itself. A missing detail, worker or template ends in an empty optional instead of an
 * error.
 */
#include "pos_module/src/screen/refund/refund_receipt_preview.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/vo/orders_vo.h"

namespace pos_module {

QCoro::Task<std::optional<data_module::ReceiptEntity>> loadRefundReceiptTemplate(std::string companyId) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::ReceiptQueryReceiptTemplateMessage message;
    message.companyId = std::move(companyId);
    message.isRefund = true;
    auto asking = worker->sendMessage<std::optional<data_module::ReceiptEntity>>(std::move(message));
    const auto answer = co_await std::move(asking);
    // Three cases count as no template: a failed answer, an answer with no value, and a value that
    // is itself an empty optional. The double dereference below relies on all three checks.
    if (answer.isLeft() || !answer.right() || !*answer.right()) co_return std::nullopt;
    co_return **answer.right();
}

QCoro::Task<std::optional<ReceiptOutputParams>> refundReceiptOf(
    std::optional<data_module::OrderDetailEntity> detail, std::string companyId,
    RefundTemplateLoader loadTemplate) {
    // Checked first, so no template is asked for without a detail.
    if (!detail) co_return std::nullopt;
    auto asking = loadTemplate(std::move(companyId));
    auto receiptTemplate = co_await std::move(asking);
    if (!receiptTemplate) co_return std::nullopt;
    ReceiptOutputParams receipt;
    receipt.receiptTemplate = std::move(receiptTemplate);
    receipt.order = data_module::OrdersVo::fromOrderDetail("2", &*detail);
    receipt.etimsInfo = detail->form ? detail->form->etimsInfo : std::nullopt;
    co_return receipt;
}

OrderPreviewReceiptParams refundPreviewParams(ReceiptOutputParams receipt,
                                              const data_module::OrderDetailEntity& detail) {
    OrderPreviewReceiptParams preview{.receipt = std::move(receipt)};
    // Reads from preview, since receipt was moved into it. Without a number fileName keeps its
    // default.
    if (preview.receipt.order.form && preview.receipt.order.form->number)
        preview.fileName = QString::fromStdString(*preview.receipt.order.form->number);
    if (detail.form && detail.form->relationDTO && detail.form->relationDTO->number)
        preview.secondFileName = QString::fromStdString(*detail.form->relationDTO->number);
    return preview;
}

}  // namespace pos_module
