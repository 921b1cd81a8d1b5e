// The payment receipt editing bloc against the dev server: the three ways in, the form handlers,
// the save checks, the rate sent, the body, save, submit and approval, and a failed step retried.
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_bloc.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/test/erp_build_answer_fixture.h"
#include "erp_module/test/erp_invoice_detail_fixture.h"
#include "erp_module/test/erp_request_id_check.h"

#include <QLabel>

namespace erp_module::test::receipt_edit {
namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t kReceiptPendingForeign = 64006;  // USD, 100 units at a time, status 5
constexpr const char* kReceiptSavePath = "/business/receiptOrder/save";

// Form and id take the same number, as in the built receipts' JSON, so a whole relation can be
// compared: payments[1].relation equals invoiceRelation(7215) when the line's form, id and type
// all match.
SkuRelationEntity invoiceRelation(int64_t id) {
    SkuRelationEntity relation;
    relation.form = id;
    relation.id = id;
    relation.type = "FN_SALE_ORDER_INVOICE";
    return relation;
}

// A store is chosen with the same selector type, so the tests also pass fundAccount(70) to
// ReceivePaymentEditModifyStore.
BottomSheetSelectorEntity fundAccount(int64_t id) {
    BottomSheetSelectorEntity account;
    account.id = id;
    account.name = "Cash " + std::to_string(id);
    return account;
}

CurrencyEntity currencyOf(int64_t id, const std::string& code) {
    CurrencyEntity currency;
    currency.id = id;
    currency.currencyCode = code;
    return currency;
}

// Without a currency the customer leaves the receipt in the company's currency. With one, the bloc
// takes that currency over and also loads its latest rate.
CustomerEntity customerOf(int64_t id, std::optional<CurrencyEntity> currency) {
    CustomerEntity customer;
    customer.id = id;
    customer.name = "Customer " + std::to_string(id);
    customer.currencyDTO = std::move(currency);
    return customer;
}

// A receipt the server built from two invoices, in USD at 129.5.
ReceivePaymentDetailEntity builtReceipt() {
    // The form names no salesperson while the first line carries peopleId 88, so the person can
    // come from nowhere but the line. The second line has just money and a relation, which shows
    // that the other keys may be absent.
    return ReceivePaymentDetailEntity::fromJson(Json::parse(R"({
      "form": {"customerType": 1, "customerId": 30402, "foreignCurrencyId": 2, "foreignCurrencyCode": "USD",
               "foreignCurrencySymbol": "$", "exchangeRate": 129.5, "magnifyNum": 1,
               "exchangeDate": "2026-12-14 08:00:00", "data": "from the counter"},
      "info": [
        {"money": "2253.50", "settle": "2253.50", "peopleId": 88,
         "relation": {"form": 7214, "id": 7214, "type": "FN_SALE_ORDER_INVOICE"}},
        {"money": "10", "relation": {"form": 7215, "id": 7215, "type": "FN_SALE_ORDER_INVOICE"}}
      ]})"));
}

// Drives the bloc the way a page would, through open, send and state, while the base fixture
// supplies the server, the navigator and the request log. State may be read after send because
// send waits until the handlers have finished.
class ReceiptEditBlocTest : public InvoiceDetailTest {
protected:
    void SetUp() override {
        // The base fixture comes first because the next statement already uses its navigator. The
        // list route is pushed so that the detail page has a list beneath it when a save ends.
        InvoiceDetailTest::SetUp();
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kReceivePaymentListRouteName)));
        // The subscription starts before a bloc exists, so a refresh fired while a receipt is
        // still being opened is counted as well. The failed read at the end of the AFailedSave
        // test depends on that.
        receiptRefreshes = core_module::EventHub::on<ReceivePaymentListRefreshEvent>().listen(
            [this](const ReceivePaymentListRefreshEvent&) { ++receiptListRefreshed; });
    }
    void TearDown() override {
        // The bloc goes first, while the configuration, the navigator and the server it works with
        // are still there. The subscription is cancelled next because its callback holds this
        // fixture's pointer.
        bloc.reset();
        receiptRefreshes.cancel();
        // Removes what approveAtOnce registered, so that automatic approval does not carry over
        // into the next test.
        core_module::DI::unregister<RemoteConfigManager>();
        InvoiceDetailTest::TearDown();
    }
    // May be called again within one test: the new bloc is constructed before the assignment
    // destroys the old one. The ASSERT leaves just this helper on a timeout, and the test's own
    // lines still run after it.
    void open(std::optional<ReceivePaymentEditParams> params) {
        bloc = std::make_unique<ReceivePaymentEditBloc>(std::move(params));
        ASSERT_TRUE(settled());
    }
    // A handler count of zero is not enough, since the state may still be loading or the loading
    // toast still up, so all three must clear in the same pass. Returns false on a timeout. A
    // receipt whose read failed stays loading and never satisfies this.
    bool settled() const {
        return pavu_test::spinUntil([&] {
            return *bloc->runningHandlers() == 0 && !bloc->state().loading &&
                   !core_module::ToastUtils::isLoadingShown();
        });
    }
    const ReceivePaymentEditState& state() const { return bloc->state(); }
    // Adding an event does not wait for its handler, so without the wait the next expectation
    // could read the state from before the event.
    void send(ReceivePaymentEditEvent event) {
        bloc->add(std::move(event));
        ASSERT_TRUE(settled());
    }
    // The current toast may be a label itself or a widget that contains one, so both are tried. No
    // toast gives an empty string, which differs from the messages the tests expect.
    static QString toastText() {
        auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
        if (!label && core_module::detail::currentToast())
            label = core_module::detail::currentToast()->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // Lists the bodies in the order they were sent, including saves that were refused or whose
    // answer was lost. The resend tests compare entries by position.
    std::vector<Json> saveBodies() const {
        std::vector<Json> bodies;
        for (const auto& request : requestsTo(kReceiptSavePath)) bodies.push_back(bodyOf(request));
        return bodies;
    }
    // A customer receipt in the company's currency with one line ready to save.
    void readyNewReceipt() {
        open(std::nullopt);
        // The customer is chosen before the line is added, because a customer change that alters
        // the currency clears the account of the lines already there.
        send(ReceivePaymentEditModifyCustomer{customerOf(30402, std::nullopt)});
        send(ReceivePaymentEditAddPayment{{.account = fundAccount(5), .money = "40"}});
        // Drops the requests made while opening, so that the callers' request counts start at the
        // save.
        server.clearRequests();
    }
    // Called before the bloc is opened. The answer is read into a manager of its own, and that
    // manager is then registered for the code that asks for the configuration.
    void approveAtOnce() {
        server.addFault(
            {.path = "/api/base/businessConfig/getBusinessConfigAll",
             .body = R"({"code":"1","message":"","info":{"billAutoAudit":1,"documentMaskFinance":-1}})"});
        auto config = std::make_shared<RemoteConfigManager>();
        // Waits until the values are held by the manager. After that a clearFaults call no longer
        // changes them, which lets the submit test clear its refusal and still expect automatic
        // approval.
        ASSERT_TRUE(pavu_test::await(config->refreshBusinessConfig()).isRight());
        core_module::DI::registerSingleton<RemoteConfigManager>(config);
    }

    std::unique_ptr<ReceivePaymentEditBloc> bloc;
    core_module::StreamSubscription receiptRefreshes;
    // GoogleTest builds a new fixture object for each test, so the count starts at 0 every time.
    int receiptListRefreshed = 0;
};

