#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/text/erp_named_event.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

// One row of the expenses sheet. `key` is the row's own: it stays with the row while rows above
// it come and go, so a card, or an answer that arrives late, finds its row by it.
struct TransferStockExpenseViewModel {
    int64_t key = 0;
    int64_t id = 0;  // the expense type; below 1: none chosen
    std::string name;
    std::string note;
    std::string amount;  // as typed, in the row's currency
    CurrencyEntity currency;
    std::optional<ExchangeRateEntity> exchangeRate;
    bool canEditExchangeRate = false;

    static TransferStockExpenseViewModel fromCostVO(const CostVO& cost, bool canEditExchangeRate,
                                                    CurrencyEntity currency,
                                                    std::optional<ExchangeRateEntity> exchangeRate);
    // Local currency units per unit of the row's currency: the stored rate over its
    // magnification, "1" without a record or with magnification 0.
    std::string displayRate() const;
    // The amount (blank: 0) times the display rate, rounded half away from zero to 9 places.
    std::string localAmount() const;
    CostVO toCostVO() const;

    bool operator==(const TransferStockExpenseViewModel&) const = default;
    QString toString() const;
};

// The events; an index is a position in the rows, from 0. Text form
// "TransferStockExpensesEvent.<kind>(<fields>)".
struct TransferStockExpensesInitial {
    std::vector<CostVO> costs;
    bool operator==(const TransferStockExpensesInitial&) const = default;
    QString toString() const;
};
using TransferStockExpensesAddExpense = ErpNamedEvent<"TransferStockExpensesEvent.addExpense()">;
struct TransferStockExpensesRemoveExpense {
    int index = 0;
    bool operator==(const TransferStockExpensesRemoveExpense&) const = default;
    QString toString() const;
};
struct TransferStockExpensesUpdateType {
    int index = 0;
    int64_t id = 0;
    std::string name;
    bool operator==(const TransferStockExpensesUpdateType&) const = default;
    QString toString() const;
};
struct TransferStockExpensesUpdateAmount {
    int index = 0;
    std::string amount;
    bool operator==(const TransferStockExpensesUpdateAmount&) const = default;
    QString toString() const;
};
struct TransferStockExpensesUpdateNote {
    int index = 0;
    std::string note;
    bool operator==(const TransferStockExpensesUpdateNote&) const = default;
    QString toString() const;
};
struct TransferStockExpensesUpdateExchangeRate {
    int index = 0;
    std::string displayRate;
    bool operator==(const TransferStockExpensesUpdateExchangeRate&) const = default;
    QString toString() const;
};
struct TransferStockExpensesSelectCurrency {
    int index = 0;
    CurrencyEntity currency;
    bool operator==(const TransferStockExpensesSelectCurrency&) const = default;
    QString toString() const;
};

using TransferStockExpensesEvent =
    std::variant<TransferStockExpensesInitial, TransferStockExpensesAddExpense,
                 TransferStockExpensesRemoveExpense, TransferStockExpensesUpdateType,
                 TransferStockExpensesUpdateAmount, TransferStockExpensesUpdateNote,
                 TransferStockExpensesUpdateExchangeRate, TransferStockExpensesSelectCurrency>;

struct TransferStockExpensesState {
    PAVU_STATE(TransferStockExpensesState);
    PAVU_FIELD(std::vector<TransferStockExpenseViewModel>, rows);

    QString toString() const;
};

// The rows of the expenses sheet. The local currency is the configured company currency; the
// other stock editor also gives its document's currency and rate as defaults. Type names of the
// given lines and the rate of a newly chosen currency arrive late: the names go to the rows that
// still have none (by type id), a rate to the row it was asked for (by key), and only the latest
// request of a row counts; an answer for a row removed meanwhile is dropped.
class TransferStockExpensesBloc
    : public core_module::BaseBloc<TransferStockExpensesEvent, TransferStockExpensesState> {
public:
    explicit TransferStockExpensesBloc(std::vector<CostVO> costs,
                                       std::optional<CurrencyEntity> defaultCurrency = std::nullopt,
                                       std::optional<ExchangeRateEntity> defaultExchangeRate = std::nullopt);

    // The first failure of the rows, in order, as its message; none when every row is valid.
    std::optional<QString> validate() const;
    static std::optional<QString> validationFailure(const std::vector<TransferStockExpenseViewModel>& rows);

    // The rules of the rows, over the configured company currency.
    CurrencyEntity effectiveDefaultCurrency() const;
    bool canEditExchangeRate(const CurrencyEntity& currency) const;
    static ExchangeRateEntity localRateRecord(const CurrencyEntity& currency);
    static bool isLocalCurrency(const CurrencyEntity& currency);

private:
    QCoro::Task<> onInitial(const TransferStockExpensesInitial& event);
    void onAddExpense(const TransferStockExpensesAddExpense& event);
    void onRemoveExpense(const TransferStockExpensesRemoveExpense& event);
    void onUpdateType(const TransferStockExpensesUpdateType& event);
    void onUpdateAmount(const TransferStockExpensesUpdateAmount& event);
    void onUpdateNote(const TransferStockExpensesUpdateNote& event);
    void onUpdateExchangeRate(const TransferStockExpensesUpdateExchangeRate& event);
    QCoro::Task<> onSelectCurrency(const TransferStockExpensesSelectCurrency& event);

    TransferStockExpenseViewModel rowFromCost(const CostVO& cost);
    // Emits the rows with the row of that key changed; nothing when the row is gone.
    template <class Change>
    void changeRow(int64_t key, Change change);
    bool validIndex(int index) const;

    std::optional<CurrencyEntity> defaultCurrency_;
    std::optional<ExchangeRateEntity> defaultExchangeRate_;
    int64_t nextKey_ = 1;
    int64_t currencyAsks_ = 0;
    std::map<int64_t, int64_t> latestCurrencyAsk_;  // by row key
};

}  // namespace erp_module
