#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_bloc.h"
#include "erp_module/src/stock_transfer/vo/transfer_receipt_shortfall.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_status.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace erp_module {
namespace {

using Json = nlohmann::ordered_json;

TEST(TransferStockModel, StatusCodesGoBothWaysWithLabelsAndColours) {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    struct Case {
        std::optional<int64_t> code;
        TransferStockStatus status;
        const char* label;
        std::optional<QRgb> colour;
    };
    const Case cases[] = {
        {-1, TransferStockStatus::draft, "Draft", 0xFF667085},
        {0, TransferStockStatus::submitted, "Submitted", 0xFFF59A23},
        {1, TransferStockStatus::approved, "Approved", 0xFF008F1A},
        {2, TransferStockStatus::inTransit, "In Transit", 0xFF006DFF},
        {3, TransferStockStatus::completed, "Completed", 0xFF008F1A},
        {4, TransferStockStatus::rejected, "Rejected", 0xFFD12531},
        {5, TransferStockStatus::noStatus, "", std::nullopt},
        {-2, TransferStockStatus::noStatus, "", std::nullopt},
        {std::nullopt, TransferStockStatus::noStatus, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code ? std::to_string(*c.code) : "none");
        EXPECT_EQ(transferStockStatusOf(c.code), c.status);
        EXPECT_EQ(transferStockStatusLabel(c.status), QString::fromLatin1(c.label));
        const auto colour = transferStockStatusColor(c.status);
        EXPECT_EQ(colour ? std::optional<QRgb>(colour->rgba()) : std::nullopt, c.colour);
        if (c.status != TransferStockStatus::noStatus) {
            EXPECT_EQ(transferStockStatusCode(c.status), c.code);
        }
    }
    EXPECT_EQ(transferStockStatusCode(TransferStockStatus::noStatus), std::nullopt);
}

OrderGoodsInfoEntity transferModelLine(const char* json) {
    initErpJsonConvert();
    return OrderGoodsInfoEntity::fromJson(Json::parse(json));
}

TEST(TransferStockModel, AReceiptShortOfItsShipmentNamesEachLineWithWhatDidNotArrive) {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    struct Case {
        const char* name;
        std::optional<const char*> shipped;
        std::optional<const char*> received;
        std::optional<const char*> missing;  // none: the line agrees
    };
    const Case cases[] = {
        {"all arrived", "6", "6", std::nullopt},
        {"two of six missing", "6", "4", "2"},
        {"a part of a kilo missing", "2.75", "2", "0.75"},
        {"nothing received", "3", std::nullopt, "3"},
        {"more came than left", "2", "3", "-1"},
        {"nothing shipped nor received", std::nullopt, std::nullopt, std::nullopt},
        {"6.0 against 6", "6.0", "6", std::nullopt},
    };
    std::vector<OrderGoodsInfoEntity> lines;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderGoodsInfoEntity line;
        line.goodsData = SaleGoodsInfoGoodsData{};
        line.goodsData->name = c.name;
        if (c.shipped) line.outWarehouseNums = core_module::QuantityElement::from(*c.shipped);
        if (c.received) line.receiptNums = core_module::QuantityElement::from(*c.received);
        const auto missing = transferLineMissing(line);
        EXPECT_EQ(missing ? std::optional<QString>(missing->toString()) : std::nullopt,
                  c.missing ? std::optional<QString>(*c.missing) : std::nullopt);
        lines.push_back(line);
    }
    lines.push_back(OrderGoodsInfoEntity{});  // no goods data, nothing shipped
    lines.back().outWarehouseNums = core_module::QuantityElement::from("1");
    const auto shortfalls = transferReceiptShortfalls(lines);
    ASSERT_EQ(shortfalls.size(), 5u);
    EXPECT_EQ(transferShortfallText(shortfalls[0]),
              "two of six missing: Shipped Quantity 6, Received Quantity 4, Discrepancy 2");
    EXPECT_EQ(shortfalls[2].received.toString(), "0");
    EXPECT_EQ(shortfalls[4].goodsName, "--");
    const QString question = transferShortfallQuestion({shortfalls[0], shortfalls[1]});
    EXPECT_TRUE(
        question.startsWith("[two of six missing,a part of a kilo missing]The received quantity and "
                            "shipped quantity are inconsistent."))
        << question.toStdString();
    EXPECT_TRUE(
        question.endsWith("\ntwo of six missing: Shipped Quantity 6, Received Quantity 4, Discrepancy 2"
                          "\na part of a kilo missing: Shipped Quantity 2.75, Received Quantity 2, "
                          "Discrepancy 0.75"))
        << question.toStdString();
}

