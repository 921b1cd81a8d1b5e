// The visit page against tools/devserver's seed visits: the cubit's two loads in either order and
// failing alone, the reloads on the visit bus, the sub-task taps, the page's card and rows, and
// the route texts.
#include "config_module/src/config.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/visit/bloc/visit_event_hub.h"
#include "erp_module/src/visit/bloc/visit_process_cubit.h"
#include "erp_module/src/visit/screen/custom_form_page.h"
#include "erp_module/src/visit/screen/visit_process_page.h"
#include "erp_module/src/visit/screen/visit_sub_task_routes.h"
#include "erp_module/src/visit/service/visit_sub_task_opener.h"
#include "erp_module/test/erp_location_fakes.h"
#include "erp_module/test/erp_served_screen_fixture.h"
#include "tools/devserver/visit_task_stand_in.h"

#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/entity/main_task.h"
#include "erp_module/src/location/service/coordinate_text.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/visit/vo/visit_sub_tasks.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/visit_process_stand_in.h"
#include "tools/devserver/visit_task_stand_in.h"

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

constexpr const char* kVisitTaskPath = "/api/salesman/jdeTask/getTaskInfoNew";
constexpr const char* kVisitCustomerPath = "/api/base//customer/getCustomerById";
constexpr int64_t kVisitSeedCustomer = 30460;
const GeoPosition kVisitKenyattaAvenue{.latitude = -1.2864, .longitude = 36.8172};

std::string visitAnswer(const json& info) {
    return json{{"code", "1"}, {"message", "success"}, {"info", info}}.dump();
}

std::string visitRefusal(const std::string& message) {
    return json{{"code", "40001"}, {"message", message}, {"info", nullptr}}.dump();
}

// The seed's answer for the customer, as the devserver keeps it.
json visitSeed(int64_t customer) {
    return json::parse(std::ifstream(pavu_test::sourceDir() /
                                     "tools/devserver/seed/visit_process.json"))[std::to_string(customer)];
}

// The scripted position (a last known one, so no fix is awaited) and the gateway over the devserver.
class VisitProcessTest : public ErpServedScreenTest {
protected:
    void SetUp() override {
        ErpServedScreenTest::SetUp();
        LocationUtils::forgetTracking();
        geo->lastKnown = kVisitKenyattaAvenue;
        core_module::DI::registerSingleton<GeoLocationService>(geo);
        core_module::DI::registerSingleton<zq_http_kit::ApiServiceCustom>(
            std::make_shared<zq_http_kit::ApiServiceCustom>(
                server.origin(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
    }
    void TearDown() override {
        delete page;
        cubit.reset();
        LocationUtils::forgetTracking();
        core_module::DI::unregister<zq_http_kit::ApiServiceCustom>();
        core_module::DI::unregister<GeoLocationService>();
        ErpServedScreenTest::TearDown();
    }

    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path ? 1 : 0;
        return count;
    }
    void openPage(QString mainTaskId = QStringLiteral("7300"), QString comBuyerId = QStringLiteral("30460"),
                  QString ruleId = QStringLiteral("320")) {
        page = new VisitProcessPage(mainTaskId, comBuyerId, ruleId);
        window.layout()->addWidget(page);
    }
    // Loads the cubit with the task answer given (a fault's body), the customer from the seed.
    void loadWith(const std::string& taskBody) {
        server.addFault({.method = "POST", .path = kVisitTaskPath, .body = taskBody, .times = 1});
        cubit = std::make_unique<VisitProcessCubit>();
        pavu_test::await(cubit->load(QStringLiteral("30460"), QStringLiteral("7300"), QStringLiteral("320")));
    }
    std::string topRouteName() const { return root->top()->page()->routeName().toStdString(); }

    std::shared_ptr<ScriptedGeoLocationService> geo = std::make_shared<ScriptedGeoLocationService>();
    std::unique_ptr<VisitProcessCubit> cubit;
    VisitProcessPage* page = nullptr;
};

TEST_F(VisitProcessTest, TheLoadSendsBothRequestsAndAppliesEachAnswerInEitherOrder) {
    for (const char* heldFirst : {kVisitCustomerPath, kVisitTaskPath}) {
        SCOPED_TRACE(heldFirst);
        server.clearRequests();
        server.addFault({.path = heldFirst, .times = 1, .hold = true});
        cubit = std::make_unique<VisitProcessCubit>();
        auto loading = cubit->load(QStringLiteral("30460"), QStringLiteral("7300"), QStringLiteral("320.9"));
        const bool taskFirst = std::string(heldFirst) == kVisitCustomerPath;
        ASSERT_TRUE(spinUntil([&] {
            return taskFirst ? cubit->state().taskStatus != nullptr : cubit->state().memberInfo.has_value();
        }));
        // the other answer is still held: its fields are not there yet
        EXPECT_EQ(taskFirst ? cubit->state().memberInfo.has_value() : cubit->state().taskStatus != nullptr,
                  false);
        ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
        server.releaseHeld();
        pavu_test::await(std::move(loading));
        const auto& state = cubit->state();
        ASSERT_NE(state.taskStatus, nullptr);
        EXPECT_EQ(state.taskStatus->arriveStatus, 0);
        ASSERT_TRUE(state.memberInfo.has_value());
        EXPECT_EQ(state.memberInfo->name, "Upendo Mini Mart");
        EXPECT_EQ(state.lat, coordinateText(kVisitKenyattaAvenue.latitude));
        EXPECT_EQ(state.lng, coordinateText(kVisitKenyattaAvenue.longitude));
        EXPECT_EQ(state.address, "Kenyatta Avenue, Nairobi, Nairobi County, Kenya");
    }
    // the task by the page's ids (a decimal rule id cut), the customer at the position, in the path
    EXPECT_EQ(sentTo(kVisitTaskPath).back(),
              R"({"comBuyerId":"30460","mainTaskId":7300,"mainTaskRuleId":320,"salesmanId":""})");
    const auto requests = server.requests();
    const auto customer = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.path == kVisitCustomerPath;
    });
    ASSERT_NE(customer, requests.end());
    EXPECT_EQ(customer->query.find("id")->second, "30460");
    EXPECT_EQ(customer->query.find("lat")->second, coordinateText(kVisitKenyattaAvenue.latitude));
    EXPECT_EQ(customer->query.find("lng")->second, coordinateText(kVisitKenyattaAvenue.longitude));
}

