/*
 * Shows the expense rows of a stock transfer as editable cards and hands the edited lines back
 * when the person confirms. The bloc owns the rows: a card reports an edit with its row key, the
 * sheet turns that key into the row's present index and adds an event, and the state that comes
 * back is drawn into the cards again. Cards are matched to rows by key, so a card outlives changes
 * in the list around it. Widgets hold only what is shown, and confirming reads the bloc's rows
 * rather than the fields.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_expenses_bottom_sheet.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/text_input_formatters.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_expenses_bloc.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Applies to the amount field only; the rate field sets no maxLength and is held by its formatter
// alone.
constexpr int kExpensesAmountMaxLength = 9;
// Shared by the amount and the rate: both take at most 9 digits before the point.
constexpr int kExpensesIntegerDigits = 9;
constexpr int kExpensesRateDecimalDigits = 9;

// Takes the focus from whichever field is being typed in before a row is added, a selector opens
// or the rows are confirmed. It does nothing when no widget has the focus.
void expensesSheetDropFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// The code is read from the configuration at each call and names the company currency in the
// labels of the rate and the local amount.
QString expensesSheetLocalCode() {
    return config_module::Config::symbol().currencyCode;
}

// Brings typed text into the form in which the bloc shows a rate, so two spellings of one number
// compare as equal: a typed "1.50" matches a shown "1.5". Text that is no number counts as zero.
std::string expensesSheetCanonical(const QString& text) {
    return core_module::decimalText(core_module::parseDecimalOrZero(text.toStdString()));
}

core_module::TextView* expensesSheetLabel(const QString& text) {
    return new core_module::TextView(
        text, core_module::R::style().bodyMedium.withColor(core_module::R::color().text1));
}

// A label with a value at the right that nobody edits.
QWidget* expensesSheetReadOnlyRow(const QString& label, core_module::TextView* value) {
    // The layout makes this row the parent of the label and the value, so deleting the row deletes
    // the value's text view too. A pointer kept to that view must be dropped along with the row.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->addWidget(expensesSheetLabel(label));
    line->addStretch(1);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(value);
    return row;
}

// The amount: digits only for a currency without decimals; 9 digits before the point.
std::vector<core_module::InputFormatter> expensesSheetAmountRules() {
    // The number of decimals comes from the configured symbol, not from the row's own currency.
    // With 2 places the text may hold a point and two digits after it; with 0 only digits pass.
    // The std::max keeps a negative setting from reaching the formatter.
    const int places = config_module::Config::symbol().decimalDigits;
    return {places < 1 ? core_module::digitsOnlyInputFormatter() : core_module::decimalInputFormatter(),
            core_module::AmountTextInputFormatter{.decimalDigits = std::max(places, 0),
                                                  .integerDigits = kExpensesIntegerDigits}};
}

std::vector<core_module::InputFormatter> expensesSheetRateRules() {
    return {core_module::decimalInputFormatter(),
            core_module::AmountTextInputFormatter{.decimalDigits = kExpensesRateDecimalDigits,
                                                  .integerDigits = kExpensesIntegerDigits}};
}

}  // namespace

// Builds the column from top to bottom: type, currency, amount, rate, local amount, note, delete.
// Currency, rate and local amount exist only when multiCurrency is true, and that choice is fixed
// for the card's life. The insert positions used here and in the render methods rely on this
// order.
TransferStockExpenseCard::TransferStockExpenseCard(const TransferStockExpenseViewModel& row,
                                                   bool multiCurrency, Actions actions, QWidget* parent)
    : QWidget(parent), key_(row.key), multiCurrency_(multiCurrency), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("TransferStockExpenseCard"));
    const erp_module::ErpTexts s;
    auto* content = new QWidget;
    column_ = core_module::columnLayout(content, {}, core_module::R::gap().gap8);

    // Has to run before the amount is inserted, because it fills position 0 and, with several
    // currencies, position 1.
    renderSelectors(row);
    amount_ = new core_module::PavuInputField(fieldParams(Field::amount, QString::fromStdString(row.amount)));
    amount_->textBox()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The amount follows the selectors: position 2 after type and currency, or position 1 when the
    // type stands alone.
    column_->insertWidget(multiCurrency_ ? 2 : 1, amount_);
    if (multiCurrency_) {
        // Inserts the rate at position 3, so the amount must already be in the column. What
        // follows is simply appended.
        renderRate(row);
        localAmount_ = new core_module::TextView(QString(), core_module::R::style().bodyMedium.bold());
        column_->addWidget(expensesSheetReadOnlyRow(
            core_module::StringExt::format(s.amount_in_currency(), expensesSheetLocalCode()), localAmount_));
    }
    note_ = new core_module::PavuInputField(fieldParams(Field::note, QString::fromStdString(row.note)));
    column_->addWidget(note_);

    const QColor red = core_module::R::color().red;
    auto* removeContent = new QWidget;
    auto* removeRow = core_module::rowLayout(removeContent, {}, 4);
    removeRow->addWidget(new core_module::AssetImage(QStringLiteral("images/trash.svg"), {16, 16}, red));
    removeRow->addWidget(
        new core_module::TextView(s.delete_(), core_module::R::style().bodyMedium.withColor(red)), 0,
        Qt::AlignVCenter);
    auto* remove = new zu_devora_zar::SingleGestureDetector;
    remove->setObjectName(QStringLiteral("expenseDelete"));
    remove->setChild(removeContent);
    remove->setAccessibleName(s.delete_());
    remove->setMinimumHeight(core_module::kMinTouchTarget);
    // The handler passes the key and not a position, since other rows may have come or gone since
    // the card was made.
    remove->setOnTap([this] { actions_.remove(key_); });
    delete_ = remove;
    column_->addWidget(remove, 0, Qt::AlignRight);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PavuCard(
        content, {.padding = QMargins(12, 12, 12, 12),
                  .border = core_module::BoxBorder{core_module::R::color().dividerGray, 1}}));
    // Fills the local amount, which was created empty above. The selectors stay as just built,
    // because their shown texts already match the row.
    render(row);
}

// The returned widget owns the painted selector and reacts to the tap. It offers no way to change
// its value later, which is why renderSelectors makes a new one when the text changes.
QWidget* TransferStockExpenseCard::selectorRow(const QString& label, const QString& value,
                                               std::function<void()> onTap) {
    // the selector paints the row; the tap area around it is what a person (or a reader) presses
    auto* selector = new core_module::PavuInputSelector(
        {.label = label, .value = value, .hintText = erp_module::ErpTexts().please_select()});
    // Lets presses fall through the painted selector to the detector around it; without this the
    // selector would receive them itself.
    selector->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(selector);
    tap->setAccessibleName(label);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// Replaces a selector only when its text has changed, so an edit of the amount or note leaves both
// untouched. A new widget takes the place of the old one in the column, and shownType_ and
// shownCurrency_ remember what the present widgets display.
void TransferStockExpenseCard::renderSelectors(const TransferStockExpenseViewModel& row) {
    const erp_module::ErpTexts s;
    const QString typeName = QString::fromStdString(row.name);
    // The null test matters for a new row: its empty name equals the initially empty shownType_,
    // and comparing texts alone would never create the selector.
    if (!type_ || typeName != shownType_) {
        auto* next = selectorRow(s.type_t(), typeName, [this] { actions_.pickType(key_); });
        next->setObjectName(QStringLiteral("expenseType"));
        if (type_) {
            column_->replaceWidget(type_, next);
            // Deletion waits for the event loop, so a handler of the old widget that is still on
            // the call stack can finish.
            type_->deleteLater();
        } else {
            column_->insertWidget(0, next);
        }
        type_ = next;
        shownType_ = typeName;
    }
    // With a single currency the method ends here, and currency_ stays null.
    if (!multiCurrency_) return;
    const QString code = QString::fromStdString(row.currency.currencyCode);
    if (currency_ && code == shownCurrency_) return;
    auto* next = selectorRow(s.currency(), code, [this] { actions_.pickCurrency(key_); });
    next->setObjectName(QStringLiteral("expenseCurrency"));
    if (currency_) {
        column_->replaceWidget(currency_, next);
        currency_->deleteLater();
    } else {
        column_->insertWidget(1, next);
    }
    currency_ = next;
    shownCurrency_ = code;
}

// Shows the rate in one of two shapes, a field when the row lets it be edited and plain text
// otherwise. While the shape stays the same only the text is updated; when it changes, the whole
// row widget is swapped. After each swap exactly one of rateField_ and rateText_ is set.
void TransferStockExpenseCard::renderRate(const TransferStockExpenseViewModel& row) {
    const QString label = core_module::StringExt::format(erp_module::ErpTexts().exchange_rate_in_currency(),
                                                         expensesSheetLocalCode());
    const QString shown = QString::fromStdString(row.displayRate());
    // rateEditable_ is empty until the first call, and an empty optional equals neither true nor
    // false, so the first call goes on to build the widget.
    if (rateEditable_ == row.canEditExchangeRate) {
        if (rateText_) rateText_->setText(shown);
        // a text that means the rate shown stays as typed ("1.50", "")
        if (rateField_ && expensesSheetCanonical(rateField_->text()) != row.displayRate())
            rateField_->rebuild(fieldParams(Field::rate, shown));
        return;
    }
    rateEditable_ = row.canEditExchangeRate;
    QWidget* next = nullptr;
    // Both pointers are cleared before one is set, because they refer to widgets inside the row
    // about to be deleted.
    rateField_ = nullptr;
    rateText_ = nullptr;
    if (row.canEditExchangeRate) {
        rateField_ = new core_module::PavuInputField(fieldParams(Field::rate, shown));
        rateField_->textBox()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        next = rateField_;
    } else {
        rateText_ = new core_module::TextView(shown, core_module::R::style().bodyMedium);
        next = expensesSheetReadOnlyRow(label, rateText_);
    }
    if (rateRow_) {
        column_->replaceWidget(rateRow_, next);
        // The old row is no longer in the layout but lives until the event loop deletes it, so it
        // is hidden to keep it from showing over its replacement.
        rateRow_->hide();
        rateRow_->deleteLater();  // its own edit may still be running
    } else {
        // Reached only on the first call, from the constructor, when type, currency and amount
        // hold positions 0 to 2.
        column_->insertWidget(3, next);
    }
    rateRow_ = next;
}

// Gives the complete parameters of a field, both when it is created and when it is rebuilt with
// another value, so a rebuilt field keeps its handler, label and input rules. The handlers read
// key_ when they run.
core_module::PavuInputField::Params TransferStockExpenseCard::fieldParams(Field which, const QString& value) {
    const erp_module::ErpTexts s;
    switch (which) {
        case Field::amount:
            return {.value = value,
                    .onChanged = [this](const QString& text) { actions_.amountEdited(key_, text); },
                    .label = s.amount_t(),
                    .hintText = QStringLiteral("0"),
                    .maxLength = kExpensesAmountMaxLength,
                    .inputFormatters = expensesSheetAmountRules(),
                    .textAlign = Qt::AlignRight};
        case Field::rate:
            return {.value = value,
                    .onChanged = [this](const QString& text) { actions_.rateEdited(key_, text); },
                    .label = core_module::StringExt::format(s.exchange_rate_in_currency(),
                                                            expensesSheetLocalCode()),
                    .hintText = QStringLiteral("0"),
                    .inputFormatters = expensesSheetRateRules(),
                    .textAlign = Qt::AlignRight};
        case Field::note:
            // The note leaves the switch and is built by the return below, which also gives the
            // function a result on the path after the switch.
            break;
    }
    return {.value = value,
            .onChanged = [this](const QString& text) { actions_.noteEdited(key_, text); },
            .label = s.note_t(),
            .hintText = s.please_enter()};
}

// Brings the card in line with the row after each state. Typing comes back through here as well:
// the edit goes to the bloc, and the new state is drawn into the same field. Fields are therefore
// rebuilt only when their text differs from the row's, which leaves a field alone while its own
// edit returns.
void TransferStockExpenseCard::render(const TransferStockExpenseViewModel& row) {
    renderSelectors(row);
    const QString amount = QString::fromStdString(row.amount);
    if (amount_->text() != amount) amount_->rebuild(fieldParams(Field::amount, amount));
    if (multiCurrency_) {
        renderRate(row);
        // Written on each render, as it depends on the amount and the rate together and nobody
        // types into it.
        localAmount_->setText(core_module::MoneyFormatter::format(row.localAmount()));
    }
    const QString note = QString::fromStdString(row.note);
    if (note_->text() != note) note_->rebuild(fieldParams(Field::note, note));
}

// The bloc takes over the lines and defaults. Whether the company uses several currencies is read
// once, before the first render, because each card receives the answer when it is made.
TransferStockExpensesBottomSheet::TransferStockExpensesBottomSheet(Params params, QWidget* parent)
    : BasePageState(parent),
      bloc_(std::make_unique<TransferStockExpensesBloc>(
          std::move(params.costs), std::move(params.defaultCurrency), std::move(params.defaultExchangeRate))),
      multiCurrency_(currentCompanyMultiCurrency() == 1) {
    setObjectName(QStringLiteral("TransferStockExpensesBottomSheet"));
    const erp_module::ErpTexts s;
    auto* listBody = new QWidget;
    list_ = new QVBoxLayout(listBody);
    list_->setContentsMargins(12, 12, 12, 12);
    list_->setSpacing(core_module::R::gap().gap12);
    // The stretch stays the last item and keeps a short list at the top. Cards are inserted by row
    // index, which always puts them before it.
    list_->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(listBody);

    auto* cancelButton = new core_module::TWOutlineButton(
        new core_module::TextView(s.cancel_t(), core_module::R::style().bodyMedium),
        {.onTap = [this] { cancel(); }, .height = 40});
    cancelButton->setAccessibleName(s.cancel_t());
    auto* confirmButton = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), core_module::R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { confirm(); }, .height = 40});
    confirmButton->setAccessibleName(s.confirm_t());
    cancel_ = cancelButton;
    confirm_ = confirmButton;
    auto* footer = new QWidget;
    auto* buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(12, 8, 12, 12);
    buttons->setSpacing(12);
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(confirmButton, 1);

    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(scroll, 1);
    column->addWidget(footer);

    // The listener captures the bare this, so the subscription must be cancelled before the sheet
    // goes; the destructor does that first.
    states_ = bloc_->stream().listen([this](const TransferStockExpensesState& state) { render(state); });
    // Draws the rows the bloc already holds without waiting for a state from the stream. The list
    // layout has to exist by now.
    render(bloc_->state());
    initState();
}

// The subscription ends before the bloc is closed, so nothing sent during closing can reach render
// on a sheet that is being destroyed.
TransferStockExpensesBottomSheet::~TransferStockExpensesBottomSheet() {
    states_.cancel();
    bloc_->close();
}

// The add button goes to the surrounding frame and not into the sheet, so its handler holds the
// sheet through a QPointer and does nothing once the sheet is gone.
QWidget* TransferStockExpensesBottomSheet::build(Params params) {
    auto* sheet = new TransferStockExpensesBottomSheet(std::move(params));
    QPointer<TransferStockExpensesBottomSheet> self(sheet);
    auto* add = wholeListSheetAddButton([self] {
        if (self) self->addRow();
    });
    return new core_module::BottomSheetBox2(sheet, erp_module::ErpTexts().expenses(), add);
}

QCoro::Task<std::optional<TransferStockExpensesBottomSheetData>> TransferStockExpensesBottomSheet::show(
    std::vector<CostVO> costs, std::optional<CurrencyEntity> defaultCurrency,
    std::optional<ExchangeRateEntity> defaultExchangeRate) {
    Params params{.costs = std::move(costs),
                  .defaultCurrency = std::move(defaultCurrency),
                  .defaultExchangeRate = std::move(defaultExchangeRate)};
    // The builder captures params by value and build receives a copy, so the builder may run more
    // than once and always starts from the same lines.
    auto shown = showWholeListSheet([params] { return build(params); });
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return wholeListSheetResult<TransferStockExpensesBottomSheetData>(result);
}

// Walks order_ because cards_ is a map sorted by key, which need not be the order of the rows. A
// card that has been destroyed leaves a null pointer and is skipped.
std::vector<TransferStockExpenseCard*> TransferStockExpensesBottomSheet::cards() const {
    std::vector<TransferStockExpenseCard*> shown;
    for (const int64_t key : order_) {
        const auto found = cards_.find(key);
        if (found != cards_.end() && found->second) shown.push_back(found->second);
    }
    return shown;
}

// Translates a card's lasting key into the index that the bloc's events expect. The index holds
// only for the present state: with keys 1, 2, 3, removing the first row moves key 3 from index 2
// to 1. Callers look it up right before adding an event, and drop the event when the row has gone.
std::optional<int> TransferStockExpensesBottomSheet::indexOf(int64_t key) const {
    const auto& rows = bloc_->state().rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].key == key) return int(i);
    return std::nullopt;
}

// Matches the cards to the rows in three passes: update or create a card for each row, drop cards
// whose key has vanished, then put the rest in row order. Keys must be unique among the rows,
// since two rows with one key would share a card.
void TransferStockExpensesBottomSheet::render(const TransferStockExpensesState& state) {
    std::vector<int64_t> order;
    for (const auto& row : state.rows) {
        order.push_back(row.key);
        // Looking up a new key adds an empty entry, and the reference lets the card created below
        // be stored straight into it.
        auto& card = cards_[row.key];
        if (card) {
            card->render(row);
            continue;
        }
        QPointer<TransferStockExpensesBottomSheet> self(this);
        TransferStockExpenseCard::Actions actions{
            .pickType =
                [self](int64_t key) {
                    if (self) self->pickType(key);
                },
            .pickCurrency =
                [self](int64_t key) {
                    if (self) self->pickCurrency(key);
                },
            .amountEdited =
                [self](int64_t key, QString text) {
                    const auto index = self ? self->indexOf(key) : std::nullopt;
                    if (index)
                        self->bloc_->add(TransferStockExpensesUpdateAmount{*index, text.toStdString()});
                },
            .rateEdited =
                [self](int64_t key, QString text) {
                    const auto index = self ? self->indexOf(key) : std::nullopt;
                    if (index)
                        self->bloc_->add(TransferStockExpensesUpdateExchangeRate{*index, text.toStdString()});
                },
            .noteEdited =
                [self](int64_t key, QString text) {
                    const auto index = self ? self->indexOf(key) : std::nullopt;
                    if (index) self->bloc_->add(TransferStockExpensesUpdateNote{*index, text.toStdString()});
                },
            .remove =
                [self](int64_t key) {
                    const auto index = self ? self->indexOf(key) : std::nullopt;
                    if (index) self->bloc_->add(TransferStockExpensesRemoveExpense{*index});
                },
        };
        card = new TransferStockExpenseCard(row, multiCurrency_, std::move(actions));
    }
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (std::find(order.begin(), order.end(), it->first) != order.end()) {
            ++it;
            continue;
        }
        if (it->second) {
            list_->removeWidget(it->second);
            // Hidden at once, because the card itself survives until the event loop deletes it.
            it->second->hide();
            it->second->deleteLater();  // its delete tap may still be running
        }
        it = cards_.erase(it);
    }
    // Each card is taken out and put back at its row's index. When index i is handled, positions 0
    // to i-1 already hold the right cards, so one pass is enough for any order. For a card just
    // created the removal has no effect, and the insertion adds it for the first time.
    for (std::size_t i = 0; i < order.size(); ++i) {
        TransferStockExpenseCard* card = cards_[order[i]];
        list_->removeWidget(card);
        list_->insertWidget(int(i), card);
    }
    order_ = std::move(order);
}

void TransferStockExpensesBottomSheet::addRow() {
    expensesSheetDropFocus();
    bloc_->add(TransferStockExpensesAddExpense{});
}

// Opens the type selector for one row. The row can move or disappear while the selector is open,
// so the callback keeps the key and looks the index up again instead of reusing the one found
// here.
void TransferStockExpensesBottomSheet::pickType(int64_t key) {
    const auto index = indexOf(key);
    if (!index) return;
    expensesSheetDropFocus();
    const auto& row = bloc_->state().rows[std::size_t(*index)];
    ExpElectSelectorBottomSheet::Params params;
    // An id above 0 means a type has been chosen and is preselected; otherwise the selector opens
    // without an initial value.
    if (row.id > 0) {
        ExpElectEntity current;
        current.id = row.id;
        current.name = row.name;
        params.initialValue = current;
    }
    QPointer<TransferStockExpensesBottomSheet> self(this);
    params.onSelected = [self, key](std::optional<ExpElectEntity> picked) {
        if (!self || !picked) return;
        const auto at = self->indexOf(key);
        if (!at) return;
        // A picked entry without an id is passed on as 0, which agrees with the test for a chosen
        // type above.
        self->bloc_->add(TransferStockExpensesUpdateType{*at, picked->id.value_or(0),
                                                         picked->name.value_or(std::string())});
    };
    std::make_shared<ExpElectSelectorBottomSheet>(std::move(params))->show();
}

// Works like pickType, but the row's currency is always handed over as the initial value. The rate
// row is not touched here; it follows when the next state reaches the card.
void TransferStockExpensesBottomSheet::pickCurrency(int64_t key) {
    const auto index = indexOf(key);
    if (!index) return;
    expensesSheetDropFocus();
    CurrencySelectorBottomSheet::Params params;
    params.initialValue = bloc_->state().rows[std::size_t(*index)].currency;
    QPointer<TransferStockExpensesBottomSheet> self(this);
    params.onSelected = [self, key](std::optional<CurrencyEntity> picked) {
        if (!self || !picked) return;
        const auto at = self->indexOf(key);
        if (at) self->bloc_->add(TransferStockExpensesSelectCurrency{*at, *picked});
    };
    std::make_shared<CurrencySelectorBottomSheet>(std::move(params))->show();
}

// Validates first and closes only if there is no failure. On failure the message is shown as a
// toast and the sheet stays open with its rows unchanged. With no rows and no failure the result
// is an empty list, which differs from the missing result of a cancel.
void TransferStockExpensesBottomSheet::confirm() {
    expensesSheetDropFocus();
    if (const auto failure = bloc_->validate()) {
        core_module::showToast(*failure);
        return;
    }
    TransferStockExpensesBottomSheetData data;
    for (const auto& row : bloc_->state().rows) data.costs.push_back(row.toCostVO());
    core_module::RouteHost::pop(this, QVariant::fromValue(data));
}

// Pops without a value, so the caller of show can tell this from a confirmed list.
void TransferStockExpensesBottomSheet::cancel() {
    core_module::RouteHost::pop(this);
}

}  // namespace erp_module
