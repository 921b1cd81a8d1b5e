// The goods specification state holder against the dev server: the request, prices by exchange
// rate, the panels when adding and when editing, the initial sale tax, failures and retry, the
// handlers as a table, and the confirmed lines.

#include "erp_module/test/erp_goods_picking_fixture.h"

#include "core_base/src/helper/decimal.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"

#include <functional>
#include <memory>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;

constexpr int64_t kJuice = 5601;   // two flavours in Piece, Pack and Crate
constexpr int64_t kSugar = 5602;   // no specifications, kg and Bag, a single-rate selection
constexpr int64_t kSpirit = 5603;  // a tax group
constexpr int64_t kMissingGoods = 5604;
constexpr int64_t kNoUnits = 5605;  // answered without units where a case needs it

// Holds one open bloc, its subscription and the states that reached the listener. A test may open
// several blocs in turn, cancelling and closing the one before. The list of states is not cleared
// in between, so counts after the first opening are taken against an earlier size.
class GoodsSpecificationBlocTest : public GoodsPickingTest {
protected:
    // The listener writes into this fixture, so it is cancelled before anything else goes. The
    // bloc is closed and destroyed before the base fixture is torn down. The null check covers
    // tests that never open one.
    void TearDown() override {
        subscription.cancel();
        if (bloc) bloc->close();
        bloc.reset();
        GoodsPickingTest::TearDown();
    }

    // Listens before the load is added, so that no published state is missed. Assigning the new
    // bloc destroys the one before, and references into the old one end there.
    GoodsSpecificationBloc& open(GoodsSpecificationParameter parameter) {
        bloc = std::make_unique<GoodsSpecificationBloc>(std::move(parameter));
        subscription =
            bloc->stream().listen([this](const GoodsSpecificationState& s) { published.push_back(s); });
        bloc->add(GoodsSpecificationLoad{});
        return *bloc;
    }
    // Leaves skuItem unset, which makes the page one for adding; tests that edit set it on the
    // result. The default rate of 1 keeps the sell prices as the server sends them.
    static GoodsSpecificationParameter adding(int64_t goodsId, std::string exchangeRate = "1") {
        return {.warehouseId = 101,
                .warehouseName = "Nairobi Main",
                .goodsId = goodsId,
                .exchangeRate = std::move(exchangeRate),
                .priceGradeId = 4};
    }
    // The state the bloc holds, once its listeners have it too (the stream delivers a turn later).
    bool caughtUp() const { return !published.empty() && published.back() == bloc->state(); }
    // Waits for the data and for its delivery to the listener. Without the second part a test
    // could read the list of states one turn too early.
    bool shows() {
        return pavu_test::spinUntil([&] { return bloc && data() != nullptr && caughtUp(); });
    }
    // The counterpart of shows() for loads that must not succeed. It waits for the listener as
    // well.
    bool failed() {
        return pavu_test::spinUntil([&] {
            return bloc && std::holds_alternative<GoodsSpecificationError>(bloc->state()) && caughtUp();
        });
    }
    // Null while the bloc is loading or has failed. The pointer leads into the bloc's current
    // state, so the tests call this again after each event rather than keep the result.
    const GoodsSpecificationDataSource* data() const {
        return std::get_if<GoodsSpecificationDataSource>(&bloc->state());
    }
    // Needs data to be shown, as data() is not checked for null. If the single panel is shown
    // instead, std::get throws and the test fails.
    const GoodsMulSpecificationPanel& multi() const {
        return std::get<GoodsMulSpecificationPanel>(data()->panel);
    }
    const GoodsSingleSpecificationPanel& single() const {
        return std::get<GoodsSingleSpecificationPanel>(data()->panel);
    }
    // Searches the aggregate rather than the panel, so rows of units that are not selected are
    // found too. It returns a reference and has nothing to refer to when the row is missing, so it
    // throws. Copy the row if it must survive a change or a new bloc.
    const SkuItem& row(int64_t skuId, int64_t unitId) const {
        for (const auto& line : bloc->aggregate()->skuList())
            if (line.skuId == skuId && line.unitId == unitId) return line;
        throw std::runtime_error("no row");
    }
    // Finds units by name, which keeps the tests free of the server's unit ids. The data must be
    // shown first.
    const GoodsUnitData& unitNamed(const std::string& name) const {
        for (const auto& unit : data()->units)
            if (unit.name == name) return unit;
        throw std::runtime_error("no unit " + name);
    }
    // Sends the event and waits until the state it publishes (or proof that it published none:
    // a later tax choice is the next state seen).
    std::size_t statesAfter(const GoodsSpecificationEvent& event) {
        // states reach the listener on a later turn: the ones sent so far are counted first
        EXPECT_TRUE(
            pavu_test::spinUntil([&] { return !published.empty() && published.back() == bloc->state(); }));
        // Taken once the listener has caught up; otherwise a state still on its way would be
        // counted for this event.
        const std::size_t before = published.size();
        bloc->add(event);
        // The id grows with the number of states seen, so each marker differs from the one before
        // and is sure to change the state. An equal state would not be published, and the wait
        // below would never end well.
        const SaleTaxSelection marker({.contractVersion = 1,
                                       .selectionType = SaleTaxSelectionType::singleRate,
                                       .selectionId = 900 + int64_t(published.size()),
                                       .selectionName = "Marker",
                                       .aggregateRate = "1"});
        // Queued behind the event under test, so when the marker's state arrives that event has
        // been dealt with. This is how a count of 0 can be shown without waiting for a fixed time.
        // The marker stays behind as the page's tax selection.
        bloc->add(GoodsSpecificationTaxType{marker});
        EXPECT_TRUE(pavu_test::spinUntil([&] {
            const auto* last =
                published.empty() ? nullptr : std::get_if<GoodsSpecificationDataSource>(&published.back());
            return last && last->saleTaxSelection == marker;
        }));
        // The last 1 is the marker's own state. With 1 state before and 3 after, the event
        // published 3 - 1 - 1 = 1; with 2 after, it published none.
        return published.size() - before - 1;
    }

