// The channel order's verification detail against the dev server: the load, the serial entry, the
// submission, the receipt it prints as, and the desktop dialog.
#include "pos_module/src/screen/order_verification/order_verification_detail_bloc.h"
#include "pos_module/src/screen/order_verification/order_verification_detail_page.h"
#include "pos_module/src/screen/order_verification/order_verification_receipt.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/table/table_view.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/order_channel_entity.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/ui/dialog/order_serial_dialog.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/dio_log_interceptor.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pos_module {
namespace {

using core_module::DI;
using VerifyJson = nlohmann::ordered_json;

constexpr const char* kVerifyDetailPath = "/api/business/saleOrderChannel/detail/";
constexpr const char* kVerifySubmitPath = "/api/business/saleOrderChannel/verifyAndBuildOutbound";
constexpr int64_t kVerifyPending = 9001;
constexpr int64_t kVerifyCompleted = 9002;
constexpr int64_t kVerifyNoCustomer = 9003;
constexpr int64_t kVerifyAbsent = 9999;

QString verifyToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

std::vector<QString> verifyValues(const std::vector<OrderVerificationGridData>& entries) {
    std::vector<QString> values;
    for (const auto& entry : entries) values.push_back(entry.value);
    return values;
}

// A user of the fixture's company.
class VerifyUsers : public testing::UserOpenServiceStub {
public:
    service_module::OpenUser openUser() const override {
        service_module::OpenUser user;
        user.companyId = QString::fromLatin1(testing::kFixtureCompanyId);
        return user;
    }
};

class OrderVerificationDetailTest : public testing::PosSyncThreadFixture, public testing::RootWindowParts {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        testing::loadTexts("en");
        openAppAndStoreDatabases();
        qputenv(kChannelInternalCallVariable, "deployment-secret");
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        DI::registerSingleton<service_module::UserOpenService>(users);
        showRootWindow({1600, 1000});
        delete core_module::detail::currentToast();
        completed = core_module::EventHub::on<OrderVerificationCompleteEvent>().listen(
            [this](const OrderVerificationCompleteEvent& event) {
                completedIds.push_back(event.saleOrderId);
            });
    }
    void TearDown() override {
        completed.cancel();
        page.reset();
        bloc.reset();
        navigator->popUntilRoot(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::ToastUtils::dismissLoading();
        delete core_module::detail::currentToast();
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        server.stop();
        qunsetenv(kChannelInternalCallVariable);
        PosSyncThreadFixture::TearDown();
    }

    OrderVerificationDetailActions recordingActions() {
        return {.inputSerials = [this](OrderVerificationSerialQuery query)
                    -> QCoro::Task<std::optional<std::vector<std::string>>> {
                    asked.push_back(query);
                    co_return serialAnswer;
                },
                .close = [this] { ++closes; }};
    }
    OrderVerificationDetailBloc& load(int64_t id, bool canEditor = true) {
        bloc = std::make_unique<OrderVerificationDetailBloc>(id, canEditor, recordingActions());
        EXPECT_TRUE(eventually([&] { return !bloc->state().isLoading; }));
        return *bloc;
    }
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == path) found.push_back(r);
        return found;
    }
    void submit() {
        const auto before = server.requests().size();
        bloc->add(OrderVerificationDetailSubmitEvent{});
        // the request, or the toast of a refusal before it
        ASSERT_TRUE(
            eventually([&] { return server.requests().size() > before || !verifyToastText().isEmpty(); }));
        ASSERT_TRUE(eventually([&] { return !core_module::ToastUtils::isLoadingShown(); }));
    }
    void typeCode(const QString& code) {
        bloc->add(OrderVerificationDetailVerificationCodeChangedEvent{.text = code});
        ASSERT_TRUE(eventually([&] { return bloc->state().verificationCode == code; }));
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<VerifyUsers> users = std::make_shared<VerifyUsers>();
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    std::unique_ptr<OrderVerificationDetailBloc> bloc;
    std::unique_ptr<OrderVerificationDetailPage> page;
    std::vector<OrderVerificationSerialQuery> asked;
    std::optional<std::vector<std::string>> serialAnswer;
    int closes = 0;
    core_module::StreamSubscription completed;
    std::vector<int64_t> completedIds;
};

