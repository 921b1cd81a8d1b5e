/*
 * Checks the detail page of a sales order at three levels: which actions a status and a set of
 * rights offer, which rows the details view derives from an order, and how the page loads, reacts
 * to taps and sends requests. The first two call the code directly, mostly on seed orders read
 * from disk. The page tests set replies per path with `answering` or `failing` and read back what
 * was sent with `requestsTo`. Loading and taps run asynchronously there, so a test spins until the
 * expected effect shows before it checks further.
 */
#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/company_entity.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/delivery/screen/delivery_creation_route.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/widget/delivery_view.h"
#include "erp_module/src/sales_document/widget/relation_list_view.h"
#include "erp_module/src/sales_document/widget/sale_goods_item_view.h"
#include "erp_module/src/sales_document/widget/sale_order_invalid_tip_dialog.h"
#include "erp_module/src/sales_order/bloc/sales_detail_bloc.h"
#include "erp_module/src/sales_order/screen/sales_orders_creation_route.h"
#include "erp_module/src/sales_order/screen/sales_orders_detail_page.h"
#include "erp_module/src/sales_order/screen/sales_orders_detail_view.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_sales_detail_fixture.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QUrl>

#include <fstream>
#include <set>

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;
using SalesAction = SalesDetailAction;
using Status = SaleOrderStatus;

// The set is moved into the closure, so the returned check owns its codes and can outlive the
// caller's set. A code outside the set is refused, which makes an empty set the user without
// rights.
SalesDetailPermission salesPageRights(std::set<QString> codes) {
    return [codes = std::move(codes)](const QString& code) { return codes.contains(code); };
}

// openPage grants this set unless a test passes its own. Single codes act on their own: "sell_add"
// alone still offers createDelivery, and "sor_print" alone leaves share and print in the menu.
const std::set<QString> kSalesPageAllRights = {"sor_edit", "sor_print",   "sor_destroy", "sor_examine",
                                               "sor_open", "sor_reverse", "sor_void",    "sor_close",
                                               "sell_add", "imy_add"};

