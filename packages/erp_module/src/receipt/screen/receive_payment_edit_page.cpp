#include "erp_module/src/receipt/screen/receive_payment_edit_page.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_bloc.h"
#include "erp_module/src/receipt/widget/receive_edit_add_payment_bottom_sheet.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QApplication>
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

constexpr int kReceiptPageGap = 12;

QPushButton* receiptPageButton(const QString& name, QLayout* into) {
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setAccessibleName(name);
    into->addWidget(button);
    return button;
}

QString receiptPageRow(const QString& label, const std::optional<std::string>& value) {
    return value && !value->empty() ? label + QStringLiteral(": ") + QString::fromStdString(*value) : label;
}

QString receiptLineText(const ReceivePaymentVo& line) {
    const QString account = line.account && line.account->name ? QString::fromStdString(*line.account->name)
                                                               : core_module::S().fund_account();
    return account + QStringLiteral("  ") + QString::fromStdString(line.money);
}

}  // namespace

ReceivePaymentEditPage::ReceivePaymentEditPage(std::optional<ReceivePaymentEditParams> params,
                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ReceivePaymentEditPage"));
    bloc_ = std::make_unique<ReceivePaymentEditBloc>(std::move(params));
    const core_module::S s;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new core_module::PavuAppBar(
        {.title = bloc_->isEditing() ? s.edit_receive_payment() : s.new_receive_payment()}));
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
    customerPayee_->setAccessibleName(s.payee() + QStringLiteral(" ") + s.customer());
    storePayee_->setAccessibleName(s.payee() + QStringLiteral(" ") + s.store_t());
    for (auto* payee : {customerPayee_, storePayee_}) payee->setCheckable(true);
    connect(customerPayee_, &QPushButton::clicked, this,
            [this] { bloc_->add(ReceivePaymentEditChangePayeeType{kReceiptPayeeCustomer}); });
    connect(storePayee_, &QPushButton::clicked, this,
            [this] { bloc_->add(ReceivePaymentEditChangePayeeType{kReceiptPayeeStore}); });
    column->addLayout(payees);
    customer_ = receiptPageButton(QStringLiteral("payeeCustomer"), column);
    customer_->setAccessibleName(s.customer());
    connect(customer_, &QPushButton::clicked, this, [this] { selectCustomer(); });
    currency_ = receiptPageButton(s.currency(), column);
    connect(currency_, &QPushButton::clicked, this, [this] { selectCurrency(); });
    store_ = receiptPageButton(QStringLiteral("payeeStore"), column);
    store_->setAccessibleName(s.store_t());
    connect(store_, &QPushButton::clicked, this, [this] { selectStore(); });
    date_ = new QLabel;
    date_->setObjectName(s.date());
    column->addWidget(date_);
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("number"));
    number_->setAccessibleName(QStringLiteral("No."));
    connect(number_, &QLineEdit::textEdited, this,
            [this](const QString& text) { bloc_->add(ReceivePaymentEditModifyNumber{text.toStdString()}); });
    column->addWidget(number_);
    person_ = receiptPageButton(s.sale_person(), column);
    connect(person_, &QPushButton::clicked, this, [this] { selectPerson(); });

    lines_ = new QWidget;
    linesColumn_ = new QVBoxLayout(lines_);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lines_);
    auto* addPayment = receiptPageButton(QStringLiteral("+ ") + s.add_payment(), column);
    addPayment->setText(QStringLiteral("+ ") + s.add_payment());
    connect(addPayment, &QPushButton::clicked, this, [this] { openPaymentSheet(std::nullopt); });
    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("paymentTotal"));
    column->addWidget(total_);
    rate_ = new QLabel;
    rate_->setObjectName(QStringLiteral("exchangeRate"));
    column->addWidget(rate_);
    notes_ = new QLineEdit;
    notes_->setObjectName(s.notes());
    notes_->setAccessibleName(s.notes());
    connect(notes_, &QLineEdit::textEdited, this,
            [this](const QString& text) { bloc_->add(ReceivePaymentEditModifyNotes{text.toStdString()}); });
    column->addWidget(notes_);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("receiptEditScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form_);
    page->addWidget(scroll, 1);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, kReceiptPageGap, 16, kReceiptPageGap);
    auto* save = receiptPageButton(s.save(), bar);
    save->setText(s.save());
    connect(save, &QPushButton::clicked, this, [this] {
        if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
        bloc_->add(ReceivePaymentEditSave{false});
    });
    submit_ = receiptPageButton(s.submit_t(), bar);
    submit_->setText(s.submit_t());
    connect(submit_, &QPushButton::clicked, this, [this] { bloc_->add(ReceivePaymentEditSave{true}); });
    page->addLayout(bar);

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const ReceivePaymentEditState& state) { render(state); });
}

ReceivePaymentEditPage::~ReceivePaymentEditPage() {
    states_.cancel();
    bloc_->close();
}