TEST_F(OrderVerificationDetailTest, LoadFillsTheBlocksTheGridAndTheNotes) {
    auto& detail = load(kVerifyPending);
    const auto& state = detail.state();
    EXPECT_EQ(verifyValues(state.basicInformation),
              (std::vector<QString>{"20/05/2024", "JUM-558120", "SOC24059001", "22/05/2024", "--", "--"}));
    EXPECT_EQ(verifyValues(state.customerDetail),
              (std::vector<QString>{"Amina Otieno", "0712345678", "ID-30011",
                                    "Moi Avenue 12,Nairobi,Nairobi County"}));
    EXPECT_EQ(state.note, "Leave at the gate");
    ASSERT_TRUE(state.columnList && state.rowsMaps);
    QStringList fields;
    for (const auto& column : *state.columnList) fields << column->field();
    EXPECT_EQ(fields, (QStringList{"goodsName", "skuCode", "specName", "money", "nums"}));
    ASSERT_EQ(state.rowsMaps->size(), 2);
    EXPECT_EQ((*state.rowsMaps)[1].value("money").toString(), "250.50");
    // the secret travels in the header and only on the channel requests
    const auto requests = requestsTo(kVerifyDetailPath + std::to_string(kVerifyPending));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("X-Internal-Call"), "deployment-secret");

    struct Case {
        int64_t id;
        std::vector<QString> basic, customer;
        QString note;
        int rows;
    };
    const std::vector<Case> cases{
        {kVerifyCompleted,
         {"18/05/2024", "JUM-557001", "SOC24059002", "19/05/2024", "19/05/2024 11:05:30", "Store Cashier"},
         {"Brian Kamau", "0722000111", "--", "Mombasa"},
         "",
         1},
        {kVerifyNoCustomer,
         {"17/05/2024", "JUM-556400", "SOC24059003", "--", "--", "--"},
         {"--", "--", "--", "--"},
         "Customer cancelled",
         1},
        {kVerifyAbsent, {"--", "--", "--", "--", "--", "--"}, {"--", "--", "--", "--"}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto& other = load(c.id).state();
        EXPECT_EQ(verifyValues(other.basicInformation), c.basic);
        EXPECT_EQ(verifyValues(other.customerDetail), c.customer);
        EXPECT_EQ(other.note, c.note);
        EXPECT_EQ(other.rowsMaps->size(), c.rows);
        EXPECT_EQ(other.columnList->size(), 5);
    }
}

TEST_F(OrderVerificationDetailTest, AFailedLoadToastsAndStaysLoadingAndARequestWithoutTheHeaderIsRefused) {
    server.addFault({.path = kVerifyDetailPath + std::to_string(kVerifyPending), .status = 500});
    bloc = std::make_unique<OrderVerificationDetailBloc>(kVerifyPending, true, recordingActions());
    ASSERT_TRUE(eventually([&] { return !verifyToastText().isEmpty(); }));
    EXPECT_TRUE(bloc->state().isLoading);
    EXPECT_FALSE(bloc->state().data);

    httplib::Client client(server.origin());
    const auto refused = client.Get((std::string(kVerifyDetailPath) + "9002").c_str());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
}

