/*
 * Opens the goods option sheets against the fixture's server and checks what they list, mark,
 * report and ask for. A test either shows a sheet through open() and reads the list state of the
 * view, or calls loadPage() on the sheet itself to see the counters of a single page. The requests
 * received can be read back and a path can be made to refuse or answer differently, so counts of
 * requests and toasts depend on what a test did before. Two kinds of list occur: those fetched
 * whole and cut into pages locally, and those the server pages.
 */
#include "erp_module/src/http/erp_goods_option_api.h"
#include "erp_module/src/ui/selector/goods_option_selector_sheets.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

class ErpGoodsOptionSheetsTest : public ErpServedSheetTest {
public:
    // The caller has to name Sheet, since it cannot be deduced from Sheet::Params; for the same
    // reason a plain {} works as the argument. The debounce in the params is overwritten with the
    // fixture's table, whatever the caller set. The returned pointer lets a test call onSearch,
    // loadPage or itemText on the sheet that is showing.
    template <class Sheet, class... Extra>
    std::shared_ptr<Sheet> open(typename Sheet::Params params, Extra... extra) {
        params.debounce = &debounce.table;
        auto sheet = std::make_shared<Sheet>(params, extra...);
        sheet->show();
        openSheet();
        return sheet;
    }
    // Scrolls until the list has ended.
    bool toTheEnd() {
        // Both parts are needed: while a page is still loading, hasNextPage does not yet reflect
        // what that page brings.
        return scrollUntil([&] { return !view->listState().hasNextPage && !view->listState().isLoading; });
    }
    // The standard row text of every listed record, built or not.
    template <class T, class Sheet>
    std::vector<QString> listedTexts(const Sheet& sheet) const {
        return textsOf<T>(sheet, view->listState().items());
    }
    template <class T, class Sheet>
    std::vector<QString> firstPageTexts(const Sheet& sheet) const {
        return textsOf<T>(sheet, firstPage());
    }
    template <class T, class Sheet, class Records>
    static std::vector<QString> textsOf(const Sheet& sheet, const Records& records) {
        // The list holds its records without their type, so T must be the record type the sheet
        // really lists: static_pointer_cast does not check it.
        std::vector<QString> texts;
        for (const auto& record : records)
            texts.push_back(sheet.itemText(*std::static_pointer_cast<const T>(record)));
        return texts;
    }
    static std::vector<std::string> codesOf(const std::optional<PageEntity<GoodsEtimsOptionData>>& page) {
        std::vector<std::string> codes;
        // No page and an empty page both give an empty vector, so a test that needs the difference
        // has to check the page itself.
        if (!page) return codes;
        for (const auto& option : page->dataOrEmpty()) codes.push_back(option.code);
        return codes;
    }
};

TEST_F(ErpGoodsOptionSheetsTest, TheLocalEtimsListsAreCutIntoPagesOfTwentyAndFetchedForEveryPage) {
    // This sheet is not shown, so the requests counted below come from the four loadPage calls.
    // The 45 units make 3 pages of 20, 20 and 5, and page 4 is an empty page with the same
    // counters, not a failure.
    GoodsEtimsSelectorBottomSheet sheet({}, GoodsEtimsSelectorType::packagingUnit);
    struct Case {
        int64_t page;
        std::size_t count;
        std::string first;
    };
    for (const Case& c : {Case{1, 20, "P01"}, Case{2, 20, "P21"}, Case{3, 5, "P41"}, Case{4, 0, ""}}) {
        SCOPED_TRACE(c.page);
        const auto page = pavu_test::await(sheet.loadPage(c.page));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->total, 45);
        EXPECT_EQ(page->size, 20);
        EXPECT_EQ(page->current, c.page);
        EXPECT_EQ(page->pages, 3);
        const auto codes = codesOf(page);
        ASSERT_EQ(codes.size(), c.count);
        if (c.count) {
            EXPECT_EQ(codes.front(), c.first);
        }
    }
    // Four pages, four fetches: the full list is not kept from one page to the next.
    EXPECT_EQ(requestsTo("/api/base/digitax/items/enum/packaging-unit").size(), 4u);

    // exactly 20 quantity units: a full page, so the sheet asks once more and gets an empty one
    open<GoodsEtimsSelectorBottomSheet>({}, GoodsEtimsSelectorType::quantityUnit);
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->title(), QStringLiteral("Quantity Unit"));
    EXPECT_EQ(firstPage().size(), 20u);
    EXPECT_TRUE(wentOnAfterFirstPage());
    ASSERT_TRUE(toTheEnd());
    // The keys are the page numbers asked for. Page 2 adds no record but ends the list, which
    // leaves 20 rows after two requests and no error.
    EXPECT_EQ(view->listState().keys, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(view->listState().items().size(), 20u);
    EXPECT_FALSE(view->listState().error);
    EXPECT_EQ(requestsTo("/api/base/digitax/items/enum/quantity-unit").size(), 2u);
}

