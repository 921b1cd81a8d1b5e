/*
 * Checks a delivery order's detail screen at four levels, from the bare decision to the running
 * page. The offered actions are tested as a pure function of shipping state and rights, and the
 * details tab is built straight from JSON entities with no server. The page itself runs in a
 * window against the dev server, where the tests wait for its handlers, clear the request log and
 * then count what each action sends. The last test builds the page through the route table.
 * Currency symbol, company source and event hub are process-wide, so each fixture undoes what it
 * sets.
 */
#include "config_module/src/config.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/company_entity.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/delivery/screen/delivery_creation_route.h"
#include "erp_module/src/delivery/screen/delivery_order_detail_page.h"
#include "erp_module/src/delivery/widget/delivery_order_details_tab.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/sales_document/widget/delivery_view.h"
#include "erp_module/src/sales_document/widget/relation_list_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_item_view.h"
#include "erp_module/src/sales_document/widget/sale_goods_item_view.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"
#include "erp_module/test/erp_delivery_detail_fixture.h"
#include "erp_module/test/erp_document_fixture.h"
#include "tests/support/test_paths.h"
#include "zq_http_kit/src/request_builder.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDesktopServices>
#include <QTabBar>
#include <QUrl>

#include <fstream>
#include <set>

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;
using DeliveryAction = DeliveryDetailAction;

// The set is moved into the closure, so the returned predicate owns its codes and stays valid
// after the argument is gone. An empty set refuses every code.
DeliveryDetailPermission deliveryPageRights(std::set<QString> codes) {
    return [codes = std::move(codes)](const QString& code) { return codes.contains(code); };
}

// Default rights of openPage(). An action that comes to depend on a further code disappears from
// the full-rights cases until the code is added here.
const std::set<QString> kDeliveryPageAllRights = {"sell_edit",    "sell_print",   "sell_destroy",
                                                  "sell_reverse", "sell_examine", "imy_add"};