// Reads the seed file named after the id, so 7001 gives sale_order_info_7001.json. The converters
// are registered here as well, so that plain tests without a fixture can call it. A file that
// cannot be opened leaves the text empty and Json::parse throws, so a lacking seed stops the test
// instead of passing as an empty order.
SaleDetailInfoEntity salesPageSeedOrder(int64_t id) {
    data_module::initDataJsonConvert();
    initErpJsonConvert();
    std::ifstream in(pavu_test::sourceDir() / "tools/devserver/seed" /
                     ("sale_order_info_" + std::to_string(id) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return SaleDetailInfoEntity::fromJson(Json::parse(text.str()));
}

TEST(SalesDetailActions, TheMenuAndTheBarFollowTheStatusAndTheRights) {
    const auto all = salesPageRights(kSalesPageAllRights);
    const auto none = salesPageRights({});
    // One row holds the full offer of a status. The loop asks for it twice, with all rights and
    // with none, so the row also fixes what remains without rights. Menu and bar are compared as
    // vectors, which makes the order of the entries part of the expectation.
    struct Case {
        std::optional<Status> status;
        std::vector<SalesAction> menu;
        std::vector<SalesAction> bar;
        bool edit;
    };
    // Editing is offered only while the order awaits approval. manualClose and closed must not be
    // merged: the first offers open and no build buttons, the second keeps createDelivery and
    // createInvoice. Without a status nothing is offered, not even share.
    const Case withAll[] = {
        {Status::pendingApproval,
         {SalesAction::share, SalesAction::print, SalesAction::voidOrder, SalesAction::destroy},
         {SalesAction::approve},
         true},
        {Status::approved,
         {SalesAction::share, SalesAction::print, SalesAction::destroy, SalesAction::revokeApproval,
          SalesAction::close, SalesAction::voidOrder},
         {SalesAction::createDelivery, SalesAction::createInvoice},
         false},
        {Status::manualClose,
         {SalesAction::share, SalesAction::print, SalesAction::voidOrder},
         {SalesAction::open},
         false},
        {Status::closed,
         {SalesAction::share, SalesAction::print, SalesAction::voidOrder},
         {SalesAction::createDelivery, SalesAction::createInvoice},
         false},
        {Status::voided, {SalesAction::share, SalesAction::print}, {}, false},
        {std::nullopt, {}, {}, false},
    };
    for (const auto& c : withAll) {
        // An absent status has no code to print, so -1 marks that row in a failure message.
        SCOPED_TRACE(c.status ? saleOrderStatusCode(*c.status) : -1);
        const SalesDetailOffer withRights = salesDetailOffer(c.status, all);
        EXPECT_EQ(withRights.menu, c.menu);
        EXPECT_EQ(withRights.bar, c.bar);
        EXPECT_EQ(withRights.edit, c.edit);
        // without any sales order right: "Share" alone, and no bar
        const SalesDetailOffer withoutRights = salesDetailOffer(c.status, none);
        EXPECT_EQ(withoutRights.menu,
                  c.status ? std::vector<SalesAction>{SalesAction::share} : std::vector<SalesAction>{});
        EXPECT_TRUE(withoutRights.bar.empty());
        EXPECT_FALSE(withoutRights.edit);
    }
    // a right for deliveries alone still offers that button
    EXPECT_EQ(salesDetailOffer(Status::approved, salesPageRights({"sell_add"})).bar,
              std::vector<SalesAction>{SalesAction::createDelivery});
}

// Tests the rows of the view without a page around it. Their texts depend on the language, the
// currency symbol and the current company, which the view takes from global places and not from
// its arguments. SetUp therefore pins all three, and TearDown takes the symbol and the company
// source back.
class SalesDetailViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        // The load is awaited before a view is built, because the expectations compare labels such
        // as "Sub Total" literally.
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        // Makes KES the company's own currency: an order in USD is foreign and gets currency
        // lines, one in KES gets none. The date pattern agrees with the expected "01/12/2026" in
        // the rate line.
        config_module::Config::setSymbol(config_module::SymbolConfig::from({.currencyCode = "KES",
                                                                            .currencyId = 1,
                                                                            .currencySymbol = "KSh",
                                                                            .dateTimeFormat = "dd/MM/yyyy",
                                                                            .decimalDigits = 2}));
        // The registry and the fixture share one object, so multiCurrency can change the company
        // after this registration and the views built later see the change.
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
    }
    void TearDown() override {
        core_module::DI::unregister<CurrentCompanySource>();
        config_module::Config::setSymbol({});
    }
    // Replaces the whole company, so its other fields fall back to their defaults. Call it before
    // building a view: with 1 a foreign order gets the converted "≈" line, with 0 it does not.
    void multiCurrency(int64_t flag) {
        data_module::CompanyEntity company;
        company.multiCurrency = flag;
        companies->company = company;
    }
    // The view lives only for this call. Its rows are returned by value, so a test can keep them
    // after the view is gone.
    static std::vector<std::pair<QString, QString>> rowsOf(const SaleDetailInfoEntity& data, bool showTax,
                                                           List<CustomFieldEntity> fields = {}) {
        SalesOrdersDetailView view(data, fields, {.showTax = showTax});
        return view.rows();
    }
    static bool hasRow(const std::vector<std::pair<QString, QString>>& rows, const QString& label) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.first == label; });
    }
    // Returns the first match only, which matters for the empty label: a foreign order can have
    // two unlabelled rows, and this gives the upper one. A row that does not exist yields
    // "(none)", so the comparison fails with a readable text.
    static QString valueOf(const std::vector<std::pair<QString, QString>>& rows, const QString& label) {
        for (const auto& [l, v] : rows)
            if (l == label) return v;
        return QStringLiteral("(none)");
    }
    // Expected amounts go through the formatter too, so these tests fix which amount a row shows
    // and stay independent of separators and decimals.
    static QString money(const char* amount) { return core_module::MoneyFormatter::format(amount); }

    std::shared_ptr<FixedCompanySource> companies = std::make_shared<FixedCompanySource>();
};

TEST_F(SalesDetailViewTest, TheTotalsTaxesAndCurrencyLinesOfAForeignOrder) {
    multiCurrency(1);
    const auto order = salesPageSeedOrder(7001);
    const auto rows = rowsOf(order, true);
    EXPECT_EQ(valueOf(rows, "Sub Total"), money("40.6"));   // prices without tax: the total alone
    EXPECT_EQ(valueOf(rows, "VAT(16%)"), money("4"));       // the saved facts' tax type
    EXPECT_EQ(valueOf(rows, "Tax(8.00%)"), money("0.86"));  // a line without a type, by its rate
    EXPECT_FALSE(hasRow(rows, "Adjustment"));
    EXPECT_EQ(valueOf(rows, "Total($)"), money("40.6"));
    // The total converted at the order's rate: 40.6 × 129.5 = 5257.7. It is the first unlabelled
    // row, where valueOf stops; the rate line is therefore checked separately below.
    EXPECT_EQ(valueOf(rows, ""), "≈ KSh " + money("5257.7"));
    std::vector<QString> unlabelled;
    for (const auto& [label, value] : rows)
        if (label.isEmpty()) unlabelled.push_back(value);
    ASSERT_EQ(unlabelled.size(), 2u);
    EXPECT_EQ(unlabelled[1], "(As On 01/12/2026) 1 USD = 129.5 KES");
    EXPECT_EQ(valueOf(rows, "Salesperson"), "Peter Kamau");
    EXPECT_EQ(valueOf(rows, "Delivery Method"), "Delivery");
    EXPECT_EQ(valueOf(rows, "Notes"), "Ship by sea freight");

    // with the switch off neither kind of tax row
    const auto untaxed = rowsOf(order, false);
    EXPECT_FALSE(hasRow(untaxed, "VAT(16%)"));
    EXPECT_FALSE(hasRow(untaxed, "Tax(8.00%)"));
    // a single-currency company shows no "≈" line, only the rate
    multiCurrency(0);
    // Each empty label adds 1, so this counts the currency lines whatever their text. With the "≈"
    // line gone, the rate line is the one left.
    std::size_t lines = 0;
    for (const auto& [label, value] : rowsOf(order, true)) lines += label.isEmpty();
    EXPECT_EQ(lines, 1u);
}