    std::unique_ptr<GoodsSpecificationBloc> bloc;
    core_module::StreamSubscription subscription;
    // States in the order the listener received them, from every bloc the test has opened.
    std::vector<GoodsSpecificationState> published;
};

TEST_F(GoodsSpecificationBlocTest, TheRequestCarriesTheGoodsAndPriceGradeWithCustomerAndWarehouseNull) {
    open(adding(kJuice));
    ASSERT_TRUE(shows());
    const auto sent = requestsTo("/base/goods/crmAppGoodsInfoV2");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    // The parameter names warehouse 101, yet the query leaves the warehouse empty. The goods'
    // stock then comes for several warehouses, and switching between them needs no second request.
    EXPECT_EQ(sent[0].query,
              (std::map<std::string, std::string>{
                  {"goodsId", "5601"}, {"priceGradeId", "4"}, {"customerId", ""}, {"warehouseId", ""}}));
    // the first load's loading equals the initial state and is not published again; the stream
    // delivers the loaded state a turn after the bloc holds it
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !published.empty(); }));
    ASSERT_EQ(published.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<GoodsSpecificationDataSource>(published.front()));
}

TEST_F(GoodsSpecificationBlocTest, SellPricesAreDividedByTheExchangeRate) {
    struct Case {
        const char* rate;
        const char* mangoPiece;
        const char* orangeCrate;
    };
    // At rate 2 the 10 of a Mango piece becomes 5 and the 240 of an Orange crate 120. A rate of 0
    // gives prices of 0 instead of a division by zero.
    for (const Case& c : {Case{"2", "5", "120"}, Case{"1", "10", "240"}, Case{"0", "0", "0"}}) {
        SCOPED_TRACE(c.rate);
        open(adding(kJuice, c.rate));
        ASSERT_TRUE(shows());
        EXPECT_EQ(row(56011, 61).price, (SkuPrice{.price = c.mangoPiece}));
        // The expected text goes through the same decimal formatting as the price, so the check
        // compares values and not spellings.
        EXPECT_EQ(row(56012, 63).price.price,
                  core_module::decimalText(core_module::parseDecimalOrZero(c.orangeCrate)));
        // The old listener is cancelled before the next round opens another bloc on the same list
        // of states.
        subscription.cancel();
        bloc->close();
    }
}