// The seed's delivery order of that id.
DeliveryInfoEntity deliveryPageSeedOrder(int64_t id) {
    // The converters are registered here as well as in the tab fixture's SetUp, so the function
    // works from a test that has not registered them, and before the first fromJson.
    data_module::initDataJsonConvert();
    initErpJsonConvert();
    // If the seed cannot be opened the text stays empty and the parse throws, so a wrong path is
    // not mistaken for an unknown order.
    std::ifstream in(pavu_test::sourceDir() / "tools/devserver/seed/erp_delivery_details.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto seed = Json::parse(text.str());
    for (const auto& order : seed["orders"])
        if (order["form"]["id"] == id) return DeliveryInfoEntity::fromJson(order);
    // An unknown id gives an empty entity and no failure. A test that indexes into the order's
    // lines has to assert that they exist first.
    return {};
}

// The shipping state picks the candidate actions, then the rights thin them out. Share needs no
// right, but it does need a loaded order.
TEST(DeliveryDetailActions, TheMenuTheIconAndTheButtonFollowTheShippingStateAndTheRights) {
    const auto all = deliveryPageRights(kDeliveryPageAllRights);
    const auto none = deliveryPageRights({});
    struct Case {
        const char* name;
        // Three states: false and true come from a loaded order, nullopt means that nothing is
        // loaded yet. In that last state even full rights offer nothing.
        std::optional<bool> shipped;
        DeliveryDetailPermission rights;
        std::vector<DeliveryAction> menu;
        std::optional<DeliveryAction> bar;
        bool edit;
    };
    // The partial sets pin down which code opens what. With "imy_add" alone a shipped order still
    // gets the invoice button, and with "sell_examine" alone an unshipped one gets the shipment
    // button. The last case gives a shipped order "sell_edit" and "sell_examine": neither brings
    // the edit icon, the revoke entry or a button, so only share is left.
    const Case cases[] = {
        {"not shipped",
         false,
         all,
         {DeliveryAction::share, DeliveryAction::print, DeliveryAction::destroy},
         DeliveryAction::confirmShipment,
         true},
        {"shipped",
         true,
         all,
         {DeliveryAction::share, DeliveryAction::print, DeliveryAction::revokeShipment},
         DeliveryAction::createInvoice,
         false},
        {"not shipped, no rights", false, none, {DeliveryAction::share}, std::nullopt, false},
        {"shipped, no rights", true, none, {DeliveryAction::share}, std::nullopt, false},
        {"not loaded", std::nullopt, all, {}, std::nullopt, false},
        {"shipped, only invoices",
         true,
         deliveryPageRights({"imy_add"}),
         {DeliveryAction::share},
         DeliveryAction::createInvoice,
         false},
        {"not shipped, only shipping",
         false,
         deliveryPageRights({"sell_examine"}),
         {DeliveryAction::share},
         DeliveryAction::confirmShipment,
         false},
        {"shipped, editing is no shipment right",
         true,
         deliveryPageRights({"sell_edit", "sell_examine"}),
         {DeliveryAction::share},
         std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DeliveryDetailOffer offer = deliveryDetailOffer(c.shipped, c.rights);
        EXPECT_EQ(offer.menu, c.menu);
        // The offer holds its bar actions as a list, while a case names at most one. The optional
        // becomes a list of one or an empty list, so a surplus second button fails too.
        EXPECT_EQ(offer.bar, c.bar ? std::vector<DeliveryAction>{*c.bar} : std::vector<DeliveryAction>{});
        EXPECT_EQ(offer.edit, c.edit);
    }
}

// Builds the details tab without page, navigator or server. What the tab reads from global state
// is set up here: JSON converters, English texts, the company's currency and the current company.
class DeliveryDetailsTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        // The company's own currency, against which an order's currency is compared. It supplies
        // the "KSh" and "KES" of the conversion rows, and the date format that turns 2026-12-02
        // into 02/12/2026.
        config_module::Config::setSymbol(config_module::SymbolConfig::from({.currencyCode = "KES",
                                                                            .currencyId = 1,
                                                                            .currencySymbol = "KSh",
                                                                            .dateTimeFormat = "dd/MM/yyyy",
                                                                            .decimalDigits = 2}));
        // The registered object is the one the fixture keeps in companies, so multiCurrency() can
        // change the company later without registering again.
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
    }
    void TearDown() override {
        // Both settings outlive the fixture object, so they are taken back here. Otherwise the
        // next test would start with this one's company and currency.
        core_module::DI::unregister<CurrentCompanySource>();
        config_module::Config::setSymbol({});
    }
    // Replaces the whole company with one that has just this flag set: 1 for several currencies, 0
    // for one. The tests call it before they build the tab that should see it.
    void multiCurrency(int64_t flag) {
        data_module::CompanyEntity company;
        company.multiCurrency = flag;
        companies->company = company;
    }
    static DeliveryInfoEntity orderOf(const char* json) {
        return DeliveryInfoEntity::fromJson(Json::parse(json));
    }
    // Returns the value of the first row with that label. The "(none)" result keeps a row that is
    // absent apart from one whose value is empty. Conversion rows have an empty label, so asking
    // for "" tells whether there are any; to read them all, the tests loop over the rows.
    static QString valueOf(const std::vector<std::pair<QString, QString>>& rows, const QString& label) {
        for (const auto& [l, v] : rows)
            if (l == label) return v;
        return QStringLiteral("(none)");
    }
    // Expected amounts go through the app's own formatter, so the cases check which amount is
    // shown and not how its digits are written.
    static QString money(const char* amount) { return core_module::MoneyFormatter::format(amount); }

    // Shared with the DI container, which gets the same pointer in SetUp.
    std::shared_ptr<FixedCompanySource> companies = std::make_shared<FixedCompanySource>();
};