TEST_F(VisitProcessTest, EachRequestOfTheLoadFailsAloneWithItsToast) {
    struct Case {
        const char* name;
        const char* failing;
        bool taskShown;
        bool customerShown;
    };
    for (const Case& c : {Case{"the task fails", kVisitTaskPath, false, true},
                          Case{"the customer fails", kVisitCustomerPath, true, false}}) {
        SCOPED_TRACE(c.name);
        server.addFault({.path = c.failing, .body = visitRefusal(c.name), .times = 1});
        cubit = std::make_unique<VisitProcessCubit>();
        pavu_test::await(cubit->load(QStringLiteral("30460"), QStringLiteral("7300"), QStringLiteral("320")));
        EXPECT_EQ(toastText(), QString::fromLatin1(c.name));
        EXPECT_EQ(cubit->state().taskStatus != nullptr, c.taskShown);
        EXPECT_EQ(cubit->state().memberInfo.has_value(), c.customerShown);
        delete core_module::detail::currentToast();
    }
}

TEST_F(VisitProcessTest, WithoutAPositionTheCustomerIsAskedWithEmptyCoordinates) {
    geo->servicesOn = true;
    geo->lastKnown.reset();
    cubit = std::make_unique<VisitProcessCubit>();
    auto loading = cubit->load(QStringLiteral("30460"), QString(), QStringLiteral("320"));
    ASSERT_TRUE(spinUntil([&] { return geo->waitingFixes() == 1; }));
    geo->advance(LocationUtils::kFixTimeLimit);  // no fix in time
    pavu_test::await(std::move(loading));
    EXPECT_EQ(cubit->state().lat, "");
    EXPECT_EQ(cubit->state().address, "");
    EXPECT_EQ(sentTo(kVisitTaskPath).back(),
              R"({"comBuyerId":"30460","mainTaskId":null,"mainTaskRuleId":320,"salesmanId":""})");
    const auto requests = server.requests();
    const auto customer = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.path == kVisitCustomerPath;
    });
    ASSERT_NE(customer, requests.end());
    EXPECT_EQ(customer->query.find("lat")->second, "");
    EXPECT_EQ(customer->query.find("lng")->second, "");
}

TEST_F(VisitProcessTest, TheBusReloadsTheTaskAndTheCustomerAndThePageFollows) {
    openPage();
    ASSERT_TRUE(spinUntil([&] { return page->subTaskRows().size() == 5 && page->customerCard(); }));
    EXPECT_FALSE(page->subTaskRows()[0]->property("complete").toBool());

    // the custom form was saved meanwhile
    json done = visitSeed(kVisitSeedCustomer)["arriveStatus"];
    done["jdeVisitTaskVO"]["jdeVisitSubTaskVOList"][0]["isComplete"] = true;
    server.addFault({.path = kVisitTaskPath, .body = visitAnswer(done), .times = 1});
    const auto before = page->cubit()->state().taskStatus;
    VisitEventHub::fire(ProcessDataRefreshEvent{});
    ASSERT_TRUE(spinUntil([&] {
        const auto rows = page->subTaskRows();
        return !rows.empty() && rows[0]->property("complete").toBool();
    }));
    EXPECT_NE(page->cubit()->state().taskStatus, before);
    EXPECT_EQ(requestsTo(kVisitTaskPath), 2u);
    EXPECT_EQ(sentTo(kVisitTaskPath)[1], sentTo(kVisitTaskPath)[0]);  // the same ids again

    json renamed = visitSeed(kVisitSeedCustomer)["customer"];
    renamed["name"] = "Upendo Mini Mart & Sons";
    server.addFault({.path = kVisitCustomerPath, .body = visitAnswer(renamed), .times = 1});
    VisitEventHub::fire(EditMemberRefreshEvent{});
    ASSERT_TRUE(spinUntil([&] {
        const auto& member = page->cubit()->state().memberInfo;
        return member && member->name == "Upendo Mini Mart & Sons";
    }));
    EXPECT_EQ(requestsTo(kVisitCustomerPath), 2u);
    EXPECT_EQ(requestsTo(kVisitTaskPath), 2u);
}