TEST_F(SalesDetailViewTest, RowsAndTheirOmissions) {
    multiCurrency(0);
    // The form is the JSON of the order's form part alone. Every pair in shown must appear with
    // that value, and a label in absent must have no row at all, which is stricter than an empty
    // value.
    struct Case {
        const char* name;
        const char* form;
        std::vector<std::pair<QString, QString>> shown;
        std::vector<QString> absent;
    };
    // In the first case goodPriceInTax is 1, so the sub total is 100 + 16 = 116, and with the
    // adjustment of 5 it fits the actual 111. In the second there is no tax to add, a discount of
    // 0 gives no row, and neither does a salesperson with an empty name. Delivery method 7 keeps
    // its row but shows "--".
    const Case cases[] = {
        {"prices with tax add the tax; an adjustment above 0; a rate without a date",
         R"({"total": 100, "taxAmount": 16, "goodPriceInTax": 1, "discount": 5, "actual": 111,
             "foreignCurrencyCode": "USD", "exchangeRate": 130, "magnifyNum": 1,
             "currencyDTO": {"currencySymbol": "$"}, "deliveryMethod": 2})",
         {{"Sub Total", money("116")},
          {"Adjustment", money("5")},
          {"Total($)", money("111")},
          {"", "1 USD = 130 KES"},
          {"Delivery Method", "Pickup"}},
         {"Salesperson", "Notes"}},
        {"the company currency: no currency lines; an unknown method",
         R"({"total": 50, "actual": 50, "discount": 0, "foreignCurrencyCode": "KES",
             "currencyDTO": {"currencySymbol": "KSh"}, "deliveryMethod": 7, "peopleData": {"id": 3, "name": ""},
             "userField": [{"key": "field1", "value": "P051"}, {"key": "field2", "value": ""}]})",
         {{"Sub Total", money("50")},
          {"Total(KSh)", money("50")},
          {"Delivery Method", "--"},
          {"KRA PIN", "P051"}},
         {"", "Adjustment", "Salesperson", "Delivery days"}},
    };
    List<CustomFieldEntity> fields;
    // These definitions carry the labels, while the order's userField carries the values, and the
    // key joins them. With "P051" under field1 the row "KRA PIN" appears; the empty value under
    // field2 drops "Delivery days".
    for (const char* field : {R"({"field": "field1", "fieldName": "KRA PIN"})",
                              R"({"field": "field2", "fieldName": "Delivery days"})"})
        fields.push_back(CustomFieldEntity::fromJson(Json::parse(field)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaleDetailInfoEntity data;
        // Only the form is filled. The goods lines, the shipping address and the other parts keep
        // their defaults, so the view has to build its rows without them.
        data.form = SaleRecordEntity::fromJson(Json::parse(c.form));
        const auto rows = rowsOf(data, true, fields);
        for (const auto& [label, value] : c.shown)
            EXPECT_EQ(valueOf(rows, label), value) << label.toStdString();
        for (const auto& label : c.absent) EXPECT_FALSE(hasRow(rows, label)) << label.toStdString();
    }
}

TEST_F(SalesDetailViewTest, EachLineShowsWhatIsShippedAndWhatIsLeftToShip) {
    multiCurrency(0);
    auto order = salesPageSeedOrder(7001);  // Basmati Rice 1 of 2 shipped, Cooking Oil 0 of 4
    ASSERT_TRUE(order.info);
    auto& lines = *order.info;
    ASSERT_EQ(lines.size(), 2u);
    // Both extra lines are copies, so the two seed lines keep their quantities and appending to
    // the list cannot disturb the copies while they are being changed.
    auto overShipped = lines[0];
    overShipped.outWarehouseNums = core_module::QuantityElement::from(3);  // more than ordered: nothing left
    auto unknown = lines[1];
    unknown.outWarehouseNums.reset();  // a server that does not say: no rows
    lines.push_back(overShipped);
    lines.push_back(unknown);
    SalesOrdersDetailView view(order, {}, {.showTax = false});
    // Cards and expected texts are matched by position, so this relies on the view adding its
    // cards in the order of the lines. The cards belong to the view, which must stay alive while
    // they are read.
    const auto cards = view.findChildren<SaleGoodsItemView*>();
    ASSERT_EQ(cards.size(), 4);
    // What remains is ordered minus shipped, but not below 0: 2 − 1 = 1, 4 − 0 = 4, and 2 − 3 is
    // shown as 0. The empty pair means that the labels must not exist, which differs from a
    // shipped quantity of 0.
    const std::vector<std::pair<QString, QString>> shown = {
        {"Shipped Quantity: 1", "Remaining: 1"},
        {"Shipped Quantity: 0", "Remaining: 4"},
        {"Shipped Quantity: 3", "Remaining: 0"},
        {"", ""},
    };
    for (int at = 0; at < 4; ++at) {
        SCOPED_TRACE(at);
        const auto texts = cards[at]->texts();
        // The labels are looked up by object name, so renaming them in the card makes this search
        // return null and the test fail even if the texts are right.
        const auto shipped = cards[at]->findChild<core_module::TextView*>("saleGoodsShippedQuantity");
        const auto left = cards[at]->findChild<core_module::TextView*>("saleGoodsLeftQuantity");
        if (shown[at].first.isEmpty()) {
            EXPECT_FALSE(shipped);
            EXPECT_FALSE(left);
            continue;
        }
        ASSERT_TRUE(shipped && left) << texts.join(" | ").toStdString();
        EXPECT_EQ(shipped->text(), shown[at].first);
        EXPECT_EQ(left->text(), shown[at].second);
    }
}