TEST_F(GoodsSpecificationBlocTest, AddingAGoodsWithSpecificationsShowsTheBaseUnitsRowsInTheMultiPanel) {
    open(adding(kJuice));
    ASSERT_TRUE(shows());
    EXPECT_EQ(data()->unit.name, "Piece");
    EXPECT_EQ(data()->units.size(), 3u);
    EXPECT_EQ(multi().attributeName, "Flavour");
    // Two flavours in three units make six rows in the aggregate; the panel lists the two in
    // Piece.
    ASSERT_EQ(multi().lines.size(), 2u);
    EXPECT_EQ(multi().lines[0].attributeValue, "Mango");
    EXPECT_EQ(multi().lines[1].attributeValue, "Orange");
    // The 78 pieces cover both flavours; Orange alone has 30, as its row shows below.
    EXPECT_EQ(data()->infoData.stock, QuantityElement::from(78));  // every SKU of the warehouse
    EXPECT_EQ(data()->infoData.name, "Fruit Juice");
    // No single flavour is meant while several rows are shown, so the header leaves the attribute
    // empty.
    EXPECT_EQ(data()->infoData.attributeValue, "");
    EXPECT_EQ(data()->warehouseName, "Nairobi Main");
    EXPECT_EQ(data()->note, "Chill before serving");
    // When adding, the page's rate starts empty although the rows carry 16. Editing a line starts
    // with that line's rate instead.
    EXPECT_EQ(data()->taxRate, "");
    EXPECT_EQ(data()->totalPrice, "0");

    // the rows carry what the document line needs of the goods and the unit
    const SkuItem& pack = row(56012, 62);
    // A pack holds 6 pieces, and the row names Piece, unit 61, as its base unit.
    EXPECT_EQ(pack.unitNum, 6);
    EXPECT_EQ(pack.baseUnitId, 61);
    EXPECT_EQ(pack.image, "http://127.0.0.1/goods/5601.png");
    EXPECT_TRUE(pack.isBatch);
    EXPECT_TRUE(pack.validityStatus);
    EXPECT_EQ(pack.expirationDate, 90);
    // Row stock is in base units: 30 pieces on a Pack row, not 5 packs.
    EXPECT_EQ(pack.stock, QuantityElement::from(30));
    EXPECT_EQ(pack.taxRate, "16");
}

TEST_F(GoodsSpecificationBlocTest, EditingALineShowsTheSinglePanelWithThatLinesValues) {
    open(adding(kJuice));
    ASSERT_TRUE(shows());
    // The edited line is a changed copy of a row from a first opening. It must be copied here,
    // because that aggregate goes away with its bloc when the next one opens.
    SkuItem edited = row(56012, 62).copyWith({.note = "gift",
                                              .price = SkuPrice{.price = "70", .discount = {"10"}},
                                              .quantity = QuantityElement::from(3)});
    // This id is not part of the goods data, so finding it in the panel shows that the edited line
    // itself is carried over, not a row rebuilt from the server's answer.
    edited.savedLineId = 77;
    subscription.cancel();
    bloc->close();

    GoodsSpecificationParameter parameter = adding(kJuice);
    parameter.skuItem = edited;
    open(parameter);
    ASSERT_TRUE(shows());
    // The page opens in the unit of the edited line, not in the base unit Piece.
    EXPECT_EQ(data()->unit.name, "Pack");
    EXPECT_EQ(single().line.savedLineId, 77);
    EXPECT_EQ(single().line.quantity, QuantityElement::from(3));
    EXPECT_EQ(single().line.price, (SkuPrice{.price = "70", .discount = {"10"}}));
    EXPECT_EQ(single().line.note, "gift");
    EXPECT_EQ(data()->infoData.attributeValue, "Orange");
    EXPECT_EQ(data()->infoData.stock, QuantityElement::from(5));  // 30 pieces are 5 packs
    EXPECT_EQ(data()->taxRate, "16");
    // the rows were narrowed to the edited SKU, one per unit
    EXPECT_EQ(bloc->aggregate()->skuList().size(), 3u);
    EXPECT_EQ(data()->skuItemLength, 1u);
    // 70 less 10% is 63 for one pack.
    EXPECT_EQ(data()->totalPrice, "189");  // 3 x 63

    bloc->add(GoodsSpecificationUnit{unitNamed("Piece")});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return data()->unit.name == "Piece"; }));
    // Choosing another unit keeps the edited SKU and shows its row in that unit.
    EXPECT_EQ(single().line.id(), "56012_61");
    // A piece is the base unit, so the 30 is shown without conversion.
    EXPECT_EQ(data()->infoData.stock, QuantityElement::from(30));
}