void ReceivePaymentEditPage::render(const ReceivePaymentEditState& state) {
    const core_module::S s;
    loading_->setVisible(state.loading);
    form_->parentWidget()->setVisible(!state.loading);
    const bool customerPayee = state.payeeType == kReceiptPayeeCustomer;
    // a built receipt belongs to its invoice's customer: only that option, nothing to change
    const bool locked = bloc_->isBuilt();
    customerPayee_->setChecked(customerPayee);
    storePayee_->setChecked(!customerPayee);
    storePayee_->setVisible(!locked || !customerPayee);
    customerPayee_->setVisible(!locked || customerPayee);
    customer_->setVisible(customerPayee);
    customer_->setEnabled(!locked);
    customer_->setText(receiptPageRow(s.customer(), state.customer ? state.customer->name : std::nullopt));
    const bool multiCurrency = currentCompanyMultiCurrency() == 1;
    currency_->setVisible(customerPayee && multiCurrency);
    currency_->setEnabled(!locked);
    currency_->setText(receiptPageRow(
        s.currency(), state.currency ? std::optional(state.currency->currencyCode) : std::nullopt));
    store_->setVisible(!customerPayee);
    store_->setText(receiptPageRow(s.store_t(), state.store ? state.store->name : std::nullopt));
    date_->setText(s.date() + QStringLiteral(": ") + state.dateTime.toString(QStringLiteral("yyyy-MM-dd")));
    if (!number_->hasFocus()) number_->setText(QString::fromStdString(state.number));
    person_->setText(
        receiptPageRow(s.sale_person(), state.person ? std::optional(state.person->name) : std::nullopt));
    if (!notes_->hasFocus()) notes_->setText(QString::fromStdString(state.notes));
    total_->setText(s.amount() + QStringLiteral(": ") + QString::fromStdString(state.paymentTotal()));
    // the company's own currency has no rate against itself
    const bool showRate = multiCurrency && customerPayee && state.currency && state.rate &&
                          state.currency->id != config_module::Config::symbol().currencyId;
    rate_->setVisible(showRate);
    if (showRate) {
        const auto values = receiptExchangeRateValues(state.rate, QDateTime::currentDateTime());
        rate_->setText(QStringLiteral("%1 %2 ≈ %3 %4")
                           .arg(values.magnifyNum)
                           .arg(QString::fromStdString(state.currency->currencyCode),
                                QString::fromStdString(values.exchangeRate),
                                config_module::Config::symbol().currencyCode));
    }
    const auto& data = state.data;
    const auto status = data && data->form ? data->form->orderStatus : std::nullopt;
    submit_->setVisible(!bloc_->isEditing() || !status || *status == 0 || *status == 11);
    // a row is named by what it shows
    for (auto* row : {customer_, currency_, store_, person_}) row->setAccessibleName(row->text());
    renderLines(state);
}

void ReceivePaymentEditPage::renderLines(const ReceivePaymentEditState& state) {
    while (auto* item = linesColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (std::size_t i = 0; i < state.payments.size(); ++i) {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        const QString text = receiptLineText(state.payments[i]);
        auto* open = receiptPageButton(QStringLiteral("paymentLine%1").arg(i + 1), rowLayout);
        open->setText(text);
        open->setAccessibleName(QStringLiteral("%1. %2").arg(i + 1).arg(text));
        connect(open, &QPushButton::clicked, this, [this, i] { openPaymentSheet(i); });
        auto* remove = receiptPageButton(QStringLiteral("deletePayment%1").arg(i + 1), rowLayout);
        remove->setText(core_module::S().delete_());
        remove->setAccessibleName(core_module::S().delete_() + QStringLiteral(" %1").arg(i + 1));
        connect(remove, &QPushButton::clicked, this,
                [this, i] { bloc_->add(ReceivePaymentEditDeletePayment{i}); });
        linesColumn_->addWidget(row);
    }
}

void ReceivePaymentEditPage::openPaymentSheet(std::optional<std::size_t> index) {
    const auto& state = bloc_->state();
    std::optional<int64_t> currencyId;
    if (state.payeeType == kReceiptPayeeStore)
        currencyId = config_module::Config::symbol().currencyId;
    else if (state.currency)
        currencyId = state.currency->id;
    std::optional<ReceivePaymentVo> initial;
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
    if (!state.customer) {
        core_module::showToast(core_module::S().please_select_a_customer());
        return;
    }
    QPointer<ReceivePaymentEditPage> self(this);
    auto sheet = std::make_shared<CurrencySelectorBottomSheet>(CurrencySelectorBottomSheet::Params{
        .initialValue = state.currency, .onSelected = [self](std::optional<CurrencyEntity> currency) {
            if (!self || !currency) return;
            // the sheet closes first
            QTimer::singleShot(0, self, [self, chosen = *currency] {
                if (self) self->bloc_->add(ReceivePaymentEditModifyCurrency{chosen});
            });
        }});
    sheet->show();
}

void ReceivePaymentEditPage::selectStore() {
    QPointer<ReceivePaymentEditPage> self(this);
    auto sheet = std::make_shared<StoreSelectorBottomSheet>(StoreSelectorBottomSheet::Params{
        .initialValue = bloc_->state().store,
        .onSelected = [self](std::optional<BottomSheetSelectorEntity> store) {
            if (self && store) self->bloc_->add(ReceivePaymentEditModifyStore{std::move(store)});
        }});
    sheet->show();
}

void ReceivePaymentEditPage::selectPerson() {
    QPointer<ReceivePaymentEditPage> self(this);
    auto sheet = std::make_shared<EmployeeSelectorBottomSheet>(EmployeeSelectorBottomSheet::Params{
        .initialValue = bloc_->state().person, .onSelected = [self](std::optional<EmployeeEntity> person) {
            if (self && person) self->bloc_->add(ReceivePaymentEditModifyPerson{std::move(person)});
        }});
    sheet->show();
}

}  // namespace erp_module
