#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"
#include "erp_module/src/sales_document/saved_document_rate.h"
#include "erp_module/src/sales_document/vo/sale_document_or_null.h"
#include "erp_module/src/text/erp_request_date_text.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <variant>

namespace erp_module {

namespace {
using ReceiptVoJson = zq_json_kit::Json;

ReceiptExchangeRateValues receiptLatestRateValues(const ExChangeRateLatestOperation& latest) {
    if (!latest.rate) return {"1", 1, ""};
    const ExchangeRateEntity& rate = *latest.rate;
    return {rate.rate.empty() ? std::string("1") : rate.rate, rate.magnifyNum, rate.effectiveDate};
}
}  // namespace

ReceivePaymentVo ReceivePaymentVo::withRelation(std::optional<SkuRelationEntity> other) const {
    ReceivePaymentVo copy = *this;
    copy.relation = std::move(other);
    return copy;
}

zq_json_kit::Json ReceivePaymentVo::toJson() const {
    ReceiptVoJson out = ReceiptVoJson::object();
    out["accountId"] = account ? saleDocumentOrNull(account->id) : ReceiptVoJson(nullptr);
    out["data"] = data;
    out["money"] = money;
    out["settle"] = settle;
    out["relation"] = relation ? ReceiptVoJson(relation->toJson()) : ReceiptVoJson(nullptr);
    return out;
}

ReceiptExchangeRateValues receiptExchangeRateValues(const std::optional<ExChangeRateOperation>& choice,
                                                    const QDateTime& now) {
    if (!choice) return {"1", 1, erpRequestDateTimeText(now)};
    if (std::holds_alternative<ExChangeRateCustomOperation>(*choice)) {
        const SalesOrdersRateMembers typed = salesOrdersRateMembers(*choice, true);
        return {typed.exchangeRate.value_or("1"), typed.magnifyNum.value_or(1),
                typed.exchangeDate.value_or("")};
    }
    return receiptLatestRateValues(std::get<ExChangeRateLatestOperation>(*choice));
}

ExChangeRateCustomOperation receiptFormRateOperation(const ReceivePaymentDetailForm& form) {
    return savedRateOperation(
        form.exchangeRate ? data_module::numberText(*form.exchangeRate) : std::string("1"),
        form.magnifyNum.value_or(1), form.exchangeDate);
}

void ReceivePaymentInfoVo::takeOver(const ReceivePaymentDetailForm& stored) {
    id = saleDocumentOrNull(stored.id);
    examine = saleDocumentOrNull(stored.examine);
    nucleus = stored.nucleus.value_or(0);
    orderStatus = stored.orderStatus.value_or(0);
}

std::string ReceivePaymentInfoVo::total() const {
    core_module::Decimal sum = core_module::parseDecimalOrZero("0");
    for (const auto& line : info) sum = sum + core_module::parseDecimalOrZero(line.money);
    return core_module::decimalText(sum);
}

zq_json_kit::Json ReceivePaymentInfoVo::toJson(const QDateTime& now) const {
    const ReceiptExchangeRateValues rate = receiptExchangeRateValues(rateChoice, now);
    ReceiptVoJson files = ReceiptVoJson::array();
    for (const auto& image : file) {
        ReceiptVoJson entry = ReceiptVoJson::object();
        entry["name"] = QFileInfo(image.path).fileName().toStdString();
        entry["url"] = image.url.toStdString();
        files.push_back(std::move(entry));
    }

    ReceiptVoJson form = ReceiptVoJson::object();
    form["customerId"] = customerId.json();
    form["customerType"] = customerType;
    form["data"] = data;
    form["examine"] = examine.json();
    form["exchangeDate"] = rate.exchangeDate;
    form["exchangeRate"] = rate.exchangeRate;
    form["foreignCurrencyCode"] = saleDocumentOrNull(foreignCurrencyCode);
    form["foreignCurrencyId"] = saleDocumentOrNull(foreignCurrencyId);
    form["localCurrencyCode"] = config_module::Config::symbol().currencyCode.toStdString();
    form["magnifyNum"] = rate.magnifyNum;
    form["file"] = std::move(files);
    form["id"] = id.json();
    form["nucleus"] = nucleus;
    form["number"] = number.json();
    form["orderStatus"] = orderStatus;
    form["peopleId"] = peopleId.json();
    form["retailerId"] = retailerId.json();
    form["time"] = erpRequestDateTimeText(time);
    form["total"] = total();

    ReceiptVoJson lines = ReceiptVoJson::array();
    for (const auto& line : info) lines.push_back(line.toJson());
    ReceiptVoJson body = ReceiptVoJson::object();
    body["form"] = std::move(form);
    body["info"] = std::move(lines);
    return body;
}

}  // namespace erp_module