TEST_F(VisitProcessTest, ASubTaskTapOpensTheKindsPageOnlyOnceSignedIn) {
    const auto subTask = [](std::optional<int64_t> type) {
        JdeVisitSubTaskVO subTask;
        subTask.id = 7350;
        subTask.subRuleType = type;
        subTask.subRuleName = "Shop survey";
        subTask.customForms = R"([{"id":"s1","name":"Shop sign","formType":"text"}])";
        return subTask;
    };
    struct Case {
        const char* name;
        std::string taskBody;
        std::optional<int64_t> type;
        std::optional<std::string> pushed;  // the route on top afterwards
        QString toast;
        bool address = false;
    };
    const QString locked = QStringLiteral("Can't operate until you finish signing in!");
    const json inProgress = visitSeed(kVisitSeedCustomer)["arriveStatus"];
    const std::vector<Case> cases = {
        {"no status", visitRefusal("no task"), 6, std::nullopt, {}},
        {"not signed in", visitAnswer({{"arriveStatus", 2}}), 6, std::nullopt, locked},
        {"no task yet", visitAnswer({{"arriveStatus", 3}}), 6, std::nullopt, locked},
        {"a custom form", visitAnswer(inProgress), 6, "CustomFormRoute", {}},
        {"a store photo", visitAnswer(inProgress), 1, "TakePhotoOfStore", {}},
        {"a goods display", visitAnswer(inProgress), 2, "CheckGoodsDisplay", {}},
        {"a feedback summary", visitAnswer(inProgress), 4, "SummaryOfFeedBack", {}},
        {"the customer's address", visitAnswer(inProgress), 5, std::nullopt, {}, true},
        {"kind 3", visitAnswer(inProgress), 3, std::nullopt, {}},
        {"an unknown kind", visitAnswer(inProgress), 99, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadWith(c.taskBody);
        delete core_module::detail::currentToast();  // the load's own
        int addressRuns = 0;
        cubit->setAddressAction([&](const JdeVisitSubTaskVO& tapped) {
            EXPECT_EQ(tapped.id, 7350);
            ++addressRuns;
        });
        const std::size_t stacked = root->stack().size();
        cubit->tapSubTask(subTask(c.type));  // acts at once: nothing later can change the outcome
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_EQ(addressRuns, c.address ? 1 : 0);
        if (!c.pushed) {
            EXPECT_EQ(root->stack().size(), stacked);
            continue;
        }
        ASSERT_EQ(root->stack().size(), stacked + 1);
        EXPECT_EQ(topRouteName(), *c.pushed);
        if (c.type == 6) {
            const auto args =
                std::dynamic_pointer_cast<const CustomFormRouteArgs>(root->top()->page()->args());
            ASSERT_NE(args, nullptr);
            EXPECT_EQ(
                args->toString(),
                QStringLiteral("CustomFormRouteArgs{key: null, type: 1, arriveStatus: 0, buyerId: 30460, "
                               "buyerName: Upendo Mini Mart, taskId: 7350, subTaskValue: , customForms: "
                               "[{\"id\":\"s1\",\"name\":\"Shop sign\",\"formType\":\"text\"}], subRuleName: "
                               "Shop survey, isFromCommission: false}"));
        }
        const QString subTaskText = visitSubTaskText(subTask(c.type));
        const auto args = root->top()->page()->args();
        ASSERT_NE(args, nullptr);
        if (c.type == 1) {
            EXPECT_EQ(args->toString(),
                      "TakePhotoOfStoreArgs{key: null, arriveStatus: 0, buyerName: Upendo Mini "
                      "Mart, nowSubTask: " +
                          subTaskText + "}");
        }
        if (c.type == 2) {
            EXPECT_EQ(args->toString(),
                      "CheckGoodsDisplayArgs{key: null, arriveStatus: 0, buyerName: Upendo "
                      "Mini Mart, nowSubTask: " +
                          subTaskText + "}");
        }
        if (c.type == 4) {
            EXPECT_EQ(args->toString(), "SummaryOfFeedBackArgs{key: null, arriveStatus: 0, nowSubTask: " +
                                            subTaskText + ", buyerName: Upendo Mini Mart}");
        }
        root->pop();
    }
}

TEST_F(VisitProcessTest, TheAddressSubTaskOpensItsPageWithTheCustomerAskedAnewFromHere) {
    loadWith(visitAnswer(visitSeed(kVisitSeedCustomer)["arriveStatus"]));
    server.clearRequests();
    geo->lastKnown = GeoPosition{.latitude = -1.30, .longitude = 36.80};
    JdeVisitSubTaskVO address;
    address.id = 7355;
    address.subRuleType = 5;
    cubit->tapSubTask(address);
    ASSERT_TRUE(spinUntil([&] { return topRouteName() == "AddAddressFromTask"; }));
    const auto args = std::dynamic_pointer_cast<const AddAddressFromTaskArgs>(root->top()->page()->args());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->buyerInfo.id, kVisitSeedCustomer);
    EXPECT_EQ(args->buyerInfo.address, "Argwings Kodhek Road 12");
    ASSERT_TRUE(args->nowSubTask.has_value());
    EXPECT_EQ(args->nowSubTask->id, 7355);
    EXPECT_EQ(args->arriveStatus, 0);
    ASSERT_EQ(requestsTo(kVisitCustomerPath), 1u);
    for (const auto& request : server.requests())
        if (request.path == kVisitCustomerPath) {
            EXPECT_EQ(request.query.at("lat"), "-1.3");
        }
    root->pop();

    server.addFault({.path = kVisitCustomerPath, .body = visitRefusal("Customer not found"), .times = 1});
    auto opening = cubit->openAddAddress(std::nullopt);
    pavu_test::await(std::move(opening));
    EXPECT_EQ(toastText(), QStringLiteral("Customer not found"));
    EXPECT_EQ(root->stack().size(), 1u);
}

