// The cart line editor: the promotion serial-count check and the line arithmetic as tables, and
// the page opened on real cart lines with the real sync thread (company settings and lowest
// prices), tools/devserver for the stock, a real CartDataManager and CartListBloc, and a stand-in
// serial selector that records what it is asked.
#include "pos_module/src/screen/cashier/line_editor/edit_sku_page.h"
#include "pos_module/src/screen/cashier/line_editor/edit_sku_rules.h"
#include "pos_module/src/screen/promotion/promotion_serials.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/domain/value_object/tax_selection.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/src/ui/cell/struck_price_view.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"
#include "zq_http_kit/src/request_builder.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using data_module::PromotionBundledItem;
using data_module::SkuItem;
using pavu_test::await;
using Serials = std::vector<std::string>;

// The line's SKU id is derived as kEspLine + 1000 = 10901, both in espLine() and in
// espPromotion(), and the stock test expects 10901 in the request body. Changing one place without
// the others breaks that match.
constexpr int64_t kEspStoreId = 91;
constexpr int64_t kEspGoods = 990;
constexpr int64_t kEspLine = 9901;  // lowest price "8", retail "10"
// Compared for exact equality in stockRequests() and used as the path of the injected faults, so
// it has to match the path the page requests to the letter.
const char* const kEspStockPath = "/api/pos/posPull/getPosInvGoodsStockList";

// Ids derive from the item id so that a test can tell which item a query was built from: item 1
// has goods 501 and SKU 601. Leaving out the serials stores no list at all, which is a different
// state from an empty list.
PromotionBundledItem espItem(int64_t id, const char* name, int64_t qty, bool serialTracked,
                             std::optional<Serials> serials = std::nullopt) {
    PromotionBundledItem item;
    item.id = id;
    item.goodsId = 500 + id;
    item.skuId = 600 + id;
    item.name = name;
    item.qty = qty;
    item.unitName = "pc";
    item.isSerial = serialTracked;
    item.serial = serials;
    return item;
}

// Builds any promotion kind on the same goods, SKU and store SKU as espLine(). The result is a
// non-const pointer, so a test can still set the fields of one kind, such as bundledPrice or
// activePrice, before a line takes it.
template <class P>
std::shared_ptr<P> espPromotion(std::vector<PromotionBundledItem> items) {
    auto promotion = std::make_shared<P>();
    promotion->id = 40;
    promotion->goodsId = kEspGoods;
    promotion->skuId = kEspLine + 1000;
    promotion->storeSkuId = kEspLine;
    promotion->retailPrice = "10";
    promotion->bundledItems = std::move(items);
    return promotion;
}

// ---- the serial-count check ----

TEST(PromotionSerialCheck, EachKindAsksItsOwnCount) {
    // One row is a promotion with a single item on a line of the given quantity. The required text
    // is the count reported on failure, not the number of serials still missing.
    struct Case {
        const char* name;
        data_module::PromotionKind kind;
        PromotionBundledItem item;
        const char* lineQuantity;
        std::optional<const char*> required;  // none: passes
    };
    // A bundle needs line quantity times item qty: quantity 2 with qty 3 asks for 6, so six
    // serials pass and three fail. Add-ons and gifts compare with the item's qty alone, so one
    // serial is enough for an add-on on a line of 5. Too many serials fail just like too few. A
    // bundle quantity of 1.5 with qty 1 asks for "1.5", which no whole number of serials can meet.
    const std::vector<Case> cases = {
        {"bundle: quantity x qty", data_module::PromotionKind::bundle,
         espItem(1, "Charger", 3, true, Serials{"a", "b", "c", "d", "e", "f"}), "2", std::nullopt},
        {"bundle short", data_module::PromotionKind::bundle,
         espItem(1, "Charger", 3, true, Serials{"a", "b", "c"}), "2", "6"},
        {"bundle over", data_module::PromotionKind::bundle,
         espItem(1, "Charger", 1, true, Serials{"a", "b", "c"}), "2", "2"},
        {"bundle on a decimal quantity", data_module::PromotionKind::bundle,
         espItem(1, "Charger", 1, true, Serials{"a"}), "1.5", "1.5"},
        {"add-on: the qty whatever the line", data_module::PromotionKind::addOn,
         espItem(1, "Case", 1, true, Serials{"a"}), "5", std::nullopt},
        {"add-on over", data_module::PromotionKind::addOn, espItem(1, "Case", 1, true, Serials{"a", "b"}),
         "1", "1"},
        {"gift short", data_module::PromotionKind::gift, espItem(1, "Cable", 2, true, Serials{"a"}), "1",
         "2"},
        {"gift without any list", data_module::PromotionKind::gift, espItem(1, "Cable", 1, true), "1", "1"},
        {"pre-sale asks nothing", data_module::PromotionKind::presale, espItem(1, "Cable", 1, true), "1",
         std::nullopt},
        {"price drop asks nothing", data_module::PromotionKind::priceDrop, espItem(1, "Cable", 1, true), "1",
         std::nullopt},
        {"an item without serial tracking", data_module::PromotionKind::bundle, espItem(1, "Cable", 2, false),
         "3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<data_module::PromotionAction> promotion;
        // The kind is fixed by the promotion class, so the table's enum value has to be turned
        // into a type here. A new kind in the table needs its own branch, or promotion stays null.
        switch (c.kind) {
            case data_module::PromotionKind::bundle:
                promotion = espPromotion<data_module::PromotionBundle>({c.item});
                break;
            case data_module::PromotionKind::addOn:
                promotion = espPromotion<data_module::PromotionAddOn>({c.item});
                break;
            case data_module::PromotionKind::gift:
                promotion = espPromotion<data_module::PromotionGift>({c.item});
                break;
            case data_module::PromotionKind::presale:
                promotion = espPromotion<data_module::PromotionPresale>({c.item});
                break;
            case data_module::PromotionKind::priceDrop:
                promotion = espPromotion<data_module::PromotionPriceDrop>({c.item});
                break;
        }
        const auto shortfall =
            findPromotionSerialShortfall({promotion}, QuantityElement::from(c.lineQuantity));
        // Has to be fatal: once both sides agree on having a value, a present shortfall guarantees
        // that c.required can be dereferenced below.
        ASSERT_EQ(shortfall.has_value(), c.required.has_value());
        if (shortfall) {
            EXPECT_EQ(shortfall->itemName, QString::fromStdString(c.item.name));
            EXPECT_EQ(shortfall->required, QString::fromUtf8(*c.required));
        }
    }
}

// Charger is the item to be named: Plain is not serial tracked, Cable has the one serial it needs,
// and Charger needs 2 but has no list. Case would fail as well, but it stands after Charger and is
// not mentioned. The pre-sale promotion in front asks nothing and does not stop the check from
// going on to the gift.
TEST(PromotionSerialCheck, TheFirstFailingItemIsToldInTheToast) {
    // Static, so the texts are loaded once and stay loaded until the program ends. The assertions
    // compare English wording and depend on them.
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    QWidget window;
    window.show();
    auto gift = espPromotion<data_module::PromotionGift>(
        {espItem(1, "Plain", 1, false), espItem(2, "Cable", 1, true, Serials{"a"}),
         espItem(3, "Charger", 2, true), espItem(4, "Case", 1, true)});
    EXPECT_FALSE(validatePromotionSerials({espPromotion<data_module::PromotionPresale>({}), gift},
                                          QuantityElement::from(1)));
    auto* toast = qobject_cast<QLabel*>(core_module::detail::currentToast());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(),
              QStringLiteral("The QTY of serial numbers for the [Charger] is 2. Please confirm."));
    // The failed check's toast is removed first, so that finding none after the next call proves
    // that a passing check raises no message. An empty promotion list passes.
    delete core_module::detail::currentToast();
    EXPECT_TRUE(validatePromotionSerials({}, QuantityElement::from(1)));
    EXPECT_EQ(core_module::detail::currentToast(), nullptr);
}