TEST_F(OrderVerificationDetailTest, SerialEntryAsksForTheRemainderAndReplacesTheLinesList) {
    auto& detail = load(kVerifyPending);
    serialAnswer = std::vector<std::string>{"A1", "A2"};
    pavu_test::await(detail.enterSerials(0));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].maximum, 3);  // 5 ordered, 2 verified
    EXPECT_EQ(asked[0].caption, "Black 128G");
    EXPECT_TRUE(asked[0].current.empty());
    ASSERT_TRUE(eventually([&] { return detail.state().serials.count(90011) == 1; }));

    serialAnswer = std::vector<std::string>{"B1"};
    pavu_test::await(detail.enterSerials(0));
    EXPECT_EQ(asked[1].current, (std::vector<std::string>{"A1", "A2"}));
    ASSERT_TRUE(
        eventually([&] { return detail.state().serials.at(90011) == std::vector<std::string>{"B1"}; }));

    serialAnswer = std::nullopt;  // closed without confirming
    pavu_test::await(detail.enterSerials(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(detail.state().serials.at(90011), (std::vector<std::string>{"B1"}));
}

TEST_F(OrderVerificationDetailTest, SubmitRefusesWhatCannotBeSentAndSendsTheRemainder) {
    auto& detail = load(kVerifyPending);
    struct Refusal {
        const char* name;
        QString code;
        QString toast;
    };
    for (const auto& c : std::vector<Refusal>{{"empty code", "", "Please enter verification code"},
                                              {"serial line without numbers", " ", "Please enter IMEI"}}) {
        SCOPED_TRACE(c.name);
        delete core_module::detail::currentToast();
        typeCode(c.code);
        submit();
        EXPECT_EQ(verifyToastText(), c.toast);
        EXPECT_TRUE(requestsTo(kVerifySubmitPath).empty());
    }

    // a wrong code is the server's refusal: every entry stays for a retry
    detail.add(
        OrderVerificationDetailModifySerialEvent{.lineId = 90011, .serials = {"IMEI-0003", "IMEI-0004"}});
    detail.add(OrderVerificationDetailNoteChangedEvent{.text = "Handed over"});
    typeCode("wrong");
    delete core_module::detail::currentToast();
    submit();
    ASSERT_TRUE(eventually([&] { return !verifyToastText().isEmpty(); }));
    EXPECT_EQ(verifyToastText(), "Incorrect verification code");
    EXPECT_EQ(detail.state().serials.at(90011).size(), 2u);
    EXPECT_EQ(detail.state().note, "Handed over");
    EXPECT_EQ(closes, 0);

    typeCode("123456");
    delete core_module::detail::currentToast();
    submit();
    ASSERT_TRUE(eventually([&] { return closes == 1; }));
    EXPECT_EQ(verifyToastText(), "Verification Successful");
    ASSERT_TRUE(eventually([&] { return !completedIds.empty(); }));
    EXPECT_EQ(completedIds, (std::vector<int64_t>{kVerifyPending}));

    const auto sent = requestsTo(kVerifySubmitPath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].header("X-Internal-Call"), "deployment-secret");
    const auto body = VerifyJson::parse(sent[1].body);
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"saleOrderId", "deliveryCode", "info", "note"}));
    EXPECT_EQ(body["saleOrderId"], kVerifyPending);
    EXPECT_EQ(body["note"], "Handed over");
    ASSERT_EQ(body["info"].size(), 2u);
    // the serial line in part: two of the three left
    EXPECT_EQ(body["info"][0]["verificationNums"], 2);
    EXPECT_EQ(body["info"][0]["serial"], VerifyJson::array({"IMEI-0003", "IMEI-0004"}));
    EXPECT_EQ(body["info"][1]["verificationNums"], 2);
    EXPECT_EQ(body["info"][1]["skuCode"], "SKU-CASE-1");
    // the state keeps its own lines
    EXPECT_EQ((*detail.state().data->productDetails)[0].verificationNums, 2);
    // the server took the verification
    const auto& again = load(kVerifyPending).state();
    EXPECT_EQ(again.data->orderInfo->orderStatus, kChannelOrderCompleted);
    EXPECT_EQ((*again.data->productDetails)[0].verificationNums, 4);
}

// A detail answer whose second line (not serial-tracked) carries counts no order can have: sending
// them would verify more than was ordered, or a count wrapped past its range.
TEST_F(OrderVerificationDetailTest, CountsNoOrderCanHaveAreNeitherSentNorAskedFor) {
    const auto good = load(kVerifyPending).state().data->toJson();
    struct Counts {
        VerifyJson nums;
        VerifyJson verificationNums;
    };
    // counts past the 64-bit range are read at its limits: beyond what was ordered whatever their size
    for (const auto& c :
         {Counts{-5, 0}, Counts{2, 10}, Counts{2, -3}, Counts{INT64_MIN, 1}, Counts{INT64_MAX, -1},
          Counts{INT64_MAX, INT64_MAX}, Counts{1e308, 1e308}, Counts{1e19, 1e308}, Counts{2, 1e308}}) {
        SCOPED_TRACE(c.nums.dump() + " / " + c.verificationNums.dump());
        auto hostile = good;
        hostile["productDetails"][1]["nums"] = c.nums;
        hostile["productDetails"][1]["verificationNums"] = c.verificationNums;
        server.clearFaults();
        server.addFault({.path = std::string(kVerifyDetailPath) + std::to_string(kVerifyPending),
                         .body = VerifyJson{{"code", "1"}, {"message", ""}, {"info", hostile}}.dump()});
        auto& detail = load(kVerifyPending);
        ASSERT_TRUE(detail.state().data.has_value());
        if (c.nums.is_number_integer()) {
            ASSERT_EQ((*detail.state().data->productDetails)[1].nums, c.nums.get<int64_t>());
        }

        // no serial entry is offered for such a line
        delete core_module::detail::currentToast();
        asked.clear();
        pavu_test::await(detail.enterSerials(1));
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(verifyToastText(), "The amount in line 2 is incorrect.");

        detail.add(OrderVerificationDetailModifySerialEvent{.lineId = 90011, .serials = {"IMEI-0003"}});
        typeCode("123456");
        delete core_module::detail::currentToast();
        submit();
        EXPECT_EQ(verifyToastText(), "The amount in line 2 is incorrect.");
        EXPECT_TRUE(requestsTo(kVerifySubmitPath).empty());
    }
}

