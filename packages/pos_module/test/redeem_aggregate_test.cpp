// The points redemption order against the dev server and the real sync thread over app, enterprise
// and store database files: the order body, the sub-number counter, the member push, the failures
// and the save whose answer came too late.
#include "pos_module/src/screen/operations/redeem_aggregate.h"

#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/api/checkout_api.h"
#include "pos_module/src/helper/pos_storage_provider.h"
#include "pos_module/test/settlement_test_fixture.h"

#include <QLabel>
#include <QWidget>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using namespace settlement_test;
using Json = nlohmann::ordered_json;

// The goods, SKU and rule ids come back in the order body, so the checks compare against these
// constants. The two SKU ids also decide which colour and price a line gets.
constexpr int64_t kRedeemGoodsId = 4100;
constexpr int64_t kRedeemSkuA = 41;
constexpr int64_t kRedeemSkuB = 42;
constexpr int64_t kRedeemRuleId = 77;
// The paths choose the request that a fault applies to and are compared whole in requestsTo. A
// path that no longer matches would count as 0 requests, and the checks that nothing was sent
// would then pass for the wrong reason.
constexpr const char* kRedeemSavePath = "/api/pos/posOrder/order/save";
constexpr const char* kRedeemTimePath = "/api/pos/posPull/serverTime";
constexpr const char* kRedeemPushPath = "/api/user/posMember/pushMember";
constexpr const char* kRedeemRecordPath = "/api/pos/posOrder/order/record";

// 2024-03-05 10:20:30 local time.
QDateTime redeemNow() {
    // This is the clock handed to the aggregate. Its time differs from the 09:00:00 that the dev
    // server answers on the same day, so gmtCreate shows which of the two dated an order.
    return QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
}

// The selection has to agree with redeemGoods: id 7 is its saleTaxGroupId, the single component
// carries the whole 16, and the type matches SINGLE_RATE.
data_module::TaxSelection redeemSelection() {
    return data_module::TaxSelection({.contractVersion = 1,
                                      .selectionType = data_module::TaxSelectionType::singleRate,
                                      .selectionId = 7,
                                      .selectionName = "VAT",
                                      .aggregateRate = "16",
                                      .components = {data_module::TaxComponent{
                                          .taxItemId = 7, .taxName = "VAT", .rate = "16", .sortNo = 1}}});
}

// The row id differs from the SKU id on purpose of comparison: SKU 41 gets row id 141, so an order
// line with 41 proves that skuId was used. Unit 9 is the one unit redeemGoods has; another value
// makes a line that cannot be built.
data_module::GoodsSkuData redeemSku(int64_t skuId, const char* price, std::optional<int64_t> unit = 9) {
    data_module::GoodsSkuData sku;
    sku.id = 100 + skuId;
    sku.skuId = skuId;
    sku.goodUnitId = unit;
    sku.retailPrice = price;
    data_module::GoodsSkuAttribute colour;
    colour.name = skuId == kRedeemSkuA ? "Red" : "Blue";
    sku.attributeList = std::vector<data_module::GoodsSkuAttribute>{colour};
    return sku;
}

// The rule gives 100 points for each deductibleAmount of money, so with "1" an amount of 60 costs
// 60 / 1 x 100 = 6000 points. With "0" there is nothing to divide by, and the tests expect 0
// points.
std::optional<data_module::RedeemConfigEntity> redeemConfig(const char* deductible = "1") {
    data_module::RedeemConfigEntity config;
    config.spuId = kRedeemGoodsId;
    config.ruleId = kRedeemRuleId;
    config.pointsRequired = 100;
    config.deductibleAmount = deductible;
    return config;
}

// Two SKUs (30 and 45.5) taxed at 16 % under a complete selection; 100 points buy 1 of money.
data_module::GoodsEntity redeemGoods(std::optional<data_module::RedeemConfigEntity> config = redeemConfig(),
                                     bool completeTax = true) {
    data_module::GoodsSpuData spu;
    spu.goodsId = kRedeemGoodsId;
    spu.name = "Kettle";
    spu.goodUnitId = 9;
    // The goods has one unit, which is also its base unit: id 9 equals spu.goodUnitId and nums is
    // 1. That is why the order line shows unitConvertValue 1.
    data_module::GoodsSpuDataMultiUnitData unit;
    unit.goodUnitId = 9;
    unit.name = "pc";
    unit.nums = 1;
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    spu.saleTaxRate = "16";
    data_module::TaxTypeEntity vat;
    vat.id = 3;
    vat.taxName = "VAT";
    vat.taxRate = "16";
    spu.goodsTaxType = vat;
    spu.taxContractVersion = 1;
    spu.saleTaxSelectionType = "SINGLE_RATE";
    spu.saleTaxGroupId = 7;
    // Without the selection the goods still names a contract version, a type and a group, but
    // lacks the details behind them. Submitting such goods ends in the toast about outdated tax
    // information.
    if (completeTax) spu.taxSelection = redeemSelection();
    spu.redeemConfig = std::move(config);
    data_module::GoodsEntity goods;
    goods.spuData = spu;
    // The order matters: the fixture's fromSku takes the first entry, so orders made through it
    // are for SKU A at 30.
    goods.skuData =
        std::vector<data_module::GoodsSkuData>{redeemSku(kRedeemSkuA, "30"), redeemSku(kRedeemSkuB, "45.5")};
    return goods;
}