TEST_F(GoodsSpecificationBlocTest, TheInitialSaleTaxIsTheFirstThatExists) {
    // The sources are told apart by id: 21 for the line's selection, 30 for the snapshot, 12 for
    // the goods' own selection, 7 for the goods' tax type and 5 for the line's tax type. The id
    // found on the page therefore names the source that won.
    const SaleTaxSelection lineSelection({.contractVersion = 1,
                                          .selectionType = SaleTaxSelectionType::singleRate,
                                          .selectionId = 21,
                                          .selectionName = "Zero rated",
                                          .aggregateRate = "0"});
    SaleLineTaxSnapshot snapshot;
    snapshot.selectionType = SaleTaxSelectionType::taxGroup;
    snapshot.selectionId = 30;
    snapshot.selectionName = "Saved group";
    snapshot.aggregateRate = "18";
    // The base for the editing cases. Its SKU and unit belong to kSugar; the case with kJuice
    // replaces both.
    SkuItem line;
    line.skuId = 56021;
    line.unitId = 71;
    line.taxRate = "8";
    TaxTypeEntity lineType;
    lineType.id = "5";
    lineType.taxName = "Reduced";
    // Left blank on purpose, so that the rate has to come from the line, which has 8.
    lineType.taxRate = "";

    struct Case {
        const char* name;
        int64_t goodsId;
        std::function<void(SkuItem&)> edit;  // none: adding
        SaleTaxSelectionType type;
        std::optional<int64_t> id;
        const char* rate;
    };
    // The order of precedence is the saved snapshot, the line's selection, the goods' selection,
    // then one made from a tax type. In the first case the line's selection is set as well and
    // must lose. In the second the goods have one of their own, id 12, which must lose to the
    // line's 21.
    const std::vector<Case> cases = {
        {"the saved snapshot", kSugar,
         [&](SkuItem& l) { l.taxSnapshot = snapshot, l.saleTaxSelection = lineSelection; },
         SaleTaxSelectionType::taxGroup, 30, "18"},
        {"the line's selection", kSugar, [&](SkuItem& l) { l.saleTaxSelection = lineSelection; },
         SaleTaxSelectionType::singleRate, 21, "0"},
        {"the goods' selection", kSugar, nullptr, SaleTaxSelectionType::singleRate, 12, "16"},
        {"made from the goods' tax type", kJuice, nullptr, SaleTaxSelectionType::singleRate, 7, "16"},
        // the line's type has no rate of its own: the line's rate stands in
        {"made from the line's tax type", kJuice,
         [&](SkuItem& l) {
             // The juice has a tax type with id 7, so an id of 5 proves that the line's type goes
             // before the goods' type. The selection is cleared, as it would win over both.
             l.skuId = 56011, l.unitId = 61, l.saleTaxSelection.reset(), l.taxType = lineType;
         },
         SaleTaxSelectionType::singleRate, 5, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoodsSpecificationParameter parameter = adding(c.goodsId);
        if (c.edit) {
            // Each case edits its own copy; otherwise one case's tax values would reach the next.
            SkuItem edited = line;
            c.edit(edited);
            parameter.skuItem = edited;
        }
        open(parameter);
        ASSERT_TRUE(shows());
        // Asserted, because the checks below read through the optional.
        ASSERT_TRUE(data()->saleTaxSelection);
        EXPECT_EQ(data()->saleTaxSelection->selectionType(), c.type);
        EXPECT_EQ(data()->saleTaxSelection->selectionId(), c.id);
        EXPECT_EQ(data()->saleTaxSelection->aggregateRate(), c.rate);
        subscription.cancel();
        bloc->close();
    }
}

TEST_F(GoodsSpecificationBlocTest, ATaxTypeMakesASingleRateSelectionOnlyWithAnIdAboveZero) {
    TaxTypeEntity vat;
    vat.id = "7";
    vat.taxName = "VAT";
    // The spaces are trimmed and the trailing zeros dropped, which gives 16. The fallback rate of
    // 8 is not used while the type has a rate.
    vat.taxRate = " 16.00 ";
    const auto made = SaleTaxSelection::fromTaxType(vat, "8");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->contractVersion(), 1);
    EXPECT_EQ(made->selectionName(), "VAT");
    EXPECT_EQ(made->aggregateRate(), "16");
    // The selection holds one component that repeats the tax type's id, name and rate.
    ASSERT_EQ(made->components().size(), 1u);
    EXPECT_EQ(made->components()[0],
              (SaleTaxComponent{.taxItemId = 7, .taxName = "VAT", .rate = "16", .sortNo = 0}));
    EXPECT_TRUE(made->enabledForSelection());
    EXPECT_TRUE(made->isComplete());

    vat.taxRate = "  ";
    // A rate of blanks counts as none, so the fallback rate is taken.
    EXPECT_EQ(SaleTaxSelection::fromTaxType(vat, "8")->aggregateRate(), "8");
    // 0 and -3 are numbers but not above zero; the empty text and VAT are not numbers at all. None
    // of them makes a selection.
    for (const char* id : {"0", "-3", "", "VAT"}) {
        SCOPED_TRACE(id);
        vat.id = id;
        EXPECT_FALSE(SaleTaxSelection::fromTaxType(vat, "8"));
    }
    // A missing tax type gives no selection, even though a fallback rate is at hand.
    EXPECT_FALSE(SaleTaxSelection::fromTaxType(std::nullopt, "8"));
}