// The flag is 1 throughout the table, so a case without conversion rows lacks them because its
// order is in the company's own currency, not because the company has a single one.
TEST_F(DeliveryDetailsTabTest, TheTotalsByPriceModeTaxSwitchAdjustmentExpensesAndCurrency) {
    multiCurrency(1);
    struct Case {
        const char* name;
        const char* order;
        bool showTax;
        std::vector<std::pair<QString, QString>> shown;
        std::vector<QString> absent;
        bool arrow;
    };
    // With goodPriceInTax 1 the subtotal is total plus tax, 100 + 16 = 116; with 0 it stays 100
    // and carries the other label. The adjustment row needs a discount above 0, so both 0 and -2
    // leave it out. Expenses are shown even without a cost, as 0, but the arrow needs expense
    // lines to open.
    const Case cases[] = {
        {"prices with tax add it; an adjustment above 0; expense lines",
         R"({"form": {"total": 100, "taxAmount": 16, "goodPriceInTax": 1, "discount": 5, "actual": 111, "cost": "3",
                      "currencyDTO": {"currencySymbol": "KSh"}},
             "cost": [{"id": 1, "money": "3"}]})",
         true,
         {{"Sub Total(Tax Inclusive)", money("116")},
          {"Adjustment", money("5")},
          {"Expenses", money("3")},
          {"Total(KSh)", money("111")}},
         {"", "Sub Total(Tax Exclusive)"},
         true},
        {"prices without tax; a discount of 0; no expense lines; no cost",
         R"({"form": {"total": 100, "taxAmount": 16, "goodPriceInTax": 0, "discount": 0, "actual": 100,
                      "currencyDTO": {"currencySymbol": "KSh"}}})",
         true,
         {{"Sub Total(Tax Exclusive)", money("100")}, {"Expenses", money("0")}},
         {"Adjustment", ""},
         false},
        {"a negative discount; another currency: the rate of one unit",
         R"({"form": {"total": 10, "goodPriceInTax": 0, "discount": -2, "actual": 10, "exchangeRate": 1.5,
                      "magnifyNum": 100, "exchangeDate": "2026-12-02 00:00:00",
                      "currencyDTO": {"currencySymbol": "$", "currencyCode": "USD"}}})",
         false,
         {{"Total($)", money("10")}},
         {"Adjustment"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryOrderDetailsTab tab(orderOf(c.order), {}, {.showTax = c.showTax});
        for (const auto& [label, value] : c.shown)
            EXPECT_EQ(valueOf(tab.rows(), label), value) << label.toStdString();
        // A label listed as absent must have no row at all; a row with an empty value would fail
        // here.
        for (const auto& label : c.absent)
            EXPECT_EQ(valueOf(tab.rows(), label), "(none)") << label.toStdString();
        EXPECT_EQ(tab.expensesHasArrow(), c.arrow);
    }
    // Takes the third case by its index, so the cases above cannot be reordered without changing
    // this line.
    const auto foreign = orderOf(cases[2].order);
    // The stored rate is for magnifyNum units: 1.5 for 100 dollars is 1.5 / 100 = 0.015 for one.
    EXPECT_EQ(DeliveryOrderDetailsTab::unitRateOf(*foreign.form), "0.015");
    DeliveryOrderDetailsTab tab(foreign, {}, {});
    std::vector<QString> unlabelled;
    for (const auto& [label, value] : tab.rows())
        if (label.isEmpty()) unlabelled.push_back(value);
    // An assertion, since the next two lines index into the list. The order matters as well: first
    // the converted total, then the rate.
    ASSERT_EQ(unlabelled.size(), 2u);
    // The total of 10 at the unit rate: 10 * 0.015 = 0.15.
    EXPECT_EQ(unlabelled[0], "≈ KSh " + money("0.15"));
    EXPECT_EQ(unlabelled[1], "(As On 02/12/2026) 1 USD = 0.015 KES");
    // a single-currency company shows none of it
    multiCurrency(0);
    DeliveryOrderDetailsTab single(foreign, {}, {});
    for (const auto& [label, value] : single.rows()) EXPECT_FALSE(label.isEmpty()) << value.toStdString();
}