TEST(ReceivePaymentEditStateTotal, SumsExactlyAndCountsTextThatIsNoNumberAsZero) {
    ReceivePaymentEditState state;
    EXPECT_EQ(state.paymentTotal(), "0");
    // 10 + 0.5 + 0 gives 10.5: the unreadable text neither fails the sum nor hides the other
    // lines.
    state.payments = {{.money = "10"}, {.money = "0.5"}, {.money = "abc"}};
    EXPECT_EQ(state.paymentTotal(), "10.5");
    // The sum is 1200.00, printed without its trailing zeros. Added as binary doubles, 0.1 and 0.2
    // already give 0.30000000000000004, so this needs decimal arithmetic.
    state.payments = {{.money = "0.1"}, {.money = "0.2"}, {.money = "1199.70"}};
    EXPECT_EQ(state.paymentTotal(), "1200");
}

TEST_F(ReceiptEditBlocTest, ANewReceiptIsACustomerOneOfTodayWithTheNextNumberAndNoLines) {
    open(std::nullopt);
    EXPECT_EQ(state().payeeType, kReceiptPayeeCustomer);
    EXPECT_EQ(state().dateTime.date(), QDate::currentDate());
    // The number shown must be the one the server would hand out next for this module. The check
    // below for a single request also shows that opening asks for it just once.
    EXPECT_EQ(state().number, server.nextDocumentNumber("receipt_order").value());
    EXPECT_TRUE(state().payments.empty());
    EXPECT_FALSE(state().rate);
    const auto numbers = requestsTo("/system/numberRule/getNextNumberByModule");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].query.at("module"), "receipt_order");
    // The id stays empty until a save has been answered, and the next save uses it to choose
    // between creating and updating.
    EXPECT_FALSE(bloc->receiptId());
}

TEST_F(ReceiptEditBlocTest, ABuiltReceiptTakesTheCustomerCurrencyRateSalespersonAndOneLinePerBuiltLine) {
    open(ReceivePaymentEditBuildParams{builtReceipt()});
    ASSERT_TRUE(state().customer);
    EXPECT_EQ(state().customer->id, 30402);
    ASSERT_TRUE(state().currency);
    EXPECT_EQ(state().currency->id, 2);
    EXPECT_EQ(state().currency->currencyCode, "USD");
    ASSERT_TRUE(state().person);  // from the first line, the form names none
    EXPECT_EQ(state().person->id, 88);
    EXPECT_EQ(state().notes, "from the counter");
    EXPECT_FALSE(state().number.empty());
    ASSERT_TRUE(state().rate);
    // The rate is a variant, and std::get throws when it holds the other alternative. A built
    // receipt therefore has to arrive as a custom rate and not as the latest one.
    const auto& rate = std::get<ExChangeRateCustomOperation>(*state().rate);
    EXPECT_EQ(rate.rate, "129.5");
    EXPECT_EQ(rate.magnification, 1);
    ASSERT_EQ(state().payments.size(), 2u);
    EXPECT_EQ(state().payments[0].money, "2253.50");
    // The build answer has settle "2253.50" here, yet the new line starts with an empty one. A
    // stored receipt does keep its own settle text, as the edit test shows with "TT-5521".
    EXPECT_EQ(state().payments[0].settle, "");
    // A built line has no fund account, and save refuses it until the user picks one.
    EXPECT_FALSE(state().payments[0].account);
    EXPECT_EQ(state().payments[1].relation, invoiceRelation(7215));
}