TEST_F(VisitProcessTest, ThePageShowsTheCardAndTheSubTasksWithStarsAndTicks) {
    window.resize(420, 900);
    openPage();
    ASSERT_TRUE(spinUntil([&] { return page->subTaskRows().size() == 5 && page->customerCard(); }));
    QStringList cardTexts;
    for (auto* text : page->customerCard()->findChildren<core_module::TextView*>()) cardTexts << text->text();
    EXPECT_EQ(
        cardTexts,
        (QStringList{"Upendo Mini Mart", "Argwings Kodhek Road 12,Kilimani,Nairobi,Nairobi County,Kenya",
                     "1.3 km", "Supervisor's remarks on previous visit：", "Shelf photo was blurred"}));
    const auto rows = page->subTaskRows();
    EXPECT_EQ(rows[0]->accessibleName(), "Shop survey");
    EXPECT_TRUE(rows[0]->property("required").toBool());
    EXPECT_FALSE(rows[0]->property("complete").toBool());
    EXPECT_EQ(rows[1]->accessibleName(), "Store photos");
    EXPECT_FALSE(rows[1]->property("required").toBool());
    // signed in, a required form open: both sign buttons are grey
    EXPECT_FALSE(page->signInButton()->property("active").toBool());
    EXPECT_FALSE(page->signOutButton()->property("active").toBool());

    erpClick(rows[0]);
    ASSERT_EQ(topRouteName(), "CustomFormRoute");
    const auto args = std::dynamic_pointer_cast<const CustomFormRouteArgs>(root->top()->page()->args());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->taskId, 7350);
    EXPECT_EQ(args->buyerName, "Upendo Mini Mart");
    EXPECT_EQ(args->customForms,
              QString::fromStdString(visitSeed(kVisitSeedCustomer)["arriveStatus"]["jdeVisitTaskVO"]
                                                                  ["jdeVisitSubTaskVOList"][0]["customForms"]
                                                                      .get<std::string>()));
    root->pop();
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_visit_process.png").string())));
}

TEST_F(VisitProcessTest, ARuleStartShowsTheRulesSubTasksLocked) {
    openPage(QString(), QStringLiteral("30462"), QStringLiteral("320"));
    ASSERT_TRUE(spinUntil([&] { return page->subTaskRows().size() == 2 && page->customerCard(); }));
    EXPECT_TRUE(page->signInButton()->property("active").toBool());
    erpClick(page->subTaskRows()[0]);
    EXPECT_EQ(toastText(), QStringLiteral("Can't operate until you finish signing in!"));
    EXPECT_EQ(root->stack().size(), 1u);
}

TEST_F(VisitProcessTest, SignInAndOutJudgeAFreshPositionAndSendTheirPunches) {
    std::vector<QString> confirms;
    int anomalies = 0;
    cubit = std::make_unique<VisitProcessCubit>();
    cubit->setOptions({.confirm = [&](QString text) -> QCoro::Task<bool> {
                           confirms.push_back(text);
                           co_return false;
                       },
                       .anomaly = [&](VisitSignStep, QString, QString) -> QCoro::Task<bool> {
                           ++anomalies;
                           co_return false;
                       }});
    pavu_test::await(cubit->load(QStringLiteral("30462"), QString(), QStringLiteral("320")));
    ASSERT_TRUE(cubit->state().memberInfo.has_value());
    // the salesman moved after the page opened: the punch carries where he is now
    geo->lastKnown = GeoPosition{.latitude = -1.2867, .longitude = 36.8171};
    server.clearRequests();
    pavu_test::await(cubit->signIn());
    EXPECT_EQ(toastText(), QStringLiteral("Sign in successfully"));
    EXPECT_TRUE(confirms.empty());
    EXPECT_EQ(anomalies, 0);
    for (const auto& request : server.requests())
        if (request.path == "/api/salesman/visitDynamicLog/getDistance") {
            EXPECT_EQ(request.query.at("lat1"), "-1.2866");
            EXPECT_EQ(request.query.at("lat2"), "-1.2867");
        }
    auto punches = server.visitProcess().punchBodies();
    ASSERT_EQ(punches.size(), 1u);
    const auto in = json::parse(punches[0]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : in.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"buyerId", "buyerLocationLat", "buyerLocationLng", "buyerUserId",
                                        "comBuyerId", "id", "isNewRule", "latitude", "locationAddress",
                                        "longitude", "mainTaskRuleId", "remark", "type"}));  // parsed sorted
    EXPECT_EQ(
        json::parse(punches[0]).dump(),
        json::parse(R"({"id":null,"type":1,"buyerLocationLat":"-1.2866","buyerLocationLng":"36.8170",)"
                    R"("latitude":"-1.2867","longitude":"36.8171","locationAddress":")" +
                    cubit->state().address.value_or("") +
                    R"(","buyerId":30462,"comBuyerId":30462,"buyerUserId":0,"isNewRule":1,"remark":null,)"
                    R"("mainTaskRuleId":320})")
            .dump());
    EXPECT_EQ(punches[0].rfind(R"({"id":null,"type":1,"buyerLocationLat")", 0), 0u);  // keys in their order

    pavu_test::await(cubit->reloadTask());
    ASSERT_NE(cubit->state().taskStatus, nullptr);
    EXPECT_EQ(cubit->state().taskStatus->arriveStatus, 0);
    pavu_test::await(cubit->signOut());
    punches = server.visitProcess().punchBodies();
    ASSERT_EQ(punches.size(), 2u);
    const auto out = json::parse(punches[1]);
    EXPECT_EQ(out["type"], 2);
    EXPECT_EQ(out["id"], 7400);
    EXPECT_TRUE(out["isNewRule"].is_null());
    EXPECT_TRUE(out["remark"].is_null());
    EXPECT_EQ(out["latitude"], "-1.2867");
    pavu_test::await(cubit->reloadTask());
    EXPECT_EQ(cubit->state().taskStatus->arriveStatus, 1);

    // a refused rule asks "Tip" with the server's message
    server.addFault({.path = "/api/salesman/jdeTask/visitPunchInRecord",
                     .body = R"({"code":"123000027","message":"The visit rule has changed","info":null})",
                     .times = 1});
    pavu_test::await(cubit->punchIn(std::nullopt));
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(confirms[0], QStringLiteral("The visit rule has changed"));
}

