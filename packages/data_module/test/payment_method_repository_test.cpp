// The store's payment methods through the real sync thread over an enterprise database file, and
// the server's list from the dev server when the store holds none.
#include "sync_handlers_fixture.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/entity/store_payment_methods.h"
#include "data_module/src/repository/payment_method_repository.h"
#include "service_module/src/pos/open_store_payment.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace data_module::testing {
namespace {

using core_module::DI;
using service_module::OpenStorePayment;

constexpr int64_t kPaymentRepositoryStoreId = 311;
constexpr const char* kPaymentRepositoryPayTypePath = "/api/user/posUserRetailStore/getStorePayType";

// "id name platformId/platformName" per method, children in brackets.
std::string paymentRepositoryShape(const std::vector<OpenStorePayment>& methods) {
    std::string text;
    for (const auto& m : methods) {
        if (!text.empty()) text += ", ";
        text += std::to_string(m.id) + " " + m.name.toStdString();
        if (m.platformId) text += " @" + std::to_string(*m.platformId) + "/" + m.platformName->toStdString();
        if (!m.children.empty()) text += " [" + paymentRepositoryShape(m.children) + "]";
    }
    return text;
}

class PaymentMethodRepositoryTest : public SyncHandlersTest {
public:
    void SetUp() override {
        SyncHandlersTest::SetUp();
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<AbsSyncWorker>(std::shared_ptr<AbsSyncWorker>(&worker, [](AbsSyncWorker*) {}));
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
    }
    void TearDown() override {
        // the service's idle connection would hold the server's stop
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<AbsSyncWorker>();
        server.stop();
        SyncHandlersTest::TearDown();
    }

    std::vector<OpenStorePayment> payments() {
        PaymentMethodRepository repository;
        return pavu_test::await(repository.getStorePayments(kPaymentRepositoryStoreId));
    }
    int payTypeRequests() const {
        int count = 0;
        for (const auto& r : server.requests()) count += r.path == kPaymentRepositoryPayTypePath;
        return count;
    }
    // What the store row holds, read back through the worker's own handler.
    std::vector<OpenStorePayment> storedThroughWorker() {
        StoreGetPaymentListMessage message;
        message.storeId = kPaymentRepositoryStoreId;
        const auto maps = ok<std::vector<JsonMap>>(std::move(message));
        std::vector<OpenStorePayment> methods;
        if (!maps) return methods;
        for (const auto& map : *maps) {
            OpenStorePayment m;
            m.id = map.json().value("id", int64_t{0});
            m.name = QString::fromStdString(map.json().value("name", std::string()));
            methods.push_back(m);
        }
        return methods;
    }
    std::optional<std::string> storedText() {
        auto file = Database::open(enterprisePath());
        const auto rows = file->rawQuery("SELECT pay_type_list FROM store WHERE id = 311");
        if (rows.empty()) return std::nullopt;
        return rows[0].value("pay_type_list").toText();
    }
    void answerPayTypes(const char* info) {
        server.addFault({.path = kPaymentRepositoryPayTypePath,
                         .body = std::string(R"({"code":"1","message":"ok","info":)") + info + "}",
                         .times = 1});
    }
    static List<StorePaymentEntity> seedEntities() {
        std::ifstream in(devserver::DevServer::defaultSeedDir() / "store_pay_type.json");
        return *fromJsonAsT<List<StorePaymentEntity>>(json::Json::parse(in));
    }

