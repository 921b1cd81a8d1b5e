/*
 * Holds the expense rows of a transfer while they are edited, turning cost records into rows and
 * rows back into cost records with a computed local amount. The initial event builds the rows and
 * then looks up missing type names; later events address a row by index. Each row also gets a key
 * of its own, and changes are applied by key, since indexes can shift while a request is under
 * way. Currency choices are numbered per row so that a late rate answer cannot replace a newer
 * choice. Validation is separate from editing and reports the first failure.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_expenses_bloc.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/helper/amount_compare.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/page_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "zq_http_kit/src/api_service.h"

#include <QStringList>

#include <algorithm>

namespace erp_module {

namespace {

// Decimal places a local amount is rounded to.
constexpr int kExpenseLocalAmountPlaces = 9;
// Most fraction digits allowed in the rate for one unit, after the multiplier has been divided
// out.
constexpr std::size_t kExpenseRatePlacesLimit = 9;

// Brings a number to one text form by parsing and printing it again. Text that does not parse
// counts as zero, so check typed input before relying on the result.
std::string expensesCanonical(std::string_view text) {
    return core_module::decimalText(core_module::parseDecimalOrZero(text));
}

// Goes through QString so that Unicode spaces at either end are dropped as well, not just ASCII
// ones.
std::string expensesTrimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

// Digits, optionally a point and more digits: no sign, exponent, separator or locale.
bool expensesPlainDecimal(const std::string& text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < text.size() && digit(text[i])) ++i;
    // At least one digit must come before the point: "" and ".5" are refused here.
    if (i == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    // Remembers where the fraction starts, so the return can demand at least one digit after the
    // point and nothing following: "12.50" passes, while "5." and "1.2.3" do not.
    const std::size_t fraction = ++i;
    while (i < text.size() && digit(text[i])) ++i;
    return i > fraction && i == text.size();
}

// For "1.250" the point is at 1 and the size is 5, so 5 - 1 - 1 gives 3. Trailing zeros count, so
// pass canonical text when they should not matter.
std::size_t expensesFractionDigits(const std::string& text) {
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : text.size() - point - 1;
}

// The number of units a rate is quoted for. A missing record or a stored 0 gives 1, so the result
// can be used as a divisor.
int64_t expensesMultiplier(const std::optional<ExchangeRateEntity>& record) {
    return record && record->magnifyNum != 0 ? record->magnifyNum : 1;
}

// The expense type is held either as a plain name or as a type record; a record without a name
// gives an empty string, which the initial load uses as the sign that a lookup is needed.
std::string expensesCostName(const CostVO& cost) {
    if (const auto* text = std::get_if<std::string>(&cost.expValue)) return *text;
    return std::get<ExpElectEntity>(cost.expValue).name.value_or(std::string());
}

QString expensesRowMessage(const QString& pattern, std::size_t row) {
    return core_module::StringExt::format(pattern, QString::number(row));
}

}  // namespace

// Copies one cost into a row. The cost's localMoney is not taken over, as the row computes it from
// amount and rate, and the key is left for the bloc to assign.
TransferStockExpenseViewModel TransferStockExpenseViewModel::fromCostVO(
    const CostVO& cost, bool canEditExchangeRate, CurrencyEntity currency,
    std::optional<ExchangeRateEntity> exchangeRate) {
    TransferStockExpenseViewModel row;
    row.id = cost.exp;
    row.name = expensesCostName(cost);
    row.note = cost.data;
    row.amount = cost.money;
    row.currency = std::move(currency);
    row.exchangeRate = std::move(exchangeRate);
    row.canEditExchangeRate = canEditExchangeRate;
    return row;
}

// The rate for one unit. Without a record it shows 1, which does not make the row valid:
// validation reads the record itself and reports the missing rate.
std::string TransferStockExpenseViewModel::displayRate() const {
    if (!exchangeRate || exchangeRate->magnifyNum == 0) return "1";
    return expensesCanonical(exchangeRate->effectiveRate());
}

// Amount times the rate for one unit, rounded only at the end. A blank amount counts as 0; 100 at
// a rate of 7.25 gives 725.
std::string TransferStockExpenseViewModel::localAmount() const {
    const std::string typed = expensesTrimmed(amount);
    const std::string product =
        core_module::CalculatorCore(typed.empty() ? std::string("0") : typed, kExpenseLocalAmountPlaces)
            .multiply(displayRate())
            .exactText();
    return expensesCanonical(core_module::roundDecimalText(product, kExpenseLocalAmountPlaces));
}

// The type goes back as id plus plain name, even if the cost came with a full type record. The
// amount keeps the text as typed, while localMoney is computed afresh.
CostVO TransferStockExpenseViewModel::toCostVO() const {
    CostVO cost;
    cost.exp = id;
    cost.expValue = name;
    cost.data = note;
    cost.money = amount;
    cost.localMoney = localAmount();
    cost.currency = currency;
    cost.exchangeRate = exchangeRate;
    return cost;
}

QString TransferStockExpenseViewModel::toString() const {
    // The two numbers are filled in first and the texts together in one final call, so a marker
    // such as "%6" inside a name or note is not replaced.
    return QStringLiteral(
               "TransferStockExpenseViewModel(key: %1, id: %2, name: %3, note: %4, amount: %5, "
               "currency: %6, exchangeRate: %7, canEditExchangeRate: %8)")
        .arg(key)
        .arg(id)
        .arg(QString::fromStdString(name), QString::fromStdString(note), QString::fromStdString(amount),
             QString::fromStdString(currency.currencyCode),
             exchangeRate ? QString::fromStdString(exchangeRate->rate) : QStringLiteral("null"),
             canEditExchangeRate ? QStringLiteral("true") : QStringLiteral("false"));
}

QString TransferStockExpensesInitial::toString() const {
    return QStringLiteral("TransferStockExpensesEvent.initial(costs: %1)").arg(costs.size());
}
QString TransferStockExpensesRemoveExpense::toString() const {
    return QStringLiteral("TransferStockExpensesEvent.removeExpense(index: %1)").arg(index);
}
QString TransferStockExpensesUpdateType::toString() const {
    return QStringLiteral("TransferStockExpensesEvent.updateType(index: %1, id: %2, name: %3)")
        .arg(index)
        .arg(id)
        .arg(QString::fromStdString(name));
}
QString TransferStockExpensesUpdateAmount::toString() const {
    return QStringLiteral("TransferStockExpensesEvent.updateAmount(index: %1, amount: %2)")
        .arg(index)
        .arg(QString::fromStdString(amount));
}
QString TransferStockExpensesUpdateNote::toString() const {
    return QStringLiteral("TransferStockExpensesEvent.updateNote(index: %1, note: %2)")
        .arg(index)
        .arg(QString::fromStdString(note));
}
QString TransferStockExpensesUpdateExchangeRate::toString() const {
    return QStringLiteral("TransferStockExpensesEvent.updateExchangeRate(index: %1, displayRate: %2)")
        .arg(index)
        .arg(QString::fromStdString(displayRate));
}
QString TransferStockExpensesSelectCurrency::toString() const {
    return QStringLiteral("TransferStockExpensesEvent.selectCurrency(index: %1, currency: %2)")
        .arg(index)
        .arg(QString::fromStdString(currency.currencyCode));
}
QString TransferStockExpensesState::toString() const {
    return core_module::stateText(*this);
}

TransferStockExpensesBloc::TransferStockExpensesBloc(std::vector<CostVO> costs,
                                                     std::optional<CurrencyEntity> defaultCurrency,
                                                     std::optional<ExchangeRateEntity> defaultExchangeRate)
    : BaseBloc(TransferStockExpensesState{}),
      defaultCurrency_(std::move(defaultCurrency)),
      defaultExchangeRate_(std::move(defaultExchangeRate)) {
    on<TransferStockExpensesInitial>(&TransferStockExpensesBloc::onInitial);
    on<TransferStockExpensesAddExpense>(&TransferStockExpensesBloc::onAddExpense);
    on<TransferStockExpensesRemoveExpense>(&TransferStockExpensesBloc::onRemoveExpense);
    on<TransferStockExpensesUpdateType>(&TransferStockExpensesBloc::onUpdateType);
    on<TransferStockExpensesUpdateAmount>(&TransferStockExpensesBloc::onUpdateAmount);
    on<TransferStockExpensesUpdateNote>(&TransferStockExpensesBloc::onUpdateNote);
    on<TransferStockExpensesUpdateExchangeRate>(&TransferStockExpensesBloc::onUpdateExchangeRate);
    on<TransferStockExpensesSelectCurrency>(&TransferStockExpensesBloc::onSelectCurrency);
    // The given costs enter as an event, so they go through the same handler as any later restart
    // and the rows appear once it has run.
    add(TransferStockExpensesInitial{std::move(costs)});
}

// Currencies are compared by id alone; code and symbol play no part.
bool TransferStockExpensesBloc::isLocalCurrency(const CurrencyEntity& currency) {
    return currency.id == config_module::Config::symbol().currencyId;
}

// The currency for costs that name none: the default given to the constructor, or else the local
// currency built from the configuration.
CurrencyEntity TransferStockExpensesBloc::effectiveDefaultCurrency() const {
    if (defaultCurrency_) return *defaultCurrency_;
    const auto& symbol = config_module::Config::symbol();
    CurrencyEntity local;
    local.id = symbol.currencyId;
    local.currencyCode = symbol.currencyCode.toStdString();
    local.currencySymbol = symbol.currencySymbol.toStdString();
    return local;
}

// The rate is fixed for the default currency and for the local one. With local currency 1 and
// default 2, a row in currency 3 can be edited and rows in 1 or 2 cannot.
bool TransferStockExpensesBloc::canEditExchangeRate(const CurrencyEntity& currency) const {
    if (defaultCurrency_ && currency.id == defaultCurrency_->id) return false;
    return !isLocalCurrency(currency);
}

// A one-to-one record from the currency to the local one. It is meant for the local currency
// itself, which validation requires to have a rate of exactly 1.
ExchangeRateEntity TransferStockExpensesBloc::localRateRecord(const CurrencyEntity& currency) {
    const auto& symbol = config_module::Config::symbol();
    ExchangeRateEntity record;
    record.localCurrencyId = symbol.currencyId;
    record.localCurrency = symbol.currencyCode.toStdString();
    record.foreignCurrencyId = currency.id;
    record.foreignCurrency = currency.currencyCode;
    record.rate = "1";
    record.magnifyNum = 1;
    return record;
}

std::optional<QString> TransferStockExpensesBloc::validate() const {
    return validationFailure(state().rows);
}

// Checks the rows from the top and returns the first message found, or nothing when all pass; an
// empty list passes. The order within a row matters: the rate is known to be a plain decimal
// before it is divided and compared.
std::optional<QString> TransferStockExpensesBloc::validationFailure(
    const std::vector<TransferStockExpenseViewModel>& rows) {
    const erp_module::ErpTexts s;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // Messages count rows from 1.
        const std::size_t number = i + 1;
        if (row.id < 1) return s.please_select_expense_type();
        if (expensesTrimmed(row.amount).empty()) return s.please_enter_the_amount();
        // A missing record and a blank rate are treated alike.
        const std::string rate = row.exchangeRate ? expensesTrimmed(row.exchangeRate->rate) : std::string();
        if (rate.empty()) return expensesRowMessage(s.import_exchange_rate_empty(), number);
        if (!expensesPlainDecimal(rate))
            return expensesRowMessage(s.import_exchange_rate_must_be_numeric(), number);
        // Turns the stored rate into the rate for one unit: 725 with a multiplier of 100 becomes
        // 7.25. The checks below use this value, not the stored text.
        const std::string rateText = expensesCanonical(
            data_module::pricingQuotient(rate, std::to_string(expensesMultiplier(row.exchangeRate))));
        // Signs were refused above, so this is where a rate of zero is stopped.
        if (data_module::compareAmounts(rateText, "0") <= 0)
            return expensesRowMessage(s.import_exchange_rate_must_be_greater_than_zero(), number);
        if (expensesFractionDigits(rateText) > kExpenseRatePlacesLimit)
            return expensesRowMessage(s.import_exchange_rate_decimal_places_limit(), number);
        // Compared by value, so a local rate written as "1.0" passes.
        if (isLocalCurrency(row.currency) && data_module::compareAmounts(rateText, "1") != 0)
            return expensesRowMessage(s.import_local_currency_exchange_rate_must_be_one(), number);
    }
    return std::nullopt;
}

// Builds a row and gives it its key. The local currency gets the one-to-one record whatever the
// cost carries; otherwise the cost's own record comes before the default one, and both may be
// absent.
TransferStockExpenseViewModel TransferStockExpensesBloc::rowFromCost(const CostVO& cost) {
    CurrencyEntity currency = cost.currency.value_or(effectiveDefaultCurrency());
    std::optional<ExchangeRateEntity> record;
    if (isLocalCurrency(currency))
        record = localRateRecord(currency);
    else
        record = cost.exchangeRate ? cost.exchangeRate : defaultExchangeRate_;
    // Worked out before the call below, which moves currency away.
    const bool editable = canEditExchangeRate(currency);
    auto row =
        TransferStockExpenseViewModel::fromCostVO(cost, editable, std::move(currency), std::move(record));
    // Each row takes the next number, and numbers are not reused after a removal, so an old key
    // cannot reach a newer row.
    row.key = nextKey_++;
    return row;
}

bool TransferStockExpensesBloc::validIndex(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && std::size_t(index) < state().rows.size();
}

// Applies change to the row with this key in the current state and emits the result. If the row
// has been removed meanwhile, nothing is emitted.
template <class Change>
void TransferStockExpensesBloc::changeRow(int64_t key, Change change) {
    auto next = state();
    const auto found =
        std::find_if(next.rows.begin(), next.rows.end(),
                     [key](const TransferStockExpenseViewModel& row) { return row.key == key; });
    if (found == next.rows.end()) return;
    change(*found);
    emit(std::move(next));
}

QCoro::Task<> TransferStockExpensesBloc::onInitial(const TransferStockExpensesInitial& event) {
    std::vector<CostVO> costs = event.costs;
    // An empty list starts with one blank row, so there is something to fill in.
    if (costs.empty()) costs.push_back(CostVO{.money = ""});
    TransferStockExpensesState next;
    for (const CostVO& cost : costs) next.rows.push_back(rowFromCost(cost));
    // Rows with a type id but no name need a lookup; rows without a type have nothing to look up.
    std::vector<int64_t> unnamed;
    for (const auto& row : next.rows)
        if (row.name.empty() && row.id > 0) unnamed.push_back(row.id);
    // Read before next is moved away. There are no more ids to look up than rows, so one page of
    // this size has room for all of them.
    const auto pageSize = int64_t(next.rows.size());
    // Emitted before the request, so the rows can be shown and edited while the names are on their
    // way.
    emit(std::move(next));
    if (unnamed.empty()) co_return;

    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    const auto alive = lifetime();
    auto asking = expElect(*api, 1, pageSize, "", unnamed);
    const auto answer = co_await std::move(asking);
    // A failed lookup is silent: the rows stay usable with their names empty.
    if (!alive || answer.isLeft()) co_return;
    const std::vector<ExpElectEntity> types =
        answer.right().value_or(PageEntity<ExpElectEntity>{}).dataOrEmpty();
    if (types.empty()) co_return;
    // rows named meanwhile keep their names; rows added meanwhile have no type to name
    auto named = state();
    for (auto& row : named.rows) {
        if (!row.name.empty()) continue;
        // Matched by the row's present type id, so a type that was not in the answer leaves the
        // name empty.
        const auto type = std::find_if(types.begin(), types.end(),
                                       [&row](const ExpElectEntity& t) { return t.id == row.id; });
        if (type != types.end()) row.name = type->name.value_or(std::string());
    }
    emit(std::move(named));
}

void TransferStockExpensesBloc::onAddExpense(const TransferStockExpensesAddExpense&) {
    CostVO blank;
    blank.money = "";
    // Set explicitly, so the new row starts in the default currency and rowFromCost picks the
    // matching rate and edit flag.
    blank.currency = effectiveDefaultCurrency();
    auto next = state();
    next.rows.push_back(rowFromCost(blank));
    emit(std::move(next));
}

void TransferStockExpensesBloc::onRemoveExpense(const TransferStockExpensesRemoveExpense& event) {
    if (!validIndex(event.index)) return;
    auto next = state();
    // Must come before the row is erased, as the key is read from it. Dropping the entry makes a
    // rate answer still under way for this row end without effect.
    latestCurrencyAsk_.erase(next.rows[std::size_t(event.index)].key);
    next.rows.erase(next.rows.begin() + event.index);
    emit(std::move(next));
}

void TransferStockExpensesBloc::onUpdateType(const TransferStockExpensesUpdateType& event) {
    if (!validIndex(event.index)) return;
    // Id and name change in one emit, so the state does not show the new type with the old name.
    changeRow(state().rows[std::size_t(event.index)].key, [&event](TransferStockExpenseViewModel& row) {
        row.id = event.id;
        row.name = event.name;
    });
}

void TransferStockExpensesBloc::onUpdateAmount(const TransferStockExpensesUpdateAmount& event) {
    if (!validIndex(event.index)) return;
    changeRow(state().rows[std::size_t(event.index)].key,
              [&event](TransferStockExpenseViewModel& row) { row.amount = event.amount; });
}

void TransferStockExpensesBloc::onUpdateNote(const TransferStockExpensesUpdateNote& event) {
    if (!validIndex(event.index)) return;
    changeRow(state().rows[std::size_t(event.index)].key,
              [&event](TransferStockExpenseViewModel& row) { row.note = event.note; });
}

void TransferStockExpensesBloc::onUpdateExchangeRate(const TransferStockExpensesUpdateExchangeRate& event) {
    // The edit flag is enforced here too, not just by the page: a rate event for a fixed row is
    // ignored.
    if (!validIndex(event.index) || !state().rows[std::size_t(event.index)].canEditExchangeRate) return;
    changeRow(state().rows[std::size_t(event.index)].key, [&event](TransferStockExpenseViewModel& row) {
        // The typed rate is for one unit while the record stores it for multiplier units: 7.3
        // typed with a multiplier of 100 is stored as 730 beside 100.
        const int64_t multiplier = expensesMultiplier(row.exchangeRate);
        // a copy: the old record may be the caller's line's or the default one
        ExchangeRateEntity record = row.exchangeRate.value_or(ExchangeRateEntity{});
        record.rate =
            core_module::CalculatorCore(event.displayRate).multiply(std::to_string(multiplier)).exactText();
        // Written back because a missing or zero multiplier was taken as 1 above; the rate and its
        // multiplier must agree.
        record.magnifyNum = multiplier;
        row.exchangeRate = std::move(record);
    });
}

// Gives a row a new currency with a matching rate. The local and default currencies are settled at
// once; any other asks the server, and the row keeps its old currency until the answer arrives.
QCoro::Task<> TransferStockExpensesBloc::onSelectCurrency(const TransferStockExpensesSelectCurrency& event) {
    if (!validIndex(event.index)) co_return;
    // The key is taken before any wait, as the index may point to another row afterwards.
    const int64_t key = state().rows[std::size_t(event.index)].key;
    const int64_t ask = ++currencyAsks_;
    // Recorded for the immediate choices too. If ask 1 is waiting for the server and the user then
    // picks the local currency as ask 2, answer 1 finds 2 here and is dropped.
    latestCurrencyAsk_[key] = ask;
    // A copy, because it is used again after the wait.
    const CurrencyEntity currency = event.currency;
    std::optional<ExchangeRateEntity> record;
    if (isLocalCurrency(currency)) {
        record = localRateRecord(currency);
    } else if (defaultCurrency_ && currency.id == defaultCurrency_->id) {
        record = defaultExchangeRate_;
    } else {
        const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
        // Without the service the row is left unchanged.
        if (!api) co_return;
        const auto alive = lifetime();
        auto asking = getLastNewExchangeRate(*api, currency.id);
        const auto answer = co_await std::move(asking);
        if (!alive) co_return;
        // Uses find rather than the index operator, which would add an entry for a removed row.
        const auto latest = latestCurrencyAsk_.find(key);
        if (latest == latestCurrencyAsk_.end() || latest->second != ask)
            co_return;  // removed, or asked again
        if (answer.isLeft()) {
            // the old currency's rate would convert the amount wrongly: the row goes without one
            core_module::showToast(QString::fromStdString(answer.left().message));
        } else {
            record = answer.right();
        }
    }
    const bool editable = canEditExchangeRate(currency);
    // Currency, rate and edit flag change together, so a new currency does not appear beside the
    // old rate. After a failed request the record is empty, and validation refuses the row until
    // it has a rate.
    changeRow(key, [&](TransferStockExpenseViewModel& row) {
        row.currency = currency;
        row.exchangeRate = record;
        row.canEditExchangeRate = editable;
    });
}

}  // namespace erp_module
