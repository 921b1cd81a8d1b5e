/*
 * Works out a receipt's rate values and total and writes the receipt as JSON. A rate choice goes
 * through receiptExchangeRateValues, whose three results setRate stores in the body. toJson then
 * hands the body to saleDocumentForm, with ReceiptFormValues supplying the files and the total.
 * The total is summed from the lines at each write, so the lines may change until then.
 */
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"
#include "erp_module/src/sales_document/saved_document_rate.h"
#include "erp_module/src/sales_document/vo/sale_document_form.h"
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
    // Only an empty rate text is replaced; its magnification and date stay. An empty rate with
    // magnification 100 gives "1" and 100.
    return {rate.rate.empty() ? std::string("1") : rate.rate, rate.magnifyNum, rate.effectiveDate};
}

// The form's values that are not the body's members as they stand.
struct ReceiptFormValues {
    // Held by reference, so the body must outlive this object; toJson uses it within a single
    // call.
    const ReceivePaymentInfoVo& vo;

    ReceiptVoJson operator()(const std::vector<core_module::PavuImageEntity>& files) const {
        ReceiptVoJson out = ReceiptVoJson::array();
        for (const auto& image : files) {
            ReceiptVoJson entry = ReceiptVoJson::object();
            // Only the last part of the path is sent: "/tmp/a/b.jpg" gives "b.jpg".
            entry["name"] = QFileInfo(image.path).fileName().toStdString();
            entry["url"] = image.url.toStdString();
            out.push_back(std::move(entry));
        }
        return out;
    }
    ReceiptVoJson operator()(ReceiptLinesTotal) const { return vo.total(); }
};
}  // namespace

ReceivePaymentVo ReceivePaymentVo::withRelation(std::optional<SkuRelationEntity> other) const {
    ReceivePaymentVo copy = *this;
    // Replaced whole, so passing nullopt clears the relation.
    copy.relation = std::move(other);
    return copy;
}

zq_json_kit::Json ReceivePaymentVo::toJson() const {
    ReceiptVoJson out = ReceiptVoJson::object();
    // A line without an account still writes the key, with null as its value.
    out["accountId"] = account ? saleDocumentOrNull(account->id) : ReceiptVoJson(nullptr);
    out["data"] = data;
    out["money"] = money;
    out["settle"] = settle;
    out["relation"] = relation ? ReceiptVoJson(relation->toJson()) : ReceiptVoJson(nullptr);
    return out;
}

ReceiptExchangeRateValues receiptExchangeRateValues(const std::optional<ExChangeRateOperation>& choice,
                                                    const QDateTime& now) {
    // The only branch that reads now; the other two take their date from the choice.
    if (!choice) return {"1", 1, erpRequestDateTimeText(now)};
    if (std::holds_alternative<ExChangeRateCustomOperation>(*choice)) {
        const SalesOrdersRateMembers typed = salesOrdersRateMembers(*choice, true);
        return {typed.exchangeRate.value_or("1"), typed.magnifyNum.value_or(1),
                typed.exchangeDate.value_or("")};
    }
    // std::get throws on any other alternative, so a new kind of choice needs its own branch
    // before this line.
    return receiptLatestRateValues(std::get<ExChangeRateLatestOperation>(*choice));
}

ExChangeRateCustomOperation receiptFormRateOperation(const ReceivePaymentDetailForm& form) {
    // The form holds the rate as a number while the operation wants text; a form without a rate or
    // magnification counts as "1" and 1.
    return savedRateOperation(
        form.exchangeRate ? data_module::numberText(*form.exchangeRate) : std::string("1"),
        form.magnifyNum.value_or(1), form.exchangeDate);
}

void ReceivePaymentInfoVo::setRate(const std::optional<ExChangeRateOperation>& choice, const QDateTime& now) {
    // All three values are replaced together, so a date never stays behind with another choice's
    // rate.
    ReceiptExchangeRateValues values = receiptExchangeRateValues(choice, now);
    exchangeDate = std::move(values.exchangeDate);
    exchangeRate = std::move(values.exchangeRate);
    magnifyNum = values.magnifyNum;
}

void ReceivePaymentInfoVo::takeOver(const ReceivePaymentDetailForm& stored) {
    // Nothing else is copied from the stored receipt; lines, customer and rate keep what the body
    // already has.
    id = saleDocumentOrNull(stored.id);
    examine = saleDocumentOrNull(stored.examine);
    nucleus = stored.nucleus.value_or(0);
    orderStatus = stored.orderStatus.value_or(0);
}

std::string ReceivePaymentInfoVo::total() const {
    core_module::Decimal sum = core_module::parseDecimalOrZero("0");
    // Adds decimals rather than doubles, so "0.1" and "0.2" make 0.3 exactly. Without lines the
    // sum stays zero.
    for (const auto& line : info) sum = sum + core_module::parseDecimalOrZero(line.money);
    return core_module::decimalText(sum);
}

zq_json_kit::Json ReceivePaymentInfoVo::toJson() const {
    ReceiptVoJson lines = ReceiptVoJson::array();
    for (const auto& line : info) lines.push_back(line.toJson());
    ReceiptVoJson body = ReceiptVoJson::object();
    body["form"] = saleDocumentForm(*this, ReceiptFormValues{*this});
    body["info"] = std::move(lines);
    return body;
}

}  // namespace erp_module