// Guards the step from a loaded order to the panel of the editor. A field forgotten there would
// open the editor with a default, and saving could then overwrite the order's value, so the fields
// are checked one by one, first on a full order and then on a nearly empty one.
TEST(SalesDetailEditMapping, EveryPanelFieldComesFromTheLoadedOrder) {
    const auto order = salesPageSeedOrder(7001);
    const auto panel = salesOrdersEditingOf(order);
    EXPECT_EQ(panel.id, 7001);
    EXPECT_FALSE(panel.goodPriceInTax);  // 2 is "with tax" only for the list
    EXPECT_EQ(panel.customerId, 2201);
    EXPECT_EQ(panel.customerName, "Mama Njeri Shop");
    EXPECT_EQ(panel.priceGradeId, 3);
    EXPECT_EQ(panel.priceGradeName, "Wholesale");
    EXPECT_EQ(panel.peopleId, 17);
    EXPECT_EQ(panel.peopleName, "Peter Kamau");
    EXPECT_EQ(panel.time, QDateTime(QDate(2026, 12, 1), QTime(10, 15)));
    EXPECT_EQ(panel.delivery, QDateTime(QDate(2026, 12, 5), QTime(0, 0)));
    EXPECT_EQ(panel.opening.orderNumber, "SO2612000001");
    EXPECT_EQ(panel.opening.remark, "Ship by sea freight");
    ASSERT_EQ(panel.files.size(), 1u);
    EXPECT_EQ(panel.files[0].name, "po-2231.pdf");
    ASSERT_EQ(panel.skuList.size(), 2u);
    EXPECT_EQ(panel.skuList[0].skuId, 8801);
    EXPECT_EQ(panel.skuList[0].price.price, "14.5");
    EXPECT_EQ(panel.warehouseId, 903);
    EXPECT_EQ(panel.warehouseName, "Central Warehouse");
    EXPECT_EQ(panel.adjustment, "0");
    EXPECT_EQ(panel.deliveryMethod, 1);
    EXPECT_EQ(panel.currencyId, 2);
    EXPECT_EQ(panel.currencyCode, "USD");
    EXPECT_EQ(panel.currencySymbol, "$");
    // The order stores its rate for 100 units: 12950 / 100 = 129.5 is the rate of the panel, and
    // the magnification keeps the 100. Both saved numbers are carried along as well, because the
    // division cannot be relied on to restore them exactly.
    EXPECT_EQ(panel.rateOperation.rate, "129.5");
    EXPECT_EQ(panel.rateOperation.magnification, 100);
    EXPECT_EQ(panel.rateOperation.date, "2026-12-01 00:00:00");
    // the saved values go back unchanged while the rate is not touched
    EXPECT_EQ(panel.rateOperation.savedExchangeRate, "12950");
    EXPECT_EQ(panel.rateOperation.savedMagnifyNum, 100);
    EXPECT_FALSE(panel.shippingAddress);
    ASSERT_EQ(panel.userField.size(), 1u);
    EXPECT_EQ(panel.userField[0].value, "route 4");

    // a bare order: the defaults
    SaleDetailInfoEntity bare;
    // No customer, salesperson or delivery date is given, so the checks below fix what stands in
    // for them: 0 for the ids, an empty name and no date. The magnifyNum of 3 is there to make the
    // division of the rate endless.
    bare.form =
        SaleRecordEntity::fromJson(Json::parse(R"({"discount": 2.5, "exchangeRate": 1, "magnifyNum": 3})"));
    bare.shippingAddress = SaleShippingAddressEntity::fromJson(Json::parse(
        R"({"addressId": 41, "contactName": "Grace", "contactPhone": "0722", "cityName": "Nairobi"})"));
    const auto defaults = salesOrdersEditingOf(bare);
    EXPECT_EQ(defaults.customerId, 0);
    EXPECT_EQ(defaults.peopleId, 0);
    EXPECT_EQ(defaults.peopleName, "");
    EXPECT_FALSE(defaults.delivery);
    EXPECT_TRUE(defaults.time.isValid());  // now
    EXPECT_EQ(defaults.adjustment, "2.5");
    // 1 / 3 has no finite decimal form, so the quotient is cut. It is compared as text, which
    // fixes the number of digits too, while savedExchangeRate still holds the exact "1".
    EXPECT_EQ(defaults.rateOperation.rate, "0.333333333333333333333333333333333333");
    EXPECT_EQ(defaults.rateOperation.savedExchangeRate, "1");
    ASSERT_TRUE(defaults.shippingAddress);
    EXPECT_EQ(defaults.shippingAddress->id, 41);
    EXPECT_EQ(defaults.shippingAddress->contactName, "Grace");
    EXPECT_EQ(defaults.shippingAddress->cityName, "Nairobi");
}