// Serial choices are applied to copies because the offer itself is shared. The test covers a
// single item first and then a whole promotion.
TEST(PromotionSerials, CopiesKeepTheTaxSelectionAndLeaveTheOfferAlone) {
    // The tax fields are filled with distinct values so that a field forgotten in the copy shows
    // up as a difference.
    auto item = espItem(7, "Charger", 1, true, Serials{"old"});
    item.taxContractVersion = 1;
    item.taxSelectionType = "GROUP";
    item.taxSelectionId = 12;
    item.taxSelectionName = "VAT group";
    item.taxAggregateRate = "16";
    item.taxSelection = data_module::TaxSelection();
    const auto copy = copyWithSerial(item, Serials{"n1", "n2"});
    EXPECT_EQ(copy.serial, std::optional<Serials>(Serials{"n1", "n2"}));
    EXPECT_EQ(copy.taxSelection, item.taxSelection);
    // Putting the old serials back must give the original again. Comparing the whole JSON catches
    // a lost field as long as toJson() writes it, which spares the test a list of single
    // comparisons.
    EXPECT_EQ(copyWithSerial(copy, item.serial).toJson(), item.toJson());
    EXPECT_EQ(copyWithSerial(item, std::nullopt).serial, item.serial);  // no list: its own stays

    auto bundle = espPromotion<data_module::PromotionBundle>({item, espItem(8, "Case", 1, false)});
    bundle->bundledPrice = "25";
    // The map goes from item id to chosen serials. Item 7 gets {"x"}, while item 8 has no entry
    // and so keeps its missing list instead of receiving an empty one.
    const auto chosen = promotionWithItemSerials(*bundle, {{7, Serials{"x"}}});
    ASSERT_EQ(chosen->kind(), data_module::PromotionKind::bundle);
    // The cast relies on the fatal kind check just above. It also shows that the copy keeps the
    // concrete class with its own fields, not just the common part.
    EXPECT_EQ(static_cast<const data_module::PromotionBundle&>(*chosen).bundledPrice, "25");
    EXPECT_EQ(chosen->bundledItems[0].serial, std::optional<Serials>(Serials{"x"}));
    EXPECT_EQ(chosen->bundledItems[1].serial, std::nullopt);
    // The source bundle still has "old", so the copy does not share its items with the offer.
    EXPECT_EQ(bundle->bundledItems[0].serial, std::optional<Serials>(Serials{"old"}));
}

TEST(PromotionSerials, ALineListsItsSerialTrackedItemsOfGiftAddOnAndBundle) {
    // B has a list but is not serial tracked, so "b1" must be left out. D is tracked but has no
    // list and adds nothing. That leaves a1, a2 and c1, in item order.
    const std::vector<PromotionBundledItem> items = {
        espItem(1, "A", 1, true, Serials{"a1", "a2"}), espItem(2, "B", 1, false, Serials{"b1"}),
        espItem(3, "C", 1, true, Serials{"c1"}), espItem(4, "D", 1, true)};
    SkuItem line;
    // A line without a promotion gives an empty list, so callers need no null check of their own.
    EXPECT_TRUE(promotionSerials(line).empty());
    for (const auto& promotion : std::vector<std::shared_ptr<const data_module::PromotionAction>>{
             espPromotion<data_module::PromotionGift>(items),
             espPromotion<data_module::PromotionAddOn>(items),
             espPromotion<data_module::PromotionBundle>(items)}) {
        line.promotion = promotion;
        EXPECT_EQ(promotionSerials(line), (Serials{"a1", "a2", "c1"}));
    }
    // The same items under a pre-sale give nothing, so the promotion's kind decides before the
    // items are looked at.
    line.promotion = espPromotion<data_module::PromotionPresale>(items);
    EXPECT_TRUE(promotionSerials(line).empty());
}

// ---- the line's arithmetic ----

