/*
 * Converts expense lines between their stored and edited forms and works out their
 * company-currency amounts. fromStored replaces absent values with defaults; toStoredCost writes
 * them back, taking the local amount from localMoneyText, which multiplies by effectiveRate when
 * none is held. heldLocalMoneySum skips that calculation, so its total can differ from the sum of
 * the lines as stored.
 */
#include "erp_module/src/entity/cost_vo.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"

#include <QString>

namespace erp_module {

namespace {
constexpr int kCostVoScale = 18;
}  // namespace

CostVO CostVO::fromStored(const TransferStockOrderDetailCost& cost) {
    CostVO vo;
    vo.exp = cost.exp.value_or(0);
    vo.data = cost.data.value_or("");
    vo.money = cost.money.value_or("0");
    vo.localMoney = cost.localMoney.value_or("");
    // An id or a code is enough to make a currency; a symbol alone is dropped.
    if (cost.foreignCurrencyId || cost.foreignCurrencyCode) {
        CurrencyEntity currency;
        currency.id = cost.foreignCurrencyId.value_or(0);
        currency.currencyCode = cost.foreignCurrencyCode.value_or("");
        currency.currencySymbol = cost.foreignCurrencySymbol.value_or("");
        vo.currency = std::move(currency);
    }
    // Rate and magnification are only kept as a pair: with either absent, the exchange date is
    // lost too and toStoredCost writes it back as "".
    if (cost.exchangeRate && cost.magnifyNum) {
        ExchangeRateEntity rate;
        rate.rate = *cost.exchangeRate;
        rate.magnifyNum = *cost.magnifyNum;
        rate.effectiveDate = cost.exchangeDate.value_or("");
        vo.exchangeRate = std::move(rate);
    }
    return vo;
}

TransferStockOrderDetailCost CostVO::toStoredCost(std::optional<int> decimalDigits) const {
    TransferStockOrderDetailCost cost;
    cost.exp = exp;
    cost.money = money;
    cost.data = data;
    cost.localMoney = localMoneyText(decimalDigits);
    if (currency) {
        cost.foreignCurrencyId = currency->id;
        cost.foreignCurrencyCode = currency->currencyCode;
        cost.foreignCurrencySymbol = currency->currencySymbol;
    }
    if (exchangeRate) {
        // the exact text: a double would cut a rate of 18 digits
        if (data_module::parseNumberText(exchangeRate->rate)) cost.exchangeRate = exchangeRate->rate;
        // Written even when the rate text does not parse and exchangeRate was left unset.
        cost.magnifyNum = exchangeRate->magnifyNum;
        cost.exchangeDate = exchangeRate->effectiveDate;
    } else {
        cost.exchangeDate = "";
    }
    return cost;
}

std::string CostVO::localMoneyText(std::optional<int> decimalDigits) const {
    // A held amount is returned as it stands, so decimalDigits does not round it.
    if (!localMoney.empty()) return localMoney;
    // Rounding comes once, after the multiplication: "12.345" without a rate is multiplied by "1"
    // and gives 12.35 at two digits.
    const std::string product = core_module::CalculatorCore(money.empty() ? "0" : money, kCostVoScale)
                                    .multiply(effectiveRate())
                                    .exactText();
    return core_module::roundDecimalText(product, decimalDigits);
}

std::string heldLocalMoneySum(const std::vector<CostVO>& costs) {
    core_module::Decimal sum;
    for (const auto& row : costs)
        sum = sum +
              core_module::parseDecimalOrZero(QString::fromStdString(row.localMoney).trimmed().toStdString());
    return core_module::decimalText(sum);
}

std::string CostVO::effectiveRate() const {
    // Testing for magnification 0 first keeps the division below from ever seeing a zero divisor.
    if (!exchangeRate || exchangeRate->magnifyNum == 0) return "1";
    return exchangeRate->effectiveRate();
}

}  // namespace erp_module