// goodSpecificsInfoId holds the SKU id and not the SKU's row id; it is the link by which a scanned
// number finds its price.
data_module::SerialGoodsEntity redeemSerial(const char* number, int64_t skuId) {
    data_module::SerialGoodsEntity serial;
    serial.number = number;
    serial.goodsId = kRedeemGoodsId;
    serial.goodSpecificsInfoId = skuId;
    return serial;
}

// Passing nullopt gives a member without a server id. Such a member also needs a dbID, set by the
// caller, before an order can push it.
data_module::MemberEntity redeemMember(std::optional<int64_t> id = 501) {
    data_module::MemberEntity member;
    member.id = id;
    member.name = "Amina";
    return member;
}

// Collects all the text of the current toast, or an empty string when none is shown, so one
// comparison covers both the message and its absence.
QString redeemToastText() {
    auto* toast = core_module::detail::currentToast();
    if (!toast) return {};
    QStringList texts;
    for (auto* label : toast->findChildren<QLabel*>()) texts << label->text();
    // findChildren leaves out the widget it is called on, so a toast that is itself a label has to
    // be read separately.
    if (auto* self = qobject_cast<QLabel*>(toast)) texts << self->text();
    return texts.join(QString());
}

// The fixture adds to the settlement fixture a known store code, a known counter and direct
// readers for the database files and the server's ledger. Tests build an aggregate with fromSku or
// fromSerials, run it through submit, then compare these sources.
class RedeemAggregateTest : public SettlementBlocFixture {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp only returns from that function. The macro makes
        // this one stop as well, so nothing below runs on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(SettlementBlocFixture::SetUp());
        window.resize(800, 600);
        window.show();
        // The current toast is kept outside the fixture, so one left by an earlier test would be
        // read as this test's. Deleting a null pointer does nothing.
        delete core_module::detail::currentToast();
        writeStore("S-90217");
        // Together with the store number S-90217 this counter fixes the first sub-number of a
        // test: 217, the date, then 41 padded to 00041.
        ASSERT_TRUE(await(storage->setValue(QString::fromLatin1(PosStorageProvider::kSerialNumberKey),
                                            QVariant(qint64{41}))));
    }
    void TearDown() override {
        // The time-out is set through a free function and would outlast the test. Two tests
        // shorten it to 300 ms, so it is put back here for those that follow.
        setCheckoutTimeout(std::chrono::milliseconds(30000));
        core_module::ToastUtils::dismissLoading();
        delete core_module::detail::currentToast();
        // The base goes last, after this class has removed its own overlay and toast.
        SettlementBlocFixture::TearDown();
    }

    // The fixed clock and device are also what sequence() looks up, as day 240305 and device DEV1.
    // Changing one without the other would make it report 0.
    static RedeemAggregate::Options options() { return {.clock = redeemNow, .deviceNo = "DEV1"}; }
    // Builds an aggregate for the first SKU of the goods. With the default quantity the amount is
    // 2 x 30 = 60, which costs 6000 points.
    static RedeemAggregate fromSku(data_module::GoodsEntity goods, const char* quantity = "2",
                                   data_module::MemberEntity member = redeemMember()) {
        auto made =
            RedeemAggregate::fromSku(std::move(member), goods, core_module::QuantityElement::from(quantity),
                                     (*goods.skuData)[0], options());
        // A function that returns a value cannot use the ASSERT macros, so a failed build is only
        // recorded here before the right side is taken.
        EXPECT_TRUE(made.isRight());
        return std::move(made).right();
    }
    // Submits and checks that the overlay is closed again.
    bool submit(RedeemAggregate& aggregate) {
        // Clearing the toast first means that whatever redeemToastText finds afterwards came from
        // this submit.
        delete core_module::detail::currentToast();
        const bool saved = await(aggregate.submit());
        // Checked for a refused order as well as a saved one, since either way the user must get
        // the screen back.
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        return saved;
    }
    // Reads the newest order the server has stored, not merely received, so a refused save does
    // not show up here. With an empty ledger the result is a JSON null.
    Json lastOrder() const {
        const auto ledger = server.orderLedger();
        if (ledger.empty()) return Json();
        return Json::parse(ledger.back().body);
    }
    // Counts requests since the log was last cleared; each comparison adds 1 when the path is
    // equal and 0 otherwise.
    int requestsTo(const char* path) const {
        int count = 0;
        for (const auto& r : server.requests()) count += r.path == path;
        return count;
    }
    // Reads the stored value directly, and a missing key gives 0.
    // PosStorageProvider::serialNumber() answers 1 in the same case, so the two are not
    // interchangeable.
    int64_t counter() {
        return await(storage->get<qint64>(QString::fromLatin1(PosStorageProvider::kSerialNumberKey)))
            .value_or(0);
    }
    std::filesystem::path enterpriseFile() const {
        return root() / "database_dev" / "12" / "enterprise_12.db";
    }
    std::filesystem::path storeFile() const { return root() / "database_dev" / "12" / "store_311.db"; }
    // The order-number sequence of today ("240305") for the store and device; 0 without a row.
    int64_t sequence() {
        // The sequence is kept per store, device and day, so all three go into the query. The
        // store id and the day are bound as text.
        const auto rows = zq_database_kit::Database::open(storeFile())
                              ->rawQuery(
                                  "SELECT seq FROM order_no_log WHERE store_id = ? AND device_no = ? "
                                  "AND day = ?",
                                  {std::string("311"), std::string("DEV1"), std::string("240305")});
        return rows.empty() ? 0 : rows.front().value("seq").toInt().value_or(0);
    }
    // Puts numbers into the store file directly, with state 1, which inStock() reads as still
    // available. A redemption that succeeds takes its numbers out of that state.
    void writeSerials(const std::vector<std::pair<const char*, int64_t>>& numbers) {
        auto db = zq_database_kit::Database::open(storeFile());
        for (const auto& [number, skuId] : numbers)
            db->insert("serial", zq_database_kit::DbRow{{"store_id", kSettleStoreId},
                                                        {"state", int64_t{1}},
                                                        {"sku_id", skuId},
                                                        {"good_id", kRedeemGoodsId},
                                                        {"number", std::string(number)}});
    }
    // The numbers still in stock, in their order.
    std::vector<std::string> inStock() {
        // The query sorts by number, so the result can be compared with a literal list whatever
        // order the rows were written in.
        std::vector<std::string> numbers;
        for (const auto& row : zq_database_kit::Database::open(storeFile())
                                   ->rawQuery("SELECT number FROM serial WHERE state = 1 ORDER BY number"))
            numbers.push_back(row.value("number").toText().value_or(""));
        return numbers;
    }
    // Sends the list through the sync worker and waits for the answer, so a submit that follows
    // reads the new methods. The list replaces the earlier one: storing an empty list later leaves
    // no settlement line.
    void storePayments(const Json& list) {
        data_module::StoreUpdatePaymentListMessage update;
        update.storeId = kSettleStoreId;
        update.payments = *data_module::fromJsonAsT<data_module::List<data_module::StorePaymentEntity>>(list);
        ASSERT_TRUE(await(worker.sendMessage<bool>(std::move(update))).isRight());
    }
    // Whether an info line starting with the text was written.
    bool hasLogLine(const std::string& start) const {
        // Only the start is compared because the messages go on with details, such as the text
        // after "meta", that a test does not fix.
        const QString text = QString::fromStdString(start);
        for (const auto& r : sink->records)
            if (r.level == QStringLiteral("info") && r.message.startsWith(text)) return true;
        return false;
    }
    // Builds an error envelope in the server's form. The message is what the tests then expect to
    // see in the toast.
    static std::string refusal(const char* message) {
        return Json{{"code", "500"}, {"message", message}, {"info", nullptr}}.dump();
    }

    QWidget window;
};