TEST(EditSkuRules, SubtotalIsExactAndRoundedHalfAwayFromZero) {
    struct Case {
        const char* price;
        const char* quantity;
        const char* subtotal;
    };
    // Results have no trailing zeros, so 25.00 is "25" and 1.10 is "1.1". Text that is not a
    // number, including a lone ".", counts as zero. 0.3333 x 3 = 0.9999 rounds up to "1". The
    // products ending in exactly half a cent, 37.035 and 0.005, would be at the mercy of binary
    // rounding if they were computed in floating point.
    constexpr Case kCases[] = {
        {"12.345", "3", "37.04"},  // 37.035
        {"0.005", "1", "0.01"},   {"10", "2.5", "25"}, {"1.10", "1", "1.1"},
        {"abc", "4", "0"},        {".", "2", "0"},     {"0.3333", "3", "1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.price) + " x " + c.quantity);
        EXPECT_EQ(edit_sku::subtotal(c.price, QuantityElement::from(c.quantity), 2), c.subtotal);
    }
    EXPECT_EQ(edit_sku::subtotal("1.5", QuantityElement::from(3), 0), "5");  // 4.5 away from zero
}

TEST(EditSkuRules, PriceAndStepperValues) {
    SkuItem line;
    line.originPrice = "10";
    auto bundle = espPromotion<data_module::PromotionBundle>({});
    bundle->bundledPrice = "18";  // the effective price of a bundle line without a changed price
    line.promotion = bundle;
    struct Case {
        const char* typed;
        const char* price;
    };
    // A blank entry and a zero entry mean different things: "" and "  " fall back to the line's
    // effective price of 18, while "." counts as a typed zero. Other entries are normalized, so
    // leading and trailing zeros go: "007" becomes "7" and "3.0000" becomes "3".
    constexpr Case kCases[] = {{"12.50", "12.5"}, {".", "0"},   {"", "18"},
                               {"  ", "18"},      {"007", "7"}, {"3.0000", "3"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(edit_sku::confirmedPrice(QString::fromUtf8(c.typed), line), c.price);
    }
    // A changed price takes precedence over the bundle's 18, so the fallback for a blank entry is
    // now 9, in confirmedPrice() and priceText() alike.
    line.changedPrice = "9";
    EXPECT_EQ(edit_sku::confirmedPrice(QString(), line), "9");
    EXPECT_EQ(edit_sku::priceText(QStringLiteral(" "), line), "9");

    // Zero, negative and missing quantities all become 1. A positive fraction such as 2.5 is kept,
    // so this is not a rounding to whole units.
    EXPECT_EQ(edit_sku::steppedQuantity(QuantityElement::from(0)), QuantityElement::from(1));
    EXPECT_EQ(edit_sku::steppedQuantity(QuantityElement::from(-2)), QuantityElement::from(1));
    EXPECT_EQ(edit_sku::steppedQuantity(QuantityElement::from(std::nullopt)), QuantityElement::from(1));
    EXPECT_EQ(edit_sku::steppedQuantity(QuantityElement::from("2.5")), QuantityElement::from("2.5"));
}

// ---- the page ----

struct PickerLog {
    // The queries in the order they were asked; tests read the latest one with back().
    std::vector<std::shared_ptr<const SerialSelectorQuery>> queries;
    std::optional<std::vector<SkuItem>> answer;
};

// Both pointers are taken by value, so the coroutine frame shares ownership of the log and the
// query and does not depend on the caller's variables. The answer is read when the call is made,
// so a test has to set it before it starts a selection.
QCoro::Task<std::optional<std::vector<SkuItem>>> espPick(std::shared_ptr<PickerLog> log,
                                                         std::shared_ptr<const SerialSelectorQuery> query) {
    log->queries.push_back(std::move(query));
    co_return log->answer;
}

// An ordinary line at 10 per box; with the default quantity of 2 its subtotal is 20. The uuid is
// the same for each line built here, so a test that puts several into a cart must give them
// different ones.
SkuItem espLine(const char* quantity = "2") {
    SkuItem line;
    line.uuid = "edited";
    line.id = kEspLine;
    line.goodsId = kEspGoods;
    line.skuId = kEspLine + 1000;
    line.name = "Tea";
    line.unitName = "box";
    line.originPrice = "10";
    line.quantity = QuantityElement::from(quantity);
    return line;
}

SkuItem espSerialLine(Serials serials) {
    auto line = espLine("1");
    line.isSerial = true;
    line.serials = std::move(serials);
    // Counts line.serials and not the parameter, which was moved from above. Two serials give a
    // quantity of 2, in keeping with the rule that a serial line sells as many units as it has
    // serials.
    line.quantity = QuantityElement::from(static_cast<int64_t>(line.serials.size()));
    return line;
}

// Runs the real page in a root window against a local server, a store database and registered
// services. A test calls open() and then ends the sheet through close() or passed(); refused()
// leaves it open for another attempt. Tests that count stock requests take stockRequests() before
// open() and hand it to settleStock().
class EditSkuPageTest : public testing::PosSyncThreadFixture, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // A fatal assertion in a called function only leaves that function, so the wrapper is
        // needed to stop here when the base setup has failed.
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        showRootWindow({480, 900});
        // Qt gives keyboard focus to widgets of the active window. The tests that move focus
        // between fields and check hasFocus() depend on it.
        QApplication::setActiveWindow(&window);
        // The server must be running before the client is built, because the client is given the
        // server's base URL.
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        // The session's company "41" is the one companySettings() writes its row for; the two have
        // to stay the same.
        DI::registerSingleton<PosSession>(std::make_shared<testing::StoreSession>(kEspStoreId, "41", 41));
        // Granted by default so that pages show the price field. The stub is shared with the
        // container, so a test can withdraw the permission later through the same object.
        users->granted.posCashierChangePrice = true;
        DI::registerSingleton<service_module::UserOpenService>(users);
        carts = std::make_shared<CartDataManager>(kEspStoreId, 1, data_module::LocalDateTime(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        openDatabases();
        picker->answer = std::nullopt;
        // The toast is global state and can outlive the test that raised it. A leftover would be
        // read as this test's message.
        delete core_module::detail::currentToast();
    }
    // The order matters. An open sheet is popped first, because the task stored in opening ends
    // only with the sheet and its callback points into this fixture. The bloc is closed next,
    // while the cart manager is still registered, and the server stops after the client is gone.
    void TearDown() override {
        if (page()) navigator->pop(std::nullopt);
        if (opening) await(std::move(*opening));
        if (bloc) bloc->close();
        bloc.reset();
        delete core_module::detail::currentToast();
        DI::unregister<CartDataManager>();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<PosSession>();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold stop() up
        DI::unregister<core_module::AppNavigator>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    // The starting point for the page tests: a zero price is refused and the lowest price of 8 is
    // enforced. Tests that need other rules call companySettings() again.
    void openDatabases() {
        ASSERT_NO_FATAL_FAILURE(openStoreDatabases());
        ASSERT_NO_FATAL_FAILURE(testing::insertTeaGoods(worker, kEspStoreId, kEspGoods, kEspLine));
        companySettings(false, true);
    }
    // The company row as the settings pull writes it.
    void companySettings(bool zeroPriceAllowed, bool limitPrice) {
        testing::writePriceSettings(enterprisePath(), "41", zeroPriceAllowed, limitPrice);
    }
    // Counts since the server started and not since the last page, so callers compare with an
    // earlier value. The comparison adds 1 for a match and 0 otherwise.
    int stockRequests() const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == kEspStockPath;
        return count;
    }

    // Looked up anew on each call, so it is null before the sheet appears and after the page is
    // deleted. Pointers kept by a test are valid only while that sheet exists.
    EditSkuPage* page() const { return window.findChild<EditSkuPage*>(); }
    // Opens the editor on the line; the confirmed lines are collected.
    EditSkuPage* open(const SkuItem& line) {
        // Emptied for each page, so refused() and passed() judge only what the current sheet has
        // handed over.
        confirmed.clear();
        // A local copy lets the callback own the log itself instead of reaching it through the
        // fixture.
        auto log = picker;
        // The task lasts as long as the sheet is open, so it is stored and not awaited here;
        // waiting at this point would never end. Whoever closes the sheet awaits it and then
        // resets the optional.
        opening.emplace(
            EditSkuPage::open({.skuItem = line,
                               .onConfirmed = [this](SkuItem edited) { confirmed.push_back(edited); },
                               .pickSerials = [log](auto query) { return espPick(log, query); }}));
        // Not fatal, because this function returns a value and gtest's fatal assertions need a
        // void function. Callers therefore get null when the sheet fails to open and have to check
        // for it.
        EXPECT_TRUE(testing::spinUntil([&] { return page() != nullptr; })) << "the sheet never opened";
        return page();
    }
    // The page's one stock request, counted from `before` (taken before the page opened), has
    // been answered.
    void settleStock(int before) {
        // stockLoaded() also turns true when the request failed or had no rows, so this helper
        // serves the failure cases too. The amount itself is in stock().
        ASSERT_TRUE(testing::spinUntil([&] { return page() && page()->stockLoaded(); }));
        EXPECT_EQ(stockRequests(), before + 1);
    }
    // A request through the pages' client, answered after what the server sent before it.
    void roundTrip() {
        auto request = DI::get<zq_http_kit::ApiService>()->post<nlohmann::json>("/__dev/echo");
        auto answered = request.execute();
        ASSERT_TRUE(await(std::move(answered)).isRight());
    }
    bool sheetOpen() const { return dialogOpen(); }
    // Closes the sheet as its close control does.
    void close() {
        // The check lets a test call this after the sheet has already gone; popping then could
        // remove something else.
        if (sheetOpen()) navigator->pop(std::nullopt);
        if (opening) await(std::move(*opening));
        opening.reset();
        // Widgets released with deleteLater() stay in the object tree until their delete event is
        // handled. Sending those events now makes page() return null, so the next open() cannot
        // mistake the old page for the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete core_module::detail::currentToast();
    }
    // A refused confirm: the toast, with the page kept open (a confirm that passes closes the sheet
    // before it ends).
    QString refused() {
        await(page()->confirm());
        EXPECT_TRUE(sheetOpen());
        // open() emptied the list, so an empty one here means the refusal did not reach
        // onConfirmed.
        EXPECT_TRUE(confirmed.empty());
        return testing::currentToastText();
    }
    // A passing confirm: the one line handed over, with the sheet closed.
    SkuItem passed() {
        await(page()->confirm());
        EXPECT_FALSE(sheetOpen()) << testing::currentToastText().toStdString();
        EXPECT_EQ(confirmed.size(), 1u);
        // Falls back to a blank line when nothing was handed over, so a failed test goes on to its
        // next expectation instead of reading the front of an empty vector.
        const SkuItem line = confirmed.empty() ? SkuItem{} : confirmed.front();
        // Only reached with an open sheet when the confirm was refused against expectation.
        // Without the pop, the wait on opening below would not return.
        if (sheetOpen()) navigator->pop(std::nullopt);
        if (opening) await(std::move(*opening));
        opening.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return line;
    }
    // Enters text by key events, so the field's own filter sees each character as it would from a
    // user. The old text is selected and deleted first, which also means that type("") leaves the
    // field empty.
    void type(const QString& text) {
        auto* field = page()->priceField();
        ASSERT_TRUE(field);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    devserver::DevServer server;
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    std::shared_ptr<CartDataManager> carts;
    // Empty unless a test creates it; the other tests check the confirmed line without a bloc.
    std::unique_ptr<CartListBloc> bloc;
    std::shared_ptr<PickerLog> picker = std::make_shared<PickerLog>();
    // Holds the running open() call. It must be reset after it has been awaited, since TearDown()
    // awaits whatever is still here.
    std::optional<QCoro::Task<>> opening;
    std::vector<SkuItem> confirmed;
    // Sets the currency for the life of the fixture; the expected "KSh" labels come from it.
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
};

TEST_F(EditSkuPageTest, EachKindOfLineShowsItsSections) {
    // The changed price equals the promotion's active price of 7, which is why the unit price
    // below reads KSh7.00 while the struck price keeps the original 10.
    auto priceDrop = espLine();
    auto drop = espPromotion<data_module::PromotionPriceDrop>({});
    drop->activePrice = "7";
    priceDrop.promotion = drop;
    priceDrop.changedPrice = "7";
    auto addOnLine = espLine();
    auto addOn = espPromotion<data_module::PromotionAddOn>({espItem(1, "Case", 1, true, Serials{"c1"})});
    addOn->addPrice = "5";
    addOnLine.promotion = addOn;
    auto giftLine = espLine();
    // The gift item has no serials yet, so its link carries no count. With one serial the same
    // link would read "Please select(1)", as the add-on's does.
    giftLine.promotion = espPromotion<data_module::PromotionGift>({espItem(1, "Cable", 1, true)});
    auto bundleLine = espLine();
    // Only the tracked Charger gets a link and serial rows; Sticker is not tracked and adds
    // neither. That makes one link with the count 2, and two rows.
    bundleLine.promotion = espPromotion<data_module::PromotionBundle>(
        {espItem(1, "Charger", 1, true, Serials{"b1", "b2"}), espItem(2, "Sticker", 1, false)});

    struct Case {
        const char* name;
        SkuItem line;
        std::optional<const char*> header;  // none: no items card
        QStringList links;                  // the serial links, in order
        int serialRows;
    };
    const std::vector<Case> cases = {
        {"no promotion", espLine(), std::nullopt, {}, 0},
        {"price drop", priceDrop, std::nullopt, {}, 0},
        {"add-on", addOnLine, "+ 5.00 to Get", {"Please select(1)"}, 1},
        {"gift", giftLine, "To Get", {"Please select"}, 0},
        {"bundle", bundleLine, "To Get", {"Please select(2)"}, 2},
        {"serial line", espSerialLine({"S1", "S2"}), std::nullopt, {"Please select(2)"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before open(), because the page sends its stock request while opening.
        const int before = stockRequests();
        auto* shown = open(c.line);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->itemsCard() != nullptr, c.header.has_value());
        if (c.header) {
            auto* header =
                shown->itemsCard()->findChild<core_module::TextView*>(QStringLiteral("editSkuItemsHeader"));
            ASSERT_TRUE(header);
            EXPECT_EQ(header->text(), QString::fromUtf8(*c.header));
        }
        QStringList links;
        for (auto* link : shown->findChildren<QPushButton*>(QStringLiteral("editSkuSelectSerials")))
            links << link->text();
        EXPECT_EQ(links, c.links);
        EXPECT_EQ(shown->findChildren<QWidget*>(QStringLiteral("editSkuSerialRow")).size(), c.serialRows);
        // A serial line has no stepper: its quantity follows from its serials and cannot be set
        // separately.
        EXPECT_EQ(shown->quantitySelector() == nullptr, c.line.isSerial);
        const bool isDrop =
            c.line.promotion && c.line.promotion->kind() == data_module::PromotionKind::priceDrop;
        auto* struck = shown->findChild<StruckPriceView*>(QStringLiteral("editSkuOriginPrice"));
        EXPECT_EQ(struck != nullptr, isDrop);
        auto* unitPrice = shown->findChild<core_module::TextView*>(QStringLiteral("editSkuUnitPrice"));
        ASSERT_TRUE(unitPrice);
        EXPECT_EQ(unitPrice->text(), isDrop ? QStringLiteral("KSh7.00/box") : QStringLiteral("KSh10.00/box"));
        ASSERT_TRUE(shown->priceField());
        // For a price drop the field is still there but disabled, unlike the case of a missing
        // permission, where there is no field at all.
        EXPECT_EQ(shown->priceField()->isEnabled(), !isDrop);
        if (isDrop) {
            EXPECT_EQ(struck->text(), QStringLiteral("KSh10.00"));
            // a click on the disabled field reaches the area around it
            QTest::mouseClick(shown->priceField(), Qt::LeftButton);
            ASSERT_TRUE(testing::spinUntil([] { return !testing::currentToastText().isEmpty(); }));
            EXPECT_EQ(testing::currentToastText(),
                      QStringLiteral("Price drop products temporarily do not support price changes"));
        }
        settleStock(before);
        EXPECT_EQ(shown->stockLabel()->text(), QStringLiteral("12"));  // the seed's row
        close();
    }
}

TEST_F(EditSkuPageTest, AMadeToOrderLineNeverAsksForStock) {
    auto line = espLine();
    line.productionMethod = "MADE_TO_ORDER";
    const int before = stockRequests();
    auto* shown = open(line);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->stockLabel(), nullptr);
    auto* card = shown->findChild<QWidget*>(QStringLiteral("editSkuMadeToOrder"));
    ASSERT_TRUE(card);
    auto* text = card->findChild<core_module::TextView*>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Made to order"));
    // a page asks as it opens: an ordinary line opened next has its answer after any request of
    // the first, and is the only one counted
    close();
    ASSERT_TRUE(open(espLine()));
    // The count dates from before the made-to-order page, so a request by that page would bring
    // the total to before + 2 and fail here.
    settleStock(before);
    EXPECT_EQ(stockRequests(), before + 1);
}

TEST_F(EditSkuPageTest, StockShowsDashesAfterAFailureOrAnEmptyAnswer) {
    struct Case {
        const char* name;
        devserver::Fault fault;
    };
    // The second case is a successful answer with an empty list. The page must show dashes for it,
    // not 0, because no rows means the stock is unknown. Each fault applies to one request, so it
    // cannot leak into the next case.
    const std::vector<Case> cases = {
        {"server error", {.path = kEspStockPath, .status = 500, .times = 1}},
        {"no rows",
         {.path = kEspStockPath,
          .body = nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", nlohmann::json::array()}}.dump(),
          .times = 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.addFault(c.fault);
        const int before = stockRequests();
        auto* shown = open(espLine());
        ASSERT_TRUE(shown);
        settleStock(before);
        EXPECT_FALSE(shown->stock());
        EXPECT_EQ(shown->stockLabel()->text(), QStringLiteral("--"));
        close();
    }
    // the request asks for the line's goods and SKU in the store's own warehouse only
    const auto last = server.requests().back();
    // Fatal, because the body checks below make sense only if the last recorded request is the
    // stock one.
    ASSERT_EQ(last.path, kEspStockPath);
    const auto body = nlohmann::json::parse(last.body);
    // The defaults differ from the expected values (0 for the ids, true for the flag), so a key
    // missing from the request fails the test instead of passing unnoticed.
    EXPECT_EQ(body.value("goodsId", int64_t(0)), kEspGoods);
    EXPECT_EQ(body.value("goodSpecificsInfoId", int64_t(0)), kEspLine + 1000);
    EXPECT_EQ(body.value("showAllWarehouse", true), false);
}

TEST_F(EditSkuPageTest, ThePriceFieldFiltersTypingAndNeedsThePermission) {
    auto* shown = open(espLine("2"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->subtotal(), "20");
    EXPECT_EQ(shown->priceField()->placeholderText(), QStringLiteral("10"));
    // Nine digits are kept before the decimal point, so the tenth is dropped. After the point the
    // limit is four, which turns 1.23456 into 1.2345.
    type(QStringLiteral("1234567890"));
    EXPECT_EQ(shown->priceField()->text(), QStringLiteral("123456789"));
    type(QStringLiteral("1.23456"));
    EXPECT_EQ(shown->priceField()->text(), QStringLiteral("1.2345"));
    // Characters are refused one at a time and the rest stays: without the "-" and the "a" the
    // entry is 3.5. At quantity 2 that gives 7, plain in subtotal() and with two decimals in the
    // label.
    type(QStringLiteral("-3a.5"));
    EXPECT_EQ(shown->priceField()->text(), QStringLiteral("3.5"));
    EXPECT_EQ(shown->subtotal(), "7");
    EXPECT_EQ(shown->subtotalLabel()->text(), QStringLiteral("KSh7.00"));
    close();

    // Affects only the page opened next; the permission decides whether the price row is built.
    // Confirming must work without the field as well.
    users->granted.posCashierChangePrice = false;
    shown = open(espLine("2"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->priceField(), nullptr);
    EXPECT_EQ(shown->findChild<QWidget*>(QStringLiteral("editSkuPriceRow")), nullptr);
    const auto line = passed();
    EXPECT_EQ(line.changedPrice, std::optional<std::string>("10"));  // the effective price all the same
}

TEST_F(EditSkuPageTest, TheStepperStoresOneForZeroOrEmptyAndTheSubtotalFollows) {
    auto* shown = open(espLine("2"));
    ASSERT_TRUE(shown);
    auto* selector = shown->quantitySelector();
    ASSERT_TRUE(selector);
    // Calls the page's handler directly, so values the stepper might not produce itself, such as
    // -1 or a missing one, can be tested too.
    const auto report = selector->params().onChanged;
    report(QuantityElement::from(3));
    EXPECT_EQ(shown->quantity(), QuantityElement::from(3));
    EXPECT_EQ(shown->subtotal(), "30");
    type(QStringLiteral("2.5"));
    EXPECT_EQ(shown->subtotal(), "7.5");
    for (const auto& value :
         {QuantityElement::from(0), QuantityElement::from(std::nullopt), QuantityElement::from(-1)}) {
        SCOPED_TRACE(value.toJson());
        // Moves the quantity away from 1 first. Otherwise the second and third value would find
        // the 1 left by the one before and prove nothing.
        report(QuantityElement::from(4));
        report(value);
        EXPECT_EQ(shown->quantity(), QuantityElement::from(1));
        // The stepper has to be given the 1 as well, or it would go on showing the rejected value
        // while the page calculates with another.
        EXPECT_EQ(selector->params().quantity, QuantityElement::from(1));
        EXPECT_EQ(shown->subtotal(), "2.5");
    }
    // 2.5 x 1.5 = 3.75. Once the price is cleared the same quantity is multiplied by 10, which
    // gives 15.
    report(QuantityElement::from("1.5"));
    EXPECT_EQ(shown->subtotal(), "3.75");
    type(QString());
    EXPECT_EQ(shown->subtotal(), "15");  // back to the effective price
    const auto line = passed();
    EXPECT_EQ(line.quantity, QuantityElement::from("1.5"));
    EXPECT_EQ(line.changedPrice, std::optional<std::string>("10"));
}

// Complements the previous test, which bypasses the widget: here the text is typed into the
// stepper's own field and the page is told when the focus leaves it.
TEST_F(EditSkuPageTest, TheStepperWidgetItselfStoresOneForAnEmptyEntry) {
    auto* shown = open(espLine("3"));
    ASSERT_TRUE(shown);
    auto* field = shown->quantitySelector()->field();
    for (const auto& typed : {QStringLiteral("0"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
        shown->priceField()->setFocus();  // leaving the field reports it
        // The focus change and the rewritten text are both awaited, since either could come after
        // the setFocus() call has returned.
        ASSERT_TRUE(
            testing::spinUntil([&] { return shown->priceField()->hasFocus() && field->text() == "1"; }));
        EXPECT_EQ(shown->quantity(), QuantityElement::from(1));
        EXPECT_EQ(field->text(), QStringLiteral("1"));
        EXPECT_EQ(shown->subtotal(), "10");
    }
}

TEST_F(EditSkuPageTest, AStockAnswerAfterTheSheetClosedChangesNothing) {
    // A held request gets no answer until releaseHeld(), which lets the test choose the moment of
    // the reply.
    server.addFault({.path = kEspStockPath, .hold = true});
    auto* shown = open(espLine());
    ASSERT_TRUE(shown);
    // Closing before the request has reached the server would test something else, so the test
    // waits until it is really pending.
    ASSERT_TRUE(testing::spinUntil([&] { return server.heldRequests() == 1; }));
    close();
    EXPECT_EQ(page(), nullptr);
    server.releaseHeld();
    ASSERT_TRUE(testing::spinUntil([&] { return server.heldRequests() == 0; }));
    ASSERT_NO_FATAL_FAILURE(roundTrip());  // the late answer has come in meanwhile
    EXPECT_EQ(page(), nullptr);
}

TEST_F(EditSkuPageTest, TheLineKeepsItsLastSerialWhileAnItemMayLoseIt) {
    auto line = espSerialLine({"S1", "S2"});
    line.promotion = espPromotion<data_module::PromotionGift>({espItem(1, "Cable", 1, true, Serials{"g1"})});
    auto* shown = open(line);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->subtotal(), "20");
    // Allowed because S2 remains. One unit at 10 is left, and no message is shown.
    shown->removeLineSerial("S1");
    EXPECT_EQ(shown->serials(), Serials{"S2"});
    EXPECT_EQ(shown->subtotal(), "10");  // a serial line's subtotal follows its serials
    EXPECT_EQ(testing::currentToastText(), QString());
    // Removing the last serial is refused with a message, since a serial line without serials
    // would have a quantity of 0. The item's serials further down have no such limit.
    shown->removeLineSerial("S2");
    EXPECT_EQ(shown->serials(), Serials{"S2"});
    EXPECT_EQ(testing::currentToastText(), QStringLiteral("Select at least one product"));
    // the trash icon of the item's serial row
    auto rows = shown->itemsCard()->findChildren<zu_devora_zar::SingleGestureDetector*>(
        QStringLiteral("editSkuRemoveSerial"));
    // Searched within the items card, so the line's own serial row is not counted. The size check
    // is fatal because front() on an empty list is undefined.
    ASSERT_EQ(rows.size(), 1);
    ASSERT_TRUE(rows.front()->tap());  // the card is drawn again at once
    // The entry stays in the map with an empty list; at() would throw if the removal dropped the
    // key. The redraw makes the pointers in rows stale, so the next check searches the card again.
    EXPECT_EQ(shown->promotionItemSerials().at(1), Serials{});
    EXPECT_TRUE(shown->itemsCard()->findChildren<QWidget*>(QStringLiteral("editSkuSerialRow")).isEmpty());
}

// Each step removes the cause of the last refusal and leaves a later one in place, which shows the
// order: decimal quantity, then serial counts, then the price. The typed price of 0 would be
// refused too, but never gets its turn on the bundle line. At quantity 2 the Charger needs 2 x 3 =
// 6 serials and has 3.
TEST_F(EditSkuPageTest, ConfirmRefusesInOrderAndKeepsTheEntries) {
    // a decimal quantity on a promotion line comes first, before the serial counts
    auto bundleLine = espLine("2");
    bundleLine.promotion = espPromotion<data_module::PromotionBundle>(
        {espItem(1, "Charger", 3, true, Serials{"c1", "c2", "c3"})});
    auto* shown = open(bundleLine);
    ASSERT_TRUE(shown);
    type(QStringLiteral("0"));
    shown->quantitySelector()->params().onChanged(QuantityElement::from("2.5"));
    EXPECT_EQ(refused(), QStringLiteral("Products with decimal quantities can't join the promotion."));
    shown->quantitySelector()->params().onChanged(QuantityElement::from(2));
    EXPECT_EQ(refused(), QStringLiteral("The QTY of serial numbers for the [Charger] is 6. Please confirm."));
    EXPECT_EQ(shown->priceField()->text(), QStringLiteral("0"));
    EXPECT_EQ(shown->quantity(), QuantityElement::from(2));
    close();

    // the same quantity without promotion passes
    shown = open(espLine("2"));
    shown->quantitySelector()->params().onChanged(QuantityElement::from("2.5"));
    EXPECT_EQ(passed().quantity, QuantityElement::from("2.5"));

    // the zero price, by the company's flag
    shown = open(espLine());
    // A lone "." counts as zero, and the refusal leaves it in the field as typed.
    type(QStringLiteral("."));
    EXPECT_EQ(refused(), QStringLiteral("[Tea] Price is 0, Not for Sale"));
    EXPECT_EQ(shown->priceField()->text(), QStringLiteral("."));
    // The settings change while the page is open and the same entry now passes, so confirm() reads
    // them at that moment and not when the page opens. The lowest price has to be switched off as
    // well, because 0 is below 8.
    companySettings(true, false);
    EXPECT_EQ(passed().changedPrice, std::optional<std::string>("0"));
    companySettings(true, true);

    // the lowest price, only with the setting on and for a line opened without promotion
    shown = open(espLine());
    type(QStringLiteral("7.5"));
    EXPECT_EQ(refused(), QStringLiteral("The price must not be lower than 8.00"));
    // The limit itself is allowed: 8 passes where 7.5 was refused.
    type(QStringLiteral("8"));
    EXPECT_EQ(shown->priceField()->text(), QStringLiteral("8"));
    EXPECT_EQ(passed().changedPrice, std::optional<std::string>("8"));

    // The lowest price is still enforced at this point, yet 7.5 passes because the line has a
    // promotion. The gift's serials must come through the confirm unchanged.
    auto giftLine = espLine("1");
    giftLine.promotion =
        espPromotion<data_module::PromotionGift>({espItem(1, "Cable", 1, true, Serials{"g1"})});
    shown = open(giftLine);
    type(QStringLiteral("7.5"));
    const auto gift = passed();
    EXPECT_EQ(gift.changedPrice, std::optional<std::string>("7.5"));
    ASSERT_TRUE(gift.promotion);
    EXPECT_EQ(gift.promotion->bundledItems[0].serial, std::optional<Serials>(Serials{"g1"}));

    // With the limit switched off, a price of 1 passes on a line without promotion.
    companySettings(true, false);
    shown = open(espLine());
    type(QStringLiteral("1"));
    EXPECT_EQ(passed().changedPrice, std::optional<std::string>("1"));
}

TEST_F(EditSkuPageTest, APassingConfirmSetsThePriceAndTheRealBlocReplacesTheLine) {
    bloc = std::make_unique<CartListBloc>();
    auto& cart = carts->currentCart();
    auto first = espLine("1");
    first.uuid = "first";
    auto second = espLine("3");
    second.uuid = "second";
    // Writing to the cart does not inform the bloc, so the update event below makes it read the
    // items again. Its state follows later, hence the wait.
    cart.items = {first, second};
    bloc->add(CartListUpdateEvent{});
    ASSERT_TRUE(testing::spinUntil([&] { return bloc->state().items.size() == 2; }));

    // untouched: the effective price becomes the changed price
    auto* shown = open(second);
    ASSERT_TRUE(shown);
    auto untouched = passed();
    EXPECT_EQ(untouched.changedPrice, std::optional<std::string>("10"));
    EXPECT_EQ(untouched.quantity, QuantityElement::from(3));

    shown = open(second);
    type(QStringLiteral("12.50"));
    shown->quantitySelector()->params().onChanged(QuantityElement::from(4));
    // a second tap while the first confirm waits for the local data hands nothing more
    auto firstTap = shown->confirm();
    auto secondTap = shown->confirm();
    await(std::move(firstTap));
    await(std::move(secondTap));
    EXPECT_FALSE(sheetOpen());
    ASSERT_EQ(confirmed.size(), 1u);
    const auto edited = confirmed.front();
    // passed() is not used here, so the test finishes the opening task itself.
    await(std::move(*opening));
    opening.reset();
    EXPECT_EQ(edited.changedPrice, std::optional<std::string>("12.5"));
    // Index 1 is the second line. The edited line replaces it in place: its uuid stays and the
    // line before it is untouched.
    bloc->add(CartListEditSkuItem{1, edited});
    ASSERT_TRUE(testing::spinUntil([&] {
        return bloc->state().items.size() == 2 && bloc->state().items[1].quantity == QuantityElement::from(4);
    }));
    EXPECT_EQ(bloc->state().items[1].uuid, "second");
    EXPECT_EQ(bloc->state().items[1].changedPrice, std::optional<std::string>("12.5"));
    EXPECT_EQ(bloc->state().items[0].uuid, "first");

    // a serial line confirms as many units as it has serials
    shown = open(espSerialLine({"S1", "S2", "S3"}));
    shown->removeLineSerial("S2");
    const auto serial = passed();
    EXPECT_EQ(serial.serials, (Serials{"S1", "S3"}));
    EXPECT_EQ(serial.quantity, QuantityElement::from(2));
    EXPECT_EQ(serial.changedPrice, std::optional<std::string>("10"));
}

TEST_F(EditSkuPageTest, SerialSelectionsSendWhatMayNotBeOfferedAgain) {
    // another cart: a line with serials and an add-on item's serials
    auto& current = carts->currentCart();
    // The id is saved before createCart(), so that the first cart can be selected again
    // afterwards. Its items are then set through a new currentCart() call instead of the earlier
    // reference.
    const int64_t currentId = current.id;
    auto& other = carts->createCart();
    auto held = espSerialLine({"C1"});
    held.uuid = "held";
    held.promotion = espPromotion<data_module::PromotionAddOn>({espItem(5, "Case", 1, true, Serials{"CA1"})});
    other.items = {held};
    carts->selectCart(currentId);
    // the edited line and another line of the current cart
    auto edited = espSerialLine({"L1"});
    // The serials have distinct names by origin: L for the line, P for its promotion items, C and
    // CA for the other cart, O and OG for the neighbour. A wrong entry in a query can so be traced
    // to its source.
    edited.promotion = espPromotion<data_module::PromotionBundle>(
        {espItem(1, "Charger", 1, true, Serials{"P1"}), espItem(2, "Cable", 1, true, Serials{"P2"})});
    auto neighbour = espSerialLine({"O1"});
    neighbour.uuid = "neighbour";
    neighbour.promotion =
        espPromotion<data_module::PromotionGift>({espItem(6, "Bag", 1, true, Serials{"OG1"})});
    carts->currentCart().items = {neighbour, edited};

    auto* shown = open(edited);
    ASSERT_TRUE(shown);

    // the line's own selection
    picker->answer = std::vector<SkuItem>{espSerialLine({"L1", "L2"}), espSerialLine({"X9"})};
    await(shown->selectLineSerials());
    ASSERT_EQ(picker->queries.size(), 1u);
    {
        const auto& q = *picker->queries.back();
        ASSERT_EQ(q.querySkuId(), std::optional<int64_t>(edited.skuId));
        EXPECT_EQ(q.goodsId, edited.goodsId);
        EXPECT_EQ(q.preselectedSerials, Serials{"L1"});
        // Excluded are the serials of the line's own promotion items, then those of the other
        // cart, then those of the neighbour. L1 is missing because it is the line's present choice
        // and is preselected instead. The comparison includes the order.
        EXPECT_EQ(q.excludedSerials, (Serials{"P1", "P2", "C1", "CA1", "O1", "OG1"}));
        EXPECT_TRUE(q.preselectCartSerials);
        EXPECT_TRUE(q.requireOnSale);
        EXPECT_TRUE(q.allowedSerials.empty());
        EXPECT_EQ(q.requiredCount, 0);
    }
    EXPECT_EQ(shown->serials(), (Serials{"L1", "L2"}));  // the first returned line's

    // a promotion item's selection
    picker->answer = std::vector<SkuItem>{espSerialLine({"N1"}), espSerialLine({"N2"})};
    await(shown->selectPromotionItemSerials(1));
    ASSERT_EQ(picker->queries.size(), 2u);
    {
        const auto& q = *picker->queries.back();
        ASSERT_EQ(q.querySkuId(), std::optional<int64_t>(601));
        EXPECT_EQ(q.goodsId, 501);
        EXPECT_EQ(q.preselectedSerials, Serials{"P1"});
        // P1 is the item's own choice and is therefore left out, while its sibling's P2 is
        // excluded. L2 can only come from the page, since the cart still has the line with L1
        // alone: unsaved choices in the open editor count as taken.
        EXPECT_EQ(q.excludedSerials, (Serials{"P2", "C1", "CA1", "O1", "OG1", "L1", "L2"}));
        EXPECT_FALSE(q.preselectCartSerials);
        EXPECT_TRUE(q.requireOnSale);
        EXPECT_TRUE(q.allowedSerials.empty());
        EXPECT_EQ(q.requiredCount, 0);
    }
    EXPECT_EQ(shown->promotionItemSerials().at(1), (Serials{"N1", "N2"}));

    // a cancelled selector changes nothing
    picker->answer = std::nullopt;
    // Cancelling must keep the earlier choices, both for the line and for item 2; an empty list
    // would mean that they were deselected.
    await(shown->selectLineSerials());
    await(shown->selectPromotionItemSerials(2));
    EXPECT_EQ(shown->serials(), (Serials{"L1", "L2"}));
    EXPECT_EQ(shown->promotionItemSerials().at(2), Serials{"P2"});
    close();

    // a gift's items are chosen without the on-sale check
    auto giftLine = espLine("1");
    // The selector still answers as cancelled, which is enough here because only the recorded
    // query is checked. The item has no serials yet, so the preselection is empty and not absent.
    giftLine.promotion = espPromotion<data_module::PromotionGift>({espItem(3, "Bag", 1, true)});
    shown = open(giftLine);
    await(shown->selectPromotionItemSerials(3));
    EXPECT_FALSE(picker->queries.back()->requireOnSale);
    EXPECT_TRUE(picker->queries.back()->preselectedSerials.empty());
}

TEST_F(EditSkuPageTest, ABundleLineWithSerialItemsRendersOffscreen) {
    auto line = espSerialLine({"SN-1001", "SN-1002"});
    line.name = "Smartphone X";
    auto bundle = espPromotion<data_module::PromotionBundle>(
        {espItem(1, "Charger", 1, true, Serials{"CH-1", "CH-2"}), espItem(2, "Screen guard", 1, false)});
    bundle->bundledPrice = "12";
    line.promotion = bundle;
    line.changedPrice = "12";
    const int before = stockRequests();
    auto* shown = open(line);
    ASSERT_TRUE(shown);
    // Waits for the stock answer so that the picture shows the final figure and not the loading
    // state.
    settleStock(before);
    const QImage image = shown->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 0);
    // With the variable unset, qgetenv() returns an empty array and no file is written; the test
    // then checks only that the page can be drawn.
    const QByteArray target = qgetenv("PAVU_EDIT_SKU_SCREENSHOT");
    if (!target.isEmpty()) {
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(target)));
    }
}

}  // namespace
}  // namespace pos_module