TEST_F(GoodsSpecificationBlocTest, AFailureEndsInTheErrorStateAndALoadRetries) {
    // The answer is well formed, but its code is 0 where the successful answers have 1. The bloc
    // treats that as a failed load.
    answering("/base/goods/crmAppGoodsInfoV2", R"({"code":"0","message":"Goods not found","info":null})", 1);
    open(adding(kMissingGoods));
    ASSERT_TRUE(failed());
    // No page could be built, so there is no aggregate to read.
    EXPECT_EQ(bloc->aggregate(), nullptr);
    // events other than a load change nothing while nothing is shown
    bloc->add(GoodsSpecPatchUpdateQuantity{QuantityElement::from(2)});
    bloc->add(GoodsSpecificationTaxType{SaleTaxSelection()});
    EXPECT_TRUE(std::holds_alternative<GoodsSpecificationError>(bloc->state()));

    // the server answers next time: the retry passes through loading to the data
    answering(
        "/base/goods/crmAppGoodsInfoV2",
        R"({"code":"1","message":"success","info":)" +
            nlohmann::ordered_json::parse(R"({"spuData": {"goodsId": 5604, "name": "Back", "goodUnitId": 1,
                      "multiUnitData": [{"goodUnitId": 1, "nums": 1, "name": "pc"}]},
                      "skuData": [{"skuId": 1, "goodUnitId": 1, "goodUnitName": "pc", "sellPrice": "4"}]})")
                .dump() +
            "}",
        1);
    // The count is taken after the two ignored events were sent. Had either of them still
    // published a state, the total below would be more than two higher.
    const std::size_t before = published.size();
    bloc->add(GoodsSpecificationLoad{});
    ASSERT_TRUE(shows());
    // One state for loading and one for the data. Loading is published this time because it
    // differs from the error state before it, while on a first load it equals the initial state.
    ASSERT_EQ(published.size(), before + 2);
    EXPECT_TRUE(std::holds_alternative<GoodsSpecificationLoading>(published[before]));
    // The goods have no attribute type, so the single panel is shown, with the price of 4 at rate
    // 1.
    EXPECT_EQ(single().line.price.price, "4");
}