// ---- the order body ----

TEST_F(RedeemAggregateTest, GoodsWithoutSerialNumbersGoOutAsAPointsSaleKeyByKey) {
    // The seeded methods have to begin with Cash of payment type 1, as the settlement line at the
    // end of this test is made from the first of them.
    storeSeedPayments();
    auto aggregate = fromSku(redeemGoods(), "2");
    ASSERT_TRUE(submit(aggregate));
    EXPECT_TRUE(redeemToastText().isEmpty()) << redeemToastText().toStdString();

    const Json order = lastOrder();
    const Json& form = order["form"];
    EXPECT_EQ(form["userId"], 88);
    EXPECT_EQ(form["enterpriseId"], 12);
    EXPECT_EQ(form["retailerId"], kSettleStoreId);
    EXPECT_EQ(form["customerId"], 501);
    EXPECT_EQ(form["customer"]["name"], "Amina");
    // The order number is generated, so only its presence is checked. The sub-number is fully
    // determined by the store code, the date and the counter, and is compared whole.
    EXPECT_FALSE(form["number"].get<std::string>().empty());
    EXPECT_EQ(form["subNumber"], "217-2024030500041");
    EXPECT_EQ(form["time"], "2024-03-05");
    // This time is the server's; the aggregate's own clock says 10:20:30.
    EXPECT_EQ(form["gmtCreate"], "2024-03-05 09:00:00");
    EXPECT_EQ(form["serverTime"], "2024-03-05T09:00:00");
    EXPECT_EQ(form["status"], "1");
    // The total is 2 x 30. It stays the full price, with all discounts at 0; the points appear in
    // their own fields and do not lower it.
    EXPECT_EQ(form["total"], "60");
    EXPECT_EQ(form["actual"], "60");
    EXPECT_EQ(form["promotionDiscountAmount"], "0");
    EXPECT_EQ(form["excludingTaxDiscount"], "0");
    EXPECT_EQ(form["discount"], "0");
    EXPECT_EQ(form["changeAmount"], "0");
    EXPECT_EQ(form["isTaxFree"], 0);
    EXPECT_EQ(form["orderType"], 2);
    EXPECT_EQ(form["validInventory"], 1);
    EXPECT_EQ(form["pointDeductRuleId"], kRedeemRuleId);
    // 60 of money at 100 points for each 1 gives 6000.
    EXPECT_EQ(form["pointDeductPoints"], 6000);
    EXPECT_EQ(form["pointDeductAmount"], "60");

    ASSERT_EQ(order["posInfoList"].size(), 1u);
    const Json& line = order["posInfoList"][0];
    EXPECT_EQ(line["goodsId"], kRedeemGoodsId);
    // This is the SKU id 41 and not the row id 141.
    EXPECT_EQ(line["goodSpecificsInfoId"], kRedeemSkuA);
    EXPECT_EQ(line["multiUnitInfoId"], 9);
    EXPECT_EQ(line["multiUnitName"], "pc");
    EXPECT_EQ(line["baseUnitId"], 9);
    EXPECT_EQ(line["unitConvertValue"], 1);
    EXPECT_EQ(line["nums"], "2");
    EXPECT_EQ(line["total"], "60");
    EXPECT_EQ(line["discountAmount"], "0");
    EXPECT_EQ(line["goodTaxRate"], "16");
    EXPECT_EQ(line["taxTypeId"], 3);
    // Goods without serial numbers send an empty array, not null and not a missing key.
    EXPECT_EQ(line["serial"], Json::array());
    EXPECT_EQ(line["orderType"], 2);
    EXPECT_EQ(line["pointRedeemEnabled"], 1);
    EXPECT_EQ(line["pointDeductPoints"], 6000);
    EXPECT_EQ(line["pointDeductAmount"], "60");
    EXPECT_EQ(line["pointDeductRuleId"], kRedeemRuleId);
    EXPECT_EQ(line["taxContractVersion"], 1);
    EXPECT_EQ(line["taxSelectionType"], "SINGLE_RATE");
    EXPECT_EQ(line["taxSelectionId"], 7);
    EXPECT_EQ(line["taxAggregateRate"], "16");
    EXPECT_EQ(line["finalPriceTaxIncluded"], "60");
    // With a single line, its tax amounts have to equal those of the form. The check that the tax
    // is not "0" keeps this from passing on two zeros.
    EXPECT_EQ(line["goodTaxAmount"], form["taxAmount"]);
    EXPECT_EQ(line["originGoodTaxAmount"], form["originGoodTaxAmount"]);
    EXPECT_NE(form["taxAmount"], "0");

    ASSERT_EQ(order["settlementList"].size(), 1u);
    EXPECT_EQ(order["settlementList"][0]["paymentType"], 1);
    EXPECT_EQ(order["settlementList"][0]["paymentTypeDesc"], "Cash");
    // The payment method is named, but with no money against it, since the points cover the order.
    EXPECT_EQ(order["settlementList"][0]["amount"], "0");

    // The shared counter went from 41 to 42, because building the order used one number.
    EXPECT_EQ(counter(), 42);
    EXPECT_EQ(sequence(), 1) << "the sequence moves after the save";
    EXPECT_TRUE(hasLogLine("兑换商品：订单号: " + form["number"].get<std::string>() + " meta "));
    EXPECT_TRUE(hasLogLine("下单时服务器时间：2024-03-05T09:00:00"));
}