// Uses the full seed order instead of a hand-written one, so taxes, custom fields, the address and
// tracked goods lines are read together.
TEST_F(DeliveryDetailsTabTest, TheShippedForeignOrderWithTaxesAndItsDetailsCard) {
    multiCurrency(1);
    const auto order = deliveryPageSeedOrder(kDeliveryDetailShipped);
    // Definitions of two custom fields. The order has a value for field1 only, so field2 must give
    // no row, not an empty one.
    List<CustomFieldEntity> fields;
    for (const char* field : {R"({"field": "field1", "fieldName": "KRA PIN"})",
                              R"({"field": "field2", "fieldName": "Delivery days"})"})
        fields.push_back(CustomFieldEntity::fromJson(Json::parse(field)));
    int costTaps = 0;
    std::vector<std::string> shippedTaps;
    DeliveryOrderDetailsTab tab(order, fields,
                                {.showTax = true,
                                 .onCostTap = [&] { ++costTaps; },
                                 .onShippedTap =
                                     [&](const SaleGoodsInfoEntity& line) {
                                         // The fallback text would appear only if a line had no
                                         // batch at all. The serial line is expected as "", so its
                                         // batch is present but empty.
                                         shippedTaps.push_back(line.batch.value_or("serials"));
                                     }});
    const auto& rows = tab.rows();
    // The seed's figures fit together: 60 plus 16% tax of 9.6 is 69.6, and 69.6 - 2.5 + 6 = 73.1.
    // At a rate of 129.5 that makes 73.1 * 129.5 = 9466.45. A change to one amount in the seed
    // means changing the others here.
    EXPECT_EQ(valueOf(rows, "Sub Total(Tax Inclusive)"), money("69.6"));
    EXPECT_EQ(valueOf(rows, "VAT(16%)"), money("9.6"));
    EXPECT_EQ(valueOf(rows, "Adjustment"), money("2.5"));
    EXPECT_EQ(valueOf(rows, "Expenses"), money("6"));
    EXPECT_EQ(valueOf(rows, "Total($)"), money("73.1"));
    std::vector<QString> unlabelled;
    for (const auto& [label, value] : rows)
        if (label.isEmpty()) unlabelled.push_back(value);
    EXPECT_EQ(unlabelled,
              (std::vector<QString>{"≈ KSh " + money("9466.45"), "(As On 02/12/2026) 1 USD = 129.5 KES"}));
    EXPECT_EQ(valueOf(rows, "Salesperson"), "Peter Kamau");
    EXPECT_EQ(valueOf(rows, "Delivery Method"), "Own delivery");
    EXPECT_EQ(valueOf(rows, "Carrier"), "Swift Couriers");
    EXPECT_EQ(valueOf(rows, "KRA PIN"), "P051999001Q");
    EXPECT_EQ(valueOf(rows, "Delivery days"), "(none)");
    EXPECT_EQ(valueOf(rows, "Notes"), "Fragile: pack the drills apart");
    ASSERT_NE(tab.deliveryView(), nullptr);
    EXPECT_TRUE(tab.expensesHasArrow());
    tab.expensesLine()->tap();
    EXPECT_EQ(costTaps, 1);
    // both tracked lines offer what they shipped
    ASSERT_EQ(tab.goodsViews().size(), 2u);
    for (auto* view : tab.goodsViews()) {
        ASSERT_NE(view->shippedRow(), nullptr);
        view->shippedRow()->tap();
    }
    // One tap for each line, in the order of goodsViews(): the batch line first, then the serial
    // line.
    EXPECT_EQ(shippedTaps, (std::vector<std::string>{"DRL-2611-43", ""}));

    // with the switch off no tax line
    DeliveryOrderDetailsTab untaxed(order, fields, {});
    EXPECT_EQ(valueOf(untaxed.rows(), "VAT(16%)"), "(none)");
}

// The tab must be usable with gaps in its data: texts fall back to "--", amounts to 0, and the
// rows themselves stay.
TEST_F(DeliveryDetailsTabTest, FallbacksACarrierWithoutAddressAndRefusedTaxData) {
    multiCurrency(0);
    struct Case {
        const char* name;
        std::optional<DeliveryInfoEntity> order;
        std::vector<std::pair<QString, QString>> shown;
        bool address;
    };
    // An absent order still gives the full set of rows. A salesperson with an id but no name
    // counts as none. For the method, code 1 or 2 supplies the name when the description is absent
    // or empty, while code 7 has no name to fall back on and gives "--".
    const Case cases[] = {
        {"nothing loaded",
         std::nullopt,
         {{"Sub Total(Tax Exclusive)", money("0")},
          {"Total(KSh)", money("0")},  // the company's currency
          {"Salesperson", "--"},
          {"Delivery Method", "--"},
          {"Carrier", "--"},
          {"Notes", "--"}},
         false},
        {"only a carrier",
         orderOf(R"({"form": {"data": "", "peopleData": {"id": 3}},
                                       "shippingAddress": {"carrierName": "Swift Couriers"}})"),
         {{"Carrier", "Swift Couriers"}, {"Salesperson", "--"}, {"Notes", "--"}},
         false},
        // a document kept with the method's code alone still names what was chosen
        {"a pickup without its description",
         orderOf(R"({"form": {"deliveryMethod": 2}})"),
         {{"Delivery Method", "Pickup"}},
         false},
        {"a delivery without its description",
         orderOf(R"({"form": {"deliveryMethod": 1, "deliveryMethodDesc": ""}})"),
         {{"Delivery Method", "Delivery"}},
         false},
        {"an unknown method code",
         orderOf(R"({"form": {"deliveryMethod": 7}})"),
         {{"Delivery Method", "--"}},
         false},
        {"an empty carrier name, an address",
         orderOf(R"({"form": {}, "shippingAddress": {"carrierName": "",
                                                         "contactName": "Grace", "cityName": "Nairobi"}})"),
         {{"Carrier", "--"}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryOrderDetailsTab tab(c.order, {}, {.showTax = true});
        for (const auto& [label, value] : c.shown)
            EXPECT_EQ(valueOf(tab.rows(), label), value) << label.toStdString();
        // A carrier's name alone does not bring up the delivery view, while a contact and a city
        // do, even with an empty carrier name.
        EXPECT_EQ(tab.deliveryView() != nullptr, c.address);
        // The expenses line is there in every case, including the one with no order.
        EXPECT_EQ(tab.expensesLine() != nullptr, true);
    }
    // a snapshot that disagrees with its line's tax type: no tax line, the other totals stay
    auto refused = deliveryPageSeedOrder(kDeliveryDetailShipped);
    // Guards the indexing below, because the seed helper answers an unknown id with an empty
    // order.
    ASSERT_TRUE(refused.info && !refused.info->empty() && (*refused.info)[0].taxSnapshot);
    (*refused.info)[0].taxSnapshot->items[0].taxRate = "8";
    DeliveryOrderDetailsTab tab(refused, {}, {.showTax = true});
    // Compares the prefix, so a row with either rate, 16% or 8%, would fail.
    for (const auto& [label, value] : tab.rows())
        EXPECT_FALSE(label.startsWith("VAT")) << label.toStdString();
    EXPECT_EQ(valueOf(tab.rows(), "Total($)"), money("73.1"));
}