TEST(TransferStockModel, AStoredLineBecomesAnEditableLine) {
    const char* goods =
        R"("goodsData": {"id": 3301, "name": "Basmati Rice", "mainImg": "r.png", "goodUnitId": 50, "batch": true,)"
        R"( "serialGoodStatus": false, "validityStatus": true, "expirationDate": 365,)"
        R"( "multiUnitData": [{"goodUnitId": 50, "name": "bag", "nums": 1}, {"goodUnitId": 51, "name": "sack", "nums": 25}]})";
    struct Case {
        const char* name;
        std::string json;
        const char* unitName;
        int64_t unitNum;
        const char* price;
        std::optional<std::string> batch;
        int64_t goodsId;
    };
    const std::string base =
        R"({"id": 96001, "goodSpecificsInfoId": 8801, "nums": 3, "discount": 5,)"
        R"( "goodTaxRate": 16.0, "data": "fragile", "cost": "12.5", "batch": "B01",)"
        R"( "str": {"spec": "5kg"}, "serial": ["S1"], "warehouseData": {"id": 903, "name": "Central"},)";
    const Case cases[] = {
        {"unit in the goods' list", base + R"( "multiUnitInfoId": 51, "price": 12.75, )" + goods + "}",
         "sack", 25, "12.75", "B01", 3301},
        {"unit not in the list", base + R"( "multiUnitInfoId": 77, "price": 12.75, )" + goods + "}", "", 1,
         "12.75", "B01", 3301},
        {"no price: 0", base + R"( "multiUnitInfoId": 50, )" + goods + "}", "bag", 1, "0", "B01", 3301},
        {"no goods data",
         R"({"id": 96002, "goodSpecificsInfoId": 8802, "multiUnitInfoId": 50, "nums": 3, "batch": ""})", "",
         1, "0", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SkuItem item = transferModelLine(c.json.c_str()).toSkuItem(false);
        EXPECT_EQ(item.unitName, c.unitName);
        EXPECT_EQ(item.unitNum, c.unitNum);
        EXPECT_EQ(item.price.price, c.price);
        EXPECT_EQ(item.sellerPrice, c.price);
        EXPECT_EQ(item.goodsId, c.goodsId);
        EXPECT_EQ(item.quantity.toJson(), "3");
        EXPECT_EQ(item.loadedQuantity.toJson(), "3");
        EXPECT_FALSE(item.stock.isNull);
        EXPECT_EQ(item.batch ? item.batch->number : std::nullopt, c.batch);
        if (item.batch) {
            EXPECT_FALSE(item.batch->createByUser);
        }
    }
    const SkuItem full =
        transferModelLine(
            (base + R"( "multiUnitInfoId": 51, "price": 9, "priceIncludingTax": 10.44, )" + goods + "}")
                .c_str())
            .toSkuItem(false);
    EXPECT_EQ(full.savedLineId, 96001);
    EXPECT_EQ(full.skuId, 8801);
    EXPECT_EQ(full.unitId, 51);
    EXPECT_EQ(full.goodsName, "Basmati Rice");
    EXPECT_EQ(full.image, "r.png");
    EXPECT_EQ(full.baseUnitId, 50);
    EXPECT_TRUE(full.isBatch);
    EXPECT_FALSE(full.serialManaged);
    EXPECT_TRUE(full.validityStatus);
    EXPECT_EQ(full.expirationDate, 365);
    EXPECT_EQ(full.warehouse, "Central");
    EXPECT_EQ(full.warehouseId, 903);
    EXPECT_EQ(full.price.discount.rate, "5");
    EXPECT_EQ(full.taxRate, "16");
    EXPECT_EQ(full.note, "fragile");
    EXPECT_EQ(full.expenses, "12.5");
    EXPECT_EQ(full.attributeValue, "5kg");
    EXPECT_EQ(full.serials, std::vector<std::string>{"S1"});
    // the invoice editor's price source
    const SkuItem withTax =
        transferModelLine(
            (base + R"( "multiUnitInfoId": 51, "price": 9, "priceIncludingTax": 10.44, )" + goods + "}")
                .c_str())
            .toSkuItem(true);
    EXPECT_EQ(withTax.price.price, "10.44");
}

TEST(TransferStockModel, AnEditableLineIsStoredWithTheListedKeysOnly) {
    WarehouseEntity source;
    source.id = 903;
    WarehouseEntity destination;
    destination.id = 904;
    SkuItem item;
    item.savedLineId = 96001;
    item.goodsId = 3301;
    item.skuId = 8801;
    item.unitId = 50;
    item.quantity = core_module::QuantityElement::from("2.5");
    item.expenses = "10.5";
    item.note = "top shelf";
    item.price.price = "99";
    item.batch = BatchEntity{};
    item.serials = {"S1"};
    const Json line = erpWireJson(TransferStockCreateBloc::toOrderLine(item, source, destination).toJson());
    EXPECT_EQ(line["id"], 96001);
    EXPECT_EQ(line["goodsId"], 3301);
    EXPECT_EQ(line["goodSpecificsInfoId"], 8801);
    EXPECT_EQ(line["multiUnitInfoId"], 50);
    EXPECT_EQ(line["outWarehouseId"], 903);
    EXPECT_EQ(line["inWarehouseId"], 904);
    EXPECT_EQ(line["nums"], "2.5");
    EXPECT_EQ(line["cost"], "10.5");
    EXPECT_EQ(line["data"], "top shelf");
    // nothing of the price, batch or serials goes with a transfer line
    EXPECT_EQ(line["price"], 0.0);
    EXPECT_TRUE(line["batch"].is_null());
    EXPECT_EQ(line["serial"], Json::array());

    SkuItem picked = item;
    picked.savedLineId.reset();
    picked.expenses.reset();
    const Json fresh = TransferStockCreateBloc::toOrderLine(picked, std::nullopt, destination).toJson();
    EXPECT_TRUE(fresh["id"].is_null());
    EXPECT_TRUE(fresh["outWarehouseId"].is_null());
    EXPECT_TRUE(fresh["cost"].is_null());
}

TEST(TransferStockModel, StoredExpensesGoBothWaysAndTheRateKeepsItsDigits) {
    initErpJsonConvert();
    struct Case {
        const char* name;
        const char* stored;
        const char* rate;      // "rate magnify", or "-"
        const char* currency;  // "id code", or "-"
        Json sentRate;
    };
    const Case cases[] = {
        {"rate without magnification: none", R"({"exchangeRate": 1.25, "money": "4"})", "-", "-", nullptr},
        {"rate and magnification", R"({"exchangeRate": 1.25, "magnifyNum": 1, "money": "4"})", "1.25 1", "-",
         "1.25"},
        {"18 digits survive as text",
         R"({"exchangeRate": "123456789.123456789", "magnifyNum": 1, "foreignCurrencyId": 3, "money": "1"})",
         "123456789.123456789 1", "3 ", "123456789.123456789"},
        {"currency by code", R"({"foreignCurrencyCode": "USD", "money": "1"})", "-", "0 USD", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto vo = CostVO::fromStored(TransferStockOrderDetailCost::fromJson(Json::parse(c.stored)));
        EXPECT_EQ(
            vo.exchangeRate ? vo.exchangeRate->rate + " " + std::to_string(vo.exchangeRate->magnifyNum) : "-",
            c.rate);
        EXPECT_EQ(vo.currency ? std::to_string(vo.currency->id) + " " + vo.currency->currencyCode : "-",
                  c.currency);
        TransferStockCreateState state;
        state.costs = {vo};
        const Json body = TransferStockCreateBloc::buildOrderDetail(state, {}, std::nullopt).toJson();
        EXPECT_EQ(body["cost"][0]["exchangeRate"], c.sentRate);
        EXPECT_TRUE(body["cost"][0]["id"].is_null());
    }
    // a line without local money is sent with its computed amount, at 9 places, and counts 0 in the
    // form's total
    CostVO foreign;
    foreign.money = "10";
    ExchangeRateEntity rate;
    rate.rate = "1";
    rate.magnifyNum = 3;
    foreign.exchangeRate = rate;
    TransferStockCreateState state;
    state.costs = {foreign};
    const Json body = TransferStockCreateBloc::buildOrderDetail(state, {}, std::nullopt).toJson();
    EXPECT_EQ(body["cost"][0]["localMoney"], "3.333333333");
    EXPECT_EQ(body["form"]["cost"], "0");
    // an unreadable one is sent as held
    CostVO unreadable;
    unreadable.money = "7";
    unreadable.localMoney = "abc";
    state.costs = {unreadable};
    const Json sentAsHeld = TransferStockCreateBloc::buildOrderDetail(state, {}, std::nullopt).toJson();
    EXPECT_EQ(sentAsHeld["cost"][0]["localMoney"], "abc");
    EXPECT_EQ(sentAsHeld["form"]["cost"], "0");
}

TEST(TransferStockModel, TheSaveBodyWritesEveryKey) {
    TransferStockCreateState state;
    state.dateTime = QDateTime(QDate(2024, 5, 1), QTime(15, 30));
    state.number = "DB001";
    state.note = "urgent";
    WarehouseEntity source;
    source.id = 903;
    source.name = "Central Warehouse";
    state.sourceWarehouse = source;
    SkuItem item;
    item.skuId = 8801;
    item.unitId = 50;
    item.quantity = core_module::QuantityElement::from(3);
    state.items = {item};
    const std::vector<core_module::PavuImageEntity> images{{"/tmp/pics/waybill.jpg", "https://f.test/w.jpg"}};
    const Json body = TransferStockCreateBloc::buildOrderDetail(state, images, std::nullopt).toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"cost", "form", "info", "shippingAddress",
                                              "ignoreZeroQuantityGoods"}));
    const auto& form = body["form"];
    EXPECT_EQ(form.size(), 21u);
    EXPECT_TRUE(form["id"].is_null());
    EXPECT_EQ(form["time"], "2024-05-01 00:00:00");
    EXPECT_EQ(form["number"], "DB001");
    EXPECT_EQ(form["data"], "urgent");
    EXPECT_EQ(form["examine"], -1);  // never saved: draft
    EXPECT_EQ(form["cost"], "0");
    EXPECT_EQ(form["file"], Json::parse(R"([{"name": "waybill.jpg", "url": "https://f.test/w.jpg"}])"));
    EXPECT_EQ(form["outWarehouseId"], 903);
    EXPECT_EQ(form["outWarehouseName"], "Central Warehouse");
    EXPECT_TRUE(form["inWarehouseId"].is_null());
    for (const char* key : {"timeStr", "companyId", "userId", "userData", "receivedTime", "receivedTimeStr",
                            "receivedUserId", "receivedName", "receivedData", "carrierId"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(form.contains(key));
        EXPECT_TRUE(form[key].is_null());
    }
    EXPECT_EQ(body["info"].size(), 1u);
    EXPECT_TRUE(body["shippingAddress"].is_null());
    EXPECT_EQ(body["ignoreZeroQuantityGoods"], false);
    state.status = TransferStockStatus::rejected;
    const Json rejected = TransferStockCreateBloc::buildOrderDetail(state, {}, 6601).toJson();
    EXPECT_EQ(rejected["form"]["id"], 6601);
    EXPECT_EQ(rejected["form"]["examine"], 4);
}

SkuItem transferModelQuantityLine(const char* quantity, std::optional<std::string> expenses = std::nullopt) {
    SkuItem item;
    item.quantity = core_module::QuantityElement::from(quantity);
    item.expenses = std::move(expenses);
    return item;
}

CostVO transferModelCost(const char* money, const char* localMoney) {
    CostVO cost;
    cost.money = money;
    cost.localMoney = localMoney;
    return cost;
}

TEST(TransferStockModel, AllocationPutsTheRemainderOnTheLastLine) {
    struct Case {
        const char* name;
        std::vector<const char*> quantities;
        std::vector<CostVO> costs;
        std::vector<std::string> expenses;
    };
    const Case cases[] = {
        {"100 over three lines of 1",
         {"1", "1", "1"},
         {transferModelCost("100", "100")},
         {"33.333333333333333333", "33.333333333333333333", "33.333333333333333334"}},
        {"100 over 1 and 2",
         {"1", "2"},
         {transferModelCost("100", "100")},
         {"33.333333333333333333", "66.666666666666666667"}},
        {"quantities summing to 0", {"0", "0"}, {transferModelCost("100", "100")}, {"0", "100"}},
        {"an exact split",
         {"2", "0.5"},
         {transferModelCost("5", "5"), transferModelCost("5", "5")},
         {"8", "2"}},
        // the expense total reads the local amounts as held: a blank or unreadable one counts 0
        {"a line without local money counts 0",
         {"1", "1"},
         {transferModelCost("6", "6"), transferModelCost("4", "")},
         {"3", "3"}},
        {"100, a blank with money 50 and an unreadable one over 1.5, 2 and 0.25",
         {"1.5", "2", "0.25"},
         {transferModelCost("100", "100"), transferModelCost("50", ""), transferModelCost("7", "abc")},
         // 40, 53.33 and 6.67 at the currency's digits; the shares add up to 100 exactly
         {"39.999999999999999999", "53.333333333333333332", "6.666666666666666669"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferStockCreateState state;
        for (const char* q : c.quantities) state.items.push_back(transferModelQuantityLine(q));
        state.costs = c.costs;
        const auto items = TransferStockCreateBloc::allocatedItems(state);
        std::vector<std::string> expenses;
        for (const auto& item : items) expenses.push_back(item.expenses.value_or("null"));
        EXPECT_EQ(expenses, c.expenses);
        state.items = items;
        EXPECT_TRUE(TransferStockCreateBloc::expenseTotalsMatch(state));
    }
    EXPECT_TRUE(TransferStockCreateBloc::allocatedItems(TransferStockCreateState{}).empty());
}

TEST(TransferStockModel, TheExpenseCheckPassesUnallocatedOrMatchingLines) {
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> lineExpenses;
        std::vector<CostVO> costs;
        bool passes;
    };
    const Case cases[] = {
        {"not allocated", {std::nullopt, std::nullopt}, {transferModelCost("100", "100")}, true},
        {"allocated and matching", {"60", "40"}, {transferModelCost("100", "100")}, true},
        {"expenses changed after allocating", {"60", "40"}, {transferModelCost("120", "120")}, false},
        {"unreadable amounts count 0", {"abc", ""}, {transferModelCost("100", "100")}, true},
        {"a blank local amount counts 0", {"10"}, {transferModelCost("10", "")}, false},
        {"an unreadable local amount counts 0",
         {"100"},
         {transferModelCost("100", "100"), transferModelCost("5", "x")},
         true},
        {"no lines", {}, {transferModelCost("10", "10")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransferStockCreateState state;
        for (const auto& e : c.lineExpenses) state.items.push_back(transferModelQuantityLine("1", e));
        state.costs = c.costs;
        EXPECT_EQ(TransferStockCreateBloc::expenseTotalsMatch(state), c.passes);
    }
}

TEST(TransferStockModel, AFormCopyReplacesOnlyWhatIsGiven) {
    TransferStockOrderDetailForm form;
    form.id = 6601;
    form.examine = 1;
    form.carrierId = "77";
    form.number = "DB1";
    const auto same = form.copyWith({});
    EXPECT_EQ(same, form);
    const auto shipped = form.copyWith({.examine = 2, .carrierId = ""});
    EXPECT_EQ(shipped.examine, 2);
    EXPECT_EQ(shipped.carrierId, "");
    EXPECT_EQ(shipped.number, "DB1");
    EXPECT_EQ(shipped.id, 6601);
}

}  // namespace
}  // namespace erp_module