// Keeps the URLs the desktop was asked to open for one scheme.
class SalesPageUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Must stay a slot with this name and a QUrl parameter, because QDesktopServices calls its
    // handler by name through the meta-object system. That is also why the class has Q_OBJECT and
    // the .moc file is included at the end.
    void open(const QUrl& url) { opened << url; }
};

// Keeps at most one page, as a child of the fixture's window. TearDown deletes it before the base
// fixture is taken down, so the page is gone by the time the things it works with are cleaned up.
class SalesDetailPageTest : public SalesDetailTest {
protected:
    void SetUp() override {
        SalesDetailTest::SetUp();
        window.resize(900, 1200);
    }
    void TearDown() override {
        delete page;
        page = nullptr;
        SalesDetailTest::TearDown();
    }
    // Replaces the page of an earlier call and waits until the new one has its tabs and its bloc
    // runs no handler. The request log is emptied last, so later counts leave out the requests of
    // that load. The related documents may still arrive afterwards, so a test that needs them has
    // to wait for the count in their tab.
    void openPage(int64_t id, std::set<QString> rights = kSalesPageAllRights) {
        delete page;
        page = new SalesOrdersDetailPage(
            id,
            {.voidDelay = std::chrono::milliseconds(100), .permission = salesPageRights(std::move(rights))},
            &window);
        page->resize(window.size());
        page->show();
        ASSERT_TRUE(
            pavu_test::spinUntil([&] { return page->tabs() && *page->bloc()->runningHandlers() == 0; }));
        server.clearRequests();
    }
    // A function of its own that returns void, because ASSERT_NE leaves the function it stands in
    // and so cannot be used where a value is returned.
    static void press(QWidget* control) {
        ASSERT_NE(control, nullptr);
        erpClick(control);
    }
    // Becomes null by itself if the page is destroyed elsewhere, for instance with its parent, so
    // the deletes in openPage and TearDown never meet a page that is already gone.
    QPointer<SalesOrdersDetailPage> page;
};

TEST_F(SalesDetailPageTest, ShownAgainAfterADocumentChangedTheOrderAndItsRelatedDocsAreAskedAgain) {
    openPage(7001);
    // The first count has to be in place before the reply changes. Only then does the later step
    // from 3 to 4 prove that the documents were asked for again.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->tabs()->tabText(1) == "Related Docs(3)"; }));
    // the user opens a delivery of the order and revokes it; a second one was partly received
    page->hide();
    // The receipt carries its amount in total, the other three in actual. The cards checked at the
    // end must show 100 for the receipt and the actual amounts for the rest.
    answering("/business/billRelation/relationList", Json::parse(R"([
        {"type": "SO_SALE_OUTBOUND_ORDER", "name": "Delivery Order", "id": 9301, "number": "DO-REVOKED",
         "actual": "452.07", "voided": false},
        {"type": "SO_SALE_OUTBOUND_ORDER", "name": "Delivery Order", "id": 9302, "number": "DO-PART",
         "actual": "225"},
        {"type": "FN_SALE_ORDER_INVOICE", "name": "Invoice", "id": 9303, "number": "INV-1", "actual": "677.07"},
        {"type": "FN_RECEIPT_ORDER", "name": "Receipt", "id": 9304, "number": "RO-1", "total": "100"}])"));
    // Fired while the page is hidden. The page has to remember the change, which documentsChanged
    // reports, and load again once it is shown. Showing it before the flag is set would test a
    // different path.
    core_module::EventHub::fire(DeliveryOrdersEditSuccessEvent{9301});
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->documentsChanged(); }));
    page->show();
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return page->tabs() && page->tabs()->tabText(1) == "Related Docs(4)"; }));
    // openPage emptied the log, so a request found here belongs to the second load: the order
    // itself is asked for again, not just its related documents.
    EXPECT_FALSE(requestsTo("/business/saleOrder/info").empty());
    page->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->relationView()->isVisible(); }));
    std::vector<std::pair<QString, QString>> shown;
    for (auto* card : page->relationView()->cards())
        shown.emplace_back(card->findChild<core_module::TextView*>(QStringLiteral("relationNumber"))->text(),
                           card->findChild<core_module::TextView*>(QStringLiteral("relationAmount"))->text());
    const auto money = [](const char* amount) { return core_module::MoneyFormatter::format(amount); };
    EXPECT_EQ(shown, (std::vector<std::pair<QString, QString>>{{"DO-REVOKED", money("452.07")},
                                                               {"DO-PART", money("225")},
                                                               {"INV-1", money("677.07")},
                                                               {"RO-1", money("100")}}));
}