TEST_F(OrderVerificationDetailTest, WithoutALoadedOrderNothingIsSubmitted) {
    load(kVerifyAbsent);
    typeCode("123456");
    submit();
    EXPECT_EQ(verifyToastText(), "Something went wrong");
    EXPECT_TRUE(requestsTo(kVerifySubmitPath).empty());
}

TEST(OrderVerificationReceipt, TheChannelOrderMapsToASaleWithDashesAndSwappedNumbers) {
    testing::loadTexts("en");
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
    data_module::initDataJsonConvert();
    const auto order = data_module::fromJsonAsT<data_module::OrderChannelDetailEntity>(
        VerifyJson{{"orderInfo",
                    {{"number", "SOC1"},
                     {"externalNo", "EXT1"},
                     {"actual", "12.50"},
                     {"verifyUserName", ""},
                     {"data", ""},
                     {"verificationTime", ""}}},
                   {"clientInfo", {{"customerName", "Amina"}, {"contactPhone", "0712"}}},
                   {"productDetails",
                    {{{"id", 1},
                      {"goodsName", "Phone"},
                      {"specName", "Black"},
                      {"nums", 3},
                      {"priceIncludingTax", "4.17"},
                      {"goodTaxRate", "16"},
                      {"goodTaxAmount", "0.58"},
                      {"excludingTaxAmount", "3.59"},
                      {"serial", {"S1"}},
                      {"goodsData", {{"serialGoodStatus", true}}}}}}});
    ASSERT_TRUE(order);
    const auto detail = orderDetailOfChannelOrder(&*order);
    const auto& form = *detail.form;
    struct Case {
        const char* key;
        std::optional<std::string> value, expected;
    };
    for (const auto& c : std::vector<Case>{{"customerName", form.customerName, "Amina"},
                                           {"customerPhone", form.customerPhone, "0712"},
                                           {"number", form.number, "EXT1"},
                                           {"subNumber", form.subNumber, "SOC1"},
                                           {"total", form.total, "12.50"},
                                           {"actual", form.actual, "12.50"},
                                           {"changeAmount", form.changeAmount, "0"},
                                           {"userName", form.userName, "--"},
                                           {"data", form.data, "--"},
                                           {"gmtCreateSecStr", form.gmtCreateSecStr, "--"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.value, c.expected);
    }
    EXPECT_TRUE(form.paymentBatches.empty());
    ASSERT_EQ(detail.infoList->size(), 1u);
    const auto& line = (*detail.infoList)[0];
    EXPECT_EQ(line.nums.toInt(), 3);
    EXPECT_EQ(line.goodSpecificsInfo, "Black");
    EXPECT_EQ(line.multiUnitName, "Black");
    EXPECT_EQ(line.priceIncludingTax, "4.17");
    EXPECT_EQ(line.serial, (std::vector<std::string>{"S1"}));

    auto verified = *order;
    verified.orderInfo->verificationTime = "2024-05-19 11:05:30";
    verified.orderInfo->verifyUserName = "Cashier";
    EXPECT_EQ(orderDetailOfChannelOrder(&verified).form->gmtCreateSecStr, "19/05/2024 11:05:30");
    EXPECT_EQ(orderDetailOfChannelOrder(&verified).form->userName, "Cashier");
    EXPECT_EQ(orderDetailOfChannelOrder(nullptr).form->userName, "--");
}

TEST_F(OrderVerificationDetailTest, TheReceiptNeedsTheCompanysSalesTemplate) {
    auto& detail = load(kVerifyCompleted);
    EXPECT_FALSE(pavu_test::await(buildVerificationReceiptData(detail.state().data)));
    writeReceiptTemplate(1, R"({"paperSize":"58"})");
    const auto data = pavu_test::await(buildVerificationReceiptData(detail.state().data));
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->order.form);
    EXPECT_EQ(data->order.form->number, "JUM-557001");
    EXPECT_EQ(data->order.form->subNumber, "SOC24059002");
}