// A person in the salesperson answer is matched by id, not by position. One who is missing there
// is taken from the form's personData if present, and otherwise the receipt has no salesperson
// rather than a wrong one.
TEST_F(ReceiptEditBlocTest, ABuiltReceiptKeepsTheSalespersonItsInvoiceNames) {
    // the salesperson answer lists Amina Otieno (88) before Brian Mwangi (89)
    struct Case {
        const char* name;
        const char* form;  // the built form's salesperson keys
        std::optional<int64_t> person;
    };
    const Case cases[] = {
        {"the second of the answer", R"({"peopleId": 89})", 89},
        {"one the answer lacks, with its record",
         R"({"peopleId": 17, "personData": {"id": 17, "name": "Peter"}})", 17},
        {"one the answer lacks, without a record", R"({"peopleId": 17})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json built = Json::parse(builtReceipt().toJson().dump());
        // Merges the case's keys over the built form, so the cases differ in nothing but the
        // salesperson.
        built["form"].update(Json::parse(c.form));
        open(ReceivePaymentEditBuildParams{ReceivePaymentDetailEntity::fromJson(built)});
        EXPECT_EQ(state().person ? std::optional<int64_t>(state().person->id) : std::nullopt, c.person);
    }
}

TEST_F(ReceiptEditBlocTest, AnEditedReceiptIsReadAgainAndSavedUntouchedKeepsItsRateAndEachLinesRelation) {
    open(ReceivePaymentEditDetailParams{kReceiptPendingForeign});
    // A stored receipt has its own number, and asking for the next one would risk replacing it.
    EXPECT_TRUE(requestsTo("/system/numberRule/getNextNumberByModule").empty());
    EXPECT_EQ(state().number, "RO20261201006");
    EXPECT_EQ(state().dateTime, QDateTime(QDate(2026, 12, 1), QTime(10, 40)));
    ASSERT_TRUE(state().currency);
    EXPECT_EQ(state().currency->id, 2);
    const auto& rate = std::get<ExChangeRateCustomOperation>(*state().rate);
    EXPECT_EQ(rate.rate, "129.5");
    // The state holds the rate per single unit, 129.5, beside a magnification of 100. The body
    // further down carries the product, 129.5 x 100 = 12950, with magnifyNum 100, so an untouched
    // save must multiply once and no more.
    EXPECT_EQ(rate.magnification, 100);
    ASSERT_EQ(state().payments.size(), 2u);
    ASSERT_TRUE(state().payments[0].account);
    EXPECT_EQ(state().payments[0].account->id, 12);
    EXPECT_EQ(state().payments[0].settle, "TT-5521");
    ASSERT_EQ(bloc->filePickerController()->files().size(), 1u);
    EXPECT_EQ(bloc->filePickerController()->files()[0].path, "https://static.example/file/mpesa.png");

    // the second line settles another invoice; a line the user adds gets the first line's
    auto second = state().payments[1];
    second.relation = invoiceRelation(7215);
    // Deleting the stored second line and adding it again with another relation leaves two lines
    // that settle different documents, so a save that gave all lines the first relation would
    // show.
    send(ReceivePaymentEditDeletePayment{1});
    send(ReceivePaymentEditAddPayment{second.withRelation(invoiceRelation(7215))});
    send(ReceivePaymentEditAddPayment{{.account = fundAccount(12), .money = "5"}});
    server.clearRequests();
    send(ReceivePaymentEditSave{});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return receiptListRefreshed == 1; }));
    const auto bodies = saveBodies();
    ASSERT_EQ(bodies.size(), 1u);
    const Json& form = bodies[0]["form"];
    EXPECT_EQ(form["id"], kReceiptPendingForeign);
    EXPECT_EQ(form["exchangeRate"], "12950");
    EXPECT_EQ(form["magnifyNum"], 100);
    // The stored status goes back as it was read; saving does not reset it to the 0 a new receipt
    // sends.
    EXPECT_EQ(form["orderStatus"], 5);
    EXPECT_EQ(form["foreignCurrencyId"], 2);
    // The two stored lines make 250 and the added one brings 5.
    EXPECT_EQ(form["total"], "255");
    EXPECT_EQ(form["file"].dump(), R"([{"name":"mpesa.png","url":"https://static.example/file/mpesa.png"}])");
    const Json& lines = bodies[0]["info"];
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["relation"]["id"], 3);
    EXPECT_EQ(lines[1]["relation"]["id"], 7215);
    // The added line had no relation. It is sent with the first line's id 3, not with 7215 from
    // the line just before it.
    EXPECT_EQ(lines[2]["relation"]["id"], 3);
    EXPECT_EQ(toastText(), "Operation successful");
    // pending, but no automatic approval configured: saved only, the detail over the list
    EXPECT_TRUE(requestsTo("/business/receiptOrder/examine").empty());
    EXPECT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kReceivePaymentDetailRouteName; }));
}

