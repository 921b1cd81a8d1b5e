/*
 * Builds the receipt editor's widgets once and then redraws them from the state of bloc_. Taps and
 * typed text become events for the bloc, and the states that come back through states_ reach
 * render, which passes each one to the header, lines and totals. The date, rate, payment line,
 * customer, currency, store and person are chosen in separate sheets or pages. Their answers
 * arrive later, so each is guarded by a QPointer to the page and is dropped if the page has gone.
 * No handler writes a chosen value into a widget itself; the value shows up when the bloc emits a
 * state that holds it.
 */
#include "erp_module/src/receipt/screen/receive_payment_edit_page.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_bloc.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_values.h"
#include "erp_module/src/receipt/widget/receive_edit_add_payment_bottom_sheet.h"
#include "erp_module/src/receipt/widget/receive_edit_notes_files_view.h"
#include "erp_module/src/sales_document/sheet/change_rate_page.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_document/widget/sale_detail_texts.h"
#include "erp_module/src/text/exchange_rate_text.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Pixels above, below and between the sections. Rows inside the form use half of it, 6.
constexpr int kReceiptPageGap = 12;
// Days after today that the calendar still offers, counted from the day the calendar is opened.
constexpr int kReceiptLastDayAhead = 365;

// The button is made without a parent; Qt gives it one when its layout belongs to a widget, or
// when a nested layout is added to such a layout. The name serves as object name and as a first
// accessible name, which callers may replace. No text is set here.
QPushButton* receiptPageButton(const QString& name, QLayout* into) {
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setAccessibleName(name);
    into->addWidget(button);
    return button;
}

// A missing and an empty value look the same: the label stands alone, without a colon. With label
// "Store" and value "North" the row reads "Store: North", without a value just "Store".
QString receiptPageRow(const QString& label, const std::optional<std::string>& value) {
    return value && !value->empty() ? label + QStringLiteral(": ") + QString::fromStdString(*value) : label;
}

// A company without a date format still shows the day.
QString receiptPageDate(const QDateTime& date) {
    const QString& pattern = config_module::Config::symbol().dateTimeFormat;
    return pattern.isEmpty() ? core_module::displayDateAs(date, core_module::AppDateFormat::format4)
                             : core_module::displayDateOrEmpty(date, pattern);
}

// Shows "--" when the line has no account, the account has no name or the name is empty, so the
// first line of the row is never blank.
QString receiptLineAccount(const ReceivePaymentVo& line) {
    return line.account && line.account->name && !line.account->name->empty()
               ? QString::fromStdString(*line.account->name)
               : QStringLiteral("--");
}

// Gives three text lines: the account, the currency directly followed by the amount, and the
// reference number or "--". The currency may be empty, and then the amount stands alone.
QString receiptLineText(const ReceivePaymentVo& line, const QString& currency) {
    const erp_module::ErpTexts s;
    QString text = receiptLineAccount(line) + QLatin1Char('\n') + currency + saleDetailMoney(line.money) +
                   QLatin1Char('\n') + s.reference_no() + QStringLiteral("  ") +
                   (line.settle.empty() ? QStringLiteral("--") : QString::fromStdString(line.settle));
    // Notes add two more lines, a heading and the text, so a line without notes has three rows and
    // one with single-line notes five.
    if (!line.data.empty())
        text += QLatin1Char('\n') + s.notes() + QLatin1Char('\n') + QString::fromStdString(line.data);
    return text;
}

// Puts the day the rate took effect in brackets before the rate, with no space after the closing
// bracket. renderTotals uses the result twice, for the button's text and for its accessible name.
QString receiptRateText(const ExchangeRateEntity& rate) {
    const QString date = data_module::displayDateEnUsOrEmpty(QString::fromStdString(rate.effectiveDate),
                                                             config_module::Config::symbol().dateTimeFormat);
    return QLatin1Char('(') + erp_module::ErpTexts().as_on() + QLatin1Char(' ') + date + QLatin1Char(')') +
           exchangeRateText(QString::fromStdString(rate.foreignCurrency), QString::fromStdString(rate.rate),
                            QString::fromStdString(rate.localCurrency));
}

}  // namespace