TEST_F(RedeemAggregateTest, SerialNumbersOfTwoSkusGiveOneLinePerSkuEachWithTheTotalsSoFar) {
    // SC1 is in stock but is not redeemed; it is there to show that only the numbers of the order
    // leave the stock.
    writeSerials({{"SA1", kRedeemSkuA}, {"SA2", kRedeemSkuA}, {"SB1", kRedeemSkuB}, {"SC1", kRedeemSkuA}});
    // SX1 has a record, but its SKU 99 is not among the goods' SKUs, so it can give no line.
    const std::vector<data_module::SerialGoodsEntity> records{
        redeemSerial("SA1", kRedeemSkuA), redeemSerial("SB1", kRedeemSkuB), redeemSerial("SA2", kRedeemSkuA),
        redeemSerial("SX1", 99)};
    // A, B, A again, A twice, one without a record, one of a SKU the goods lacks
    auto made = RedeemAggregate::fromSerials(redeemMember(), redeemGoods(), records,
                                             {"SA1", "SB1", "SA2", "SA1", "SZ9", "SX1"}, options());
    // The unusable numbers SZ9 and SX1 are left out and do not fail the build. The repeated SA1
    // counts once, so SKU A ends with quantity 2 and not 3.
    ASSERT_TRUE(made.isRight());
    RedeemAggregate aggregate = std::move(made).right();
    ASSERT_EQ(aggregate.skuList().size(), 2u);
    // SKU A gives 2 x 30 = 60, or 6000 points, and SKU B gives 45.5, or 4550 points.
    EXPECT_EQ(aggregate.pointDeductPoints(), 6000 + 4550);
    EXPECT_EQ(aggregate.pointDeductAmount(), "105.5");

    ASSERT_TRUE(submit(aggregate));
    const Json order = lastOrder();
    const Json& lines = order["posInfoList"];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["goodSpecificsInfoId"], kRedeemSkuA);
    EXPECT_EQ(lines[0]["nums"], "2");
    // Numbers are gathered by SKU, in the order they were scanned within it: SA2 joins SA1
    // although SB1 came between them.
    EXPECT_EQ(lines[0]["serial"], Json({"SA1", "SA2"}));
    EXPECT_EQ(lines[0]["pointDeductPoints"], 6000);
    EXPECT_EQ(lines[0]["pointDeductAmount"], "60");
    EXPECT_EQ(lines[1]["goodSpecificsInfoId"], kRedeemSkuB);
    EXPECT_EQ(lines[1]["nums"], "1");
    EXPECT_EQ(lines[1]["serial"], Json({"SB1"}));
    // the second line carries both lines' points and amount
    EXPECT_EQ(lines[1]["pointDeductPoints"], 10550);
    EXPECT_EQ(lines[1]["pointDeductAmount"], "105.5");
    EXPECT_EQ(order["form"]["pointDeductPoints"], 10550);
    EXPECT_EQ(order["form"]["pointDeductAmount"], "105.5");
    EXPECT_EQ(order["form"]["total"], "105.5");
    EXPECT_EQ(inStock(), std::vector<std::string>{"SC1"});
    // The log lists the numbers line by line, so SA2 stands before SB1 here too.
    EXPECT_TRUE(hasLogLine("修改序列号出库状态 storeId: 311 serials: SA1,SA2,SB1"));
}