// The sheet trims the text and filters the fetched list itself, so total counts the matches: KENYA
// gives 1, not 22. Codes are left out of the search, which is why zz finds nothing although a
// record has the code ZZ.
TEST_F(ErpGoodsOptionSheetsTest, TheEtimsSearchLooksAtNameAndDescriptionInAnyCaseNeverAtTheCode) {
    struct Case {
        QString text;
        std::vector<std::string> codes;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("KENYA"), {"KE"}},
        {QStringLiteral("  kenya "), {"KE"}},
        {QStringLiteral("JAMHURI"), {"KE", "UG", "TZ"}},  // the second names
        {QStringLiteral("zz"), {}},                       // Atlantis's code only
        {QStringLiteral("nowhere land"), {"ZZ"}},
    };
    GoodsEtimsSelectorBottomSheet sheet({}, GoodsEtimsSelectorType::originCountry);
    const auto all = pavu_test::await(sheet.loadPage(1));
    EXPECT_EQ(all->total, 22);
    EXPECT_EQ(codesOf(all).size(), 20u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        sheet.onSearch(c.text);
        const auto page = pavu_test::await(sheet.loadPage(1));
        EXPECT_EQ(codesOf(page), c.codes);
        EXPECT_EQ(page->total, int64_t(c.codes.size()));
    }
    // ids come as numbers and as texts
    sheet.onSearch(QStringLiteral("uganda"));
    EXPECT_EQ(pavu_test::await(sheet.loadPage(1))->dataOrEmpty().front().id, 101);
}

TEST_F(ErpGoodsOptionSheetsTest, AnOptionIsMarkedByIdAndCodeWhateverItsNames) {
    GoodsEtimsSelectorBottomSheet::Params params;
    // Id 0 with code P02 has to match the listed Pack 2 although the name differs. Both parts
    // count: the same code with id 1 is a different option.
    params.initialValue = GoodsEtimsOptionData{0, "P02", "an old name", ""};
    std::vector<std::string> picked;
    // Collecting into a vector makes a choice that is reported twice show up as two entries.
    params.onSelected = [&](std::optional<GoodsEtimsOptionData> option) { picked.push_back(option->code); };
    open<GoodsEtimsSelectorBottomSheet>(params, GoodsEtimsSelectorType::packagingUnit);
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->title(), QStringLiteral("Packaging Unit"));
    EXPECT_EQ(markedTexts(), std::vector<QString>{QStringLiteral("Pack 2")});
    EXPECT_FALSE((GoodsEtimsOptionData{1, "P02", "", ""} == GoodsEtimsOptionData{0, "P02", "", ""}));
    tapRow(QStringLiteral("Pack 5"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(picked, std::vector<std::string>{"P05"});
}

// Here the server does the paging: 23 records come as pages of 20 and 3. The search text goes out
// with its spaces, while the locally filtered country list trims it.
TEST_F(ErpGoodsOptionSheetsTest, ItemClassificationsArePagedByTheServerWithTheSearchTextAsItCame) {
    GoodsEtimsSelectorBottomSheet::Params params;
    params.initialValue = GoodsEtimsOptionData{5003, "50100003", "", ""};
    const auto sheet =
        open<GoodsEtimsSelectorBottomSheet>(params, GoodsEtimsSelectorType::itemClassificationCode);
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->title(), QStringLiteral("Item Classification Code"));
    EXPECT_EQ(markedTexts(), std::vector<QString>{QStringLiteral("Class 3")});
    ASSERT_TRUE(toTheEnd());
    EXPECT_EQ(view->listState().items().size(), 23u);
    const auto asked = requestsTo("/api/base/digitax/items/item-classification/list");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(json::parse(asked[1].body), json::parse(R"({"page":2,"size":20,"searchWord":""})"));

    sheet->onSearch(QStringLiteral("  Class 2 "));
    const auto page = pavu_test::await(sheet->loadPage(1));
    // the search's own refresh may ask for page 2 beside this page 1: each carries the text as it came
    std::vector<json> searched;
    for (const auto& request : requestsTo("/api/base/digitax/items/item-classification/list"))
        searched.push_back(json::parse(request.body));
    // Cuts off the requests made before the search, which carry an empty searchWord and would fail
    // the check of each body below. This relies on requests being listed in the order they came.
    searched.erase(searched.begin(), searched.begin() + static_cast<std::ptrdiff_t>(asked.size()));
    EXPECT_NE(std::find(searched.begin(), searched.end(),
                        json::parse(R"({"page":1,"size":20,"searchWord":"  Class 2 "})")),
              searched.end());
    for (const auto& body : searched) EXPECT_EQ(body["searchWord"], "  Class 2 ");
    // the server's counters, read from texts as from numbers
    EXPECT_EQ(page->total, 23);
    EXPECT_EQ(page->size, 20);
    EXPECT_EQ(page->current, 1);
    EXPECT_EQ(page->pages, 2);
    // Class 3 has the id 5003, so 5021 fits the 21st record, the first one past a page of 20.
    const auto second = pavu_test::await(sheet->loadPage(2));
    EXPECT_EQ(second->dataOrEmpty().front().id, 5021);
    EXPECT_EQ(second->dataOrEmpty().front().description, "");
}