// The order matters: the bloc comes first because the title and the notes view read from it, and
// the first render comes last because it touches nearly every widget made here.
ReceivePaymentEditPage::ReceivePaymentEditPage(std::optional<ReceivePaymentEditParams> params,
                                               ReceivePaymentEditPermission permission, QWidget* parent)
    : QWidget(parent), permission_(std::move(permission)) {
    setObjectName(QStringLiteral("ReceivePaymentEditPage"));
    // Calling an empty std::function throws, so the default is put in before render hands
    // permission_ to receiptSubmitOffered.
    if (!permission_) permission_ = [](const QString& code) { return documentUserHas(code); };
    bloc_ = std::make_unique<ReceivePaymentEditBloc>(std::move(params));
    const erp_module::ErpTexts s;
    // The title is chosen once, from the bloc as it stands at construction; later states do not
    // change it.
    auto* page = core_module::appBarColumn(
        this, {.title = bloc_->isEditing() || bloc_->isBuilt() ? s.edit_receive_payment()
                                                               : s.new_receive_payment()});
    loading_ = new core_module::LoadingIndicator;
    page->addWidget(loading_, 1);

    form_ = new QWidget;
    auto* column = new QVBoxLayout(form_);
    column->setContentsMargins(16, kReceiptPageGap, 16, kReceiptPageGap);
    column->setSpacing(kReceiptPageGap / 2);
    auto* payees = new QHBoxLayout;
    customerPayee_ = receiptPageButton(s.customer(), payees);
    storePayee_ = receiptPageButton(s.store_t(), payees);
    customerPayee_->setText(s.customer());
    storePayee_->setText(s.store_t());
    // Replaces the accessible name given by receiptPageButton, so these two switches are read out
    // as payee types and not like the customer and store rows below them.
    customerPayee_->setAccessibleName(s.payee() + QStringLiteral(" ") + s.customer());
    storePayee_->setAccessibleName(s.payee() + QStringLiteral(" ") + s.store_t());
    // Checkable lets renderHeader mark the payee type in force. The two are in no button group, so
    // it is renderHeader that sets one on and the other off.
    for (auto* payee : {customerPayee_, storePayee_}) payee->setCheckable(true);
    connect(customerPayee_, &QPushButton::clicked, this,
            [this] { bloc_->add(ReceivePaymentEditChangePayeeType{kReceiptPayeeCustomer}); });
    connect(storePayee_, &QPushButton::clicked, this,
            [this] { bloc_->add(ReceivePaymentEditChangePayeeType{kReceiptPayeeStore}); });
    column->addLayout(payees);
    // Holds both variants of the payee row side by side: customer with its currency, store with
    // the company's currency. renderHeader shows one variant at a time.
    auto* payeeRow = new QHBoxLayout;
    customer_ = receiptPageButton(QStringLiteral("payeeCustomer"), payeeRow);
    connect(customer_, &QPushButton::clicked, this, [this] { selectCustomer(); });
    currency_ = receiptPageButton(s.settlement_currency(), payeeRow);
    connect(currency_, &QPushButton::clicked, this, [this] { selectCurrency(); });
    store_ = receiptPageButton(QStringLiteral("payeeStore"), payeeRow);
    connect(store_, &QPushButton::clicked, this, [this] { selectStore(); });
    // a store pays in the company's currency: shown, never chosen
    storeCurrency_ = receiptPageButton(QStringLiteral("storeCurrency"), payeeRow);
    storeCurrency_->setEnabled(false);
    // Stretch goes by position in the row: 0 is customer_ and 2 is store_, so the names get the
    // spare width and the currencies stay narrow. Adding or moving a button above means changing
    // these indexes.
    payeeRow->setStretch(0, 1);
    payeeRow->setStretch(2, 1);
    column->addLayout(payeeRow);
    date_ = receiptPageButton(s.date(), column);
    // The task is dropped on purpose: nobody waits for it, and the coroutine runs on after the
    // click handler has returned.
    connect(date_, &QPushButton::clicked, this, [this] { (void)selectDate(); });
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("number"));
    number_->setAccessibleName(s.receive_payment_no());
    number_->setPlaceholderText(s.hint_please_enter());
    // textEdited fires for the user's typing only, not for setText, so the number written by
    // renderHeader does not come back as an event.
    connect(number_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The member pointer tells the bloc which text of the state to change; the notes below use
        // the same event with another member.
        bloc_->add(ReceivePaymentEditFieldChanged{&ReceivePaymentEditState::number, text.toStdString()});
    });
    column->addWidget(number_);
    person_ = receiptPageButton(s.sale_person(), column);
    connect(person_, &QPushButton::clicked, this, [this] { selectPerson(); });

    column->addSpacing(kReceiptPageGap);
    column->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(s.payment_details())));
    noLines_ = new QLabel(s.tip_no_payment_information());
    noLines_->setObjectName(QStringLiteral("noPaymentLines"));
    column->addWidget(noLines_);
    // A container of its own for the payment rows, so renderLines can empty linesColumn_ without
    // touching the rest of the form.
    lines_ = new QWidget;
    linesColumn_ = new QVBoxLayout(lines_);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lines_);
    auto* addPayment = receiptPageButton(QStringLiteral("+ ") + s.add_payment(), column);
    addPayment->setText(QStringLiteral("+ ") + s.add_payment());
    // No index means a new line; the rows made in renderLines pass theirs to edit an existing one.
    connect(addPayment, &QPushButton::clicked, this, [this] { openPaymentSheet(std::nullopt); });
    totalRow_ = new QWidget;
    auto* totalRow = new QHBoxLayout(totalRow_);
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalLabel_ = new QLabel;
    totalLabel_->setObjectName(QStringLiteral("paymentTotalLabel"));
    totalRow->addWidget(totalLabel_, 1);
    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("paymentTotal"));
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalRow->addWidget(total_);
    column->addWidget(totalRow_);
    local_ = new QLabel;
    local_->setObjectName(QStringLiteral("localAmount"));
    local_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(local_);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    rateDivider_ = divider;
    column->addWidget(rateDivider_);
    rate_ = receiptPageButton(QStringLiteral("exchangeRate"), column);
    connect(rate_, &QPushButton::clicked, this, [this] { (void)changeRate(); });

    column->addSpacing(kReceiptPageGap);
    notesFiles_ = new ReceiveEditNotesFilesView(bloc_->filePickerController(), [this](const QString& text) {
        bloc_->add(ReceivePaymentEditFieldChanged{&ReceivePaymentEditState::notes, text.toStdString()});
    });
    column->addWidget(notesFiles_);
    // Takes up the spare height, so the rows stay at the top when the form is shorter than the
    // view.
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("receiptEditScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the form and puts it inside its viewport, which from here
    // on is the form's parent. render relies on that parent.
    scroll->setWidget(form_);
    page->addWidget(scroll, 1);

    // The buttons sit outside the scroll area, so they stay in view however long the form grows.
    bar_ = new QWidget;
    auto* bar = new QHBoxLayout(bar_);
    bar->setContentsMargins(16, kReceiptPageGap, 16, kReceiptPageGap);
    auto* save = receiptPageButton(s.save(), bar);
    save->setText(s.save());
    connect(save, &QPushButton::clicked, this, [this] {
        // Takes the focus from the field being edited. renderHeader leaves number_ alone while it
        // has focus, so after this the next state can write its number there again.
        if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
        // The flag tells the two buttons apart: false saves only, true, sent by the other button,
        // also submits.
        bloc_->add(ReceivePaymentEditSave{false});
    });
    submit_ = receiptPageButton(s.submit_t(), bar);
    submit_->setText(s.submit_t());
    connect(submit_, &QPushButton::clicked, this, [this] { bloc_->add(ReceivePaymentEditSave{true}); });
    page->addWidget(bar_);

    // Draws the present state directly, so the page is filled without waiting for the stream to
    // bring a change.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const ReceivePaymentEditState& state) { render(state); });
}