// The cases run in order on one bloc, and each starts from what the previous one left. The store
// case expects money "8" because the replacement case put it there, so moving or removing a case
// changes the later ones.
TEST_F(ReceiptEditBlocTest, FormHandlersChangeOnlyTheirFields) {
    open(std::nullopt);
    send(ReceivePaymentEditModifyCustomer{customerOf(30402, currencyOf(2, "USD"))});
    ASSERT_TRUE(state().currency);
    ASSERT_TRUE(state().rate);  // the latest rate of the new currency
    // Fills in every part of the line, so that a handler which loses one of them is noticed.
    send(ReceivePaymentEditAddPayment{{.account = fundAccount(5),
                                       .data = "n",
                                       .money = "7",
                                       .settle = "s",
                                       .relation = invoiceRelation(1)}});

    struct Case {
        const char* name;
        ReceivePaymentEditEvent event;
        std::function<void(const ReceivePaymentEditState& before, const ReceivePaymentEditState& after)>
            check;
    };
    const Case cases[] = {
        {"the payee already chosen changes nothing", ReceivePaymentEditChangePayeeType{kReceiptPayeeCustomer},
         [](const auto& before, const auto& after) { EXPECT_EQ(before, after); }},
        {"a line replaced keeps the document it settles",
         ReceivePaymentEditModifyPayment{0, {.account = fundAccount(6), .money = "8"}},
         [](const auto&, const auto& after) {
             EXPECT_EQ(after.payments[0].money, "8");
             // The replacing line came without a relation, and the bloc kept the old one. The line
             // sheet returns its lines that way, so without this rule an edit would detach the
             // receipt from its invoice.
             EXPECT_EQ(after.payments[0].relation, invoiceRelation(1));
         }},
        {"an index past the list changes nothing", ReceivePaymentEditModifyPayment{4, {.money = "1"}},
         [](const auto& before, const auto& after) { EXPECT_EQ(before, after); }},
        {"a delete past the list changes nothing", ReceivePaymentEditDeletePayment{1},
         [](const auto& before, const auto& after) { EXPECT_EQ(before, after); }},
        {"number", ReceivePaymentEditFieldChanged{&ReceivePaymentEditState::number, "R-1"},
         [](const auto&, const auto& after) { EXPECT_EQ(after.number, "R-1"); }},
        {"notes", ReceivePaymentEditFieldChanged{&ReceivePaymentEditState::notes, "paid"},
         [](const auto&, const auto& after) { EXPECT_EQ(after.notes, "paid"); }},
        {"date", ReceivePaymentEditModifyDate{QDateTime(QDate(2026, 1, 2), QTime(3, 4))},
         [](const auto&, const auto& after) { EXPECT_EQ(after.dateTime.date(), QDate(2026, 1, 2)); }},
        {"the same currency keeps the accounts and the rate",
         ReceivePaymentEditModifyCurrency{currencyOf(2, "USD")},
         [](const auto& before, const auto& after) { EXPECT_EQ(before, after); }},
        {"a store payee drops customer, currency, rate and accounts, keeps the rest",
         ReceivePaymentEditChangePayeeType{kReceiptPayeeStore},
         [](const auto&, const auto& after) {
             EXPECT_FALSE(after.customer);
             EXPECT_FALSE(after.currency);
             EXPECT_FALSE(after.rate);
             // The fund account depends on the currency, which the payee change has just dropped.
             // Money and relation do not, so they stay.
             EXPECT_FALSE(after.payments[0].account);
             EXPECT_EQ(after.payments[0].money, "8");
             EXPECT_EQ(after.payments[0].relation, invoiceRelation(1));
         }},
        {"store", ReceivePaymentEditModifyStore{fundAccount(70)},
         [](const auto&, const auto& after) { EXPECT_EQ(after.store->id, 70); }},
        {"back to a customer restores nothing", ReceivePaymentEditChangePayeeType{kReceiptPayeeCustomer},
         [](const auto&, const auto& after) {
             // The earlier customer is not remembered, and the store chosen in between is cleared
             // too.
             EXPECT_FALSE(after.customer);
             EXPECT_FALSE(after.store);
         }},
        {"the only line deleted", ReceivePaymentEditDeletePayment{0},
         [](const auto&, const auto& after) { EXPECT_TRUE(after.payments.empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy is needed here, because state() returns a reference into the bloc and would show
        // the new state after the event.
        const ReceivePaymentEditState before = state();
        send(c.event);
        c.check(before, state());
    }
}

// A missing currency counts as a change from USD, not as a reason to keep it. If USD or its rate
// stayed, the second customer's receipt would be booked in the first customer's currency.
TEST_F(ReceiptEditBlocTest, ACustomerWithoutCurrencyDropsThePreviousCurrencyRateAndAccounts) {
    open(std::nullopt);
    send(ReceivePaymentEditModifyCustomer{customerOf(30402, currencyOf(2, "USD"))});
    send(ReceivePaymentEditAddPayment{{.account = fundAccount(5), .money = "7"}});
    send(ReceivePaymentEditModifyCustomer{customerOf(30501, std::nullopt)});
    EXPECT_EQ(state().customer->id, 30501);
    EXPECT_FALSE(state().currency);
    EXPECT_FALSE(state().rate);
    EXPECT_FALSE(state().payments[0].account);
}

// The order is payee, at least one line, accounts, amounts, date, attachments. Each step repairs
// what the previous message named, so the next check is the first that can fail.
TEST_F(ReceiptEditBlocTest, SaveChecksInOrderEachOneToastAndNothingSent) {
    open(std::nullopt);
    const auto expectRefused = [&](const QString& message) {
        // Without this, a toast left by the step before could be read as the answer to this save.
        clearToast();
        send(ReceivePaymentEditSave{});
        EXPECT_EQ(toastText(), message);
        EXPECT_TRUE(saveBodies().empty());
    };
    expectRefused("Please select a customer");
    send(ReceivePaymentEditChangePayeeType{kReceiptPayeeStore});
    expectRefused("Please Select A Store");
    send(ReceivePaymentEditModifyStore{fundAccount(70)});
    expectRefused("Please Add A Payment");
    send(ReceivePaymentEditAddPayment{{.account = fundAccount(5), .money = "0"}});
    send(ReceivePaymentEditAddPayment{{.money = "3"}});
    expectRefused("Row No.2 Bank fund account is not selected");  // every account before any amount
    send(ReceivePaymentEditModifyPayment{1, {.account = fundAccount(5), .money = "3"}});
    expectRefused("The amount in line 1 is incorrect.");
    // amounts past what the wire carries, each refused in its line
    for (const std::string& money :
         {std::string("1e20"), std::string("1e30"), std::string("1e400"), std::string("NaN"),
          std::string(1 << 20, '9'), std::string("1000000000000000")}) {
        // One of the amounts is 1 << 20 = 1,048,576 digits long, so the trace shows just its
        // start.
        SCOPED_TRACE(money.substr(0, 20));
        send(ReceivePaymentEditModifyPayment{1, {.account = fundAccount(5), .money = money}});
        send(ReceivePaymentEditModifyPayment{0, {.account = fundAccount(5), .money = "2"}});
        // The smallest of these amounts, 1 followed by 15 zeros, is already refused. The sum test
        // below shows 999999999999999.99 passing as a total.
        expectRefused("The amount in line 2 is incorrect.");
    }
    send(ReceivePaymentEditModifyPayment{1, {.account = fundAccount(5), .money = "3"}});
    send(ReceivePaymentEditModifyPayment{0, {.account = fundAccount(5), .money = "2"}});
    // a date no document has, named
    for (const QDate day : {QDate(2024, 2, 30), QDate(1, 1, 1), QDate(1800, 1, 1), QDate(9999, 12, 31)}) {
        // 30 February makes an invalid QDate, while the other three are real days outside the
        // range, so both a validity check and a range check are needed.
        send(ReceivePaymentEditModifyDate{QDateTime(day, {})});
        expectRefused("Date must be a valid date between 1900 and 2100.");
    }
    // Puts a valid date back, because the date check comes before the attachments and would hide
    // them.
    send(ReceivePaymentEditModifyDate{QDateTime::currentDateTime()});

    // attachments required: a PDF alone is not enough
    server.addFault(
        {.path = "/api/base/businessConfig/getBusinessConfigAll",
         .body = R"({"code":"1","message":"","info":{"financialDocumentAttachmentRequired":1}})"});
    // The bloc was opened before the new answer was set, so the requirement has to be loaded again
    // through its event.
    send(ReceivePaymentEditLoadAttachFileRequired{});
    ASSERT_TRUE(state().financialDocumentAttachmentRequired);
    auto* picker = bloc->filePickerController().get();
    picker->setInitialFiles({{.id = picker->nextId(), .path = "https://static.example/file/terms.pdf"}});
    expectRefused("Please upload the file attachments");
    picker->setInitialFiles({{.id = picker->nextId(), .path = "https://static.example/file/slip.png"}});
    clearToast();
    send(ReceivePaymentEditSave{});
    EXPECT_EQ(saveBodies().size(), 1u);  // one image is enough
}

TEST_F(ReceiptEditBlocTest, TheRateSentFollowsThePayeeAndTheCurrency) {
    // a foreign currency whose latest rate is unknown stops the save with the warning
    readyNewReceipt();
    send(ReceivePaymentEditModifyCurrency{currencyOf(756, "CHF")});
    // The rate is filled in even though no value is known for this currency, so testing whether
    // the option is empty would not be enough to stop the save.
    ASSERT_TRUE(state().rate);
    // Changing the currency cleared the line's account. It is set again, since otherwise the
    // account check would refuse the save before the rate is looked at.
    send(ReceivePaymentEditModifyPayment{0, {.account = fundAccount(5), .money = "40"}});
    send(ReceivePaymentEditSave{});
    auto* warning = waitDialog();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(saveBodies().empty());
    // Closes the dialog so that it does not lie over the saves of the cases below.
    warning->pop();

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string exchangeRate;
        int64_t magnifyNum;
        // Held as JSON so that one field can expect either a number or null. A receipt in the
        // company's currency sends null rather than the company's own currency id.
        Json foreignCurrencyId;
    };
    const Case cases[] = {
        {"the company's currency, no rate chosen", [] {}, "1", 1, nullptr},
        {"a typed rate per unit",
         [&] {
             send(ReceivePaymentEditModifyCurrency{currencyOf(2, "USD")});
             // The user types the rate for one unit and the body carries it for the magnification:
             // 0.0065 x 100 = 0.65, sent with magnifyNum 100.
             send(ReceivePaymentEditChangeRate{ExChangeRateCustomOperation{"0.0065", 100, "2026-12-01"}});
             send(ReceivePaymentEditModifyPayment{0, {.account = fundAccount(5), .money = "40"}});
         },
         "0.65", 100, 2},
        {"a store payee",
         [&] {
             send(ReceivePaymentEditChangePayeeType{kReceiptPayeeStore});
             send(ReceivePaymentEditModifyStore{fundAccount(70)});
             send(ReceivePaymentEditModifyPayment{0, {.account = fundAccount(5), .money = "40"}});
         },
         "1", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens a new bloc for each case, so a rate or payee set by one case cannot reach the
        // next.
        readyNewReceipt();
        c.arrange();
        server.clearRequests();
        send(ReceivePaymentEditSave{});
        ASSERT_EQ(saveBodies().size(), 1u);
        const Json form = saveBodies()[0]["form"];
        EXPECT_EQ(form["exchangeRate"], c.exchangeRate);
        EXPECT_EQ(form["magnifyNum"], c.magnifyNum);
        EXPECT_EQ(form["foreignCurrencyId"], c.foreignCurrencyId);
        EXPECT_EQ(form["localCurrencyCode"], "KES");
    }
}

TEST_F(ReceiptEditBlocTest, ANewReceiptsBodyKeyByKey) {
    readyNewReceipt();
    // The seconds and the single-digit hour and minute show that the time is sent in full and
    // padded with zeros, as 09:05:01.
    send(ReceivePaymentEditModifyDate{QDateTime(QDate(2026, 12, 2), QTime(9, 5, 1))});
    send(ReceivePaymentEditFieldChanged{&ReceivePaymentEditState::number, "RO-1"});
    send(ReceivePaymentEditSave{});
    ASSERT_EQ(saveBodies().size(), 1u);
    Json form = saveBodies()[0]["form"];
    form.erase("exchangeDate");  // now
    // The comparison is on the printed text, and ordered_json keeps the order of its keys, so key
    // order counts as well as value and type. Ids are numbers while rate and total are strings,
    // and an absent value is sent as null rather than left out.
    EXPECT_EQ(
        form.dump(),
        R"({"customerId":30402,"customerType":1,"data":"","examine":null,"exchangeRate":"1",)"
        R"("foreignCurrencyCode":null,"foreignCurrencyId":null,"localCurrencyCode":"KES","magnifyNum":1,)"
        R"("file":[],"id":null,"nucleus":0,"number":"RO-1","orderStatus":0,"peopleId":null,)"
        R"("retailerId":null,"time":"2026-12-02 09:05:01","total":"40"})");
    EXPECT_EQ(saveBodies()[0]["info"].dump(),
              R"([{"accountId":5,"data":"","money":"40","settle":"","relation":null}])");
}

// Both fields go through the same event, told apart by a pointer to member. They are typed before
// one shared save, so a mix-up between number and notes would show under the wrong key.
TEST_F(ReceiptEditBlocTest, EachTypedFieldReachesTheBodyUnderItsKey) {
    struct Case {
        std::string ReceivePaymentEditState::*field;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {&ReceivePaymentEditState::number, "RO-TYPED-9", "number"},
        {&ReceivePaymentEditState::notes, "paid at the gate", "data"},
    };
    readyNewReceipt();
    for (const auto& c : cases) send(ReceivePaymentEditFieldChanged{c.field, c.text});
    send(ReceivePaymentEditSave{});
    ASSERT_EQ(saveBodies().size(), 1u);
    for (const auto& c : cases) EXPECT_EQ(saveBodies()[0]["form"][c.key], std::string(c.text)) << c.key;
}

TEST_F(ReceiptEditBlocTest,
       AFailedSubmitKeepsTheReceiptSoTheNextSaveUpdatesItAndApprovalFollowsConfiguration) {
    // Comes before the receipt is opened, so the configuration is in place by the time the bloc
    // saves and submits.
    approveAtOnce();
    readyNewReceipt();
    failing("/business/receiptOrder/submit", "Submit refused");
    // The true asks for a submit after the save. The save itself succeeds here and the submit is
    // refused.
    send(ReceivePaymentEditSave{true});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return toastText() == "Submit refused"; }));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(bloc->receiptId());
    // The id from the successful save is kept although the whole action failed. Without it the
    // next attempt would create a second receipt.
    const int64_t first = *bloc->receiptId();
    EXPECT_EQ(state().payments.size(), 1u);
    // The list is not told to refresh until every step has succeeded, and the page stays open with
    // its lines.
    EXPECT_EQ(receiptListRefreshed, 0);

    server.clearFaults();
    server.clearRequests();
    send(ReceivePaymentEditSave{true});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return receiptListRefreshed == 1; }));
    ASSERT_EQ(saveBodies().size(), 1u);
    EXPECT_EQ(saveBodies()[0]["form"]["id"], first);
    ASSERT_EQ(requestsTo("/business/receiptOrder/examine").size(), 1u);
    // With automatic approval configured, the submit is followed by exactly one examine request.
    EXPECT_EQ(bodyOf(requestsTo("/business/receiptOrder/examine")[0])["type"], 1);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kReceivePaymentDetailRouteName; }));
}