// Keeps the URLs the desktop was asked to open for one scheme.
class DeliveryPageUrls : public QObject {
    Q_OBJECT
public:
    // In the order of the calls, so a test can tell one opened URL from two.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this by name through the meta-object. It has to remain a slot named
    // as in setUrlHandler() and take a QUrl, and the class needs Q_OBJECT with the .moc include at
    // the end of the file.
    void open(const QUrl& url) { opened << url; }
};

// Creates the page directly in the window and not through the navigator, which lets a test choose
// the rights. The navigator still has the base fixture's detail route on top, and that is what
// topRoute() reports when the page has opened nothing.
class DeliveryDetailPageTest : public DeliveryDetailTest {
protected:
    void SetUp() override {
        DeliveryDetailTest::SetUp();
        window.resize(900, 1300);
    }
    void TearDown() override {
        // The page goes before the base fixture takes down what it works with. Deleting is fine
        // when no page was opened, as the pointer is then null.
        delete page;
        page = nullptr;
        DeliveryDetailTest::TearDown();
    }
    // Replaces an open page, so a test can go through several orders. It returns once the handlers
    // are idle, which a failed load reaches as well; it does not promise that the order is there.
    void openPage(int64_t id, std::set<QString> rights = kDeliveryPageAllRights) {
        delete page;
        page =
            new DeliveryOrderDetailPage(id, {.permission = deliveryPageRights(std::move(rights))}, &window);
        page->resize(window.size());
        page->show();
        // A failed assertion leaves only this helper, not the calling test, so callers check for
        // the widgets they need.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *page->bloc()->runningHandlers() == 0; }));
        pavu_test::drainPostedEvents();
        // Drops the requests of the first load. Counts such as loads() in the tests therefore
        // start at zero for an opened page.
        server.clearRequests();
    }
    // Opens the menu and returns its texts from top to bottom, so the order must already be
    // loaded: without one, menu() is null. On the way it checks that "Delete" is red and that no
    // other entry is.
    QStringList menuTexts() {
        page->menu()->press();
        EXPECT_TRUE(pavu_test::spinUntil([&] { return page->menu()->state()->panel() != nullptr; }));
        QStringList items;
        for (auto* text :
             page->menu()->state()->panel()->findChildren<core_module::TextView*>("salesDetailMenuText")) {
            items << text->text();
            EXPECT_EQ(text->style().color == core_module::R::color().deleteRed, text->text() == "Delete");
        }
        return items;
    }
    QPointer<DeliveryOrderDetailPage> page;
};

TEST_F(DeliveryDetailPageTest, AShippedForeignOrderWithItsHeaderTabsMenuAndButton) {
    openPage(kDeliveryDetailShipped);
    ASSERT_NE(page->tabs(), nullptr);
    EXPECT_EQ(page->tabs()->tabText(0), "Details");
    EXPECT_EQ(page->tabs()->tabText(1), "Related Docs(3)");
    EXPECT_EQ(page->editAction(), nullptr);
    EXPECT_EQ(page->barAction(), DeliveryAction::createInvoice);
    ASSERT_NE(page->bottomButton(), nullptr);
    EXPECT_EQ(page->bottomButton()->objectName(), "gen_invoice");
    ASSERT_NE(page->header(), nullptr);
    EXPECT_EQ(page->header()->customerLine()->accessibleName(), "Baraka Hardware Ltd");
    // Lets pending layout and paint work finish before the window is grabbed. The picture is for
    // looking at; no check reads it.
    pavu_test::drainPostedEvents();
    window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "delivery_order_detail_7102.png").string()));
    page->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->relationView()->isVisible(); }));
    // The same number as in the tab's title, "Related Docs(3)".
    EXPECT_EQ(page->relationView()->cards().size(), 3u);
    page->tabs()->setCurrentIndex(0);
    EXPECT_EQ(menuTexts(), QStringList({"Share", "Print", "Revoke Shipment"}));

    // the customer line opens the customer's detail
    page->header()->customerLine()->tap();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kCustomerDetailRouteName; }));
    navigator->pop();
}

