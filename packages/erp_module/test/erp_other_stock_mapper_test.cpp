// The other stock editor's arithmetic and mapping: figures as tables, the save body of both kinds,
// the loaded lines and expense rows of the seed documents, and the last-cost fill against the dev
// server.
#include "erp_module/src/other_stock/bloc/other_stock_last_costs.h"
#include "erp_module/src/other_stock/model/other_stock_edit_mapper.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_json_support.h"

#include "config_module/src/config.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "tests/support/await_task.h"

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

namespace M = OtherStockEditMapper;
using core_module::QuantityElement;

// Sets only the three figures the mapper's sums read and leaves the rest of the line at its
// defaults. The expenses keep two empty states apart: left out they are unset, while an empty
// string is a value that is present but blank.
SkuItem otherStockLine(std::string cost, const char* quantity,
                       std::optional<std::string> expenses = std::nullopt) {
    SkuItem item;
    item.cost = std::move(cost);
    item.quantity = QuantityElement::from(quantity);
    item.expenses = std::move(expenses);
    return item;
}

// The pair is the rate and its magnification, so {"725", 100} stands for 7.25 per unit of money.
// Without a pair the row carries no exchange rate at all. The date is fixed because the save body
// test expects the same date back as the row's exchangeDate.
CostVO otherStockRow(std::string money, std::string localMoney,
                     std::optional<std::pair<std::string, int64_t>> rate) {
    CostVO row;
    row.money = std::move(money);
    row.localMoney = std::move(localMoney);
    if (rate) {
        ExchangeRateEntity exchange;
        exchange.rate = rate->first;
        exchange.magnifyNum = rate->second;
        exchange.effectiveDate = "2024-05-01";
        row.exchangeRate = exchange;
    }
    return row;
}