// Page 1 joins two sources: 20 tax types and 4 groups, 24 rows in all. Page 2 adds tax types
// alone, which makes 26. The groups follow the tax types of page 1, so in the full list they stand
// before the rows of page 2.
TEST_F(ErpGoodsOptionSheetsTest, SalesTaxOffersTaxTypesAsSingleRatesAndTheEnabledGroupsOnPageOneOnly) {
    GoodsSaleTaxSelectionBottomSheet::Params params;
    const auto sheet = open<GoodsSaleTaxSelectionBottomSheet>(params);
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->title(), QStringLiteral("Sales Tax"));
    auto texts = firstPageTexts<SaleTaxSelection>(*sheet);
    ASSERT_EQ(texts.size(), 24u);
    EXPECT_EQ(texts.front(), QStringLiteral("Tax 1 (1%)"));
    // the rate and the group the seeded goods carry, so a line read from a kept order can be mended
    EXPECT_EQ(texts[6], QStringLiteral("VAT (16%)"));
    EXPECT_EQ(
        std::vector<QString>(texts.end() - 4, texts.end()),
        (std::vector<QString>{QStringLiteral("VAT and excise (36%)"), QStringLiteral("VAT and levy (17.5%)"),
                              QStringLiteral("Tourism (2%)"), QStringLiteral("Fuel (7.5%)")}));
    ASSERT_TRUE(toTheEnd());
    texts = listedTexts<SaleTaxSelection>(*sheet);
    ASSERT_EQ(texts.size(), 26u);  // page 2: two of its five tax types have a usable id
    EXPECT_EQ(texts[24], QStringLiteral("Excise (20%)"));
    EXPECT_EQ(texts[25], QStringLiteral("Exempt (0%)"));
    // Counted before the direct loadPage(1) further down, which loads page 1 anew and could add a
    // request for the groups.
    EXPECT_EQ(requestsTo("/api/base/taxGroup/availableSelections").size(), 1u);
    EXPECT_EQ(requestsTo("/api/base/taxGroup/availableSelections")[0].query.at("query"), "");
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_sales_tax_sheet.png").string())));

    const auto page = pavu_test::await(sheet->loadPage(1));
    const auto selections = page->dataOrEmpty();
    const auto& first = selections.front();
    EXPECT_EQ(first.contractVersion(), 1);
    EXPECT_EQ(first.selectionType(), SaleTaxSelectionType::singleRate);
    EXPECT_EQ(first.selectionId(), 1);
    // The selection keeps the rate as served, 1.00, while its row shows 1%. A single rate has one
    // component, which carries the tax type's own id and rate.
    EXPECT_EQ(first.aggregateRate(), "1.00");
    ASSERT_EQ(first.components().size(), 1u);
    EXPECT_EQ(first.components()[0].taxItemId, 1);
    EXPECT_EQ(first.components()[0].rate, "1.00");
    // The total matches what this page offers, 20 tax types and 4 groups, and no number of pages
    // is given.
    EXPECT_EQ(page->total, 24);
    EXPECT_EQ(page->size, 20);
    EXPECT_FALSE(page->pages);
}