TEST_F(SalesDetailPageTest, AnApprovedForeignOrderWithItsTabsAndBar) {
    openPage(7001);
    EXPECT_EQ(page->tabs()->tabText(0), "Details");
    // the related documents arrive on their own and are shown a turn after
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->tabs()->tabText(1) == "Related Docs(3)"; }));
    EXPECT_EQ(page->editAction(), nullptr);
    ASSERT_NE(page->menu(), nullptr);
    EXPECT_EQ(page->barActions(),
              (std::vector<SalesAction>{SalesAction::createDelivery, SalesAction::createInvoice}));
    ASSERT_NE(page->barButton(SalesAction::createInvoice), nullptr);
    page->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->relationView()->isVisible(); }));
    EXPECT_EQ(page->relationView()->cards().size(), 3u);
    page->tabs()->setCurrentIndex(0);
    // Lets the posted events of the tab change run before the window is grabbed, so that the
    // picture shows the settled first tab. It is only written to disk; no check compares it.
    pavu_test::drainPostedEvents();
    window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "sales_order_detail_7001.png").string()));

    // the menu lists its items; "Delete" in red
    page->menu()->press();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->menu()->state()->panel() != nullptr; }));
    // Collects the texts in the order the popup holds them. The colour is checked in both
    // directions, so a second item in red fails just as a "Delete" in another colour does.
    QStringList items;
    for (auto* text :
         page->menu()->state()->panel()->findChildren<core_module::TextView*>("salesDetailMenuText")) {
        items << text->text();
        if (text->text() == "Delete")
            EXPECT_EQ(text->style().color, core_module::R::color().deleteRed);
        else
            EXPECT_NE(text->style().color, core_module::R::color().deleteRed);
    }
    EXPECT_EQ(items, QStringList({"Share", "Print", "Delete", "Revoke Approval", "Close", "Void"}));
    // an item closes the popup, then runs
    QWidget* close = nullptr;
    for (auto* item : page->menu()->state()->panel()->findChildren<zu_devora_zar::SingleGestureDetector*>(
             "salesDetailMenuItem"))
        if (item->accessibleName() == "Close") close = item;
    ASSERT_NE(close, nullptr);
    // The cast is sound because the pointer was taken from a search for exactly this type; it was
    // kept as a QWidget only.
    static_cast<zu_devora_zar::SingleGestureDetector*>(close)->tap();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !requestsTo("/business/saleOrder/closeOrder").empty(); }));
    // Two outcomes are accepted: the page no longer has this menu, or the menu is there with its
    // popup closed. Hence the null check before its state is asked.
    EXPECT_FALSE(page->menu() && page->menu()->state()->isShowing());
}

TEST_F(SalesDetailPageTest, ThePendingOrderOffersEditingAndNoStatusOffersNothing) {
    openPage(7002);
    ASSERT_NE(page->editAction(), nullptr);
    EXPECT_EQ(page->barActions(), std::vector<SalesAction>{SalesAction::approve});
    // The same order with the print right alone loses the edit action and its only bar button.
    // With nothing left to offer, the bar itself must be gone rather than stay empty.
    openPage(7002, {"sor_print"});
    EXPECT_EQ(page->editAction(), nullptr);
    EXPECT_EQ(page->bottomBar(), nullptr);
    EXPECT_EQ(page->menuActions(), (std::vector<SalesAction>{SalesAction::share, SalesAction::print}));

    // The reply is tied to id 7009. Its status code 99 is not one the page knows, so the order
    // loads and gets its tabs, but neither menu nor bar.
    answering("/business/saleOrder/info",
              Json::parse(R"({"form": {"id": 7009, "number": "SO-X", "orderStatus": 99}})"),
              {{"id", "7009"}});
    openPage(7009);
    EXPECT_EQ(page->menu(), nullptr);
    EXPECT_EQ(page->bottomBar(), nullptr);
}