// Runs on the constructor alone, without server or database, because the running totals are
// computed when the aggregate is made.
TEST(RedeemAggregateLines, EachLineCarriesTheRunningTotalsUpToAndIncludingItself) {
    struct Line {
        const char* price;
        const char* quantity;
        const char* amountSoFar;
        int64_t pointsSoFar;
    };
    // 60 + 45.5 + 0.125 x 4; 100 points buy 1, each line's points rounded on its own amount
    constexpr Line kLines[] = {
        {"30", "2", "60", 6000}, {"45.5", "1", "105.5", 10550}, {"0.125", "4", "106", 10600}};
    // The third line adds 0.125 x 4 = 0.5 of money and 50 points, which takes 105.5 to 106 and
    // 10550 to 10600.
    std::vector<data_module::SkuItem> items;
    for (const auto& line : kLines) {
        data_module::SkuItem item;
        // The size before the push gives the lines the distinct SKU ids 1, 2 and 3.
        item.skuId = static_cast<int64_t>(items.size()) + 1;
        item.originPrice = line.price;
        item.quantity = core_module::QuantityElement::from(line.quantity);
        items.push_back(std::move(item));
    }
    const RedeemAggregate aggregate(redeemConfig(), redeemMember(), std::move(items));
    ASSERT_EQ(aggregate.skuList().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& line = aggregate.skuList()[i];
        // The expected text is wrapped in an optional string so that contents are compared, not
        // pointers.
        EXPECT_EQ(line.pointDeductAmount, std::optional<std::string>(kLines[i].amountSoFar));
        EXPECT_EQ(line.pointDeductPoints, std::optional<int64_t>(kLines[i].pointsSoFar));
        EXPECT_EQ(line.pointDeductRuleId, std::optional<int64_t>(kRedeemRuleId));
        EXPECT_EQ(line.pointRedeemEnabled, 1);
        EXPECT_EQ(line.orderType, 2);
    }
    // The totals of the aggregate equal what the last line carries.
    EXPECT_EQ(aggregate.pointDeductAmount(), "106");
    EXPECT_EQ(aggregate.pointDeductPoints(), 10600);
}