// The id arrives as text and has to be a whole number above 0 to become a selection. Other tax
// types are dropped without an error, so a page can list fewer rows than the server sent.
TEST_F(ErpGoodsOptionSheetsTest, TaxTypesWithoutAPositiveWholeIdGiveNoSelection) {
    struct Case {
        std::string id;
        bool offered;
    };
    for (const Case& c : {Case{"7", true}, Case{"0", false}, Case{"", false}, Case{"abc", false},
                          Case{"-3", false}, Case{"2.5", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(saleTaxSelectionsOf({TaxTypeEntity{.id = c.id, .taxName = "T", .taxRate = "1"}}).size(),
                  c.offered ? 1u : 0u);
    }
}

// Only the groups are refused, yet page 1 fails as a whole. The list carries the sheet's general
// message, while the server's own text goes to the toast, once.
TEST_F(ErpGoodsOptionSheetsTest, AFailedGroupRequestFailsTheFirstSalesTaxPageWithTheSheetsError) {
    refuse("/api/base/taxGroup/availableSelections", "Tax groups are resting");
    open<GoodsSaleTaxSelectionBottomSheet>({});
    ASSERT_TRUE(settled());
    ASSERT_TRUE(view->listState().error);
    EXPECT_EQ(view->listState().error->message, QStringLiteral("No network, please try again later"));
    EXPECT_EQ(view->list()->status(), core_module::PagingStatus::firstPageError);
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(toasts.shown, 1);
    EXPECT_EQ(toasts.lastText, QStringLiteral("Tax groups are resting"));

    server.clearFaults();
    view->list()->refresh();
    // isLoading alone could still be false before the refresh has begun, so the wait also asks for
    // the 24 rows.
    ASSERT_TRUE(spinUntil([&] { return !view->listState().isLoading && firstPage().size() == 24; }));
    EXPECT_FALSE(view->listState().error);
}

// The two sheets write the same tax type differently. The tax type sheet puts the rate in as
// served, 7.50, and leaves it out in the case with emptyRateFlag 1. The sales tax sheet drops
// trailing zeros, 7.50 to 7.5, shows an empty or unreadable rate as 0, and gives an empty row text
// for a blank name.
TEST_F(ErpGoodsOptionSheetsTest, RowTextsOfTaxTypesAndSalesTaxes) {
    GoodsTaxTypeSelectorBottomSheet taxTypes(GoodsTaxTypeSelectorBottomSheet::Params{});
    GoodsSaleTaxSelectionBottomSheet salesTax(GoodsSaleTaxSelectionBottomSheet::Params{});
    struct Case {
        TaxTypeEntity taxType;
        QString taxTypeRow;
        QString salesTaxRow;
    };
    const std::vector<Case> cases = {
        {{.id = "3", .taxName = "VAT", .taxRate = "16"}, "VAT(16%)", "VAT (16%)"},
        {{.id = "3", .taxName = "VAT", .taxRate = "16.00"}, "VAT(16.00%)", "VAT (16%)"},
        {{.id = "3", .taxName = "Levy", .taxRate = "7.50"}, "Levy(7.50%)", "Levy (7.5%)"},
        {{.id = "3", .taxName = "Exempt", .taxRate = "", .emptyRateFlag = 1}, "Exempt", "Exempt (0%)"},
        {{.id = "3", .taxName = "Odd", .taxRate = "n/a"}, "Odd(n/a%)", "Odd (0%)"},
        {{.id = "3", .taxName = "  ", .taxRate = "5"}, "  (5%)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taxType.taxName + "/" + c.taxType.taxRate);
        EXPECT_EQ(taxTypes.itemText(c.taxType), c.taxTypeRow);
        EXPECT_EQ(salesTax.itemText(saleTaxSelectionsOf({c.taxType}).at(0)), c.salesTaxRow);
    }

    const auto sheet = open<GoodsTaxTypeSelectorBottomSheet>({});
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->title(), QStringLiteral("Tax Rate"));
    EXPECT_EQ(rowTexts().front(), QStringLiteral("Tax 1(1.00%)"));
    ASSERT_TRUE(toTheEnd());
    const auto texts = listedTexts<TaxTypeEntity>(*sheet);
    EXPECT_EQ(texts.size(), 25u);  // the legacy sheet lists every tax type as served
    EXPECT_EQ(texts[21], QStringLiteral("Exempt"));
}

// The sheet leaves out unit 705 itself, so the first page of the search has 19 rows from 20
// records. Whether more pages follow must be judged by the 20 the server sent: judged by the 19
// rows, the list would stop there. In the end 45 units less 1 make 44.
TEST_F(ErpGoodsOptionSheetsTest, UnitsLeaveOutTheExcludedOnesAndStillReachTheLaterPages) {
    const auto sheet = open<GoodsUnitSelectorBottomSheet>({}, std::set<int64_t>{705});
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->title(), QStringLiteral("Unit of Measure"));
    EXPECT_EQ(rowTexts(), (std::vector<QString>{QStringLiteral("Piece"), QStringLiteral("Dozen"),
                                                QStringLiteral("Carton")}));
    sheet->onSearch(QStringLiteral("many"));
    // The three units listed before also count as loaded, so the wait looks for the 19 rows of the
    // search.
    ASSERT_TRUE(spinUntil([&] { return !view->listState().isLoading && firstPage().size() == 19; }));
    EXPECT_TRUE(wentOnAfterFirstPage());  // the server sent a full page
    ASSERT_TRUE(toTheEnd());
    const auto texts = listedTexts<GoodsUnitData>(*sheet);
    EXPECT_EQ(texts.size(), 44u);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Unit 5")), 0);
    EXPECT_EQ(texts.back(), QStringLiteral("Unit 45"));
    const auto asked = requestsTo("/api/base/unit/record");
    EXPECT_EQ(json::parse(asked.back().body),
              json::parse(R"({"page":3,"size":20,"query":"many","state":true})"));

    const auto page = pavu_test::await(sheet->loadPage(1));
    // The counters stay the server's: 45 still includes the excluded unit.
    EXPECT_EQ(page->total, 45);
    EXPECT_EQ(page->size, 20);
    EXPECT_EQ(page->current, 1);
    EXPECT_EQ(page->pages, 3);
}

// The outer shape and the entries are treated differently. A payload of the wrong outer shape
// counts as empty and brings no toast. An entry of the wrong kind fails the whole page with one
// toast, so even the good Kenya entry beside the 7 is not listed.
TEST_F(ErpGoodsOptionSheetsTest, WrongPayloadShapesGiveAnEmptyListOrAFailure) {
    struct Case {
        const char* name;
        std::string path;
        std::string info;
        // A shared_ptr<void> lets one table hold makers for different sheets. It still destroys
        // the object as its real type, and it holds the sheet while the case runs.
        std::function<std::shared_ptr<void>(ErpGoodsOptionSheetsTest&)> make;
        std::size_t rows;
        bool fails;
    };
    const auto etims = [](GoodsEtimsSelectorType type) {
        return [type](ErpGoodsOptionSheetsTest& test) -> std::shared_ptr<void> {
            return test.template open<GoodsEtimsSelectorBottomSheet>({}, type);
        };
    };
    const auto salesTax = [](ErpGoodsOptionSheetsTest& test) -> std::shared_ptr<void> {
        return test.open<GoodsSaleTaxSelectionBottomSheet>({});
    };
    // The sales tax cases count rows from two sources: the 20 tax types remain when the groups are
    // a text, one group found under records makes 21, and a group of an unknown type takes the tax
    // types down with it, leaving 0.
    const std::vector<Case> cases = {
        {"countries as an object", "/api/base/digitax/items/country/list", R"({"id":1})",
         etims(GoodsEtimsSelectorType::originCountry), 0, false},
        {"countries with a number among them", "/api/base/digitax/items/country/list",
         R"([{"id":1,"countryNameEn":"Kenya"},7])", etims(GoodsEtimsSelectorType::originCountry), 0, true},
        {"unit codes as a text", "/api/base/digitax/items/enum/packaging-unit", R"("P01")",
         etims(GoodsEtimsSelectorType::packagingUnit), 0, false},
        {"classifications as a list", "/api/base/digitax/items/item-classification/list", R"([{"id":1}])",
         etims(GoodsEtimsSelectorType::itemClassificationCode), 0, false},
        {"classifications with a text among them", "/api/base/digitax/items/item-classification/list",
         R"({"data":[{"itemClsNm":"A"},"B"]})", etims(GoodsEtimsSelectorType::itemClassificationCode), 0,
         true},
        {"groups as a text", "/api/base/taxGroup/availableSelections", R"("none")", salesTax, 20, false},
        {"groups under records", "/api/base/taxGroup/availableSelections",
         R"({"data":null,"records":[{"selectionType":"TAX_GROUP","selectionId":5,"selectionName":"G"}]})",
         salesTax, 21, false},
        {"a group of an unknown type", "/api/base/taxGroup/availableSelections",
         R"([{"selectionType":"BOGUS","selectionId":5}])", salesTax, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the answer of the case before, so each case departs from the normal server in one
        // path.
        server.clearFaults();
        answer(c.path, c.info);
        // The toast counter runs on through the cases, so each one compares the difference, taken
        // after the drain to include late toasts.
        const int toastsBefore = toasts.shown;
        const auto sheet = c.make(*this);
        ASSERT_TRUE(settled());
        EXPECT_EQ(view->listState().items().size(), c.rows);
        pavu_test::drainUntilQuiet();
        EXPECT_EQ(toasts.shown - toastsBefore, c.fails ? 1 : 0);
        core_module::RouteHost::pop(view);
        ASSERT_TRUE(closed());
    }
    server.clearFaults();
}

// A refused request of these lists ends as an empty list without an error, unlike the sales tax
// sheet, whose first page holds one when its groups are refused. The reason reaches the user
// through the toast.
TEST_F(ErpGoodsOptionSheetsTest, EveryFailedRequestToastsItsMessageOnceAndEndsTheList) {
    struct Case {
        const char* name;
        std::string path;
        std::function<std::shared_ptr<void>(ErpGoodsOptionSheetsTest&)> make;
    };
    const std::vector<Case> cases = {
        {"packaging units", "/api/base/digitax/items/enum/packaging-unit",
         [](auto& t) -> std::shared_ptr<void> {
             return t.template open<GoodsEtimsSelectorBottomSheet>({}, GoodsEtimsSelectorType::packagingUnit);
         }},
        {"item classifications", "/api/base/digitax/items/item-classification/list",
         [](auto& t) -> std::shared_ptr<void> {
             return t.template open<GoodsEtimsSelectorBottomSheet>(
                 {}, GoodsEtimsSelectorType::itemClassificationCode);
         }},
        {"tax rates", "/api/base/taxType/dropdownPage",
         [](auto& t) -> std::shared_ptr<void> {
             return t.template open<GoodsTaxTypeSelectorBottomSheet>({});
         }},
        {"units", "/api/base/unit/record",
         [](auto& t) -> std::shared_ptr<void> {
             // The set is spelled out because a parameter pack cannot deduce a type from {}.
             return t.template open<GoodsUnitSelectorBottomSheet>({}, std::set<int64_t>{});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        refuse(c.path, "Options are resting");
        const int toastsBefore = toasts.shown;
        const auto sheet = c.make(*this);
        ASSERT_TRUE(settled());
        pavu_test::drainUntilQuiet();
        EXPECT_EQ(view->list()->status(), core_module::PagingStatus::noItemsFound);
        EXPECT_FALSE(view->listState().error);
        EXPECT_EQ(toasts.shown - toastsBefore, 1);
        EXPECT_EQ(toasts.lastText, QStringLiteral("Options are resting"));
        // The sheet is closed and waited for, so the next case does not open on top of it.
        core_module::RouteHost::pop(view);
        ASSERT_TRUE(closed());
    }
    server.clearFaults();
}

}  // namespace
}  // namespace erp_module::test