TEST_F(ReceiptEditBlocTest, AReceiptWhoseAnswerIsLostIsSentAgainWithTheSameRequestId) {
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "the connection dropped in the answer" : "a 502");
        readyNewReceipt();
        server.clearRequests();
        // Fails a single request, so the first save gets no usable answer and the second goes
        // through. Both forms are covered: an error status and a connection that closes without
        // one.
        server.addFault({.path = "/api" + std::string(kReceiptSavePath),
                         .status = dropped ? 0 : 502,
                         .drop = dropped,
                         .times = 1});
        send(ReceivePaymentEditSave{});
        ASSERT_EQ(saveBodies().size(), 1u);
        // Without an answer the bloc cannot know whether the receipt was booked, so it holds no id
        // and has to create again.
        EXPECT_FALSE(bloc->receiptId());
        send(ReceivePaymentEditSave{});
        ASSERT_EQ(saveBodies().size(), 2u);
        const auto first = saveBodies()[0].value("requestId", std::string());
        EXPECT_TRUE(isRequestIdText(first));
        // The repeated id is what lets a server see both attempts as one receipt. A new id for
        // each attempt would allow a duplicate.
        EXPECT_EQ(saveBodies()[1].value("requestId", std::string()), first);
    }
}

TEST_F(ReceiptEditBlocTest, AReceiptChangedAfterALostAnswerIsKeptOnceWithTheChange) {
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    // Counts what the server has stored, not what was sent, because a duplicate would be visible
    // nowhere else.
    const auto listed = [&] { return keptDocuments(*api, "/business/receiptOrder/record").size(); };
    readyNewReceipt();
    const auto before = listed();
    server.addFault({.path = "/api" + std::string(kReceiptSavePath), .dropAfterAnswer = true, .times = 1});
    send(ReceivePaymentEditSave{});
    ASSERT_EQ(listed(), before + 1);  // booked, its answer lost
    EXPECT_FALSE(bloc->receiptId());

    ReceivePaymentVo line = state().payments[0];
    line.money = "55";
    // The money goes from 40 to 55 after the first create was booked. Sending the changed body
    // under the old request id would mix two versions, so the bloc has to settle the first one
    // before it edits.
    send(ReceivePaymentEditModifyPayment{0, line});
    send(ReceivePaymentEditSave{});
    ASSERT_TRUE(bloc->receiptId());
    const auto bodies = saveBodies();
    ASSERT_EQ(bodies.size(), 3u);  // the create, the create again as it went, the edit
    // The resend equals the first body in full, request id and old amount of 40 included. Its
    // answer brings the id that the third request then uses to write 55.
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(bodies[2]["form"]["id"], *bloc->receiptId());
    // An update is identified by the receipt's id and carries no request id.
    EXPECT_FALSE(bodies[2].contains("requestId"));
    EXPECT_EQ(listed(), before + 1) << "one receipt";
    const auto kept = keptDocument(*api, "/business/receiptOrder/info", *bloc->receiptId());
    ASSERT_TRUE(kept.contains("info") && kept["info"].size() == 1u) << kept.dump();
    // Compared by value, so the server may give the amount back with other trailing zeros.
    EXPECT_PRED2(sameDecimal, buildAnswerField(kept["info"][0], "money"), "55");
}