TEST_F(DeliveryDetailPageTest, ANotShippedOrderByRightsAndNothingWhileLoading) {
    openPage(kDeliveryDetailNotShipped);
    ASSERT_NE(page->editAction(), nullptr);
    EXPECT_EQ(page->barAction(), DeliveryAction::confirmShipment);
    EXPECT_EQ(page->bottomButton()->objectName(), "confirm_shipment");
    EXPECT_EQ(menuTexts(), QStringList({"Share", "Print", "Delete"}));
    EXPECT_EQ(page->tabs()->tabText(1), "Related Docs(1)");

    // The same order without rights: only share is left, so the icon and the button above came
    // from the rights and not from the state alone.
    openPage(kDeliveryDetailNotShipped, {});
    EXPECT_EQ(page->editAction(), nullptr);
    EXPECT_EQ(page->bottomButton(), nullptr);
    EXPECT_EQ(page->menuActions(), std::vector<DeliveryAction>{DeliveryAction::share});

    // while the order loads: no icon, no menu, no button, only the indicator
    holding(kDeliveryDetailInfoPath);
    // Built by hand because openPage() waits for idle handlers, and those stay busy for as long as
    // the request is held.
    delete page;
    page = new DeliveryOrderDetailPage(kDeliveryDetailNotShipped,
                                       {.permission = deliveryPageRights(kDeliveryPageAllRights)}, &window);
    page->show();
    // The held request is already in the server's log, so this waits until the load is really
    // under way. Before that the checks below would hold for a page that had not asked yet.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return loads() == 1; }));
    EXPECT_EQ(page->menu(), nullptr);
    EXPECT_EQ(page->editAction(), nullptr);
    EXPECT_EQ(page->bottomButton(), nullptr);
    EXPECT_EQ(page->body()->findChild<core_module::ErrorRetryWidget*>(), nullptr);
    // The same page must then fill in by itself, with no second request from the test.
    server.releaseHeld();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->bottomButton() != nullptr; }));

    // a customer without an id: the line opens nothing
    answering(kDeliveryDetailInfoPath, Json::parse(R"({"form": {"id": 7109, "examine": false,
                                                        "customerData": {"name": "Walk-in"}}})"),
              {{"id", "7109"}});
    openPage(7109);
    page->header()->customerLine()->tap();
    // Gives a route that was pushed by mistake the chance to appear before the top route is
    // compared.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(topRoute(), kDeliveryOrderDetailRouteName);
}

// Each action runs twice, first cancelled and then confirmed. The request count is looked at only
// after both, so a request sent despite the cancel would add to it.
TEST_F(DeliveryDetailPageTest, DeleteShipAndRevokeAskFirstAndCancelSendsNothing) {
    struct Case {
        int64_t id;
        DeliveryAction action;
        const char* path;
        const char* body;
    };
    // in this order: each one's success changes what the server keeps
    const Case cases[] = {
        {kDeliveryDetailNotShipped, DeliveryAction::confirmShipment, kDeliveryDetailExaminePath,
         R"({"id":[7103],"changeStatus":1})"},
        {kDeliveryDetailShipped, DeliveryAction::revokeShipment, kDeliveryDetailExaminePath,
         R"({"id":[7102],"changeStatus":0})"},
        {kDeliveryDetailNotShipped, DeliveryAction::destroy, "/business/saleOutboundOrder/destroy",
         R"({"id":[7103]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(deliveryDetailActionText(c.action).toStdString());
        (void)navigator->push(deliveryOrderDetailRoute(c.id));  // what a success leaves
        openPage(c.id);
        // Calls the action directly and not through the menu or the button, so the cases do not
        // depend on what the page offers in its present state.
        page->run(c.action);
        clickIn(waitDialog(), "cancel");
        ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
        page->run(c.action);
        clickIn(waitDialog(), "confirm");
        ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo(c.path).size() == 1; }));
        EXPECT_EQ(bodyOf(requestsTo(c.path)[0]), Json::parse(c.body));
        ASSERT_TRUE(pavu_test::spinUntil([&] { return *page->bloc()->runningHandlers() == 0; }));
        // Only a shipment asks for the customer check. One check for two runs shows that it comes
        // after the confirmation, since the cancelled run sent none.
        EXPECT_TRUE(requestsTo(kDeliveryDetailCheckPath).size() ==
                    (c.action == DeliveryAction::confirmShipment ? 1u : 0u));
    }
}