// The upload table as the punch-out meets it: what happens to it, in order.
class VisitRecordingUploadStore : public core_module::UploadFileStore {
public:
    std::vector<std::string> events;
    std::vector<core_module::PavuUploadFile> rows;
    bool failing = false;

    std::vector<core_module::PavuUploadFile> queryPending() override {
        events.push_back("query");
        return {};
    }
    std::int64_t insert(const core_module::PavuUploadFile& file) override {
        return insertAll({file}).front();
    }
    std::vector<std::int64_t> insertAll(const std::vector<core_module::PavuUploadFile>& files) override {
        events.push_back("insert");
        if (failing) throw std::runtime_error("disk full");
        rows.insert(rows.end(), files.begin(), files.end());
        std::vector<std::int64_t> ids;
        for (std::size_t i = 0; i < files.size(); ++i)
            ids.push_back(std::int64_t(rows.size() - files.size() + i + 1));
        return ids;
    }
    void markDone(std::int64_t) override {}
    void deleteById(std::int64_t) override {}
    void deleteDone() override {}
    void close() override {}
};

TEST_F(VisitProcessTest, APunchInCompletesTheOpenAddressSubTaskOfAPlacedTask) {
    json signedIn = visitSeed(kVisitSeedCustomer)["arriveStatus"];
    auto& list = signedIn["jdeVisitTaskVO"]["jdeVisitSubTaskVOList"];
    list[4]["isComplete"] = true;  // the seed's own address sub-task, done: the next open one counts
    list.push_back({{"id", 7360}, {"subRuleType", 5}, {"subRuleName", "Address"}, {"isComplete", false}});
    list.push_back(
        {{"id", 7361}, {"subRuleType", 5}, {"subRuleName", "Address again"}, {"isComplete", false}});
    loadWith(visitAnswer(visitSeed(kVisitSeedCustomer)["arriveStatus"]));
    int refreshes = 0;
    auto listening = VisitEventHub::on<ProcessDataRefreshEvent>().listen([&](const auto&) {
        // the completion went out before the page is told
        EXPECT_EQ(server.visitTasks().savedBodies().size(), 1u);
        ++refreshes;
    });
    server.addFault(
        {.path = "/api/salesman/jdeTask/visitPunchInRecord", .body = visitAnswer(signedIn), .times = 1});
    pavu_test::await(cubit->punchIn(std::nullopt));
    ASSERT_TRUE(spinUntil([&] { return refreshes == 1; }));
    const auto saved = server.visitTasks().savedBodies();
    ASSERT_EQ(saved.size(), 1u);
    const auto body = json::parse(saved[0]);
    EXPECT_EQ(body["id"], 7360);
    const auto value = json::parse(body["subTaskValue"].get<std::string>());
    EXPECT_EQ(value["type"], "5");
    EXPECT_EQ(value["buyerInfo"]["cityName"], "Nairobi");
    EXPECT_EQ(value["buyerInfo"]["locationLat"], "-1.2921");
    EXPECT_EQ(value["buyerInfo"]["id"], 30460);

    // a task without its city: nothing is completed
    signedIn["jdeVisitTaskVO"]["cityName"] = "";
    server.addFault(
        {.path = "/api/salesman/jdeTask/visitPunchInRecord", .body = visitAnswer(signedIn), .times = 1});
    listening.cancel();
    pavu_test::await(cubit->punchIn(std::nullopt));
    EXPECT_EQ(server.visitTasks().savedBodies().size(), 1u);
}