TEST_F(GoodsSpecificationBlocTest, AGoodsWithoutUnitsOrWithoutARowOfItsUnitEndsInTheErrorState) {
    // There is a SKU entry for unit 91, but the list of units is empty, so no unit can be
    // selected.
    answering("/base/goods/crmAppGoodsInfoV2",
              R"({"code":"1","message":"success","info":{"spuData":{"goodsId":5605,"name":"Loose Beans",
                 "goodUnitId":91,"multiUnitData":[],"attributeType":0},
                 "skuData":[{"skuId":56051,"goodUnitId":91,"goodUnitName":"kg","sellPrice":"2"}]}})",
              1);
    open(adding(kNoUnits));
    EXPECT_TRUE(failed());
    subscription.cancel();
    bloc->close();

    // its base unit has no SKU entry
    answering(
        "/base/goods/crmAppGoodsInfoV2",
        R"({"code":"1","message":"success","info":{"spuData":{"goodsId":9,"goodUnitId":2,"attributeType":0,
                 "multiUnitData":[{"goodUnitId":2,"nums":1,"name":"pc"},{"goodUnitId":3,"nums":5,"name":"box"}]},
                 "skuData":[{"skuId":1,"goodUnitId":3,"goodUnitName":"box","sellPrice":"4"}]}})",
        1);
    // Units and SKU entries both exist here. The load fails because the selected base unit is 2
    // while the one SKU entry is for unit 3, which leaves no row to show.
    open(adding(9));
    EXPECT_TRUE(failed());
}

TEST_F(GoodsSpecificationBlocTest, EventsBeforeTheDataIsShownAreIgnored) {
    // Holds back the answer to one request, so the events below reach the bloc while it is still
    // loading.
    devserver::Fault held;
    held.path = "/api/base/goods/crmAppGoodsInfoV2";
    held.hold = true;
    held.times = 1;
    server.addFault(held);
    open(adding(kJuice));
    // Waiting until the server holds the request makes sure that the load has begun and cannot
    // finish before the events are sent.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return server.heldRequests() == 1; }));
    bloc->add(GoodsSpecPatchUpdateQuantity{QuantityElement::from(5)});
    bloc->add(GoodsSpecificationUnit{GoodsUnitData{}});
    server.releaseHeld();
    ASSERT_TRUE(shows());
    // The events are dropped, not kept until the data arrives: the quantity is 0 and not 5, and
    // the unit is still the base unit.
    EXPECT_EQ(data()->skuQuantity, QuantityElement::from(0));
    EXPECT_EQ(data()->unit.name, "Piece");
}