TEST_F(SalesDetailPageTest, VoidAndDeleteAskFirstTheOtherActionsGoAtOnce) {
    openPage(7001);
    // "Void", then Cancel: nothing is sent
    page->run(SalesAction::voidOrder);
    auto* route = waitDialog();
    ASSERT_NE(route, nullptr);
    auto* dialog = qobject_cast<SaleOrderInvalidTipDialog*>(route->content());
    ASSERT_NE(dialog, nullptr);
    press(dialog->cancelButton());
    // The cancelled dialog must be closed before the action runs again; otherwise waitDialog could
    // hand back the old one and the reason would be typed into it.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
    // a confirmed reason is sent
    page->run(SalesAction::voidOrder);
    route = waitDialog();
    dialog = qobject_cast<SaleOrderInvalidTipDialog*>(route->content());
    dialog->reasonField()->setPlainText("Duplicate order");
    press(dialog->confirmButton());
    // The log has been running since openPage, so exactly one request also proves that the
    // cancelled round sent nothing.
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("/business/saleOrder/invalid").size() == 1; }));
    // The reason travels in the body under the key "type".
    EXPECT_EQ(bodyOf(requestsTo("/business/saleOrder/invalid")[0])["type"], "Duplicate order");

    // "Delete" asks: Cancel sends nothing, Confirm deletes
    page->run(SalesAction::destroy);
    clickIn(waitDialog(), "cancel");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
    page->run(SalesAction::destroy);
    auto* question = waitDialog();
    ASSERT_NE(question, nullptr);
    clickIn(question, "confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("/business/saleOrder/destroy").size() == 1; }));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kSalesOrdersRouteName; }));
    // Still the single request from the confirmed void: neither the cancelled nor the confirmed
    // delete went down that path.
    EXPECT_EQ(requestsTo("/business/saleOrder/invalid").size(), 1u);
}

TEST_F(SalesDetailPageTest, TheBarsButtonsAddTheirEventsAtOnce) {
    openPage(7003);  // closed: the build buttons
    openPage(7002);
    press(page->barButton(SalesAction::approve));
    ASSERT_NE(waitDialog(), nullptr);  // the credit check's question: the approval has started
    EXPECT_EQ(requestsTo("/business/customerCreditLimit/check").size(), 1u);
    // Closes the question before the next page opens, so that no dialog of the old order is left
    // in front of it.
    clickIn(openDialogs().front(), "cancel");
    answering("/business/saleOrder/info",
              Json::parse(R"({"form": {"id": 7011, "number": "SO-Y", "orderStatus": 15}})"),
              {{"id", "7011"}});
    openPage(7011);
    press(page->barButton(SalesAction::open));
    ASSERT_TRUE(
        pavu_test::spinUntil([&] { return requestsTo("/business/saleOrder/closeOrder").size() == 1; }));
    // Opening an order uses the closeOrder path as well, so the path alone does not show what was
    // asked. The body has to say it, with changeStatus 0.
    EXPECT_EQ(bodyOf(requestsTo("/business/saleOrder/closeOrder")[0])["changeStatus"], 0);
}

TEST_F(SalesDetailPageTest, CreatingADeliveryOrAnInvoiceOpensItsEditor) {
    openPage(7001);
    press(page->barButton(SalesAction::createDelivery));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kDeliveryCreationRouteName; }));
    // The cast gives null if the route on top carries arguments of another type, so the check
    // after it covers the type as well as the presence of the built order.
    const auto delivery =
        std::dynamic_pointer_cast<const DeliveryCreationRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(delivery && delivery->association.form);
    // the built order's salesperson gives way to the loaded one
    ASSERT_TRUE(delivery->association.form->peopleData);
    EXPECT_EQ(delivery->association.form->peopleData->name, "Peter Kamau");
    // The ids are sent as a list even for a single order, and the type names the document to be
    // built, not the sales order it comes from.
    EXPECT_EQ(bodyOf(requestsTo("/business/saleOrder/build")[0]),
              Json::parse(R"({"id":[7001],"type":"SO_SALE_OUTBOUND_ORDER"})"));
    navigator->pop();

    press(page->barButton(SalesAction::createInvoice));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kInvoiceEditRouteName; }));
    EXPECT_TRUE(std::dynamic_pointer_cast<const InvoiceEditRouteArgs>(root->top()->page()->args()));
    // Index 1, because the log was not cleared after the delivery was built and its request still
    // stands at index 0.
    EXPECT_EQ(bodyOf(requestsTo("/business/saleOrder/build")[1])["type"], "FN_SALE_ORDER_INVOICE");
    navigator->pop();

    // a failed build opens nothing (a second tap of the same button, past its tap guard)
    failing("/business/saleOrder/build", "Nothing left to ship");
    qobject_cast<core_module::detail::ButtonBox*>(page->barButton(SalesAction::createDelivery))
        ->gestureDetector()
        ->setThrottle(false);
    press(page->barButton(SalesAction::createDelivery));
    ASSERT_TRUE(pavu_test::spinUntil([&] { return transferStockToastText() == "Nothing left to ship"; }));
    EXPECT_EQ(topRoute(), kSalesOrdersDetailRouteName);
    // The loading display has to end on the failing path too, not only when an editor opens.
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    // the edit pushes the panel of the loaded order
    openPage(7002);
    page->editSalesOrders();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == kSalesOrdersCreationRouteName; }));
    const auto edit =
        std::dynamic_pointer_cast<const SalesOrdersCreationRouteArgs>(root->top()->page()->args());
    ASSERT_TRUE(edit);
    // The panel is a variant. get_if gives null when it holds another alternative, so this proves
    // that the editor was opened for editing an existing order.
    const auto* panel = std::get_if<SalesOrdersEditing>(&edit->param.panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->id, 7002);
    EXPECT_EQ(panel->opening.orderNumber, "SO2612000002");
}