TEST_F(VisitProcessTest, ChoosingTheRuleAgainOpensANewVisitForNoneOneOrTheChosenOfSeveral) {
    const QString noRules = QStringLiteral("No visit rules are available. Please contact the administrator.");
    const json rule320 = {{"id", 320}, {"ruleName", "Weekly shop visit"}};
    const json rule321 = {{"id", 321}, {"ruleName", "Monthly audit"}};
    struct Case {
        const char* name;
        std::string answer;
        QString toast;
        std::optional<QString> pushed;
        std::size_t offered = 0;
    };
    const std::vector<Case> cases = {
        {"refused", visitRefusal("Rules unavailable"), QStringLiteral("Rules unavailable"), std::nullopt},
        {"no answer", visitAnswer(nullptr), noRules, std::nullopt},
        {"no rule", visitAnswer({{"arriveStatus", 3}, {"mainTaskRuleEnableList", json::array()}}), noRules,
         std::nullopt},
        {"one rule",
         visitAnswer({{"arriveStatus", 3},
                      {"jdeVisitTaskVO", {{"comBuyerId", 30462}}},
                      {"mainTaskRuleEnableList", {rule320}}}),
         {},
         QStringLiteral("VisitProcessRouteArgs{key: null, mainTaskId: , comBuyerId: 30462, planStatus: 0, "
                        "mainTaskRuleId: 320}")},
        {"several rules",
         visitAnswer({{"arriveStatus", 3}, {"mainTaskRuleEnableList", {rule320, rule321}}}),
         {},
         QStringLiteral("VisitProcessRouteArgs{key: null, mainTaskId: , comBuyerId: 0, planStatus: 0, "
                        "mainTaskRuleId: 321}"),
         2},
        {"a task under way",
         visitAnswer({{"arriveStatus", 0},
                      {"jdeVisitTaskVO", {{"id", 7300}, {"comBuyerId", 30460}, {"mainTaskRuleId", 320}}}}),
         {},
         QStringLiteral(
             "VisitProcessRouteArgs{key: null, mainTaskId: 7300, comBuyerId: 30460, planStatus: 0, "
             "mainTaskRuleId: 320}")},
    };
    loadWith(visitAnswer(visitSeed(kVisitSeedCustomer)["arriveStatus"]));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BottomDialogTemp> offered;
        cubit->setOptions({.chooseRule = [&](std::vector<BottomDialogTemp> rules, BottomDialogChoice choose) {
            offered = rules;
            choose(rules.back());
        }});
        delete core_module::detail::currentToast();
        server.addFault({.path = "/api/salesman/jdeTask/getArriveStatus", .body = c.answer, .times = 1});
        const std::size_t stacked = root->stack().size();
        pavu_test::await(cubit->chooseRuleAgain());
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_EQ(offered.size(), c.offered);
        if (!c.pushed) {
            EXPECT_EQ(root->stack().size(), stacked);
            continue;
        }
        ASSERT_EQ(root->stack().size(), stacked + 1);
        EXPECT_EQ(root->top()->page()->args()->toString(), *c.pushed);
        root->pop();
    }
}

TEST_F(VisitProcessTest, AFarSignInGoesOnlyWithTheNotesWhichThePunchCarries) {
    std::vector<VisitSignStep> anomalies;
    cubit = std::make_unique<VisitProcessCubit>();
    cubit->setOptions({.anomaly = [&](VisitSignStep step, QString, QString) -> QCoro::Task<bool> {
        anomalies.push_back(step);
        co_return true;
    }});
    pavu_test::await(cubit->load(QStringLiteral("30462"), QString(), QStringLiteral("320")));
    geo->lastKnown = GeoPosition{.latitude = -1.2676, .longitude = 36.8108};  // Westlands, 2 km off
    pavu_test::await(cubit->signIn());
    ASSERT_EQ(anomalies.size(), 1u);
    EXPECT_EQ(anomalies[0].text, QStringLiteral("Distance to customer location exceeds  0.5 km"));
    EXPECT_TRUE(server.visitProcess().punchBodies().empty());
    ASSERT_EQ(topRouteName(), "AdditionalRemarkRoute");
    const auto args = std::dynamic_pointer_cast<const AdditionalRemarkRouteArgs>(root->top()->page()->args());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->distanceString, anomalies[0].text);
    EXPECT_EQ(args->location.toStdString(), cubit->state().address.value_or(""));
    args->onConfirm(QStringLiteral("The shop moved to Westlands"), 1);
    ASSERT_TRUE(spinUntil([&] { return server.visitProcess().punchBodies().size() == 1; }));
    const auto punch = json::parse(server.visitProcess().punchBodies()[0]);
    EXPECT_EQ(punch["remark"], "The shop moved to Westlands");
    EXPECT_EQ(punch["isNewRule"], 1);
    EXPECT_EQ(punch["latitude"], "-1.2676");
    root->pop();

    // an empty distance answer is no measurement: the notes again, never a silent sign-in
    server.addFault({.path = "/api/salesman/visitDynamicLog/getDistance",
                     .body = R"({"code":"1","message":"success","info":null})",
                     .times = 1});
    pavu_test::await(cubit->signIn());
    ASSERT_EQ(anomalies.size(), 2u);
    EXPECT_EQ(anomalies[1].text, QStringLiteral("Can't get your location"));
    EXPECT_EQ(server.visitProcess().punchBodies().size(), 1u);
    EXPECT_EQ(topRouteName(), "AdditionalRemarkRoute");
}