TEST_F(ReceiptEditBlocTest, AFailedSaveKeepsEveryLineAndAReceiptGoneLeavesThroughTheRecovery) {
    readyNewReceipt();
    failing(kReceiptSavePath, "Server busy");
    send(ReceivePaymentEditSave{});
    EXPECT_EQ(toastText(), "Server busy");
    EXPECT_FALSE(bloc->receiptId());
    EXPECT_EQ(state().payments.size(), 1u);
    EXPECT_EQ(receiptListRefreshed, 0);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    failing("/business/receiptOrder/info", "Gone", "400000361");
    // Built directly and not through open, which waits for loading to end. After a failed read
    // that does not happen, so the refresh event serves as the sign that the recovery has run.
    bloc = std::make_unique<ReceivePaymentEditBloc>(ReceivePaymentEditDetailParams{kReceiptPendingForeign});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return receiptListRefreshed == 1; }));
    EXPECT_TRUE(state().loading);  // a failed read keeps the indicator
}

// The seed's build answer of a receipt from an invoice, as the server sends it: the receipt's total
// is its lines' money.
TEST_F(ReceiptEditBlocTest, AReceiptBuiltFromAnInvoiceSavesTheMoneyOfItsLines) {
    const auto answer = seedBuildAnswer("erp_invoice_detail_receipt_build.json", false);
    open(ReceivePaymentEditBuildParams{ReceivePaymentDetailEntity::fromJson(answer)});
    std::string total = "0";
    for (std::size_t i = 0; i < state().payments.size(); ++i) {
        ReceivePaymentVo line = state().payments[i];
        // The lines come from the build without an account, so each one is completed before the
        // save. Its money stays as the server gave it.
        line.account = fundAccount(5);
        send(ReceivePaymentEditModifyPayment{i, line});
        // Adds up the server's answer rather than the bloc's state, so the total below is checked
        // against a figure the bloc did not produce.
        total = core_module::CalculatorCore(total, 9).add(buildAnswerField(answer["info"][i], "money")).raw();
    }
    server.clearRequests();
    send(ReceivePaymentEditSave{});
    ASSERT_EQ(saveBodies().size(), 1u);
    const Json body = saveBodies()[0];
    // Both lists must have the same length before they are compared by index.
    ASSERT_EQ(body["info"].size(), answer["info"].size());
    for (std::size_t i = 0; i < body["info"].size(); ++i)
        EXPECT_EQ(body["info"][i]["money"], answer["info"][i]["money"]);
    EXPECT_PRED2(sameDecimal, buildAnswerField(body["form"], "total"), total);
    // Closes the circle: the sum of the lines equals the total sent and also the total of the
    // server's own build answer.
    EXPECT_PRED2(sameDecimal, total, buildAnswerField(answer["form"], "total"));
}