// The line knows its batch by name only, so the page looks through the warehouse's batch list page
// by page until it finds it, then opens the sheet.
TEST_F(DeliveryDetailPageTest, TheShippedBatchIsFoundOnALaterPageAndAFailedLookUpOpensNothing) {
    openPage(kDeliveryDetailShipped);
    auto views = page->detailsTab()->goodsViews();
    ASSERT_EQ(views.size(), 2u);
    erpClick(views[0]->shippedRow());
    TransferStockQtyDetailPage* sheet = nullptr;
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (sheet = window.findChild<TransferStockQtyDetailPage*>()) != nullptr; }));
    const auto asked = requestsTo("/inventory/goodBatches/getWarehouseBatchList");
    // The wanted batch is on the third page of 20: pages 1 and 2 are asked for without success,
    // and the search ends at page 3.
    ASSERT_EQ(asked.size(), 3u);
    for (std::size_t i = 0; i < asked.size(); ++i)
        EXPECT_EQ(bodyOf(asked[i]),
                  Json::parse(R"({"goodSpecificsInfoId":7151,"goodsId":7150,"page":)" +
                              std::to_string(i + 1) + R"(,"pageType":0,"size":20,"warehouseId":904})"));
    QStringList texts;
    for (auto* text : sheet->findChildren<core_module::TextView*>()) texts << text->text();
    EXPECT_TRUE(texts.join(' ').contains("DRL-2611-43")) << texts.join('|').toStdString();
    EXPECT_NE(sheet->shippedSection(), nullptr);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    root->pop();
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        // Widgets released with deleteLater() may survive a plain round of event processing, so
        // their deletion is forced here. Otherwise the next search could find the old sheet and
        // take it for the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<TransferStockQtyDetailPage*>();
    }));

    // the serial line: its serials; no page holds its (empty) batch
    server.clearRequests();
    // Here the look-up finds nothing, yet the sheet must open, because the line has serials to
    // show. Only a failed request keeps it closed.
    views[1]->shippedRow()->tap();
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (sheet = window.findChild<TransferStockQtyDetailPage*>()) != nullptr; }));
    texts.clear();
    for (auto* text : sheet->findChildren<core_module::TextView*>()) texts << text->text();
    EXPECT_TRUE(texts.join(' ').contains("AG-7102-002")) << texts.join('|').toStdString();
    root->pop();
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<TransferStockQtyDetailPage*>();
    }));

    // a failed look-up: its message, no sheet
    failing("/inventory/goodBatches/getWarehouseBatchList", "Batches are resting");
    // This row was already clicked at the start of the test. Without its throttle the second tap
    // cannot be dropped for coming too soon.
    views[0]->shippedRow()->setThrottle(false);
    views[0]->shippedRow()->tap();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Batches are resting"; }));
    // Handles what is still queued, so that a sheet opened after the message would be seen by the
    // next check.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(window.findChild<TransferStockQtyDetailPage*>(), nullptr);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(DeliveryDetailPageTest, InvoiceExpensesEditAndACall) {
    openPage(kDeliveryDetailShipped);
    erpClick(page->bottomButton());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kInvoiceEditRouteName; }));
    // The cast gives null when the route carries another kind of arguments, which the assertion
    // below reports.
    const auto invoice = std::dynamic_pointer_cast<const InvoiceEditRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(invoice && invoice->fromOrder.form);
    EXPECT_EQ(invoice->fromOrder.form->customerId, 2202);
    // Index 0 is the build request of this click, because openPage() cleared the log.
    EXPECT_EQ(bodyOf(requestsTo("/business/saleOutboundOrder/build")[0]),
              Json::parse(R"({"id":[7102],"type":"FN_SALE_ORDER_INVOICE"})"));
    navigator->pop();
    // a failed build: its message, no editor
    failing("/business/saleOutboundOrder/build", "Already invoiced");
    page->run(DeliveryAction::createInvoice);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Already invoiced"; }));
    EXPECT_EQ(topRoute(), kDeliveryOrderDetailRouteName);
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // the expenses line opens the order's expense lines
    page->detailsTab()->expensesLine()->tap();
    TransferStockExpenseListBottomSheet* list = nullptr;
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (list = window.findChild<TransferStockExpenseListBottomSheet*>()) != nullptr; }));
    EXPECT_EQ(list->tiles().size(), 2u);
    root->pop();

    // a confirmed call dials the contact
    DeliveryPageUrls urls;
    // The handler is set for the whole process and keeps a plain pointer to urls.
    QDesktopServices::setUrlHandler("tel", &urls, "open");
    // Used as a scope guard: a shared_ptr runs its deleter even for a null pointer. It is declared
    // after urls and so destroyed first, which removes the handler before its receiver goes, also
    // when an assertion ends the test early.
    const std::shared_ptr<void> unset(nullptr, [](void*) { QDesktopServices::unsetUrlHandler("tel"); });
    auto* phoneRow = page->detailsTab()->deliveryView()->phoneRow();
    ASSERT_NE(phoneRow, nullptr);
    // The row is tapped twice in quick succession, so the throttle is turned off.
    phoneRow->setThrottle(false);
    phoneRow->tap();
    clickIn(waitDialog(), "cancel");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
    phoneRow->tap();
    clickIn(waitDialog(), "confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !urls.opened.isEmpty(); }));
    // Exactly one URL after a cancelled and a confirmed call, so the cancel dialled nothing.
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl("tel:0733000222")});

    // the edit opens the editor on this order
    openPage(kDeliveryDetailNotShipped);
    // The click goes to the gesture detector inside the edit action, since that is the child that
    // takes the tap.
    erpClick(page->editAction()->findChild<zu_devora_zar::SingleGestureDetector*>());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kDeliveryCreationRouteName; }));
    const auto edit = std::dynamic_pointer_cast<const DeliveryCreationRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->editId, kDeliveryDetailNotShipped);
    // The editor must get the edit form of its arguments, not just the order's id.
    EXPECT_TRUE(edit->toString().contains("DeliveryOrderPanelEdit"));
}