    devserver::DevServer server;
};

TEST_F(PaymentMethodRepositoryTest, AStoredListIsAnsweredWithoutAskingTheServer) {
    openEnterprise();
    StoreUpdatePaymentListMessage update;
    update.storeId = kPaymentRepositoryStoreId;
    update.payments = seedEntities();
    ASSERT_EQ(ok<bool>(std::move(update)), true);

    const auto methods = payments();
    EXPECT_EQ(paymentRepositoryShape(methods),
              "1 Cash, 21 M-Wallet @2/Mobile money, 4 Pay platform [41 Card terminal @4/Pay platform, "
              "42 Bank app @4/Pay platform]");
    EXPECT_EQ(methods[1].icon.toStdString(), "http://127.0.0.1/pay/mobile.png");  // the platform's icon
    EXPECT_EQ(methods[2].children[1].icon.toStdString(), "http://127.0.0.1/pay/platform.png");
    EXPECT_EQ(payTypeRequests(), 0);
}

TEST_F(PaymentMethodRepositoryTest, AnEmptyStoreFetchesStoresAndConvertsTheServersList) {
    openEnterprise();
    const auto methods = payments();
    EXPECT_EQ(payTypeRequests(), 1);
    // the server path gives what the stored path gives for the same list
    EXPECT_EQ(methods, toOpenStorePayments(seedEntities()));
    EXPECT_EQ(paymentRepositoryShape(methods),
              "1 Cash, 21 M-Wallet @2/Mobile money, 4 Pay platform [41 Card terminal @4/Pay platform, "
              "42 Bank app @4/Pay platform]");

    // stored: read back through the worker, and the next call asks nobody
    EXPECT_EQ(paymentRepositoryShape(storedThroughWorker()), "1 Cash, 21 M-Wallet, 4 Pay platform");
    const auto stored = storedText();
    ASSERT_TRUE(stored);
    EXPECT_EQ(fromJsonAsT<List<StorePaymentEntity>>(json::Json::parse(*stored)), seedEntities());
    EXPECT_EQ(payments(), methods);
    EXPECT_EQ(payTypeRequests(), 1);
}

TEST_F(PaymentMethodRepositoryTest, FailedOrEmptyServerAnswersGiveNothingAndStoreNothing) {
    openEnterprise();
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"an empty list", [&] { answerPayTypes("[]"); }},
        {"no list", [&] { answerPayTypes("null"); }},
        {"a failure envelope",
         [&] {
             server.addFault({.path = kPaymentRepositoryPayTypePath,
                              .body = R"({"code":"500","message":"down","info":null})",
                              .times = 1});
         }},
        {"an HTTP error",
         [&] { server.addFault({.path = kPaymentRepositoryPayTypePath, .status = 502, .times = 1}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_TRUE(payments().empty());
        EXPECT_EQ(storedText(), std::nullopt);
    }
    EXPECT_EQ(payTypeRequests(), 4);
}

TEST_F(PaymentMethodRepositoryTest, DisabledMethodsAreStoredButAnswerNothing) {
    openEnterprise();
    answerPayTypes(
        R"([{"id": 3, "name": "Card", "status": 0, "accountType": 3, "paymentType": 2, "children": []},
                       {"id": 5, "name": "Voucher", "status": 2, "accountType": 1, "paymentType": 0, "children": []}])");
    EXPECT_TRUE(payments().empty());
    const auto stored = storedText();
    ASSERT_TRUE(stored);
    EXPECT_EQ(json::Json::parse(*stored).size(), 2u);
    EXPECT_EQ(payTypeRequests(), 1);
    // the stored list offers nothing either, so the next call asks the server again
    EXPECT_EQ(paymentRepositoryShape(payments()),
              "1 Cash, 21 M-Wallet @2/Mobile money, 4 Pay platform [41 Card terminal @4/Pay platform, "
              "42 Bank app @4/Pay platform]");
    EXPECT_EQ(payTypeRequests(), 2);
}

TEST_F(PaymentMethodRepositoryTest, WithoutAnEnterpriseDatabaseTheServersListIsStillConverted) {
    // the worker answers an empty list and cannot store; the caller still gets the methods
    EXPECT_EQ(paymentRepositoryShape(payments()),
              "1 Cash, 21 M-Wallet @2/Mobile money, 4 Pay platform [41 Card terminal @4/Pay platform, "
              "42 Bank app @4/Pay platform]");
    EXPECT_EQ(payTypeRequests(), 1);
}

}  // namespace
}  // namespace data_module::testing
