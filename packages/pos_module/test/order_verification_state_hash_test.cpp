// The channel order list and detail states: equal states hash equally, and each field takes part.
#include "pos_module/src/screen/order_verification/order_verification_bloc.h"
#include "pos_module/src/screen/order_verification/order_verification_detail_bloc.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/order_channel_entity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pos_module {
namespace {

template <class State>
struct HashCase {
    std::string name;
    std::function<void(State&)> change;
};

// A copy hashes as its original; a state changed in one field is unequal and hashes otherwise.
template <class State>
void expectEveryFieldHashed(const State& base, const std::vector<HashCase<State>>& cases) {
    const State copy = base;
    ASSERT_TRUE(copy == base);
    EXPECT_EQ(copy.hash(), base.hash());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State changed = base;
        c.change(changed);
        ASSERT_FALSE(changed == base);
        EXPECT_NE(changed.hash(), base.hash());
        const State again = changed;
        EXPECT_EQ(again.hash(), changed.hash());
    }
}

data_module::OrderChannelRecordEntity channelRecord(int64_t id, const std::string& number) {
    data_module::OrderChannelRecordEntity record;
    record.id = id;
    record.number = number;
    return record;
}

TEST(OrderVerificationStateHash, TheListStateHashesEveryField) {
    OrderVerificationState base;
    base.pagingState.pages =
        std::vector<std::vector<data_module::OrderChannelRecordEntity>>{{channelRecord(1, "CH-1")}};
    base.pagingState.keys = {1};
    base.orderStatus = OrderChannelStatus::pendingVerification;
    base.searchText = QStringLiteral("CH");
    base.totalSize = 1;
    base.columnList = core_module::PlutoColumnList{};
    base.rowsMaps = QList<QVariantMap>{QVariantMap{{QStringLiteral("number"), QStringLiteral("CH-1")}}};
    expectEveryFieldHashed<OrderVerificationState>(
        base, {
                  {"a record of a page",
                   [](auto& s) {
                       auto& page = (*s.pagingState.pages)[0];
                       page = page.edited([](auto& rows) { rows[0].number = "CH-2"; });
                   }},
                  {"the page keys", [](auto& s) { s.pagingState.keys.push_back(2); }},
                  {"the loading flag", [](auto& s) { s.pagingState.isLoading = true; }},
                  {"has-next", [](auto& s) { s.pagingState.hasNextPage = false; }},
                  {"the status", [](auto& s) { s.orderStatus = OrderChannelStatus::completed; }},
                  {"no status", [](auto& s) { s.orderStatus.reset(); }},
                  {"the search text", [](auto& s) { s.searchText = QStringLiteral("CX"); }},
                  {"the total", [](auto& s) { s.totalSize = 2; }},
                  {"a row's value",
                   [](auto& s) { (*s.rowsMaps)[0][QStringLiteral("number")] = QStringLiteral("X"); }},
                  {"no rows", [](auto& s) { s.rowsMaps.reset(); }},
              });
}

data_module::OrderChannelDetailEntity channelDetail(const std::string& number) {
    using Json = data_module::json::Json;
    data_module::initDataJsonConvert();
    Json body = Json::object();
    body["orderInfo"] = Json{{"number", number}};
    body["clientInfo"] = Json::object();
    body["productDetails"] = Json::array();
    return data_module::fromJsonAsT<data_module::OrderChannelDetailEntity>(body).value();
}

TEST(OrderVerificationStateHash, TheDetailStateHashesEveryField) {
    OrderVerificationDetailState base;
    base.isLoading = false;
    base.basicInformation = {{QStringLiteral("Order No."), QStringLiteral("CH-1")}};
    base.customerDetail = {{QStringLiteral("Name"), QStringLiteral("Ana")}};
    base.verificationCode = QStringLiteral("1234");
    base.note = QStringLiteral("at the door");
    base.serials = {{7, {"SN-1"}}};
    base.rowsMaps = QList<QVariantMap>{QVariantMap{{QStringLiteral("qty"), QStringLiteral("1")}}};
    OrderVerificationDetailState loaded = base;
    loaded.data = channelDetail("CH-1");
    OrderVerificationDetailState other = loaded;
    other.data = channelDetail("CH-2");
    EXPECT_EQ(loaded.hash(), OrderVerificationDetailState(loaded).hash());
    EXPECT_NE(loaded.hash(), other.hash());  // the order's content takes part, not only its presence
    expectEveryFieldHashed<OrderVerificationDetailState>(
        base,
        {
            {"the loading flag", [](auto& s) { s.isLoading = true; }},
            {"an order loaded", [](auto& s) { s.data = channelDetail("CH-1"); }},
            {"a basic entry's value", [](auto& s) { s.basicInformation[0].value = QStringLiteral("CH-2"); }},
            {"a customer entry's label",
             [](auto& s) { s.customerDetail[0].label = QStringLiteral("Phone"); }},
            {"the verification code", [](auto& s) { s.verificationCode = QStringLiteral("4321"); }},
            {"the note", [](auto& s) { s.note = QStringLiteral("later"); }},
            {"a serial of a line", [](auto& s) { s.serials[7][0] = "SN-2"; }},
            {"a row's value", [](auto& s) { (*s.rowsMaps)[0][QStringLiteral("qty")] = QStringLiteral("2"); }},
        });
}

}  // namespace
}  // namespace pos_module