// The first half recovers from a failed load on the same page. The second half checks that a
// deleted page no longer listens to the event hub.
TEST_F(DeliveryDetailPageTest, AFailedLoadOffersTheRetryAndAClosedPageHearsNoMore) {
    failing(kDeliveryDetailInfoPath, "Order is locked");
    openPage(kDeliveryDetailShipped);
    ASSERT_NE(page->body()->findChild<core_module::ErrorRetryWidget*>(), nullptr);
    EXPECT_EQ(page->menu(), nullptr);
    EXPECT_EQ(page->bottomButton(), nullptr);
    server.clearFaults();
    erpClick(page->body()->findChild<core_module::ErrorRetryWidget*>()->retryButton());
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return page->tabs() != nullptr && page->bottomButton() != nullptr; }));
    // The failed attempt was cleared from the log by openPage(), so this one load is the retry's.
    // The retry also fetches the related documents.
    EXPECT_EQ(loads(), 1u);
    EXPECT_EQ(requestsTo(kDeliveryDetailRelationsPath).size(), 1u);

    // gone with its page: an edit of its order sends nothing
    delete page;
    server.clearRequests();
    // Carries the id of the page just deleted, because an edit of another order would prove
    // nothing about its listener.
    core_module::EventHub::fire(DeliveryOrdersEditSuccessEvent{kDeliveryDetailShipped});
    auto later = api->get<Json>("/__dev/echo");  // a later request proves none went before it
    pavu_test::await(later.execute());
    pavu_test::drainPostedEvents();
    EXPECT_EQ(loads(), 0u);
}

// Needs no server or fixture: it takes the builder from the route table and calls it directly.
TEST(DeliveryDetailRoute, TheRowBuildsThePageOfItsId) {
    const auto& pages = erpRoutePages();
    const auto found = pages.find(QString::fromLatin1(kDeliveryOrderDetailRouteName));
    ASSERT_NE(found, pages.end());
    // A route without arguments has no order id, so the builder must throw instead of building a
    // page for a made-up order.
    EXPECT_THROW(
        found->second(core_module::PageRouteInfo(QString::fromLatin1(kDeliveryOrderDetailRouteName))),
        core_module::MissingOrInvalidParameterError);
    // The builder returns a widget without a parent here, so the unique_ptr owns it. The cast
    // below only borrows it.
    std::unique_ptr<QWidget> built(found->second(deliveryOrderDetailRoute(7103)));
    auto* page = qobject_cast<DeliveryOrderDetailPage*>(built.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->id(), 7103);
}

}  // namespace
}  // namespace erp_module::test

#include "erp_delivery_detail_page_test.moc"