TEST_F(OrderVerificationDetailTest, TheDesktopDialogSizesItsPartsAndShowsACompletedOrderReadOnly) {
    VerifyJson line = {{"id", 1},
                       {"skuCode", "S"},
                       {"goodsName", "G"},
                       {"specName", ""},
                       {"nums", 1},
                       {"money", "1.50"},
                       {"goodsData", {{"serialGoodStatus", false}}}};
    VerifyJson three = {{"code", "1"},
                        {"message", "success"},
                        {"info",
                         {{"orderInfo", {{"orderStatus", 1}}},
                          {"clientInfo", VerifyJson::object()},
                          {"productDetails", {line, line, line}}}}};
    server.addFault({.path = kVerifyDetailPath + std::string("9500"), .body = three.dump()});
    page = std::make_unique<OrderVerificationDetailPage>(
        OrderVerificationDetailPage::Params{.id = 9500, .canEditor = true});
    page->resize(1600, 1000);
    page->show();
    ASSERT_TRUE(eventually([&] { return page->tableBox() != nullptr; }));
    EXPECT_EQ(page->box()->width(), 1600 - 2 * OrderVerificationDetailPage::kInsetX);
    EXPECT_EQ(page->tableBox()->height(),
              4 * core_module::TableView::kRowExtent);  // three lines and the header
    const qreal available = page->availableWidth();
    EXPECT_DOUBLE_EQ(available, 1200 - 40);
    EXPECT_DOUBLE_EQ(OrderVerificationDetailPage::basicEntryWidth(available), (1160.0 - 42) / 3);
    EXPECT_DOUBLE_EQ(OrderVerificationDetailPage::customerEntryWidth(available), (1160.0 - 52) / 4);
    ASSERT_NE(page->codeField(), nullptr);
    EXPECT_EQ(page->codeField()->textBox()->maxLength(), 50);
    EXPECT_EQ(page->noteField()->textBox()->maxLength(), 200);

    page = std::make_unique<OrderVerificationDetailPage>(
        OrderVerificationDetailPage::Params{.id = kVerifyCompleted, .canEditor = false});
    page->resize(1600, 1000);
    page->show();
    ASSERT_TRUE(eventually([&] { return page->table() != nullptr; }));
    EXPECT_EQ(page->codeField(), nullptr);
    QStringList buttons;
    for (auto* button : page->findChildren<core_module::detail::ButtonBox*>())
        if (!button->accessibleName().isEmpty() && button->accessibleName() != "Close")
            buttons << button->accessibleName();
    EXPECT_EQ(buttons, QStringList{"Okay"});
    EXPECT_TRUE(page->bloc().opensSerialList(0));
    auto* quantity = page->findChild<QLabel*>(QStringLiteral("orderVerificationQuantity"));
    ASSERT_TRUE(
        eventually([&] { return page->findChild<QLabel*>(QStringLiteral("orderVerificationQuantity")); }));
    quantity = page->findChild<QLabel*>(QStringLiteral("orderVerificationQuantity"));
    EXPECT_TRUE(quantity->font().underline());
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("orderVerificationEnter")), nullptr);
    const QString shot =
        QString::fromStdString((pavu_test::binaryDir() / "order_verification_detail.png").string());
    page->grab().save(shot);
    EXPECT_TRUE(QFile::exists(shot));

    // a narrow window keeps only a small margin, so the box keeps the room it needs
    page->resize(480, 900);
    ASSERT_TRUE(eventually([&] {
        return page->width() < OrderVerificationDetailPage::kNarrowWidth &&
               page->box()->width() == page->width() - 2 * OrderVerificationDetailPage::kNarrowInset;
    }));
    page->resize(1600, 1000);
    ASSERT_TRUE(
        eventually([&] { return page->box()->width() == 1600 - 2 * OrderVerificationDetailPage::kInsetX; }));
}

TEST(OrderVerificationLog, TheInternalCallHeaderIsMaskedInTheRequestLine) {
    zq_http_kit::RequestOptions options;
    options.method = "GET";
    options.path = "/business/saleOrderChannel/detail/1";
    options.headers.set("X-Internal-Call", "deployment-secret");
    const auto line = zq_http_kit::DioLogInterceptor::requestMessage(options);
    EXPECT_EQ(line.find("deployment-secret"), std::string::npos);
    EXPECT_NE(line.find("X-Internal-Call"), std::string::npos);
}

}  // namespace
}  // namespace pos_module