TEST_F(SalesDetailPageTest, AConfirmedCallOpensTheDialler) {
    answering("/business/saleOrder/info",
              Json::parse(R"({"form": {"id": 7012, "number": "SO-Z", "orderStatus": 10},
                              "shippingAddress": {"contactName": "Grace", "contactPhone": "0722000111"}})"),
              {{"id", "7012"}});
    SalesPageUrls urls;
    // Takes over the tel scheme for this test, so the call is recorded in `urls` and no outside
    // program is started.
    QDesktopServices::setUrlHandler("tel", &urls, "open");
    // A shared_ptr runs its deleter even for a null pointer, so this one serves as a scope guard:
    // the handler is removed even when an ASSERT leaves the test early. It is declared after
    // `urls` and thus destroyed first, so the handler never points to a dead object.
    const std::shared_ptr<void> unset(nullptr, [](void*) { QDesktopServices::unsetUrlHandler("tel"); });
    openPage(7012);
    auto* details = page->detailsView();
    ASSERT_NE(details, nullptr);
    QWidget* row = nullptr;
    for (auto* view : details->findChildren<DeliveryView*>()) row = view->phoneRow();
    ASSERT_NE(row, nullptr);
    auto* phoneRow = static_cast<zu_devora_zar::SingleGestureDetector*>(row);
    phoneRow->setThrottle(false);  // two taps in a row, the second after the first dialog
    phoneRow->tap();
    clickIn(waitDialog(), "cancel");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
    phoneRow->tap();
    clickIn(waitDialog(), "confirm");
    ASSERT_TRUE(pavu_test::spinUntil([&] { return !urls.opened.isEmpty(); }));
    // The list holds a single entry although the row was tapped twice, so the cancelled question
    // opened nothing.
    EXPECT_EQ(urls.opened, QList<QUrl>{QUrl("tel:0722000111")});
}

TEST_F(SalesDetailPageTest, AnOrderLoadedWithoutDataOrAFailedLoadShowsTheRetry) {
    answering("/business/saleOrder/info", nullptr, {{"id", "7013"}});
    delete page;
    // Built by hand, because openPage waits for tabs and this page has none without an order. Here
    // the end of the running handlers is the only thing to wait for.
    page = new SalesOrdersDetailPage(7013, {.permission = salesPageRights(kSalesPageAllRights)}, &window);
    page->show();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return *page->bloc()->runningHandlers() == 0; }));
    pavu_test::drainPostedEvents();
    ASSERT_NE(page->body(), nullptr);
    EXPECT_NE(page->body()->findChild<core_module::ErrorRetryWidget*>(), nullptr);
    // the retry loads again
    auto* retry = page->body()->findChild<core_module::ErrorRetryWidget*>()->retryButton();
    // Emptied just before the tap, so the one request counted below is the retry and not the first
    // load.
    server.clearRequests();
    press(retry);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return requestsTo("/business/saleOrder/info").size() == 1; }));
}

TEST(SalesDetailRoute, WithoutArgumentsTheRouteFailsAndAnyTypeBuildsASalesOrder) {
    const auto& pages = erpRoutePages();
    const auto found = pages.find(QString::fromLatin1(kSalesOrdersDetailRouteName));
    ASSERT_NE(found, pages.end());
    // Without an id there is nothing to load, so the builder must throw rather than return a page
    // for an empty order.
    EXPECT_THROW(found->second(core_module::PageRouteInfo(QString::fromLatin1(kSalesOrdersDetailRouteName))),
                 core_module::MissingOrInvalidParameterError);
    SalesOrdersDetailRouteArgs args;
    args.id = 7004;
    args.type = "FN_RECEIPT_ORDER";
    // The built page has no parent here, so the test owns it and the unique_ptr deletes it.
    std::unique_ptr<QWidget> built(found->second(core_module::argsRoute(kSalesOrdersDetailRouteName, args)));
    auto* page = qobject_cast<SalesOrdersDetailPage*>(built.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->id(), 7004);
    // The arguments ask for FN_RECEIPT_ORDER, yet page and bloc must both carry SO_SALE_ORDER. The
    // type passed with the route has no say in what this page loads.
    EXPECT_EQ(page->type(), "SO_SALE_ORDER");
    EXPECT_EQ(page->bloc()->state().type, "SO_SALE_ORDER");
}

}  // namespace
}  // namespace erp_module::test

#include "erp_sales_detail_page_test.moc"
