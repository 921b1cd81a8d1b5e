/*
 * Works out, from the editor's state, what a payment receipt may show, submit or refuse. The
 * balances taken from a built receipt's lines become the limits that later payments are checked
 * against, so they have to be taken before the user changes the money. The local amount multiplies
 * the state's payment total by the rate in use. The functions only read their arguments, and
 * amounts travel as decimal text.
 */
#include "erp_module/src/receipt/bloc/receive_payment_edit_values.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <variant>

namespace erp_module {

namespace {

constexpr int64_t kReceiptDraftStatus = 0;
constexpr int64_t kReceiptRejectedStatus = 11;

// The per-unit rate the local amount is reckoned with.
std::string receiptUnitRate(const std::optional<ExChangeRateOperation>& rate) {
    // Without a rate, or with a latest operation that holds none, the factor is 1 and the local
    // amount equals the payment total.
    if (!rate) return "1";
    if (const auto* typed = std::get_if<ExChangeRateCustomOperation>(&*rate)) return typed->rate;
    const auto& latest = std::get<ExChangeRateLatestOperation>(*rate);
    return latest.rate ? latest.rate->effectiveRate() : std::string("1");
}

// Its number, else its id.
QString receiptInvoiceName(const SkuRelationEntity& invoice) {
    // An empty number counts as missing; then form is tried before id, and 0 stands when both are
    // unset.
    if (invoice.number && !invoice.number->empty()) return QString::fromStdString(*invoice.number);
    return QString::number(invoice.form.value_or(invoice.id.value_or(0)));
}

// The id is left out, so two relations that differ in id alone count as the same invoice.
bool sameInvoice(const SkuRelationEntity& a, const SkuRelationEntity& b) {
    return a.type == b.type && a.form == b.form && a.number == b.number;
}

}  // namespace

std::vector<ReceiptInvoiceBalance> receiptInvoiceBalances(const std::vector<ReceivePaymentVo>& builtLines) {
    std::vector<ReceiptInvoiceBalance> balances;
    for (const auto& line : builtLines)
        if (line.relation && line.relation->type) balances.push_back({*line.relation, line.money});
    return balances;
}

std::optional<QString> receiptOverBalanceFailure(const std::vector<ReceivePaymentVo>& payments,
                                                 const std::vector<ReceiptInvoiceBalance>& balances) {
    for (const auto& owed : balances) {
        core_module::Decimal paid;
        const core_module::Decimal balance = core_module::parseDecimalOrZero(owed.balance);
        for (std::size_t i = 0; i < payments.size(); ++i) {
            if (!payments[i].relation || !sameInvoice(*payments[i].relation, owed.relation)) continue;
            paid = paid + core_module::parseDecimalOrZero(payments[i].money);
            if (core_module::compare(paid, balance) <= 0) continue;
            return core_module::StringExt::fillEach(
                erp_module::ErpTexts().the_amount_in_line_exceeds_the_invoice_balance(),
                {QString::number(i + 1), receiptInvoiceName(owed.relation),
                 core_module::MoneyFormatter::format(std::string_view(owed.balance), {.digitsFlag = true})});
        }
    }
    return std::nullopt;
}

QString receiptCurrencyLabel(const std::optional<CurrencyEntity>& currency) {
    if (!currency) return {};
    return QString::fromStdString(currency->currencySymbol.empty() ? currency->currencyCode
                                                                   : currency->currencySymbol);
}

// Looks at the document held in data, not at the edited payments, so removing a line there does
// not unlock the payee.
bool receiptPayeeLocked(const ReceivePaymentEditState& state) {
    if (!state.data || !state.data->info) return false;
    for (const auto& line : *state.data->info)
        if (line.relation && line.relation->type) return true;
    return false;
}

std::optional<ExchangeRateEntity> receiptRateEntity(const ReceivePaymentEditState& state) {
    if (!state.rate) return std::nullopt;
    // A latest operation can hold no rate; the empty optional is passed on, and receiptShowsRate()
    // then hides the row.
    if (const auto* latest = std::get_if<ExChangeRateLatestOperation>(&*state.rate)) return latest->rate;
    const auto& typed = std::get<ExChangeRateCustomOperation>(*state.rate);
    ExchangeRateEntity entity;
    entity.localCurrency = config_module::Config::symbol().currencyCode.toStdString();
    entity.foreignCurrency = state.currency ? state.currency->currencyCode : std::string();
    entity.rate = typed.rate;
    entity.effectiveDate = typed.date;
    return entity;
}

bool receiptShowsRate(const ReceivePaymentEditState& state, bool multiCurrency) {
    if (!multiCurrency || state.payeeType != kReceiptPayeeCustomer || !state.currency) return false;
    if (state.currency->id == config_module::Config::symbol().currencyId) return false;
    return receiptRateEntity(state).has_value();
}

// Lines of 60 and 40 at a rate of 7.2 give 720.
std::string receiptLocalAmount(const ReceivePaymentEditState& state) {
    return core_module::decimalText(core_module::parseDecimalOrZero(state.paymentTotal()) *
                                    core_module::parseDecimalOrZero(receiptUnitRate(state.rate)));
}

bool receiptSubmitOffered(const ReceivePaymentEditState& state, bool editing,
                          const std::function<bool(const QString&)>& has) {
    bool open = !editing;
    if (editing) {
        // When editing, absent data, form or status counts as not open.
        const auto status = state.data && state.data->form ? state.data->form->orderStatus : std::nullopt;
        open = status && (*status == kReceiptDraftStatus || *status == kReceiptRejectedStatus);
    }
    // has is tested before it is called, since calling an empty std::function throws.
    return open && has && has(QStringLiteral("imy_submitApproval"));
}

}  // namespace erp_module