// The subscription ends before the bloc is closed, so no state can reach render while the page is
// being taken down. Both run before the members themselves are destroyed.
ReceivePaymentEditPage::~ReceivePaymentEditPage() {
    states_.cancel();
    bloc_->close();
}

// Redraws the whole page for every state, without comparing it with the one before, so each part
// must give the same result when it is drawn again from the same state.
void ReceivePaymentEditPage::render(const ReceivePaymentEditState& state) {
    loading_->setVisible(state.loading);
    // The parent is the scroll area's viewport. It is null until setWidget has run, so render must
    // not be called earlier in the constructor.
    form_->parentWidget()->setVisible(!state.loading);
    bar_->setVisible(!state.loading);
    renderHeader(state);
    renderLines(state);
    renderTotals(state);
    notesFiles_->render(QString::fromStdString(state.notes), state.financialDocumentAttachmentRequired);
    // Worked out anew for each state, since the answer depends on the state as well as on editing
    // and the user's rights.
    submit_->setVisible(receiptSubmitOffered(state, bloc_->isEditing(), permission_));
}

// Shows the payee type, the fitting half of the payee row, and the date, number and person. When
// the payee is locked, the customer, currency and store rows stay readable but cannot be tapped.
void ReceivePaymentEditPage::renderHeader(const ReceivePaymentEditState& state) {
    const erp_module::ErpTexts s;
    const bool customerPayee = state.payeeType == kReceiptPayeeCustomer;
    const bool locked = receiptPayeeLocked(state);
    customerPayee_->setChecked(customerPayee);
    storePayee_->setChecked(!customerPayee);
    // Locked leaves only the switch of the type in force. For a locked customer receipt this line
    // gives false and the next true; unlocked, both are true.
    storePayee_->setVisible(!locked || !customerPayee);
    customerPayee_->setVisible(!locked || customerPayee);
    // Both settlement currency rows appear only when the company's setting is exactly 1; any other
    // value hides them.
    const bool multiCurrency = currentCompanyMultiCurrency() == 1;
    customer_->setVisible(customerPayee);
    customer_->setEnabled(!locked);
    customer_->setText(receiptPageRow(s.customer(), state.customer ? state.customer->name : std::nullopt));
    currency_->setVisible(customerPayee && multiCurrency);
    currency_->setEnabled(!locked);
    currency_->setText(
        receiptPageRow(s.settlement_currency(),
                       state.currency ? std::optional(state.currency->currencyCode) : std::nullopt));
    store_->setVisible(!customerPayee);
    store_->setEnabled(!locked);
    store_->setText(receiptPageRow(s.store_t(), state.store ? state.store->name : std::nullopt));
    storeCurrency_->setVisible(!customerPayee && multiCurrency);
    // The currency comes from the company's configuration and not from the state, whose currency
    // belongs to a customer payee here.
    storeCurrency_->setText(
        receiptPageRow(s.settlement_currency(), config_module::Config::symbol().currencyCode.toStdString()));
    date_->setText(s.date() + QStringLiteral(": ") + receiptPageDate(state.dateTime));
    // Calling setText during typing would move the cursor to the end, so a field with focus keeps
    // what the user typed. That text has already gone to the bloc through textEdited.
    if (!number_->hasFocus()) number_->setText(QString::fromStdString(state.number));
    person_->setText(
        receiptPageRow(s.sale_person(), state.person ? std::optional(state.person->name) : std::nullopt));
    // a row is named by what it shows
    for (auto* row : {customer_, currency_, store_, storeCurrency_, date_, person_})
        row->setAccessibleName(row->text());
}