TEST_F(GoodsSpecificationBlocTest, HandlersChangeTheRowsAndTotalsThroughTheAggregate) {
    open(adding(kJuice));
    ASSERT_TRUE(shows());
    // These are copies, so they stay usable while the events below change the rows.
    const SkuItem mangoPiece = row(56011, 61);
    const SkuItem orangePiece = row(56012, 61);

    // a quantity per SKU is held for every unit and shown unchanged in another unit, where the
    // totals count that unit's row at its own price
    EXPECT_EQ(statesAfter(GoodsSpecUpdateQuantity{mangoPiece, QuantityElement::from(3)}), 1u);
    EXPECT_EQ(data()->skuQuantity, QuantityElement::from(3));
    // 3 pieces at 10 each.
    EXPECT_EQ(data()->totalPrice, "30");
    EXPECT_EQ(multi().lines[0].quantity, QuantityElement::from(3));
    bloc->add(GoodsSpecificationUnit{unitNamed("Pack")});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return data()->unit.name == "Pack"; }));
    EXPECT_EQ(multi().lines[0].id(), "56011_62");
    EXPECT_EQ(multi().lines[0].quantity, QuantityElement::from(3));
    EXPECT_EQ(data()->totalPrice, "165");  // 3 packs at 55
    EXPECT_EQ(data()->infoData.unitName, "Pack");

    // The event names the Piece row while Pack is selected. The quantity goes by SKU, so the
    // Orange pack row gets it too and the total rises by 66.
    EXPECT_EQ(statesAfter(GoodsSpecUpdateQuantity{orangePiece, QuantityElement::from(1)}), 1u);
    EXPECT_EQ(data()->totalPrice, "231");  // and one orange pack at 66

    // the price for all rows goes only to the selected unit; the quantity for all rows to every unit
    EXPECT_EQ(statesAfter(GoodsSpecPatchUpdatePrice{SkuPrice{.price = "50", .discount = {"10"}}}), 1u);
    // Both Pack rows take the new price, while the Piece row checked below keeps its 10.
    EXPECT_EQ(row(56011, 62).price.price, "50");
    EXPECT_EQ(row(56012, 62).price.price, "50");
    EXPECT_EQ(row(56011, 61).price.price, "10");
    // One event sets all rows and publishes one state, not one for each row. The 3 and the 1 set
    // before are replaced.
    EXPECT_EQ(statesAfter(GoodsSpecPatchUpdateQuantity{QuantityElement::from(2)}), 1u);
    for (const auto& line : bloc->aggregate()->skuList()) EXPECT_EQ(line.quantity, QuantityElement::from(2));
    EXPECT_EQ(multi().quantity, QuantityElement::from(2));
    // Every row in the aggregate now has a quantity, but the count covers the two rows of the
    // selected unit.
    EXPECT_EQ(data()->skuItemLength, 2u);
    EXPECT_EQ(data()->totalPrice, "180");  // 2 x 2 x 45

    // one row's price
    EXPECT_EQ(statesAfter(GoodsSpecSkuUpdatePriceDiscount{row(56011, 62), SkuPrice{.price = "60"}}), 1u);
    // The new price brings its own empty discount and replaces the 10% set before, so Mango counts
    // at 60 and not at 54. The total is 120 + 90 = 210.
    EXPECT_EQ(data()->totalPrice, "210");  // 2 x 60 + 2 x 45

    // a price for a row that no longer exists, and the warehouse already shown, publish nothing
    SkuItem gone = mangoPiece;
    // A SKU that no row has, with a valid unit, so the price finds nothing to change.
    gone.skuId = 1;
    EXPECT_EQ(statesAfter(GoodsSpecSkuUpdatePriceDiscount{gone, SkuPrice{.price = "1"}}), 0u);
    WarehouseEntity nairobi;
    // The id and name of the warehouse already selected.
    nairobi.id = 101;
    nairobi.name = "Nairobi Main";
    EXPECT_EQ(statesAfter(GoodsSpecificationWarehouse{nairobi}), 0u);

    // another warehouse: the rows carry its summed stock, the header shows its stock
    WarehouseEntity mombasa;
    mombasa.id = 102;
    mombasa.name = "Mombasa Depot";
    EXPECT_EQ(statesAfter(GoodsSpecificationWarehouse{mombasa}), 1u);
    EXPECT_EQ(data()->warehouseName, "Mombasa Depot");
    // The bloc reports the new warehouse as well, not just the rows and the header.
    EXPECT_EQ(bloc->warehouseId(), 102);
    EXPECT_EQ(row(56011, 61).stock, QuantityElement::from(12));
    EXPECT_EQ(row(56011, 61).warehouse, "Mombasa Depot");
    // The header sums the new warehouse's stock of every SKU: the 12 pieces of Mango above and 1
    // more.
    EXPECT_EQ(data()->infoData.stock, QuantityElement::from(13));

    // a tax choice sets the rate and the selection
    const SaleTaxSelection group({.contractVersion = 1,
                                  .selectionType = SaleTaxSelectionType::taxGroup,
                                  .selectionId = 30,
                                  .selectionName = "VAT and excise",
                                  .aggregateRate = "36"});
    // Sent directly, not through statesAfter, whose marker would replace this group as the
    // selection straight away.
    bloc->add(GoodsSpecificationTaxType{group});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return data()->saleTaxSelection == group; }));
    EXPECT_EQ(data()->taxRate, "36");
}

