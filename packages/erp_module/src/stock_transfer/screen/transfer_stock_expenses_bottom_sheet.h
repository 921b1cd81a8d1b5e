#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/src/entity/cost_vo.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace core_module {
class TextView;
}

class QVBoxLayout;

namespace erp_module {

class TransferStockExpensesBloc;
struct TransferStockExpenseViewModel;
struct TransferStockExpensesState;

// What Confirm hands back: one line per row, in row order.
struct TransferStockExpensesBottomSheetData {
    std::vector<CostVO> costs;
};

// The card of one row, made for the row's key and kept while the row lives, so its fields never
// show another row's texts. Its inputs report to the sheet, which turns them into events.
class TransferStockExpenseCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int64_t key)> pickType;
        std::function<void(int64_t key)> pickCurrency;
        std::function<void(int64_t key, QString)> amountEdited;
        std::function<void(int64_t key, QString)> rateEdited;
        std::function<void(int64_t key, QString)> noteEdited;
        std::function<void(int64_t key)> remove;
    };
    TransferStockExpenseCard(const TransferStockExpenseViewModel& row, bool multiCurrency, Actions actions,
                             QWidget* parent = nullptr);

    int64_t key() const { return key_; }
    void render(const TransferStockExpenseViewModel& row);

    QWidget* typeSelector() const { return type_; }
    QWidget* currencySelector() const { return currency_; }  // null with one currency
    core_module::PavuInputField* amountField() const { return amount_; }
    core_module::PavuInputField* rateField() const { return rateField_; }  // null while the rate is read-only
    core_module::TextView* rateText() const { return rateText_; }          // null while the rate is typed
    core_module::TextView* localAmountText() const { return localAmount_; }
    core_module::PavuInputField* noteField() const { return note_; }
    QWidget* deleteButton() const { return delete_; }

private:
    enum class Field { amount, rate, note };
    core_module::PavuInputField::Params fieldParams(Field which, const QString& value);
    QWidget* selectorRow(const QString& label, const QString& value, std::function<void()> onTap);
    void renderSelectors(const TransferStockExpenseViewModel& row);
    void renderRate(const TransferStockExpenseViewModel& row);

    int64_t key_;
    bool multiCurrency_;
    Actions actions_;
    QVBoxLayout* column_ = nullptr;
    QWidget* type_ = nullptr;
    QWidget* currency_ = nullptr;
    core_module::PavuInputField* amount_ = nullptr;
    QWidget* rateRow_ = nullptr;
    core_module::PavuInputField* rateField_ = nullptr;
    core_module::TextView* rateText_ = nullptr;
    core_module::TextView* localAmount_ = nullptr;
    core_module::PavuInputField* note_ = nullptr;
    QWidget* delete_ = nullptr;
    std::optional<bool> rateEditable_;
    QString shownType_;
    QString shownCurrency_;
};

// Edits the expense lines of a document: a type, an amount in any of the company's currencies
// with its rate into the company currency, and a note per row. Confirm checks the rows and closes
// with them; Cancel, the close control and a dismissal close with nothing, and the caller's lines
// stay as they were. The currency, rate and local amount show only for a multi-currency company.
class TransferStockExpensesBottomSheet : public core_module::BasePageState {
    Q_OBJECT
public:
    struct Params {
        std::vector<CostVO> costs;
        std::optional<CurrencyEntity> defaultCurrency;
        std::optional<ExchangeRateEntity> defaultExchangeRate;
    };

    explicit TransferStockExpensesBottomSheet(Params params, QWidget* parent = nullptr);
    ~TransferStockExpensesBottomSheet() override;

    // The sheet in its frame.
    static QWidget* build(Params params);
    // Over the current page; the lines Confirm handed back, none otherwise.
    static QCoro::Task<std::optional<TransferStockExpensesBottomSheetData>> show(
        std::vector<CostVO> costs, std::optional<CurrencyEntity> defaultCurrency = std::nullopt,
        std::optional<ExchangeRateEntity> defaultExchangeRate = std::nullopt);

    TransferStockExpensesBloc& bloc() const { return *bloc_; }
    // The cards shown, in row order.
    std::vector<TransferStockExpenseCard*> cards() const;
    QWidget* confirmButton() const { return confirm_; }
    QWidget* cancelButton() const { return cancel_; }

    void addRow();
    void confirm();
    void cancel();

private:
    void render(const TransferStockExpensesState& state);
    std::optional<int> indexOf(int64_t key) const;
    void pickType(int64_t key);
    void pickCurrency(int64_t key);

    std::unique_ptr<TransferStockExpensesBloc> bloc_;
    core_module::StreamSubscription states_;
    bool multiCurrency_;
    QVBoxLayout* list_ = nullptr;
    std::map<int64_t, QPointer<TransferStockExpenseCard>> cards_;
    std::vector<int64_t> order_;
    QWidget* confirm_ = nullptr;
    QWidget* cancel_ = nullptr;
};

}  // namespace erp_module