TEST_F(VisitProcessTest, ASignOutQueuesTheVisitsDevicePhotosBeforeTheUploadIsAsked) {
    QTemporaryDir dataHome;
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    auto store = std::make_shared<VisitRecordingUploadStore>();
    core_module::FileSyncManager manager;
    int runs = 0;
    QObject::connect(&manager, &core_module::FileSyncManager::runFinished, [&](int, int) { ++runs; });
    manager.init(store, std::chrono::hours(1));
    ASSERT_TRUE(spinUntil([&] { return runs == 1 && !manager.isRunning(); }));  // the run of init
    loadWith(visitAnswer(visitSeed(kVisitSeedCustomer)["arriveStatus"]));
    cubit->setOptions({.fileSync = &manager});
    json closed = visitSeed(kVisitSeedCustomer)["arriveStatus"];
    closed["arriveStatus"] = 1;
    closed["jdeVisitTaskVO"]["jdeVisitSubTaskVOList"][1]["subTaskValue"] =
        R"({"type":"1","img":"-watermark-1734681600123.png,https://img.example.test/v/2.jpg"})";
    const std::string punched = visitAnswer(closed);
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "a failing insert" : "stored");
        store->events.clear();
        store->failing = failing;
        const int before = runs;
        server.addFault({.path = "/api/salesman/jdeTask/visitPunchInRecord", .body = punched, .times = 1});
        LocationDesc here;
        here.latitude = "-1.2921";
        here.longitude = "36.7856";
        pavu_test::await(cubit->punchOut(here, std::nullopt));
        if (!failing) {
            ASSERT_TRUE(spinUntil([&] { return runs == before + 1; }));
            EXPECT_EQ(store->events, (std::vector<std::string>{"insert", "query"}));
            ASSERT_EQ(store->rows.size(), 1u);
            EXPECT_EQ(store->rows[0].path, "-watermark-1734681600123.png");
            EXPECT_EQ(store->rows[0].ext, "7351");
        } else {
            // nothing stored, so no upload is asked for
            pavu_test::await(cubit->reloadTask());
            EXPECT_EQ(store->events, (std::vector<std::string>{"insert"}));
            EXPECT_EQ(runs, before);
        }
    }
    pavu_test::await(manager.dispose());
    qputenv("XDG_DATA_HOME", savedDataHome);
}

TEST_F(VisitProcessTest, TheSignBlocksFollowTheVisitsStatus) {
    struct Case {
        const char* name;
        const char* customer;
        std::optional<std::string> taskBody;  // a fault's body; the seed's otherwise
        bool signIn, signOut;
        std::vector<QString> lines;  // shown among the blocks' texts
    };
    const Case cases[] = {
        {"under way, a required task open",
         "30460",
         std::nullopt,
         false,
         false,
         {"Sign in time: 20/12/2026 08:30:00"}},
        {"finished",
         "30471",
         std::nullopt,
         false,
         false,
         {"Sign in time: 20/12/2026 08:30:00", "Sign out time: 20/12/2026 09:45:00"}},
        {"not signed in", "30472", std::nullopt, true, false, {"Shelf photo was blurred"}},
        {"no task yet", "30461", std::nullopt, true, false, {}},
        {"no status", "30460", visitRefusal("no task"), false, false, {}},
    };
    // the company's pattern: none (the day alone), or one that already holds the time of day
    for (const char* pattern : {"", "dd/MM/yyyy HH:mm:ss"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", pattern " + pattern);
            config_module::Config::setSymbol(
                config_module::SymbolConfig::from({.dateTimeFormat = QString::fromLatin1(pattern)}));
            if (c.taskBody)
                server.addFault({.method = "POST", .path = kVisitTaskPath, .body = *c.taskBody, .times = 1});
            openPage(QString(), QString::fromLatin1(c.customer), QStringLiteral("320"));
            ASSERT_TRUE(spinUntil([&] {
                const auto& state = page->cubit()->state();
                return state.memberInfo.has_value() && (c.taskBody || state.taskStatus != nullptr);
            }));
            pavu_test::drainUntilQuiet();
            EXPECT_EQ(page->signInButton()->property("active").toBool(), c.signIn);
            EXPECT_EQ(page->signOutButton()->property("active").toBool(), c.signOut);
            EXPECT_EQ(page->relocationRow(true)->hasOnTap(), c.signIn);
            QStringList texts;
            for (auto* text : page->findChildren<core_module::TextView*>()) texts << text->text();
            for (const auto& line : c.lines)
                EXPECT_TRUE(texts.contains(line))
                    << line.toStdString() << " in " << texts.join(" | ").toStdString();
            delete page;
            page = nullptr;
        }
    config_module::Config::setSymbol({});
}

TEST_F(VisitProcessTest, TapsOfARowCloserThanItsWindowOpenOnePage) {
    openPage();
    ASSERT_TRUE(spinUntil([&] { return page->subTaskRows().size() == 5 && page->customerCard(); }));
    auto* row = page->subTaskRows()[1];
    std::chrono::milliseconds now{1000};
    row->setClock([&] { return now; });
    EXPECT_TRUE(row->tap());
    now += std::chrono::milliseconds(150);
    EXPECT_FALSE(row->tap());  // the bound counts as too early
    EXPECT_EQ(root->stack().size(), 2u);
    EXPECT_EQ(topRouteName(), "TakePhotoOfStore");
    root->pop();
    now += std::chrono::milliseconds(151);
    EXPECT_TRUE(row->tap());
    EXPECT_EQ(root->stack().size(), 2u);
}