TEST_F(ReceiptEditBlocTest, NoInvoiceTakesMoreThanItsBalanceAndTheRefusalNamesBoth) {
    Json built = Json::parse(R"({
      "form": {"customerType": 1, "customerId": 30402},
      "info": [
        {"money": "4692.63", "relation": {"form": 7214, "id": 7214, "type": "FN_SALE_ORDER_INVOICE",
                                          "number": "SI-7214"}},
        {"money": "10", "relation": {"form": 7215, "id": 7215, "type": "FN_SALE_ORDER_INVOICE"}}
      ]})");
    open(ReceivePaymentEditBuildParams{ReceivePaymentDetailEntity::fromJson(built)});
    ASSERT_EQ(state().payments.size(), 2u);
    const auto setMoney = [&](std::size_t index, const char* money) {
        ReceivePaymentVo line = state().payments[index];
        // Works on a copy of the line, so the relation that ties it to its invoice is kept while
        // account and money change.
        line.account = fundAccount(5);
        line.money = money;
        send(ReceivePaymentEditModifyPayment{index, line});
    };
    const auto expectRefused = [&](const QString& message) {
        clearToast();
        server.clearRequests();
        send(ReceivePaymentEditSave{});
        EXPECT_EQ(toastText(), message);
        EXPECT_TRUE(saveBodies().empty());
    };
    setMoney(1, "10");
    struct Case {
        const char* first;
        const char* message;  // none: saved
    };
    const Case cases[] = {
        {"4692.64", "The amount in line 1 exceeds the balance of invoice SI-7214: 4,692.63."},  // a cent over
        {"5000", "The amount in line 1 exceeds the balance of invoice SI-7214: 4,692.63."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        setMoney(0, c.first);
        expectRefused(c.message);
    }
    // the second invoice, named by its id without a number
    setMoney(0, "4692.63");
    setMoney(1, "10.01");
    // The built amount of 10 is the balance, and 10.01 passes it by a cent. The message shows the
    // balance with two decimals, as 10.00.
    expectRefused("The amount in line 2 exceeds the balance of invoice 7215: 10.00.");
    setMoney(1, "10");
    // a line added here goes to the first invoice as it is saved: together they pass its balance
    send(ReceivePaymentEditAddPayment{{.account = fundAccount(5), .money = "0.01"}});
    expectRefused("The amount in line 3 exceeds the balance of invoice SI-7214: 4,692.63.");
    send(ReceivePaymentEditDeletePayment{2});

    // the whole balance of each, and a partial payment, are taken
    clearToast();
    server.clearRequests();
    send(ReceivePaymentEditSave{});
    ASSERT_EQ(saveBodies().size(), 1u) << toastText().toStdString();
    // An amount equal to the balance is accepted and sent with its digits unchanged.
    EXPECT_EQ(saveBodies()[0]["info"][0]["money"], "4692.63");
}