// Throws away all rows and builds them again, so the position held by each row's buttons matches
// the list just drawn.
void ReceivePaymentEditPage::renderLines(const ReceivePaymentEditState& state) {
    // takeAt only removes the entry from the layout, so the widget and the layout item are both
    // deleted here. The index stays 0 because the remaining entries move up; null ends the loop.
    while (auto* item = linesColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    noLines_->setVisible(state.payments.empty());
    const QString currency = receiptCurrencyLabel(state.currency);
    for (std::size_t i = 0; i < state.payments.size(); ++i) {
        const auto& line = state.payments[i];
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        // Names count from 1 while events count from 0: payments[0] is "paymentLine1" and
        // "deletePayment1", and its buttons send index 0.
        auto* open = receiptPageButton(QStringLiteral("paymentLine%1").arg(i + 1), rowLayout);
        open->setText(receiptLineText(line, currency));
        // The number goes in first by itself. The three texts then go in with a single arg call,
        // so a percent sign followed by a digit in an account name is not taken for a placeholder.
        open->setAccessibleName(QStringLiteral("%1. %2  %3%4")
                                    .arg(i + 1)
                                    .arg(receiptLineAccount(line), currency, saleDetailMoney(line.money)));
        // The index is captured by value; a reference to the loop variable would be dead by the
        // time of the click.
        connect(open, &QPushButton::clicked, this, [this, i] { openPaymentSheet(i); });
        auto* remove = receiptPageButton(QStringLiteral("deletePayment%1").arg(i + 1), rowLayout);
        remove->setText(erp_module::ErpTexts().delete_());
        // The number tells the otherwise equal delete buttons apart for a screen reader.
        remove->setAccessibleName(erp_module::ErpTexts().delete_() + QStringLiteral(" %1").arg(i + 1));
        connect(remove, &QPushButton::clicked, this,
                [this, i] { bloc_->add(ReceivePaymentEditDeletePayment{i}); });
        rowLayout->setStretch(0, 1);
        linesColumn_->addWidget(row);
    }
}

// Shows the total in the receipt's currency and, where a rate applies, its worth in local currency
// together with the rate. Widgets without anything to show are hidden, not emptied.
void ReceivePaymentEditPage::renderTotals(const ReceivePaymentEditState& state) {
    const erp_module::ErpTexts s;
    const QString currency = receiptCurrencyLabel(state.currency);
    totalRow_->setVisible(!state.payments.empty());
    // The currency follows in brackets without a space, as in "(USD)"; with no currency the
    // brackets go too.
    totalLabel_->setText(s.total_t() +
                         (currency.isEmpty() ? QString() : QStringLiteral("(%1)").arg(currency)));
    total_->setText(saleDetailMoney(state.paymentTotal()));
    total_->setAccessibleName(totalLabel_->text());
    const bool showRate = receiptShowsRate(state, currentCompanyMultiCurrency() == 1);
    // Empty both when the rate is not to be shown and when the state yields none, so the code
    // below has one thing to test.
    const auto rate = showRate ? receiptRateEntity(state) : std::nullopt;
    // The local amount needs a rate and at least one line, the rate row only a rate. A receipt
    // with a rate but no lines thus shows the rate, which can be changed before any payment is
    // entered.
    local_->setVisible(rate && !state.payments.empty());
    rateDivider_->setVisible(rate.has_value());
    rate_->setVisible(rate.has_value());
    // Past this point the rate is read. The texts left in the hidden widgets are replaced before
    // they are shown again.
    if (!rate) return;
    local_->setText(QStringLiteral("≈ ") + QString::fromStdString(rate->localCurrency) + QLatin1Char(' ') +
                    saleDetailMoney(receiptLocalAmount(state)));
    rate_->setText(receiptRateText(*rate) + QStringLiteral(" ✎"));
    // Leaves out the pencil sign, which is there for the eye only.
    rate_->setAccessibleName(receiptRateText(*rate));
}

// Lets the user pick the receipt's date; closing the calendar without an answer leaves the date as
// it was.
QCoro::Task<> ReceivePaymentEditPage::selectDate() {
    // The page may be deleted while the calendar is open. After the co_await only self may be
    // used, and only once it has been tested.
    QPointer<ReceivePaymentEditPage> self(this);
    const QDate day = bloc_->state().dateTime.date();
    core_module::ShowCalendarViewOptions options;
    options.lastDay = QDate::currentDate().addDays(kReceiptLastDayAhead);
    // The calendar works with ranges, so the same day is given as start and end, and only
    // rangeStartDay is read from the answer.
    options.rangeEndDay = day;
    auto picking = core_module::showCalendarView(this, day, day, options);
    const auto picked = co_await std::move(picking);
    if (!self || !picked) co_return;
    self->bloc_->add(ReceivePaymentEditModifyDate{picked->rangeStartDay});
}

// Opens the rate page for the receipt's currency and passes on the changed rate; leaving it
// without a result changes nothing.
QCoro::Task<> ReceivePaymentEditPage::changeRate() {
    QPointer<ReceivePaymentEditPage> self(this);
    // Read only before the co_await: by the time the rate page answers, the page that owns the
    // bloc may be gone.
    const auto& state = bloc_->state();
    // Without a real currency there is nothing to set a rate for; an id of 0 counts as none.
    if (!state.currency || state.currency->id == 0) co_return;
    auto editing = showChangeRatePage(
        ChangeRatePage::paramsFor(*state.currency, state.rate.value_or(ExChangeRateLatestOperation{})));
    const auto operation = co_await std::move(editing);
    if (!self || !operation) co_return;
    self->bloc_->add(ReceivePaymentEditChangeRate{ExChangeRateOperation(*operation)});
}

// Serves both adding and editing. The index is kept until the sheet is confirmed and then decides
// which of the two events is sent.
void ReceivePaymentEditPage::openPaymentSheet(std::optional<std::size_t> index) {
    const auto& state = bloc_->state();
    // A store pays in the company's currency and a customer in the one chosen on the receipt; with
    // a customer and no currency yet it stays unset.
    std::optional<int64_t> currencyId;
    if (state.payeeType == kReceiptPayeeStore)
        currencyId = config_module::Config::symbol().currencyId;
    else if (state.currency)
        currencyId = state.currency->id;
    std::optional<ReceivePaymentVo> initial;
    // The bounds check keeps an index past the end from reading outside the list; the sheet then
    // starts empty.
    if (index && *index < state.payments.size()) initial = state.payments[*index];
    QPointer<ReceivePaymentEditPage> self(this);
    ReceiveEditAddPaymentBottomSheet::show(
        {.initial = initial, .currencyId = currencyId, .onConfirm = [self, index](ReceivePaymentVo line) {
             if (!self) return;
             if (index)
                 self->bloc_->add(ReceivePaymentEditModifyPayment{*index, line});
             else
                 self->bloc_->add(ReceivePaymentEditAddPayment{line});
         }});
}

// Opens the selector on the customer now set. An answer without a customer is ignored, so this
// sheet cannot clear the field.
void ReceivePaymentEditPage::selectCustomer() {
    QPointer<ReceivePaymentEditPage> self(this);
    auto sheet = std::make_shared<CustomerSelectorBottomSheet>(CustomerSelectorBottomSheet::Params{
        .initialValue = bloc_->state().customer,
        .onSelected = [self](std::optional<CustomerEntity> customer) {
            if (self && customer) self->bloc_->add(ReceivePaymentEditModifyCustomer{std::move(customer)});
        }});
    sheet->show();
}

void ReceivePaymentEditPage::selectCurrency() {
    const auto& state = bloc_->state();
    QPointer<ReceivePaymentEditPage> self(this);
    // The choice depends on the customer as well as on the present currency, so both are passed
    // on. The event follows only when the callback brings a currency.
    chooseCustomerCurrency(this, state.customer, state.currency, [self](CurrencyEntity chosen) {
        if (self) self->bloc_->add(ReceivePaymentEditModifyCurrency{std::move(chosen)});
    });
}

void ReceivePaymentEditPage::selectStore() {
    QPointer<ReceivePaymentEditPage> self(this);
    auto sheet = std::make_shared<StoreSelectorBottomSheet>(StoreSelectorBottomSheet::Params{
        .initialValue = bloc_->state().store,
        .onSelected = [self](std::optional<BottomSheetSelectorEntity> store) {
            // As with the customer, an empty answer sends no event and the earlier store stays.
            if (self && store) self->bloc_->add(ReceivePaymentEditModifyStore{std::move(store)});
        }});
    sheet->show();
}

void ReceivePaymentEditPage::selectPerson() {
    QPointer<ReceivePaymentEditPage> self(this);
    auto sheet = std::make_shared<EmployeeSelectorBottomSheet>(EmployeeSelectorBottomSheet::Params{
        .initialValue = bloc_->state().person, .onSelected = [self](std::optional<EmployeeEntity> person) {
            // Captures self and not this, because the sheet may answer after the editor has been
            // closed.
            if (self && person) self->bloc_->add(ReceivePaymentEditModifyPerson{std::move(person)});
        }});
    sheet->show();
}

}  // namespace erp_module