TEST_F(RedeemAggregateTest, TheSettlementLineComesFromTheFirstPaymentMethod) {
    struct Case {
        const char* name;
        Json methods;
        Json expected;
    } cases[] = {
        {"not online",
         Json::array({{{"id", 6}, {"name", "Cash"}, {"paymentType", 0}, {"status", 1}},
                      {{"id", 7}, {"name", "Card"}, {"paymentType", 0}, {"status", 1}}}),
         Json::array({{{"paymentType", 6}, {"paymentTypeDesc", "Cash"}, {"channelType", nullptr}}})},
        // the stored methods keep no platform id, so an online one goes out as its channel alone
        {"online", Json::array({{{"id", 21}, {"name", "M-Wallet"}, {"paymentType", 1}, {"status", 1}}}),
         Json::array({{{"paymentType", nullptr}, {"paymentTypeDesc", "M-Wallet"}, {"channelType", 21}}})},
        {"none", Json::array(), Json::array()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The methods are stored before the submit, which takes the first of them for the
        // settlement line. In the first case Card is ignored because it comes second.
        storePayments(c.methods);
        auto aggregate = fromSku(redeemGoods(), "1");
        ASSERT_TRUE(submit(aggregate));
        const Json list = lastOrder()["settlementList"];
        ASSERT_EQ(list.size(), c.expected.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]["paymentType"], c.expected[i]["paymentType"]);
            EXPECT_EQ(list[i]["paymentTypeDesc"], c.expected[i]["paymentTypeDesc"]);
            // channelType may be left out of the body, so value() turns a missing key into null
            // for the comparison. The other keys are read with [] on a constant value, which
            // requires them to be present.
            EXPECT_EQ(list[i].value("channelType", Json()), c.expected[i]["channelType"]);
            EXPECT_EQ(list[i]["amount"], "0");
        }
    }
}

TEST_F(RedeemAggregateTest, AServerTimeWithoutValueDatesTheOrderByTheClock) {
    // The request succeeds but carries null as its content. That is not a failure: the order still
    // goes out, dated by the aggregate's clock.
    server.addFault({.path = kRedeemTimePath, .body = settleEnvelope(nullptr)});
    auto aggregate = fromSku(redeemGoods());
    ASSERT_TRUE(submit(aggregate));
    const Json form = lastOrder()["form"];
    EXPECT_EQ(form["time"], "2024-03-05");
    // The date alone could not tell the two clocks apart, since both are on the same day; 10:20:30
    // shows that the aggregate's was used.
    EXPECT_EQ(form["gmtCreate"], "2024-03-05 10:20:30");
    EXPECT_TRUE(form["serverTime"].is_null());
}

// ---- the sub-number and the sequence ----

