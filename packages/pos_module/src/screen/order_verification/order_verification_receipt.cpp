/*
 * Turns a channel order into the ordinary order detail that receipts are made from, pairs it with
 * a receipt template and opens the preview. buildVerificationReceiptData maps the order through
 * orderDetailOfChannelOrder, converts the result to an OrdersVo and then asks the sync worker for
 * the template. Its result feeds showVerificationReceipt, which moves both halves into the
 * preview's parameters. Without a worker or a template there is no result to show.
 */
#include "pos_module/src/screen/order_verification/order_verification_receipt.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "data_module/src/entity/order_channel_entity.h"
#include "data_module/src/helper/date_text.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "pos_module/src/screen/payment_result/view/order_preview_receipt_page.h"
#include "service_module/src/user/user_open_service.h"

namespace pos_module {

namespace {

std::string verificationReceiptDashed(const std::string& text) {
    return text.empty() ? std::string("--") : text;
}

// Gives an empty id when no user service is registered; the template query is then still sent,
// with that empty id.
std::string verificationReceiptCompanyId() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->openUser().companyId.toStdString() : std::string();
}

// The spec name fills two fields, goodSpecificsInfo and multiUnitName. The amounts are copied as
// they stand, so nothing is recalculated here.
data_module::OrderDetailInfoList verificationReceiptLine(
    const data_module::OrderChannelDetailProductDetails& from) {
    data_module::OrderDetailInfoList line;
    line.goodsName = from.goodsName;
    line.goodSpecificsInfo = from.specName;
    line.multiUnitName = from.specName;
    line.nums = core_module::QuantityElement::from(from.nums);
    line.priceIncludingTax = from.priceIncludingTax;
    line.goodTaxRate = from.goodTaxRate;
    line.goodTaxAmount = from.goodTaxAmount;
    line.excludingTaxAmount = from.excludingTaxAmount;
    line.serial = from.serial;
    return line;
}

}  // namespace

// Accepts null: the names and the time then read "--", the change is "0" and the list of lines is
// empty. The order info and the client info are tested separately, since either can be unset
// without the other.
data_module::OrderDetailEntity orderDetailOfChannelOrder(const data_module::OrderChannelDetailEntity* order) {
    data_module::OrderDetailForm form;
    const bool hasInfo = order && order->orderInfo.isSet();
    const bool hasClient = order && order->clientInfo.isSet();
    if (hasClient) {
        form.customerName = order->clientInfo->customerName;
        form.customerPhone = order->clientInfo->contactPhone;
    }
    std::string verificationTime;
    if (hasInfo) {
        const auto& info = *order->orderInfo;
        form.number = info.externalNo;
        // The external number becomes the receipt's main number and the order's own number the
        // sub-number; showVerificationReceipt later names the file after the main one.
        form.subNumber = info.number;
        form.total = info.actual;
        form.actual = info.actual;
        verificationTime = info.verificationTime;
    }
    form.changeAmount = "0";
    form.userName = verificationReceiptDashed(hasInfo ? order->orderInfo->verifyUserName : std::string());
    form.data = verificationReceiptDashed(hasInfo ? order->orderInfo->data : std::string());
    form.gmtCreateSecStr =
        verificationTime.empty()
            ? std::string("--")
            : data_module::formatDateEnUsOrEmpty(
                  QString::fromStdString(verificationTime),
                  core_module::withTimeOfDay(config_module::Config::symbol().dateTimeFormat))
                  .toStdString();
    form.paymentBatches = {};
    data_module::OrderDetailEntity detail;
    detail.form = std::move(form);
    // Takes the list type from the field itself. The dereference sits inside decltype and is never
    // evaluated, so the still unfilled infoList does no harm.
    std::remove_cvref_t<decltype(*detail.infoList)> lines;
    if (order)
        for (const auto& line : *order->productDetails) lines.push_back(verificationReceiptLine(line));
    detail.infoList = std::move(lines);
    return detail;
}

// The order is taken by value, so the coroutine holds its own copy while it waits for the worker.
QCoro::Task<std::optional<OrderVerificationReceiptData>> buildVerificationReceiptData(
    std::optional<data_module::OrderChannelDetailEntity> order) {
    const auto detail = orderDetailOfChannelOrder(order ? &*order : nullptr);
    auto converted = data_module::OrdersVo::fromOrderDetail("1", &detail);
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::ReceiptQueryReceiptTemplateMessage message;
    message.companyId = verificationReceiptCompanyId();
    message.isRefund = false;
    auto asking = worker->sendMessage<std::optional<data_module::ReceiptEntity>>(std::move(message));
    const auto answer = co_await std::move(asking);
    // Three cases end without a receipt: the worker answered with an error, the answer holds no
    // value, or the value is an empty optional.
    if (answer.isLeft() || !answer.right() || !*answer.right()) co_return std::nullopt;
    co_return OrderVerificationReceiptData{.receiptTemplate = **answer.right(),
                                           .order = std::move(converted)};
}

QCoro::Task<> showVerificationReceipt(OrderVerificationReceiptData data, bool /*isPrint*/) {
    OrderPreviewReceiptParams params;
    params.receipt.receiptTemplate = std::move(data.receiptTemplate);
    // The number has to be read before data.order is moved into the parameters below. Without one,
    // fileName keeps its default.
    if (data.order.form && data.order.form->number)
        params.fileName = QString::fromStdString(*data.order.form->number);
    params.receipt.order = std::move(data.order);
    auto showing = OrderPreviewReceiptPage::show(std::move(params));
    co_await std::move(showing);
}

}  // namespace pos_module
