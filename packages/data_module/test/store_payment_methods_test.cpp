/*
 * Checks how stored payment method records, built from JSON, become the list that is offered for
 * payment. The table test parses an array into entities, converts the whole list with
 * toOpenStorePayments, and flattens the result into one line of text to compare with the expected
 * line. That text leaves out fields such as status, isDefault, accountType and valueVal, so the
 * second test converts single entities with toOpenStorePayment and compares whole structs.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/store_payment_methods.h"

namespace data_module::testing {
namespace {

using service_module::OpenStorePayment;

class StorePaymentMethodsTest : public JsonTest {};

// "id name icon platformId platformName type" per method, children in brackets; none as "-".
std::string storePaymentShape(const std::vector<OpenStorePayment>& methods) {
    std::string text;
    for (const auto& m : methods) {
        if (!text.empty()) text += ", ";
        // Name and icon are always quoted, so an empty one prints as '' and can't be mistaken for
        // a platform field without a value, which prints as a bare -.
        text += std::to_string(m.id) + " '" + m.name.toStdString() + "' '" + m.icon.toStdString() + "' " +
                (m.platformId ? std::to_string(*m.platformId) : "-") + " " +
                (m.platformName ? "'" + m.platformName->toStdString() + "'" : "-") + " t" +
                std::to_string(m.paymentType);
        // The recursive call starts with its own empty text, so separators restart inside each
        // bracket. A method whose children were all dropped prints no bracket, as with 9 'Idle'.
        if (!m.children.empty()) text += " [" + storePaymentShape(m.children) + "]";
    }
    return text;
}

std::vector<StorePaymentEntity> storePaymentEntities(const char* json) {
    std::vector<StorePaymentEntity> entities;
    for (const auto& element : Json::parse(json)) entities.push_back(StorePaymentEntity::fromJson(element));
    return entities;
}

// Unfolding depends on the children left after the status filter, not on those stored: method 5
// has two, but 52 has status 0, so 51 takes its place and carries 5 'Mobile money' as its
// platform. Channel 61 has an empty icon and takes 'w.png' from its parent. In the fallback case
// the middle method prints 'top.png', yet its own child prints '', because only the icon stored on
// the direct parent is handed down. Likewise a parent without id or name prints 0 and '' itself
// but gives its children - and -.
TEST_F(StorePaymentMethodsTest, TheCounterOffersTheEnabledMethodsWithSingleChannelsUnfolded) {
    struct Case {
        const char* name;
        const char* entities;
        const char* offered;
    };
    const Case cases[] = {
        {"nothing", "[]", ""},
        {"top-level status none, 0 and 2 drop the method and its children",
         R"([{"id": 1, "name": "A", "children": [{"id": 11, "status": 1}]},
             {"id": 2, "name": "B", "status": 0, "children": [{"id": 21, "status": 1}]},
             {"id": 3, "name": "C", "status": 2, "paymentType": 1, "children": [{"id": 31, "status": 1}]},
             {"id": 4, "name": "Cash", "status": 1}])",
         "4 'Cash' '' - - t0"},
        {"children with status none, 0 or 2 are not kept",
         R"([{"id": 1, "name": "Card", "status": 1, "paymentType": 2,
              "children": [{"id": 11}, {"id": 12, "status": 0}, {"id": 13, "status": 2}, {"id": 14, "status": 1}]}])",
         "1 'Card' '' - - t2 [14 '' '' 1 'Card' t0]"},
        {"one enabled channel stands for its online platform",
         R"([{"id": 5, "name": "Mobile money", "status": 1, "paymentType": 1, "icon": "mm.png",
              "children": [{"id": 51, "name": "M-Pesa", "status": 1, "icon": "mpesa.png"}, {"id": 52, "status": 0}]},
             {"id": 6, "name": "Wallet", "status": 1, "paymentType": 1, "icon": "w.png",
              "children": [{"id": 61, "name": "Pay", "status": 1, "icon": ""}]}])",
         "51 'M-Pesa' 'mpesa.png' 5 'Mobile money' t0, 61 'Pay' 'w.png' 6 'Wallet' t0"},
        {"but not for a method of another type",
         R"([{"id": 7, "name": "Bank", "status": 1, "paymentType": 2,
              "children": [{"id": 71, "name": "Transfer", "status": 1}]}])",
         "7 'Bank' '' - - t2 [71 'Transfer' '' 7 'Bank' t0]"},
        {"a platform with two channels or none stays one entry",
         R"([{"id": 8, "name": "Online", "status": 1, "paymentType": 1,
              "children": [{"id": 81, "name": "X", "status": 1}, {"id": 82, "name": "Y", "status": 1}]},
             {"id": 9, "name": "Idle", "status": 1, "paymentType": 1, "children": [{"id": 91, "status": 0}]}])",
         "8 'Online' '' - - t1 [81 'X' '' 8 'Online' t0, 82 'Y' '' 8 'Online' t0], 9 'Idle' '' - - t1"},
        {"the fallbacks pass on the stored values, not the substituted ones",
         R"([{"status": 1, "paymentType": 2, "icon": "top.png",
              "children": [{"status": 1, "children": [{"id": 3, "status": 1}]}]}])",
         "0 '' 'top.png' - - t2 [0 '' 'top.png' - - t0 [3 '' '' - - t0]]"},
        {"an empty parent icon is passed on as it is",
         R"([{"id": 1, "name": "P", "status": 1, "paymentType": 2, "icon": "",
              "children": [{"id": 2, "status": 1}]}])",
         "1 'P' '' - - t2 [2 '' '' 1 'P' t0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Order counts in this comparison, so the methods and their children must come out in the
        // order of the JSON.
        EXPECT_EQ(storePaymentShape(toOpenStorePayments(storePaymentEntities(c.entities))), c.offered);
    }
}

TEST_F(StorePaymentMethodsTest, OneMethodConvertsEveryFieldAndLeavesTheSettlementFieldsNone) {
    const auto entity = StorePaymentEntity::fromJson(Json::parse(
        R"({"id": 4, "name": "Cash", "status": 1, "isDefault": 1, "icon": "cash.png", "accountType": 3,
            "paymentType": 0, "valueVal": 25})"));
    // The platform values come from this second argument, since the JSON has no such keys.
    const OpenStorePayment method = toOpenStorePayment(entity, {.platformId = 9, .platformName = "Till"});
    EXPECT_EQ(method, (OpenStorePayment{.id = 4,
                                        .name = "Cash",
                                        .status = 1,
                                        .isDefault = 1,
                                        .accountType = 3,
                                        .paymentType = 0,
                                        .icon = "cash.png",
                                        .children = {},
                                        .platformId = 9,
                                        .platformName = QString("Till"),
                                        .customerNumber = std::nullopt,
                                        .countryCode = std::nullopt,
                                        .valueVal = 25}));
    // With no keys and no second argument, the result must equal a default-constructed method, so
    // a changed default on either side shows up here.
    const OpenStorePayment bare = toOpenStorePayment(StorePaymentEntity::fromJson(Json::object()));
    EXPECT_EQ(bare, OpenStorePayment{});
}

}  // namespace
}  // namespace data_module::testing