TEST_F(RedeemAggregateTest, TheSubNumberTakesTheStoreCodeAndAdvancesTheSharedCounter) {
    // The code is the last three characters of the store number, or all of it when shorter,
    // followed by a dash; an empty store number gives neither. The counter is padded to five
    // digits and goes out in full when longer, as 123456 does.
    struct Case {
        const char* storeNumber;
        qint64 counter;
        const char* expected;
    } cases[] = {
        {"S-90217", 41, "217-2024030500041"},
        {"W2", 7, "W2-2024030500007"},
        {"", 3, "2024030500003"},
        {"0123456789", 123456, "789-20240305123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storeNumber);
        writeStore(c.storeNumber);
        ASSERT_TRUE(await(storage->setValue(QString::fromLatin1(PosStorageProvider::kSerialNumberKey),
                                            QVariant(c.counter))));
        EXPECT_EQ(await(PosStorageProvider::nextSubNumber(kSettleStoreId, redeemNow())), c.expected);
        // Taking a number moves the stored counter on by one at once, whether or not an order
        // follows.
        EXPECT_EQ(counter(), c.counter + 1);
    }
    ASSERT_TRUE(await(storage->remove(QString::fromLatin1(PosStorageProvider::kSerialNumberKey))));
    EXPECT_EQ(await(PosStorageProvider::serialNumber()), 1) << "no counter stored counts as 1";
}

// ---- members ----

TEST_F(RedeemAggregateTest, AMemberKnownOnlyHereIsPushedFirstAndTheOrderNamesItsServerId) {
    // The member is saved through the worker, as the app would save one locally; the answer is the
    // id of its row.
    data_module::MemberInsertOrUpdateMessage saving;
    saving.member.name = "Ama Owusu";
    saving.member.phone = "0700111222";
    saving.member.storeId = kSettleStoreId;
    saving.companyId = "1870";
    saving.companyName = "Pavu Retail";
    const auto saved = await(worker.sendMessage<int64_t>(std::move(saving)));
    ASSERT_TRUE(saved.isRight() && saved.right().value_or(0) > 0);
    const int64_t rowId = *saved.right();
    // Each call queries the file again, so the same lambda shows the row before and after the
    // push.
    const auto memberRow = [&] {
        return zq_database_kit::Database::open(enterpriseFile())
            ->rawQuery("SELECT * FROM member WHERE id = ?", {rowId})
            .at(0);
    };
    // A missing server id together with a row id marks a member that exists only locally; the row
    // is also where the server's answer is written.
    auto local = redeemMember(std::nullopt);
    local.dbID = rowId;

    // a failed push sends no order
    server.addFault({.path = kRedeemPushPath, .body = refusal("member busy"), .times = 1});
    // The fault applies once, so this first attempt fails and the next one, with the same member,
    // gets through.
    auto refused = fromSku(redeemGoods(), "1", local);
    EXPECT_FALSE(submit(refused));
    EXPECT_EQ(redeemToastText(), QStringLiteral("member busy"));
    EXPECT_EQ(requestsTo(kRedeemSavePath), 0);
    // The row stays unpublished after the failed push, which leaves the member open for another
    // try.
    EXPECT_EQ(memberRow().value("publish_status").toInt(), 0);

    auto pushed = fromSku(redeemGoods(), "1", local);
    ASSERT_TRUE(submit(pushed));
    const auto row = memberRow();
    EXPECT_EQ(row.value("publish_status").toInt(), 1);
    const auto serverId = row.value("member_id").toInt();
    // This stops the test when no server id was written, since the id is dereferenced below.
    ASSERT_TRUE(serverId);
    EXPECT_FALSE(row.value("number").toText().value_or("").empty());
    const Json form = lastOrder()["form"];
    // The order has to name the id the push returned, both as customerId and inside the customer
    // object; the member passed in had none.
    EXPECT_EQ(form["customerId"], *serverId);
    EXPECT_EQ(form["customer"]["id"], *serverId);

    // a member the server has goes out as it is
    server.clearRequests();
    auto known = fromSku(redeemGoods(), "1", redeemMember(604));
    ASSERT_TRUE(submit(known));
    EXPECT_EQ(requestsTo(kRedeemPushPath), 0);
    EXPECT_EQ(lastOrder()["form"]["customerId"], 604);
}

// ---- failures ----

TEST_F(RedeemAggregateTest, EachFailureToastsAnswersFalseAndLeavesStockAndSequenceAsTheyWere) {
    // The number is in stock so that each case can show that a failed order leaves it there.
    writeSerials({{"SA1", kRedeemSkuA}});
    const std::vector<data_module::SerialGoodsEntity> records{redeemSerial("SA1", kRedeemSkuA)};
    struct Case {
        const char* name;
        std::optional<devserver::Fault> fault;
        bool completeTax;
        QString toast;
        bool orderSent;
    } cases[] = {
        {"server time fails", devserver::Fault{.path = kRedeemTimePath, .body = refusal("clock busy")}, true,
         QStringLiteral("clock busy"), false},
        {"tax selection incomplete", std::nullopt, false,
         QStringLiteral("Tax information is out of date. Sync Data before checkout."), false},
        {"save refused", devserver::Fault{.path = kRedeemSavePath, .body = refusal("Stock is locked")}, true,
         QStringLiteral("Stock is locked"), false},
        {"save times out", devserver::Fault{.path = kRedeemSavePath, .delayMs = 3000, .status = 504}, true,
         QString(), false},
    };
    // The time-out of 300 ms is far below the 3000 ms delay of the last case, so that save is
    // given up before the server answers.
    setCheckoutTimeout(std::chrono::milliseconds(300));
    // The counter runs on through the cases, so its expected value is carried along and not reset.
    qint64 expectedCounter = 41;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults and requests of the previous case are dropped, so each case meets only its own
        // fault and the final look-up count covers the last case alone.
        server.clearFaults();
        server.clearRequests();
        if (c.fault) server.addFault(*c.fault);
        auto made = RedeemAggregate::fromSerials(redeemMember(), redeemGoods(redeemConfig(), c.completeTax),
                                                 records, {"SA1"}, options());
        ASSERT_TRUE(made.isRight());
        RedeemAggregate aggregate = std::move(made).right();
        EXPECT_FALSE(submit(aggregate));
        // a time-out shows the localised no-network text
        EXPECT_FALSE(redeemToastText().isEmpty());
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(redeemToastText(), c.toast);
        }
        EXPECT_TRUE(server.orderLedger().empty());
        EXPECT_EQ(inStock(), std::vector<std::string>{"SA1"});
        EXPECT_EQ(sequence(), 0);
        // a sub-number was taken once the order was being built
        if (std::string(c.name) != "server time fails") ++expectedCounter;
        // The counter stays at 41 when the server time fails, because that step comes before the
        // number is taken. The other three cases leave it at 42, 43 and 44; a number is not given
        // back when the save fails.
        EXPECT_EQ(counter(), expectedCounter);
    }
    EXPECT_EQ(requestsTo(kRedeemRecordPath), 1) << "the timed-out save was looked up";
}

TEST_F(RedeemAggregateTest, AnUnreadableServerTimePassesOnWithTheOverlayClosed) {
    server.addFault({.path = kRedeemTimePath, .body = settleEnvelope("not a time")});
    auto aggregate = fromSku(redeemGoods());
    // Unlike the failures above, an unreadable time is not turned into a toast and false. The
    // exception leaves the task and reaches the caller, yet the overlay has to be closed on that
    // way out too.
    EXPECT_ANY_THROW(await(aggregate.submit()));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_TRUE(server.orderLedger().empty());
}