TEST_F(GoodsSpecificationBlocTest, ConfirmedLinesAreTheSelectedUnitsRowsAboveZeroWithTheSheetsNoteAndTax) {
    open(adding(kJuice));
    ASSERT_TRUE(shows());
    // Nothing has a quantity yet, so there is nothing to confirm.
    EXPECT_TRUE(goodsSpecificationConfirmedLines(*data(), *bloc->aggregate(), "note").empty());

    // The quantities are set on Piece rows, one before and one after the change of unit. They are
    // held for each SKU in every unit, so both are confirmed as packs.
    bloc->add(GoodsSpecUpdateQuantity{row(56012, 61), QuantityElement::from(2)});
    bloc->add(GoodsSpecificationUnit{unitNamed("Pack")});
    bloc->add(GoodsSpecUpdateQuantity{row(56011, 61), QuantityElement::from(1)});
    // The count reaches 2 when both quantities are in, which is after the last of the three
    // events.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return data()->skuItemLength == 2; }));

    // a single-rate selection: a tax type made from it
    auto lines = goodsSpecificationConfirmedLines(*data(), *bloc->aggregate(), "deliver at noon");
    ASSERT_EQ(lines.size(), 2u);
    // The lines come in the order of the rows, Mango first, although Orange got its quantity
    // first.
    EXPECT_EQ(lines[0].id(), "56011_62");
    EXPECT_EQ(lines[1].id(), "56012_62");
    for (const auto& line : lines) {
        // The note passed in goes onto every line. The goods' own note is not added to it.
        EXPECT_EQ(line.note, "deliver at noon");
        EXPECT_EQ(line.taxRate, "16");
        ASSERT_TRUE(line.taxType);
        // The tax type is made from the selection, so the id 7 comes back as text.
        EXPECT_EQ(line.taxType->id, "7");
        EXPECT_EQ(line.taxType->taxName, "VAT");
        EXPECT_EQ(line.taxType->taxRate, "16");
        EXPECT_EQ(line.taxType->emptyRateFlag, 0);
        ASSERT_TRUE(line.saleTaxSelection);
        EXPECT_EQ(line.saleTaxSelection->selectionId(), 7);
    }

    // a tax group: the group's rate and selection, no tax type
    const SaleTaxSelection group({.contractVersion = 1,
                                  .selectionType = SaleTaxSelectionType::taxGroup,
                                  .selectionId = 30,
                                  .selectionName = "VAT and excise",
                                  .aggregateRate = "36"});
    // The choice is made after the quantities, and the lines are built anew below: the earlier
    // result does not follow it.
    bloc->add(GoodsSpecificationTaxType{group});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return data()->saleTaxSelection == group; }));
    lines = goodsSpecificationConfirmedLines(*data(), *bloc->aggregate(), "");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].taxRate, "36");
    // The rows themselves still come from goods with a tax type. It must be cleared on the
    // confirmed lines, or they would carry two different taxes.
    EXPECT_FALSE(lines[0].taxType);
    EXPECT_EQ(lines[0].saleTaxSelection, group);
}

TEST_F(GoodsSpecificationBlocTest, AGoodsWithATaxGroupConfirmsLinesWithTheGroupAndNoTaxType) {
    open(adding(kSpirit));
    ASSERT_TRUE(shows());
    // These goods open in the single panel, whose line serves as the row to update.
    bloc->add(GoodsSpecUpdateQuantity{single().line, QuantityElement::from(1)});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return data()->skuItemLength == 1; }));
    const auto lines = goodsSpecificationConfirmedLines(*data(), *bloc->aggregate(), "Over 18 only");
    ASSERT_EQ(lines.size(), 1u);
    // No tax is chosen in this test. The rate and the group come from the selection the page
    // starts with, taken from the goods.
    EXPECT_EQ(lines[0].taxRate, "36");
    // A group has no single tax type that could stand for it, so the line is left without one.
    EXPECT_FALSE(lines[0].taxType);
    ASSERT_TRUE(lines[0].saleTaxSelection);
    EXPECT_EQ(lines[0].saleTaxSelection->selectionType(), SaleTaxSelectionType::taxGroup);
    EXPECT_EQ(lines[0].totalAmount(), "850");
}

}  // namespace
}  // namespace erp_module::test
