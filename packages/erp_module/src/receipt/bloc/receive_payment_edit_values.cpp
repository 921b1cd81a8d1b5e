#include "erp_module/src/receipt/bloc/receive_payment_edit_values.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"

#include <variant>

namespace erp_module {

namespace {

constexpr int64_t kReceiptDraftStatus = 0;
constexpr int64_t kReceiptRejectedStatus = 11;

// The per-unit rate the local amount is reckoned with.
std::string receiptUnitRate(const std::optional<ExChangeRateOperation>& rate) {
    if (!rate) return "1";
    if (const auto* typed = std::get_if<ExChangeRateCustomOperation>(&*rate)) return typed->rate;
    const auto& latest = std::get<ExChangeRateLatestOperation>(*rate);
    return latest.rate ? latest.rate->effectiveRate() : std::string("1");
}

}  // namespace

QString receiptCurrencyLabel(const std::optional<CurrencyEntity>& currency) {
    if (!currency) return {};
    return QString::fromStdString(currency->currencySymbol.empty() ? currency->currencyCode
                                                                   : currency->currencySymbol);
}

bool receiptPayeeLocked(const ReceivePaymentEditState& state) {
    if (!state.data || !state.data->info) return false;
    for (const auto& line : *state.data->info)
        if (line.relation && line.relation->type) return true;
    return false;
}

std::optional<ExchangeRateEntity> receiptRateEntity(const ReceivePaymentEditState& state) {
    if (!state.rate) return std::nullopt;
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

std::string receiptLocalAmount(const ReceivePaymentEditState& state) {
    return core_module::decimalText(core_module::parseDecimalOrZero(state.paymentTotal()) *
                                    core_module::parseDecimalOrZero(receiptUnitRate(state.rate)));
}

bool receiptSubmitOffered(const ReceivePaymentEditState& state, bool editing,
                          const std::function<bool(const QString&)>& has) {
    bool open = !editing;
    if (editing) {
        const auto status = state.data && state.data->form ? state.data->form->orderStatus : std::nullopt;
        open = status && (*status == kReceiptDraftStatus || *status == kReceiptRejectedStatus);
    }
    return open && has && has(QStringLiteral("imy_submitApproval"));
}

}  // namespace erp_module