TEST_F(VisitProcessTest, TheCustomerCardShowsOnlyWhatTheCustomerHas) {
    struct Case {
        const char* name;
        json customer;
        QStringList texts;
        bool mapTap;
    };
    const Case cases[] = {
        {"nothing but an id", {{"id", 30460}}, {"--"}, false},
        {"an address, one coordinate",
         {{"id", 30460}, {"name", "Upendo"}, {"cityName", "Nairobi"}, {"locationLat", "-1.29"}},
         {"Upendo", "Nairobi"},
         true},
        {"both coordinates, no address",
         {{"id", 30460}, {"name", "Upendo"}, {"locationLat", "-1.29"}, {"locationLng", "36.78"}},
         {"Upendo", "-/- km"},
         false},
        {"everything",
         {{"id", 30460},
          {"name", "Upendo"},
          {"address", "Ngong Road 4"},
          {"locationLat", "-1.29"},
          {"locationLng", "36.78"},
          {"distance", "0.8"}},
         {"Upendo", "Ngong Road 4", "0.8 km"},
         true},
    };
    json status = visitSeed(kVisitSeedCustomer)["arriveStatus"];
    status.erase("lastFailedSubRemarks");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.addFault({.method = "POST", .path = kVisitTaskPath, .body = visitAnswer(status), .times = 1});
        server.addFault({.path = kVisitCustomerPath, .body = visitAnswer(c.customer), .times = 1});
        openPage();
        ASSERT_TRUE(spinUntil([&] { return page->customerCard() != nullptr; }));
        QStringList texts;
        for (auto* text : page->customerCard()->findChildren<core_module::TextView*>()) texts << text->text();
        EXPECT_EQ(texts, c.texts);
        bool tappable = false;
        for (auto* tap : page->customerCard()->findChildren<zu_devora_zar::SingleGestureDetector*>())
            tappable = tappable || tap->hasOnTap();
        EXPECT_EQ(tappable, c.mapTap);
        delete page;
        page = nullptr;
    }
}

TEST_F(VisitProcessTest, RelocationReplacesTheShownPlaceOnlyWithAFixAndOnlyInAnActiveBlock) {
    openPage(QString(), QStringLiteral("30472"), QStringLiteral("320"));
    ASSERT_TRUE(
        spinUntil([&] { return page->cubit()->state().memberInfo && page->cubit()->state().taskStatus; }));
    pavu_test::drainUntilQuiet();
    EXPECT_FALSE(page->relocationRow(false)->hasOnTap());  // the sign-out block is not active
    const auto before = page->cubit()->state().address;
    geo->lastKnown = GeoPosition{.latitude = -1.2676, .longitude = 36.8108};
    page->relocationRow(true)->tap();
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->state().lat == "-1.2676"; }));
    EXPECT_EQ(toastText(), QStringLiteral("Location success"));
    EXPECT_EQ(page->cubit()->state().lng, "36.8108");
    EXPECT_NE(page->cubit()->state().address, before);
    EXPECT_FALSE(page->cubit()->state().address.value_or("").empty());

    // no fix: the toast, and the place stays
    const auto placed = page->cubit()->state();
    geo->lastKnown.reset();
    pavu_test::drainUntilQuiet();
    page->relocationRow(true)->setThrottle(false);
    const std::size_t asked = geo->fixRequests.size();
    page->relocationRow(true)->tap();
    ASSERT_TRUE(spinUntil([&] { return geo->fixRequests.size() > asked; }));
    geo->advance(std::chrono::hours(25));
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Location failed"); }));
    EXPECT_EQ(page->cubit()->state(), placed);
}

TEST(VisitProcessRoutes, SignOutTooEarlyNamesTheFirstRequiredOpenSubTask) {
    const auto task = [](std::vector<std::tuple<std::optional<std::string>, int64_t, bool>> subTasks) {
        MainTask main;
        List<JdeVisitSubTaskVO> list;
        for (const auto& [name, required, complete] : subTasks) {
            JdeVisitSubTaskVO subTask;
            subTask.subRuleName = name;
            subTask.isRequired = required;
            subTask.isComplete = complete;
            list.push_back(subTask);
        }
        main.jdeVisitSubTaskVOList = list;
        return main;
    };
    EXPECT_EQ(requiredSubTaskWarning(
                  task({{"Store photos", 0, false}, {"Shelf photos", 1, false}, {"Survey", 1, false}})),
              QStringLiteral("【Shelf photos】Tasks have not been completed"));
    EXPECT_EQ(requiredSubTaskWarning(task({{std::nullopt, 1, false}})),
              QStringLiteral("【】Tasks have not been completed"));
    EXPECT_EQ(requiredSubTaskWarning(task({{"Shelf photos", 1, true}, {"Store photos", 0, false}})),
              std::nullopt);
    EXPECT_EQ(requiredSubTaskWarning(MainTask{}), std::nullopt);
}

TEST(VisitProcessRoutes, TheArgumentsReadAsTheirClassWithTheirFields) {
    const auto visit = visitProcessRoute(QStringLiteral("30460"), QString(), QStringLiteral("320"));
    EXPECT_EQ(visit.routeName(), "VisitProcessRoute");
    EXPECT_EQ(visit.args()->toString(),
              "VisitProcessRouteArgs{key: null, mainTaskId: , comBuyerId: 30460, planStatus: 0, "
              "mainTaskRuleId: 320}");
    const auto detail = customerDetailRoute(30460);
    EXPECT_EQ(detail.routeName(), "CustomerDetailRoute");
    EXPECT_EQ(detail.args()->toString(), "CustomerDetailRouteArgs{id: 30460, key: null}");
}

}  // namespace
}  // namespace erp_module::test
