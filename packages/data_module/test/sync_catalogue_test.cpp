#include "sync_test_support.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/entity/store_entity.h"
#include "data_module/src/entity/user_all_info_version_entity.h"
#include "data_module/src/entity/user_entity.h"
#include "data_module/src/sync_worker/message/sync_message_catalogue.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/message/sync_results.h"
#include "data_module/src/sync_worker/sync_endpoint.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_isolate.h"

#include <map>
#include <set>
#include <string_view>

namespace data_module::testing {
namespace {

using core_module::DI;

// Request types that no handler serves yet. Each change that registers a handler removes its
// request from here; the test fails when a listed type has a handler or an unlisted one has none.
const std::set<std::string> kRequestsWithoutHandler = {};

template <class... M>
std::vector<std::string> typeNames(SyncTypeList<M...>) {
    return {std::string(M::kName)...};
}

TEST(SyncCatalogue, EveryRequestHasOneHandlerOrIsListedAsStillWithout) {
    const auto registry = syncMessageHandlers();
    const auto child = childMessages();
    std::set<std::string> catalogued;
    for (const auto& info : syncRequestCatalogue()) catalogued.insert(std::string(info.message));
    const auto declared = typeNames(SyncRequestTypes{});
    EXPECT_EQ(catalogued, std::set<std::string>(declared.begin(), declared.end()))
        << "the type list and the catalogue table name the same requests";
    for (const auto& type : catalogued) {
        SCOPED_TRACE(type);
        const bool served = registry.contains(type) || child.contains(type);
        EXPECT_NE(served, kRequestsWithoutHandler.contains(type));
    }
    EXPECT_TRUE(child.contains("Http403Message"));
    EXPECT_EQ(child.size(), 1u);
}

TEST(SyncCatalogue, NoTypeIsInTwoMaps) {
    std::map<std::string, int> seen;
    for (auto* family : {&orderMessages,
                         &categoryMessages,
                         &companyAppUserMessages,
                         &companyMessages,
                         &deviceIdentifierMessages,
                         &enterpriseMessages,
                         &goodsMessages,
                         &memberLevelMessages,
                         &memberMessages,
                         &orderNoMessages,
                         &orderNumberMessages,
                         &cartMessages,
                         &cashierShiftMessages,
                         &posConfigMessages,
                         &receiptMessages,
                         &serialMessages,
                         &storeMessages,
                         &userCompanyMessages,
                         &userMessages,
                         &userStoreMessages,
                         &mainMessages,
                         &childMessages}) {
        for (const auto& type : family().typeNames()) ++seen[type];
    }
    for (const auto& [type, count] : seen) EXPECT_EQ(count, 1) << type;
}

// The maps are built from the rows: a row's request is served by the family map it names, with
// the handler it names, and by the registry of its side only.
TEST(SyncCatalogue, EachRowIsServedByItsFamilyMapWithItsHandler) {
    const std::map<std::string_view, MessageHandlerMap> families = {
        {"orderMessages", orderMessages()},
        {"categoryMessages", categoryMessages()},
        {"companyAppUserMessages", companyAppUserMessages()},
        {"companyMessages", companyMessages()},
        {"deviceIdentifierMessages", deviceIdentifierMessages()},
        {"enterpriseMessages", enterpriseMessages()},
        {"goodsMessages", goodsMessages()},
        {"memberLevelMessages", memberLevelMessages()},
        {"memberMessages", memberMessages()},
        {"orderNoMessages", orderNoMessages()},
        {"orderNumberMessages", orderNumberMessages()},
        {"cartMessages", cartMessages()},
        {"cashierShiftMessages", cashierShiftMessages()},
        {"posConfigMessages", posConfigMessages()},
        {"receiptMessages", receiptMessages()},
        {"serialMessages", serialMessages()},
        {"storeMessages", storeMessages()},
        {"userCompanyMessages", userCompanyMessages()},
        {"userMessages", userMessages()},
        {"userStoreMessages", userStoreMessages()},
        {"mainMessages", mainMessages()},
        {"childMessages", childMessages()},
    };
    const auto registry = syncMessageHandlers();
    std::size_t uiSideRows = 0;
    std::map<std::string_view, std::size_t> rowsPerFamily;
    for (const auto& row : syncRequestCatalogue()) {
        SCOPED_TRACE(std::string(row.message));
        auto family = families.find(row.map);
        ASSERT_NE(family, families.end()) << row.map;
        ++rowsPerFamily[row.map];
        const auto* entry = family->second.find(row.message);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->handlerName, row.handler);
        const bool uiSide = row.map == "childMessages";
        uiSideRows += uiSide ? 1 : 0;
        EXPECT_NE(registry.contains(row.message), uiSide);
    }
    for (const auto& [name, map] : families) EXPECT_EQ(map.size(), rowsPerFamily[name]) << name;
    EXPECT_EQ(registry.size() + uiSideRows, syncRequestCatalogue().size());
}

TEST(SyncCatalogue, ALaterMapReplacesAnEarlierEntryOfTheSameType) {
    MessageHandlerMap earlier;
    earlier.add<EchoHandler<InitDbMessage>>();
    MessageHandlerMap later;
    later.add(std::make_shared<FunctionHandler<InitDbMessage, void>>(
        [](InitDbMessage) -> QCoro::Task<> { co_return; }));
    earlier.merge(later);
    EXPECT_EQ(earlier.size(), 1u);
    EXPECT_EQ(earlier.find("InitDbMessage")->handlerName, "FunctionHandler");
}

// The worker's raw request, so that the UI side checks each type below with plain functions: a
// coroutine per type (send and wait) made this file the slowest of the build.
class RawSyncWorker : public SyncWorker {
public:
    using SyncWorker::SyncWorker;
    SyncAnswer send(std::string type, std::string id, JsonValue fields) {
        return pavu_test::await(sendRequest(std::move(type), std::move(id), std::move(fields)));
    }
};

template <class... M>
MessageHandlerMap echoAll(SyncTypeList<M...>) {
    MessageHandlerMap map;
    (map.add<EchoHandler<M>>(), ...);
    return map;
}

MessageHandlerMap echoEveryRequest() {
    return echoAll(SyncRequestTypes{});
}

template <class M>
void expectRequestCrosses(RawSyncWorker& worker, bool full) {
    SCOPED_TRACE(std::string(M::kName) + (full ? " full" : " sparse"));
    const M sent = sample<M>(full);
    std::string id = sent.BaseMessage::id();  // made now, so that the fields written carry it too
    JsonValue fields = writeSyncValue<M>(sent);
    auto answer = readSyncAnswer<M>(worker.send(std::string(M::kName), std::move(id), std::move(fields)));
    ASSERT_TRUE(answer.isRight()) << answer.left().type << ": " << answer.left().message;
    ASSERT_TRUE(answer.right().has_value());
    M received = *answer.right();
    received.setId(
        sent.BaseMessage::id());  // the request's id crossed in the envelope, the echo carries none
    EXPECT_TRUE(received == sent) << writeSyncValue<M>(received).json().dump() << "\n"
                                  << writeSyncValue<M>(sent).json().dump();
}

using ExpectCrosses = void (*)(RawSyncWorker&, bool full);

template <class... M>
std::vector<ExpectCrosses> requestChecks(SyncTypeList<M...>) {
    return {&expectRequestCrosses<M>...};
}

TEST(SyncCatalogue, EveryRequestCrossesBothWaysUnchanged) {
    RawSyncWorker worker({.syncHandlers = &echoEveryRequest});
    pavu_test::await(worker.start());
    const auto checks = requestChecks(SyncRequestTypes{});
    for (bool full : {true, false})
        for (const auto check : checks) check(worker, full);
    // spot checks on the wire: a 64-bit id exact, an absent field absent
    SetUserIdMessage big;
    big.userId = INT64_MAX;
    auto exact = pavu_test::await(worker.sendMessage<SetUserIdMessage>(big));
    EXPECT_EQ(exact.right()->userId, std::optional<int64_t>(INT64_MAX));
    auto absent = pavu_test::await(worker.sendMessage<SetUserIdMessage>(SetUserIdMessage{}));
    EXPECT_FALSE(absent.right()->userId.has_value());
}

// Results: the sync side answers the sample JSON of the result type numbered by the request.
std::vector<JsonValue>& resultSamples() {
    static std::vector<JsonValue> samples;
    return samples;
}
QCoro::Task<JsonValue> answerResultSample(MemberSelectNextIDMessage m) {
    co_return resultSamples().at(static_cast<std::size_t>(std::stoi(m.BaseMessage::id().substr(0, 4))));
}
MessageHandlerMap resultHandlers() {
    MessageHandlerMap map;
    map.add(std::make_shared<FunctionHandler<MemberSelectNextIDMessage, JsonValue>>(&answerResultSample));
    return map;
}

// The sync side's answer to a probe for the sample just appended.
SyncAnswer askForLastResultSample(RawSyncWorker& worker) {
    char index[8];
    std::snprintf(index, sizeof index, "%04zu", resultSamples().size() - 1);
    MemberSelectNextIDMessage probe;
    probe.setId(std::string(index) + "-" + newMessageId());
    return worker.send(std::string(MemberSelectNextIDMessage::kName), probe.BaseMessage::id(),
                       writeSyncValue<MemberSelectNextIDMessage>(probe));
}

template <class... R>
struct ResultTypes {};
using CatalogueResults =
    ResultTypes<bool, int64_t, std::string, JsonMap, std::vector<int64_t>, std::vector<JsonMap>,
                UnZipOfflinePackageResult, std::optional<JsonMap>, std::optional<SerialEntity>,
                std::optional<StoreEntity>, std::optional<UserEntity>, std::optional<bool>,
                std::optional<int64_t>, std::optional<std::string>, std::optional<std::vector<JsonMap>>,
                std::vector<AppUserInfoPermissionEntity>, std::vector<CategoryNodeEntity>,
                std::vector<CompanyEntity>, std::vector<EnterpriseEntity>, std::vector<StoreEntity>>;

template <class R>
void expectResultCrosses(RawSyncWorker& worker, bool full) {
    SCOPED_TRACE(std::string(typeid(R).name()) + (full ? " full" : " sparse"));
    const R expected = sample<R>(full);
    resultSamples().push_back(writeSyncValue<R>(expected));
    auto answer = readSyncAnswer<R>(askForLastResultSample(worker));
    ASSERT_TRUE(answer.isRight()) << answer.left().message;
    if constexpr (IsStdOptional<R>::value) {
        if (!expected) {
            EXPECT_FALSE(answer.right().has_value()) << "an absent result is absent";
            return;
        }
    }
    ASSERT_TRUE(answer.right().has_value());
    EXPECT_TRUE(*answer.right() == expected);
}

template <class... R>
void expectAllResultsCross(RawSyncWorker& worker, ResultTypes<R...>) {
    for (bool full : {true, false}) (expectResultCrosses<R>(worker, full), ...);
}

TEST(SyncCatalogue, EveryResultTypeCrossesUnchanged) {
    resultSamples().clear();
    resultSamples().reserve(64);  // read on the sync thread while the UI thread appends: no reallocation
    RawSyncWorker worker({.syncHandlers = &resultHandlers});
    pavu_test::await(worker.start());
    expectAllResultsCross(worker, CatalogueResults{});
}

template <class E>
void sendSampleEvent() {
    for (bool full : {true, false}) DI::get<SyncIsolate>()->send(sample<E>(full));
}

TEST(SyncCatalogue, EveryEventCrossesUnchanged) {
    std::vector<std::string> received;
    std::vector<core_module::StreamSubscription> subs;
    auto expectSame = [&received]<class E>(const E& e, bool full) {
        E expected = sample<E>(full);
        expected.setId(e.BaseMessage::id());
        EXPECT_TRUE(e == expected) << E::kName;
        received.push_back(std::string(E::kName));
    };
    int seenLogger = 0, seenError = 0, seenProgress = 0, seenRefresh = 0;
    subs.push_back(core_module::EventHub::on<LoggerMessage>().listen(
        [&](const LoggerMessage& e) { expectSame(e, seenLogger++ == 0); }));
    subs.push_back(core_module::EventHub::on<LoggerErrorMessage>().listen(
        [&](const LoggerErrorMessage& e) { expectSame(e, seenError++ == 0); }));
    subs.push_back(core_module::EventHub::on<SyncDataProgressMessage>().listen(
        [&](const SyncDataProgressMessage& e) { expectSame(e, seenProgress++ == 0); }));
    subs.push_back(core_module::EventHub::on<RefreshGoodsEvent>().listen(
        [&](const RefreshGoodsEvent& e) { expectSame(e, seenRefresh++ == 0); }));
    SyncWorker worker({.afterSyncStart = [] {
        sendSampleEvent<LoggerMessage>();
        sendSampleEvent<LoggerErrorMessage>();
        sendSampleEvent<SyncDataProgressMessage>();
        sendSampleEvent<RefreshGoodsEvent>();
    }});
    pavu_test::await(worker.start());
    ASSERT_TRUE(waitUntil([&] { return received.size() == 8; }));
    for (auto& s : subs) s.cancel();
}

}  // namespace
}  // namespace data_module::testing