TEST_F(RedeemAggregateTest, TheOverlayStaysWhileTheSaveIsUnderway) {
    // The server keeps the request until releaseHeld, which gives the test a stretch in which the
    // save is surely unfinished.
    server.addFault({.path = kRedeemSavePath, .hold = true});
    auto aggregate = fromSku(redeemGoods());
    auto submitting = aggregate.submit();
    bool saved = false;
    bool done = false;
    // The coroutine gets everything as parameters and captures nothing, so it does not depend on
    // the lambda object after the call. The two flags are held by reference and must outlive the
    // task.
    auto watching = [](QCoro::Task<bool> task, bool& into, bool& finished) -> QCoro::Task<> {
        into = co_await std::move(task);
        finished = true;
    };
    auto watched = watching(std::move(submitting), saved, done);
    // Waiting until the server holds the save makes sure that the overlay is checked during the
    // save and not before it.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_TRUE(core_module::ToastUtils::isLoadingShown());
    server.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_TRUE(saved);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(RedeemAggregateTest, ASaveStoredButAnsweredTooLateIsFoundAndBookedOnce) {
    writeSerials({{"SA1", kRedeemSkuA}});
    setCheckoutTimeout(std::chrono::milliseconds(300));
    // The server stores the order and holds back only its answer, for longer than the 300 ms the
    // client waits.
    server.addFault({.path = kRedeemSavePath, .holdAfterMs = 3000, .times = 1});
    auto made = RedeemAggregate::fromSerials(redeemMember(), redeemGoods(),
                                             {redeemSerial("SA1", kRedeemSkuA)}, {"SA1"}, options());
    ASSERT_TRUE(made.isRight());
    RedeemAggregate aggregate = std::move(made).right();
    // Despite the time-out the result is true, because the look-up finds the stored order.
    ASSERT_TRUE(submit(aggregate));
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 1u);
    // One post shows that the order was looked up and not sent a second time; the stock and the
    // sequence then move once, as after a normal save.
    EXPECT_EQ(ledger[0].posts, 1);
    EXPECT_TRUE(inStock().empty());
    EXPECT_EQ(sequence(), 1);
    // the look-up asked for this redemption alone
    Json query;
    for (const auto& r : server.requests())
        if (r.path == kRedeemRecordPath) query = Json::parse(r.body);
    // The sub-number is what identifies the order in the look-up; with code 217 and counter 41 it
    // can be stated in full.
    EXPECT_EQ(query["subNumberList"], Json({"217-2024030500041"}));
    EXPECT_EQ(query["orderType"], 2);
    EXPECT_EQ(query["retailerIdList"], Json({"311"}));
}

// ---- bad input ----

TEST_F(RedeemAggregateTest, MissingOrZeroRedeemConfigurationsGiveNoPoints) {
    // A missing configuration gives no rule id. A deductible amount of 0 keeps the rule id but
    // gives 0 points, so the division is avoided without losing the rule.
    struct Case {
        const char* name;
        std::optional<data_module::RedeemConfigEntity> config;
        std::optional<int64_t> ruleId;
    } cases[] = {
        {"no configuration", std::nullopt, std::nullopt},
        {"deductible amount 0", redeemConfig("0"), kRedeemRuleId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto aggregate = fromSku(redeemGoods(c.config), "3");
        EXPECT_EQ(aggregate.pointDeductPoints(), 0);
        EXPECT_EQ(aggregate.pointDeductRuleId(), c.ruleId);
        EXPECT_EQ(aggregate.skuList()[0].pointDeductPoints, std::optional<int64_t>(0));
        // The price is not affected by the missing points: 3 x 30 = 90.
        EXPECT_EQ(aggregate.settlement().totalAmount(), "90");
        // buildOrder is called directly, without a server time, to look at the order body without
        // saving it.
        const auto order = await(aggregate.buildOrder(std::nullopt));
        EXPECT_EQ(order.form->pointDeductPoints, std::optional<int64_t>(0));
        EXPECT_EQ(order.form->pointDeductRuleId, c.ruleId);
        EXPECT_EQ(order.toJson()["form"]["pointDeductRuleId"], c.ruleId ? Json(*c.ruleId) : Json());
    }
}

TEST_F(RedeemAggregateTest, AGoodsLineThatCannotBeBuiltFailsBeforeAnythingIsSent) {
    // Cleared first so that the check at the end speaks only of what this test caused.
    server.clearRequests();
    auto goods = redeemGoods();
    auto unitless = redeemSku(kRedeemSkuA, "30", 55);  // a unit the goods does not have
    EXPECT_TRUE(RedeemAggregate::fromSku(redeemMember(), goods, core_module::QuantityElement::from(1),
                                         unitless, options())
                    .isLeft());
    (*goods.skuData)[1].goodUnitId = 55;
    // Here the goods itself is altered: SKU B gets the unknown unit 55. A line that cannot be
    // built fails the whole result, whereas an unknown number is merely left out.
    EXPECT_TRUE(RedeemAggregate::fromSerials(redeemMember(), goods, {redeemSerial("SB1", kRedeemSkuB)},
                                             {"SB1"}, options())
                    .isLeft());
    // a goods line carries its SKU's price as its highest price too
    auto line = data_module::GoodsItemEither::fromSkuData(redeemGoods(), redeemSku(kRedeemSkuB, "45.5"));
    ASSERT_TRUE(line.isRight());
    EXPECT_EQ(line.right().maxOriginPrice, "45.5");
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace pos_module