// Each line within the range does not make their sum so: the sum is bounded as a line is, whatever
// the lines' signs.
TEST_F(ReceiptEditBlocTest, TheLinesSumIsBoundedAsALineIs) {
    // The lines have no relation, so no invoice balance applies and the range of the sum is the
    // check reached.
    Json built = Json::parse(R"({"form": {"customerType": 1, "customerId": 30402},
                                 "info": [{"money": "1"}, {"money": "1"}]})");
    open(ReceivePaymentEditBuildParams{ReceivePaymentDetailEntity::fromJson(built)});
    ASSERT_EQ(state().payments.size(), 2u);
    const auto save = [&](const char* first, const char* second) {
        for (std::size_t index = 0; index < 2; ++index) {
            ReceivePaymentVo line = state().payments[index];
            line.account = fundAccount(5);
            line.money = index == 0 ? first : second;
            send(ReceivePaymentEditModifyPayment{index, line});
        }
        clearToast();
        server.clearRequests();
        send(ReceivePaymentEditSave{});
        // Returns the refusal, or an empty string once a body was sent, so a save that goes
        // through reads as no message.
        return saveBodies().empty() ? toastText() : QString();
    };
    const QString over = QStringLiteral("The quantity or amount in table row 2 is out of range.");
    EXPECT_EQ(save("600000000000000", "600000000000000"), over);
    // The plain sum is 0, yet the save is refused: the amounts count by their size,
    // 600000000000000 twice, which passes the bound at row 2. Large opposite amounts therefore
    // cannot hide each other.
    EXPECT_EQ(save("-600000000000000", "600000000000000"), over);
    // Together 999999999999999.99, one cent below 1000000000000000, the amount refused for a
    // single line above.
    EXPECT_EQ(save("500000000000000", "499999999999999.99"), QString());
}

}  // namespace
}  // namespace erp_module::test::receipt_edit