// Amounts are compared as text, so the cases pin the written form too: 7.5 and not 7.50. A line
// whose cost can't be read still counts in the document quantity, which is why "abc" x 2 gives a
// total of 0 but a quantity of 2.
TEST(ErpOtherStockMapper, LineAmountsAndTotalsAsATable) {
    struct Case {
        const char* name;
        std::vector<SkuItem> items;
        const char* itemTotal;
        const char* quantity;
    };
    // The rounding case shows the order of steps. Each 0.0000000015 becomes 0.000000002 first, so
    // two lines give 0.000000004; adding before rounding would give 0.000000003. In the last case
    // 12.5 x 0.5 = 6.25 and 3.3333 x 3 = 9.9999, together 16.2499.
    const Case cases[] = {
        {"no lines", {}, "0", "0"},
        {"2.5 x 3", {otherStockLine("2.5", "3")}, "7.5", "3"},
        {"a line without unit cost counts 0", {otherStockLine("", "4"), otherStockLine("1", "2")}, "2", "6"},
        {"unreadable figures count 0", {otherStockLine("abc", "2"), otherStockLine("3", "x")}, "0", "2"},
        {"each line rounded at 9 places before the sum",
         {otherStockLine("0.0000000015", "1"), otherStockLine("0.0000000015", "1")},
         "0.000000004",
         "2"},
        {"fractions of a quantity",
         {otherStockLine("12.5", "0.5"), otherStockLine("3.3333", "3")},
         "16.2499",
         "3.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(M::itemTotal(c.items), c.itemTotal);
        EXPECT_EQ(M::documentQuantity(c.items).toJson(), c.quantity);
    }
    EXPECT_EQ(M::lineAmount(otherStockLine("2.5", "3")), "7.5");
    EXPECT_EQ(M::lineAmount(otherStockLine("", "3")), "0");
}

// A row without local money is treated in two ways that must not be merged. Saving derives the
// figure from amount, rate and magnification, while the expense total reads only what the row
// itself holds and so adds 0.
TEST(ErpOtherStockMapper, ExpenseTotalsAndTheLocalMoneyOfARowWithoutOne) {
    struct Case {
        const char* name;
        CostVO row;
        const char* sent;   // the row's local money as saved
        const char* total;  // what the row adds to the expense total
    };
    // The derived figure is money x rate / magnification, cut to 9 places: 50 x 7.25 / 1 and 50 x
    // 725 / 100 both give 362.5, and 1 x 1 / 3 gives 0.333333333. A magnification of 0 can't
    // divide, so the rate falls back to 1 and 50 stays 50.
    const Case cases[] = {
        {"its own local money", otherStockRow("50", "10.005", std::nullopt), "10.005", "10.005"},
        {"none, no rate: the amount", otherStockRow("50", "", std::nullopt), "50", "0"},
        {"none, rate 7.25 at 1", otherStockRow("50", "", std::pair{std::string("7.25"), int64_t(1)}), "362.5",
         "0"},
        {"none, rate 725 at 100", otherStockRow("50", "", std::pair{std::string("725"), int64_t(100)}),
         "362.5", "0"},
        {"magnification 0 counts rate 1", otherStockRow("50", "", std::pair{std::string("725"), int64_t(0)}),
         "50", "0"},
        {"a blank amount", otherStockRow("  ", " ", std::pair{std::string("7.25"), int64_t(1)}), "0", "0"},
        {"9 places", otherStockRow("1", "", std::pair{std::string("1"), int64_t(3)}), "0.333333333", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(M::cost(c.row).localMoney, c.sent);
        EXPECT_EQ(M::costTotal({c.row}), c.total);
    }
    // a blank local amount adds nothing, whatever its amount
    EXPECT_EQ(
        M::costTotal({otherStockRow("1", "10.005", std::nullopt), otherStockRow("99", "", std::nullopt)}),
        "10.005");
    // Unreadable local money counts as 0 instead of spoiling the sum, and spaces around a readable
    // figure are ignored.
    EXPECT_EQ(
        M::costTotal({otherStockRow("1", "abc", std::nullopt), otherStockRow("2", " 2.5 ", std::nullopt)}),
        "2.5");
    EXPECT_EQ(M::costTotal({}), "0");

    // the lines' shares at the currency's digits
    const std::vector<SkuItem> lines = {otherStockLine("1", "1", "3.333333333333333333"),
                                        otherStockLine("1", "1", std::string()), otherStockLine("1", "1"),
                                        otherStockLine("1", "1", "3.3349")};
    // The shares are summed in full and rounded once. 3.333333333333333333 + 3.3349 is about
    // 6.6682, so two digits give 6.67 and none gives 7; rounding line by line would give 6.66 and
    // 6. The blank and the unset share both count 0.
    EXPECT_EQ(M::expenseTotal(lines, 2), "6.67");
    EXPECT_EQ(M::expenseTotal(lines, 0), "7");
    EXPECT_EQ(M::expenseTotal({}, 2), "0");
}

// A line's share is the expense total x its amount / the item total. The last line takes what is
// left instead of its own quotient, so the shares always add up to the expense total exactly.
TEST(ErpOtherStockMapper, ExpensesSpreadByLineAmountWithTheRemainderOnTheLast) {
    struct Case {
        const char* name;
        std::vector<SkuItem> items;
        std::vector<CostVO> costs;
        std::vector<std::string> shares;
    };
    // With 100 over amounts of 30 and 20 the first line gets 100 x 30 / 50 = 60 and the last the
    // remaining 40. Ten over three equal lines is cut at 18 places, so the last share ends in 4.
    // An item total of 0 would mean dividing by zero, so the earlier lines get 0 and the last gets
    // everything. In the quantity case both amounts are 9, hence 5 and 5.
    const Case cases[] = {
        {"100 over 30 and 20",
         {otherStockLine("30", "1"), otherStockLine("10", "2")},
         {otherStockRow("100", "100", std::nullopt)},
         {"60", "40"}},
        {"10 over three equal lines",
         {otherStockLine("1", "1"), otherStockLine("1", "1"), otherStockLine("1", "1")},
         {otherStockRow("10", "10", std::nullopt)},
         {"3.333333333333333333", "3.333333333333333333", "3.333333333333333334"}},
        {"an item total of 0: all on the last",
         {otherStockLine("", "1"), otherStockLine("0", "1"), otherStockLine("", "1")},
         {otherStockRow("100", "100", std::nullopt)},
         {"0", "0", "100"}},
        {"by amount, not by quantity",
         {otherStockLine("1", "9"), otherStockLine("9", "1")},
         {otherStockRow("10", "10", std::nullopt)},
         {"5", "5"}},
        {"no expenses", {otherStockLine("1", "1"), otherStockLine("2", "1")}, {}, {"0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shared = M::allocateExpenses(c.items, c.costs);
        // The result is index-aligned with the input lines; the loop below relies on equal sizes,
        // so a mismatch has to stop the test here.
        ASSERT_EQ(shared.size(), c.shares.size());
        for (std::size_t i = 0; i < shared.size(); ++i) {
            EXPECT_EQ(shared[i].expenses, c.shares[i]) << i;
            EXPECT_EQ(shared[i].cost, c.items[i].cost);  // nothing else changes
        }
    }
    // With no line to carry them the expenses are dropped, and no line is made up to hold them.
    EXPECT_TRUE(M::allocateExpenses({}, {otherStockRow("1", "1", std::nullopt)}).empty());
}

// One document is mapped twice, first as stock in and then as stock out, so that the differences
// between the two bodies come from the kind alone. The document's type isn't set for the first
// pass: its default is the inbound kind.
TEST(ErpOtherStockMapper, TheSaveBodyOfBothKinds) {
    const auto savedSymbol = config_module::Config::symbol();
    OtherStockEditDocument document;
    document.businessType = OtherStockBusinessType::surplusRecord;
    document.dateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 20));
    // One path uses backslashes and one forward slashes, because the file name sent is the last
    // path part under either separator.
    document.files = {{QStringLiteral("C:\\photos\\scan1.png"), QStringLiteral("https://f.test/1.png")},
                      {QStringLiteral("/home/a/grn.pdf"), QStringLiteral("https://f.test/2.pdf")}};
    document.id = 9101;
    document.note = "count";
    document.number = "  QTRK1  ";
    document.partyId = 3301;
    SkuItem batched = otherStockLine("2.5", "3", "1.5");
    batched.goodsId = 501;
    batched.skuId = 6011;
    batched.unitId = 71;
    batched.unitName = "Bag";
    batched.warehouseId = 903;
    batched.serials = {"SN-1"};
    batched.warningDays = 30;
    BatchEntity batch;
    batch.number = "B2405";
    batch.maturityTime = "2024-10-28 00:00:00";
    batch.expirationDate = 180;
    batched.batch = batch;
    // This line has neither a unit cost nor a batch. It adds 1 to the quantity (3 + 1 = 4) and
    // nothing to the total, which stays at 2.5 x 3 = 7.5.
    SkuItem plain = otherStockLine("", "1");
    document.items = {batched, plain};
    document.costs = {otherStockRow("50", "", std::pair{std::string("7.25"), int64_t(1)})};

    const auto in = M::toDetailEntity(document);
    ASSERT_TRUE(in.form);
    EXPECT_EQ(in.form->supplierId, 3301);
    EXPECT_FALSE(in.form->customerId);
    // The time of day is dropped: 14:20 is sent as midnight. The second form of the date is
    // written day first, so 05-03-2024 is the 5th of March.
    EXPECT_EQ(in.form->time, "2024-03-05 00:00:00");
    EXPECT_EQ(in.form->timeStr, "05-03-2024");
    EXPECT_EQ(in.form->number, "QTRK1");
    EXPECT_EQ(in.form->nums->toJson(), "4");
    EXPECT_EQ(in.form->type, 1);
    EXPECT_EQ(in.form->total, "7.5");
    EXPECT_EQ(in.form->cost, "0");  // the row has no local amount: it adds nothing, though it sends one
    ASSERT_TRUE(in.form->logistic);
    EXPECT_TRUE(in.form->logistic->key.isNull());
    ASSERT_EQ(in.form->file->size(), 2u);
    EXPECT_EQ((*in.form->file)[0].name, "scan1.png");
    EXPECT_EQ((*in.form->file)[1].name, "grn.pdf");
    ASSERT_EQ(in.info.size(), 2u);
    EXPECT_EQ(in.info[0].price, "2.5");
    EXPECT_EQ(in.info[0].batch, "B2405");
    // The batch holds an expiry date and a shelf life of 180 days but no production date. The
    // mapper sends that field blank and doesn't count back from the other two.
    EXPECT_EQ(in.info[0].productionDate, "");
    EXPECT_FALSE(in.info[0].productionDateStr);
    EXPECT_EQ(in.info[0].dueDate, "2024-10-28 00:00:00");
    EXPECT_EQ(in.info[0].expirationDate, "180");
    EXPECT_EQ(in.info[0].total, "7.5");
    EXPECT_EQ(in.info[0].cost, "1.5");
    EXPECT_FALSE(in.info[1].price);  // no unit cost: null
    // A line without a batch sends an empty batch number but a null shelf life, so the two kinds
    // of empty must be kept apart.
    EXPECT_EQ(in.info[1].batch, "");
    EXPECT_FALSE(in.info[1].expirationDate);
    ASSERT_EQ(in.cost.size(), 1u);
    EXPECT_EQ(in.cost[0].localMoney, "362.5");
    EXPECT_EQ(in.cost[0].exchangeRate, "7.25");
    EXPECT_EQ(in.cost[0].exchangeDate, "2024-05-01");

    const auto json = erpWireJson(in.toJson());
    // The custom fields go out as five present but empty strings, not as nulls or missing keys;
    // comparing the dumped text pins all of that at once.
    EXPECT_EQ(json["form"]["field"].dump(), R"({"a":"","b":"","c":"","d":"","e":""})");
    EXPECT_EQ(json["form"]["examine"], false);
    EXPECT_EQ(json["info"][0]["relation"]["state"], false);
    EXPECT_TRUE(json["info"][0]["goodsData"].is_null());

    // The kind decides where the party goes: the same partyId of 3301 moves from supplierId to
    // customerId, and the other one stays unset. The id is cleared as well, to show that a
    // document without one sends none.
    document.type = OtherStockOutDocumentType{};
    document.businessType = OtherStockBusinessType::stockOut;
    document.id.reset();
    const auto out = M::toDetailEntity(document);
    EXPECT_FALSE(out.form->supplierId);
    EXPECT_EQ(out.form->customerId, 3301);
    EXPECT_FALSE(out.form->id);
    EXPECT_FALSE(out.form->logistic);
    EXPECT_EQ(out.form->type, 0);
    // The first line still holds its 1.5 of expenses here, so the mapper itself leaves them out
    // for this kind.
    EXPECT_FALSE(out.info[0].cost);  // stock-out lines carry no expenses
    config_module::Config::setSymbol(savedSymbol);
}

class ErpOtherStockLoadedTest : public ErpJsonTest {};

TEST_F(ErpOtherStockLoadedTest, TheSeedDocumentsMapToLinesAndExpenseRows) {
    const auto in = OtherStockOrderDetailEntity::fromJson(seedJson("other_inbound_order_info.json"));
    ASSERT_FALSE(in.info.empty());
    const SkuItem first = M::fromDetailItem(in.info[0]);
    EXPECT_EQ(first.goodsId, 501);
    EXPECT_EQ(first.skuId, 6011);
    EXPECT_EQ(first.unitId, 71);
    EXPECT_EQ(first.unitName, "Bag");
    EXPECT_EQ(first.baseUnitId, 71);
    EXPECT_EQ(first.goodsName, "Maize Flour 501");
    EXPECT_EQ(first.attributeValue, "2kg");
    EXPECT_EQ(first.warehouseId, 903);
    EXPECT_EQ(first.quantity.toJson(), "5");
    // Loaded costs keep their stored text, trailing zeros included, unlike the computed totals,
    // which are written without them.
    EXPECT_EQ(first.cost, "85.00");
    EXPECT_EQ(first.expenses, "85.00");
    EXPECT_EQ(first.serials, (std::vector<std::string>{"SN-1", "SN-2"}));
    EXPECT_EQ(first.warningDays, 30);
    EXPECT_TRUE(first.isBatch);
    EXPECT_TRUE(first.validityStatus);
    EXPECT_EQ(first.expirationDate, 180);
    ASSERT_TRUE(first.batch);
    EXPECT_EQ(first.batch->number, "B2405");
    EXPECT_EQ(first.batch->maturityTime, "2024-10-28 00:00:00");
    EXPECT_EQ(first.batch->expirationDate, 180);
    EXPECT_FALSE(first.batch->createByUser);

    // a line without goods data or sub-records maps with the defaults
    OtherStockOrderDetailItem bare;
    bare.goodsId = 77;
    bare.batch = "";
    const SkuItem empty = M::fromDetailItem(bare);
    EXPECT_EQ(empty.goodsId, 77);
    EXPECT_EQ(empty.warehouseId, 0);
    // A missing cost loads as an empty string and not as "0". The last-cost fill depends on this,
    // since it takes a blank as missing and a 0 as a real cost.
    EXPECT_EQ(empty.cost, "");
    EXPECT_FALSE(empty.batch);  // an empty batch number is no batch
    EXPECT_FALSE(empty.isBatch);
    EXPECT_EQ(empty.sellerPrice, "0");

    const auto out = OtherStockOrderDetailEntity::fromJson(seedJson("other_outbound_order_info.json"));
    for (const auto& stored : out.cost) {
        const CostVO row = M::fromDetailCost(stored);
        EXPECT_EQ(row.exp, stored.exp.value_or(0));
        EXPECT_EQ(row.money, stored.money.value_or("0"));
        // Missing local money stays blank although missing money becomes "0". A blank is what
        // makes the save derive the figure from the rate.
        EXPECT_EQ(row.localMoney, stored.localMoney.value_or(""));
    }
    // A full time is taken as it is, a date alone gives midnight, and unreadable text gives the
    // fallback passed in. The fallback is at 08:00 so that it can't be mistaken for a date read at
    // midnight.
    for (const auto& [form, expected] : std::vector<std::pair<const char*, QDateTime>>{
             {R"({"time":"2024-05-14 09:12:40"})", QDateTime(QDate(2024, 5, 14), QTime(9, 12, 40))},
             {R"({"timeStr":"2024-05-14"})", QDateTime(QDate(2024, 5, 14), QTime(0, 0))},
             {R"({"time":"soon"})", QDateTime(QDate(2020, 1, 1), QTime(8, 0))}}) {
        SCOPED_TRACE(form);
        EXPECT_EQ(M::parseTime(OtherStockOrderDetailForm::fromJson(parseJson(form)),
                               QDateTime(QDate(2020, 1, 1), QTime(8, 0))),
                  expected);
    }
    // The stored number means something only together with the document kind: 1 is a surplus for
    // stock in and a shortage for stock out. A missing or unknown number, such as 7, gives the
    // plain type of that kind.
    EXPECT_EQ(otherStockBusinessTypeOf(OtherStockInDocumentType{}, 1), OtherStockBusinessType::surplusRecord);
    EXPECT_EQ(otherStockBusinessTypeOf(OtherStockInDocumentType{}, std::nullopt),
              OtherStockBusinessType::stockIn);
    EXPECT_EQ(otherStockBusinessTypeOf(OtherStockOutDocumentType{}, 7), OtherStockBusinessType::stockOut);
    EXPECT_EQ(otherStockBusinessTypeOf(OtherStockOutDocumentType{}, 1),
              OtherStockBusinessType::shortageRecord);
}

class ErpOtherStockLastCostTest : public ErpApiTest {};

TEST_F(ErpOtherStockLastCostTest, OnlyLinesWithoutAUnitCostAreAskedAndFilled) {
    // Warehouse, sku and unit together form the key by which an answered cost finds its line.
    auto line = [](std::string cost, int64_t warehouse, int64_t sku, int64_t unit) {
        SkuItem item = otherStockLine(std::move(cost), "1");
        item.warehouseId = warehouse;
        item.skuId = sku;
        item.unitId = unit;
        return item;
    };
    const std::vector<SkuItem> lines = {
        line("", 903, 6011, 71),    // the seed's duplicate: the later cost
        line("0", 903, 6011, 71),   // a cost of 0 is a cost
        line("  ", 904, 6012, 72),  // blanks are none; the answer's blank cost gives 0
        line("", 905, 6011, 71),    // not answered: stays
    };
    const auto filled = pavu_test::await(fillMissingUnitCosts(*api, OtherStockInDocumentType{}, lines));
    ASSERT_EQ(filled.size(), 4u);
    EXPECT_EQ(filled[0].cost, "86.25");
    EXPECT_EQ(filled[1].cost, "0");
    EXPECT_EQ(filled[2].cost, "0");
    EXPECT_EQ(filled[3].cost, "");
    // The three lines without a cost go out in a single request, in line order. The line with cost
    // "0" shares its key with the first line but isn't asked for and isn't overwritten by the
    // 86.25.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body,
              R"({"lastCosts":[{"warehouseId":903,"goodSpecificsInfoId":6011,"multiUnitInfoId":71},)"
              R"({"warehouseId":904,"goodSpecificsInfoId":6012,"multiUnitInfoId":72},)"
              R"({"warehouseId":905,"goodSpecificsInfoId":6011,"multiUnitInfoId":71}],"direction":1})");

    server.clearRequests();
    const auto none = pavu_test::await(fillMissingUnitCosts(*api, OtherStockOutDocumentType{}, {lines[1]}));
    EXPECT_EQ(none, std::vector<SkuItem>{lines[1]});
    EXPECT_TRUE(server.requests().empty());  // nothing missing: nothing asked

    // The fault answers once with an error code and no info. The fill must then hand back the
    // lines unchanged and not fail, so the editor's figures survive a failed lookup.
    devserver::Fault fault;
    fault.path = "/api/business/fnReceiptAndDeliverRecord/listLastCost";
    fault.body = R"({"code":"500","message":"busy","info":null})";
    fault.times = 1;
    server.addFault(fault);
    EXPECT_EQ(pavu_test::await(fillMissingUnitCosts(*api, OtherStockOutDocumentType{}, lines)), lines);
    // The request did go out before it failed, and stock out is marked by direction 0 where stock
    // in sent 1.
    EXPECT_NE(server.requests().back().body.find(R"("direction":0)"), std::string::npos);

    // a key with a missing part matches only a line written the same way
    OtherStockLastCostEntity partial;
    partial.goodSpecificsInfoId = 6011;
    partial.multiUnitInfoId = 71;
    partial.cost = "5";
    // The answer has no warehouse while the line has warehouse 0. Missing and 0 are different
    // keys, so the cost of 5 isn't applied and the line stays blank.
    EXPECT_EQ(M::withLastCosts({line("", 0, 6011, 71)}, {partial})[0].cost, "");
    EXPECT_EQ(M::withLastCosts(lines, {}), lines);
}

}  // namespace
}  // namespace erp_module::test
