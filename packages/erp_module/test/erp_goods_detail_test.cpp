// The goods detail against tools/devserver's seed goods: the bloc, the sections, the stock sheet,
// the price-and-inventory page, the carousel and the description.
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/goods/bloc/goods_detail_bloc.h"
#include "erp_module/src/goods/screen/goods_detail_page.h"
#include "erp_module/src/goods/screen/goods_detail_row_view.h"
#include "erp_module/src/goods/screen/goods_detail_sections.h"
#include "erp_module/src/goods/screen/goods_detail_texts.h"
#include "erp_module/src/goods/screen/goods_image_carousel.h"
#include "erp_module/src/goods/screen/goods_inventory_detail_bottom_sheet.h"
#include "erp_module/src/goods/screen/goods_price_inventory_page.h"
#include "erp_module/src/goods/screen/goods_routes.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_extensions_kit/src/manual_timers.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QAccessible>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;
using Rows = std::vector<std::pair<QString, QString>>;

// The path serves twice: goodsRequests() counts by it and failGoods() attaches its fault to it. It
// has to equal the path the bloc requests, or the counts stay at 0 and the faults never apply.
constexpr const char* kGoodsDetailPath = "/api/base/goods/crmAppGoodsInfoV3";

// The pairs come in the order findChildren yields the rows, and the tests compare them with
// ordered tables or pick them by index, so moving a row within a section changes the expected
// values here.
Rows goodsDetailRowsOf(const QWidget* section) {
    Rows rows;
    for (const auto* row : section->findChildren<GoodsDetailRowView*>())
        rows.emplace_back(row->label(), row->value());
    return rows;
}

// Matches the whole label and gives the first hit, or null. The callers dereference the result at
// once, so it suits labels the section is certain to show in that test.
GoodsDetailRowView* goodsDetailRow(const QWidget* section, const QString& label) {
    for (auto* row : section->findChildren<GoodsDetailRowView*>())
        if (row->label() == label) return row;
    return nullptr;
}

// Clicks the first button whose accessible name matches and leaves the function there, so the
// failure after the loop is recorded only when no button matched. The name is the accessible one,
// which can be longer than the shown unit: on the price-and-inventory page it is "Red/S Dozen" for
// the unit "Dozen".
void goodsDetailTapUnit(const GoodsUnitButtons* buttons, const QString& name) {
    for (auto* button : buttons->findChildren<core_module::detail::ButtonBox*>())
        if (button->accessibleName() == name) return erpClick(button);
    ADD_FAILURE() << "no unit button " << name.toStdString();
}

// Encodes a real 8 by 8 picture in memory, because the carousel and the description decode what
// the server sends and arbitrary bytes would not load. The buffer must be open for writing before
// the image is saved into it.
QByteArray goodsDetailPng(QColor color) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Keeps one goods page at a time inside the window of the base fixture, driven by timers the test
// moves itself. A test that opens a second goods deletes the first page before it calls open()
// again, since the pointer held here does not own the page.
class ErpGoodsDetailTest : public ErpServedScreenTest {
protected:
    // Sheets and previews a test left open are popped first, while the page below them still
    // exists; then the page goes, and the base fixture is torn down last because the page sits in
    // its window.
    void TearDown() override {
        for (auto* sheet : window.findChildren<GoodsInventoryDetailBottomSheet*>())
            core_module::RouteHost::pop(sheet);
        for (auto* preview : window.findChildren<core_module::ImagePreviewView*>())
            core_module::RouteHost::pop(preview);
        // Harmless when a test has already deleted its page or opened none: the QPointer is null
        // then, and deleting null does nothing.
        delete page;
        ErpServedScreenTest::TearDown();
    }

    // The page of that goods, once it shows its sections (or its retry view).
    void open(int64_t goodsID) {
        // Adding the page to the layout makes the window its parent. The timer factory ties the
        // page's carousel to the manual timers, so waiting for the server does not slide the
        // pictures.
        page = new GoodsDetailPage(goodsID, {.timers = timers.factory()});
        window.layout()->addWidget(page);
        // Waits for the state and for the widgets, as a new state alone does not prove that the
        // sections or the retry view have been built. A timeout here ends open() and marks the
        // test as failed, but the calling test goes on.
        ASSERT_TRUE(spinUntil([&] {
            const auto& state = page->bloc()->state();
            return (state.pageState == GoodsDetailPageState::init && shows(state.goodsInfo)) ||
                   (state.pageState == GoodsDetailPageState::failed &&
                    page->findChild<core_module::ErrorRetryWidget*>());
        }));
    }
    // Whether the page shows the sections of that goods.
    bool shows(const std::shared_ptr<const GoodsInfoV3Entity>& goods) const {
        // Compares pointers, not contents, so after a reload this stays false until the sections
        // have been built for the newly read entity, even if its data equals the old.
        return page->sections() && page->sections()->isVisible() && goods && page->shownGoods() == goods;
    }
    // Looks the section up afresh at each call. Keep no plain pointer to one across a unit change
    // or a reload, since the price section is replaced on a unit change. Null means that there are
    // no sections yet or that this goods has none of that kind, as with the description.
    template <class Section>
    Section* section() const {
        return page->sections() ? page->sections()->findChild<Section*>() : nullptr;
    }
    // Adds the comparison as 0 or 1 and so counts the goods reads alone; requests to other paths
    // do not disturb the exact counts in the tests. The count runs since the last clearRequests().
    std::size_t goodsRequests() const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == kGoodsDetailPath;
        return count;
    }
    // Empty both when no toast is up and when the current one is not a QLabel, so waiting for a
    // text can poll this without a null check.
    static QString toastText() {
        auto* toast = qobject_cast<QLabel*>(core_module::detail::currentToast());
        return toast ? toast->text() : QString();
    }
    // The lambda stores what it finds, so the pointer is set as soon as the wait ends. On a
    // timeout it stays null, which the callers assert against. A sheet that is closed but not yet
    // deleted would be found as well, so a test that opens two waits for the first to disappear.
    GoodsInventoryDetailBottomSheet* openSheet() {
        GoodsInventoryDetailBottomSheet* sheet = nullptr;
        spinUntil([&] { return (sheet = window.findChild<GoodsInventoryDetailBottomSheet*>()) != nullptr; });
        return sheet;
    }
    // The fault answers reads of this goods id alone; other goods still get their seed answer. The
    // message is pasted into the JSON text without escaping, so it must contain no quotes or
    // backslashes. It is the text expected later as the bloc's failure and in the toast.
    void failGoods(const char* goodsId, const char* message) {
        server.addFault({.path = kGoodsDetailPath,
                         .body = std::string(R"({"code":"500","message":")") + message + R"(","info":null})",
                         .query = {{"goodsId", goodsId}}});
    }

    // Shared by the page and the carousels built directly in a test, so one advance() moves them
    // all, and pending() counts the waits of all of them.
    zq_extensions_kit::ManualTimers timers;
    // Turns null when the page is deleted, by the test or along with its parent, which is why
    // TearDown can delete it without asking.
    QPointer<GoodsDetailPage> page;
};

// Works on the bloc without a page: no event is added before the wait, so the single request
// counted must come from the constructor.
TEST_F(ErpGoodsDetailTest, CreatingTheBlocReadsTheGoodsAtOnceAndChoosesTheFirstUnit) {
    struct Case {
        int64_t goodsID;
        int64_t unit;
    } cases[] = {
        {512, 41},  // Pcs, then Box
        {513, 43},
        {502, 0},  // an empty answer: no unit list, the form's base unit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goodsID);
        // Without this the count below would include the reads of the goods before it in the
        // table.
        server.clearRequests();
        GoodsDetailBloc bloc(c.goodsID);
        ASSERT_TRUE(spinUntil([&] { return bloc.state().pageState == GoodsDetailPageState::init; }));
        ASSERT_EQ(goodsRequests(), 1u);
        EXPECT_EQ(server.requests().back().query.at("goodsId"), std::to_string(c.goodsID));
        ASSERT_NE(bloc.state().goodsInfo, nullptr);
        EXPECT_EQ(bloc.state().selectedUnitID, c.unit);
        // The id is not checked against the goods' units. It is taken even for 502, which has no
        // unit list, and the price section must cope with such an id, as the case with unit 99
        // further down shows.
        bloc.add(GoodsDetailUnitChanged{99});
        ASSERT_TRUE(spinUntil([&] { return bloc.state().selectedUnitID == 99; }));
    }
}

// Both ways a first read fails are looked at on separate pages: 511 for the toast and the hidden
// loading indicator, 512 for the retry view and the recovery from it.
TEST_F(ErpGoodsDetailTest, AFailedFirstReadToastsAndOffersARetryThatLoadsOnceTheFailureIsGone) {
    failGoods("511", "The goods was deleted");  // the failure switch of one seeded goods
    open(511);
    EXPECT_EQ(page->bloc()->state().failure, QStringLiteral("The goods was deleted"));
    EXPECT_EQ(toastText(), QStringLiteral("The goods was deleted"));
    // The indicator is expected to still exist and to be hidden; findChild would give null if the
    // page removed it.
    EXPECT_FALSE(page->findChild<core_module::LoadingIndicator*>()->isVisible());
    delete page;

    failGoods("512", "Busy");
    server.clearRequests();
    open(512);
    auto* retry = page->findChild<core_module::ErrorRetryWidget*>();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    // Gathers the texts of the whole page, so the check holds wherever the retry view places the
    // message.
    QStringList texts;
    for (auto* text : page->findChildren<core_module::TextView*>()) texts << text->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Busy")));

    // The fault has to go before the click, otherwise the retry would receive the same failure and
    // the sections would not appear.
    server.clearFaults();
    erpClick(retry->retryButton());
    ASSERT_TRUE(spinUntil([&] { return shows(page->bloc()->state().goodsInfo); }));
    // One request for the failed first read and one for the retry. Requests of the 511 page were
    // cleared before this page was opened.
    EXPECT_EQ(goodsRequests(), 2u);
    EXPECT_EQ(page->bloc()->state().goodsInfo->form.name, "Exercise Book A4");
}

// Covers three things in a row: no edit action without the right, a new read after the wizard
// closes, and a failed new read that leaves the page as it was.
TEST_F(ErpGoodsDetailTest, TheEditActionNeedsTheRightAndTheGoodsIsReadAgainWhenTheWizardCloses) {
    open(512);
    EXPECT_EQ(page->editAction(), nullptr);
    delete page;

    // Set before the page is built. The page opened without the code has no edit action, so it is
    // deleted and a new one opened rather than expecting the old one to change.
    users->codes = {QStringLiteral("goods_edit")};
    server.clearRequests();
    open(512);
    ASSERT_NE(page->editAction(), nullptr);
    // Moves the choice away from the first unit, so that the later check for unit 41 proves a
    // reset by the reload. With the choice left at 41 it would pass whatever the reload did.
    page->bloc()->add(GoodsDetailUnitChanged{42});
    ASSERT_TRUE(
        spinUntil([&] { return section<GoodsDetailPrice>()->unitButtons()->selectedName() == "Box"; }));
    // Holding this shared pointer also keeps the first entity alive, so the reloaded one cannot
    // land at the same address and the pointer comparison below is reliable.
    const auto first = page->bloc()->state().goodsInfo;

    erpClick(page->editAction()->findChild<zu_devora_zar::SingleGestureDetector*>());
    ASSERT_TRUE(
        spinUntil([&] { return root->top()->settings().name == QStringLiteral("GoodsCreateEditRoute"); }));
    // The cast gives null for arguments of another type, so the assertion checks that the wizard
    // got the right kind before its goods id is read.
    const auto args = std::dynamic_pointer_cast<const GoodsCreateEditRouteArgs>(root->top()->page()->args());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->goodsId, 512);
    // Opening the wizard reads nothing; the second request may come only after it has closed.
    EXPECT_EQ(goodsRequests(), 1u);

    root->pop();  // the wizard closes, whatever its result
    ASSERT_TRUE(spinUntil([&] {
        const auto& goods = page->bloc()->state().goodsInfo;
        return goods != first && shows(goods);
    }));
    EXPECT_EQ(goodsRequests(), 2u);
    // The choice went from 41 to 42 by hand and is back at 41: a successful reload chooses the
    // first unit again.
    EXPECT_EQ(page->bloc()->state().selectedUnitID, 41);
    EXPECT_EQ(section<GoodsDetailPrice>()->unitButtons()->selectedName(), QStringLiteral("Pcs"));

    // a reload that fails keeps what is shown and only toasts
    failGoods("512", "Busy");
    // A copy of the whole state, not just of the goods, so the comparison after the failure also
    // covers the page state, the failure text and the chosen unit.
    const auto shown = page->bloc()->state();
    erpClick(page->editAction()->findChild<zu_devora_zar::SingleGestureDetector*>());
    ASSERT_TRUE(
        spinUntil([&] { return root->top()->settings().name == QStringLiteral("GoodsCreateEditRoute"); }));
    root->pop();
    // The toast is the signal to wait for, because a failed reload leaves the state unchanged and
    // gives nothing else to poll. The third request shows that the read really took place.
    ASSERT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Busy"); }));
    EXPECT_EQ(goodsRequests(), 3u);
    EXPECT_EQ(page->bloc()->state(), shown);
    EXPECT_TRUE(shows(shown.goodsInfo));
}

// The table mixes two meanings of empty: an empty head, inventory or tax list skips that check,
// while an empty unit button list demands that there are no buttons.
TEST_F(ErpGoodsDetailTest, TheSectionsShowTheSeedGoods) {
    struct Case {
        int64_t goodsID;
        std::optional<int64_t> unit;  // a unit chosen after loading
        QStringList head;
        QStringList unitButtons;  // empty: none
        Rows price;
        Rows inventory;
        // False for 513, where the stock is reached through the blocks of the price-and-inventory
        // page instead of through this row.
        bool inventoryTaps;
        Rows tax;
        bool description;
    };
    const QString d = QStringLiteral("--");
    // Some values can be traced. For 512 the stock rows are 120, 36.5, 12 and 0, which gives 168.5
    // in 4 warehouses, the one with no stock included. With unit 99 the purchase price spans 35
    // for Pcs to 400 for Box and is shown with the unit Pcs, and the barcode row is absent.
    const Case cases[] = {
        {511,
         std::nullopt,
         {"Bottled Water 500ml", "Product No.:G000511", "Category:Drinks", "Brand:Keringet", "Unit:Bottle ",
          "Barcode:6161100000110"},
         {},
         {{"Purchase Price", "30/Bottle"}, {"Wholesale Price", "45/Bottle"}, {"Retail Price", "50/Bottle"}},
         {{"Inventory", "1 Warehouse, Total 240 Bottle"}},
         true,
         {{"Sales Tax", d}, {"Purchase Tax Rate", d}},
         false},  // "<p><br></p>"
        {512,
         std::nullopt,
         {"Exercise Book A4", "Product No.:G000512", "Category:Stationery", "Brand:Kasuku",
          "Unit:Pcs (1Box=12Pcs)"},
         {"Pcs", "Box"},
         {{"Purchase Price", "35/Pcs"},
          {"Wholesale Price", "50/Pcs"},
          {"Retail Price", "55/Pcs"},
          {"Trade", "48/Pcs"},
          {"School", "46.5/Pcs"},
          {"Barcode", "6161100000127"}},
         {{"Inventory", "4 Warehouse, Total 168.5 Pcs"},
          {"Shelf Life", "365 Day"},
          {"Early Warning", "30 Day"},
          {"Minimum Inventory Quantity", "50 "}},
         true,
         {{"Sales Tax", "VAT (16%)"}, {"Purchase Tax Rate", "Exempt"}},
         true},
        {512,
         42,
         {},
         {"Pcs", "Box"},
         {{"Purchase Price", "400/Box"},
          {"Wholesale Price", "570/Box"},
          {"Retail Price", "630/Box"},
          {"Trade", "550/Box"},
          {"School", "540/Box"},
          {"Barcode", "6161100000134"}},
         {},
         true,
         {},
         true},
        {512,
         99,  // no price rows of that unit: every row counts
         {},
         {"Pcs", "Box"},
         {{"Purchase Price", "35-400/Pcs"},
          {"Wholesale Price", "50-570/Pcs"},
          {"Retail Price", "55-630/Pcs"},
          {"Trade", "48-550/Pcs"},
          {"School", "46.5-540/Pcs"}},
         {},
         true,
         {},
         true},
        {513,
         std::nullopt,
         {"Cotton T-Shirt", "Product No.:G000513", "Category:Clothing", "Brand:Pamba",
          "Unit:Pcs (1Dozen=12Pcs)"},
         {},
         {{"Specification", "Color/Size, Total 6"},
          {"Purchase Price", "7-9.25/Pcs"},  // 7, an unreadable price and 9.25: the range starts at 7
          {"Wholesale Price", "10-15/Pcs"},
          {"Retail Price", "15/Pcs"},
          {"Trade", "9-14/Pcs"}},
         {{"Inventory", "2 Warehouse, Total 52.5 Pcs"}},
         false,
         {{"Sales Tax", d}, {"Purchase Tax Rate", d}},
         false},  // empty
    };
    for (const auto& c : cases) {
        // Joins both ids into one number for the failure output: 512 with unit 42 reads 512042,
        // and 512 without a chosen unit reads 512000.
        SCOPED_TRACE(c.goodsID * 1000 + c.unit.value_or(0));
        open(c.goodsID);
        if (c.unit) {
            // Watches the old price section. The pointer turns null once that widget is destroyed,
            // so the wait below cannot end on the rows of the previous unit.
            const QPointer<GoodsDetailPrice> before = section<GoodsDetailPrice>();
            // Unit 42 is chosen the way a user does it. There is no button for 99, so that id goes
            // to the bloc as an event.
            if (c.unit == 42)
                goodsDetailTapUnit(before->unitButtons(), QStringLiteral("Box"));
            else
                page->bloc()->add(GoodsDetailUnitChanged{*c.unit});
            ASSERT_TRUE(spinUntil([&] { return !before && section<GoodsDetailPrice>(); }));
            EXPECT_EQ(page->bloc()->state().selectedUnitID, c.unit);
        }
        if (!c.head.isEmpty()) {
            EXPECT_EQ(section<GoodsDetailItem>()->lines(), c.head);
        }
        auto* price = section<GoodsDetailPrice>();
        EXPECT_EQ(price->unitButtons() != nullptr, !c.unitButtons.isEmpty());
        if (price->unitButtons()) {
            EXPECT_EQ(price->unitButtons()->names(), c.unitButtons);
        }
        EXPECT_EQ(goodsDetailRowsOf(price), c.price);
        if (!c.inventory.empty()) {
            EXPECT_EQ(goodsDetailRowsOf(section<GoodsDetailInventory>()), c.inventory);
        }
        EXPECT_EQ(goodsDetailRow(section<GoodsDetailInventory>(), "Inventory")->isTappable(),
                  c.inventoryTaps);
        if (!c.tax.empty()) {
            EXPECT_EQ(goodsDetailRowsOf(section<GoodsDetailTax>()), c.tax);
        }
        EXPECT_EQ(section<GoodsDetailRichText>() != nullptr, c.description);
        if (c.description)  // the focusable text is named by its card
        {
            EXPECT_EQ(section<GoodsDetailRichText>()->browser()->accessibleName(),
                      QStringLiteral("Image And Text Detials"));
        }
        delete page;
    }
}

// Checks names and roles on the gesture detectors inside the rows, since those are the widgets
// that act, and presses two of them without any mouse event.
TEST_F(ErpGoodsDetailTest, ItsControlsAreNamedAndActThroughTheAccessibilityInterface) {
    core_module::installAccessibleControls();  // as the shell does before any page exists
    users->codes = {QStringLiteral("goods_edit")};
    open(501);  // the seeded goods the end-to-end test opens
    // A widget without an accessible interface gives NoRole and an empty name, so the comparison
    // fails with readable values instead of a null dereference.
    const auto named = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? std::make_pair(accessible->role(), accessible->text(QAccessible::Name))
                          : std::make_pair(QAccessible::NoRole, QString());
    };
    auto* edit = page->editAction()->findChild<zu_devora_zar::SingleGestureDetector*>();
    EXPECT_EQ(named(edit), std::make_pair(QAccessible::Button, QStringLiteral("Edit Product")));
    EXPECT_EQ(named(section<GoodsDetailItem>()->imageArea()),
              std::make_pair(QAccessible::Button, QStringLiteral("Image")));
    // The total covers the whole goods. The sheet of the 2kg block further down lists 148.5 and
    // 10, that is 158.5, so 2 of the 160.5 lie outside that block.
    EXPECT_EQ(goodsDetailRowsOf(section<GoodsDetailInventory>()).front().second,
              QStringLiteral("2 Warehouse, Total 160.5 Packet"));
    EXPECT_EQ(goodsDetailRowsOf(section<GoodsDetailTax>()).front().second, QStringLiteral("VAT (16%)"));

    auto* specification = goodsDetailRow(section<GoodsDetailPrice>(), "Specification")
                              ->findChild<zu_devora_zar::SingleGestureDetector*>();
    EXPECT_EQ(named(specification), std::make_pair(QAccessible::Button, QStringLiteral("Specification")));
    // Goes through the action interface, the way assistive software presses a control; the route
    // must open just as it does after a tap.
    QAccessible::queryAccessibleInterface(specification)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(spinUntil(
        [&] { return root->top()->settings().name == QStringLiteral("GoodsPriceInventoryRoute"); }));

    // A second page, built straight from the shown goods, so that the test can reach its blocks.
    // It sits in the window because openSheet() searches there.
    GoodsPriceInventoryPage inventory(page->bloc()->state().goodsInfo);
    window.layout()->addWidget(&inventory);
    QStringList groups;
    for (auto* block : inventory.blocks()) groups << block->groupText();
    EXPECT_EQ(groups, (QStringList{"2kg", "5kg"}));
    // The name adds the block's specification to the row label, because the label "Inventory"
    // alone would be the same in both blocks.
    auto* stock = goodsDetailRow(inventory.blocks().front(), "Inventory")
                      ->findChild<zu_devora_zar::SingleGestureDetector*>();
    EXPECT_EQ(named(stock), std::make_pair(QAccessible::Button, QStringLiteral("Inventory 2kg")));
    // the blocks' unit buttons are told apart by their block
    const auto unitButtons = inventory.blocks().back()->findChildren<core_module::detail::ButtonBox*>();
    // Guards the loop below, which would pass without checking anything if the block had no unit
    // buttons.
    ASSERT_FALSE(unitButtons.isEmpty());
    for (auto* button : unitButtons)
        EXPECT_TRUE(button->accessibleName().startsWith("5kg ")) << button->accessibleName().toStdString();
    QAccessible::queryAccessibleInterface(stock)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QStringList rows;
    // The rows are found by object name. Their accessible name joins the warehouse, the Store tag
    // and the quantity with spaces, so one string carries what the row shows in separate texts.
    for (auto* row : sheet->findChildren<QWidget*>(QStringLiteral("goodsInventoryRow")))
        rows << named(row).second;
    EXPECT_EQ(rows, (QStringList{"Nairobi Main Store 148.5 Packet", "Mombasa Store 10 Packet"}));
    // The page lives on the stack, so it is taken out of the window's layout before it is
    // destroyed at the end of the test.
    window.layout()->removeWidget(&inventory);
}

TEST_F(ErpGoodsDetailTest, TheSpecificationRowOpensThePriceAndInventoryPageWithTheShownGoods) {
    open(513);
    // The pictures are written for people to look at. Nothing compares them; the test merely
    // demands that saving succeeds, for which the folder must exist first.
    const auto shots = pavu_test::binaryDir() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(
        page->sections()->grab().save(QString::fromStdString((shots / "goods_detail_513.png").string())));
    {
        // This page is rendered without being put in the window, at a fixed size, and ends with
        // the inner scope before the route is opened.
        GoodsPriceInventoryPage inventory(page->bloc()->state().goodsInfo);
        inventory.resize(390, 1500);
        EXPECT_TRUE(inventory.grab().save(
            QString::fromStdString((shots / "goods_price_inventory_513.png").string())));
    }
    goodsDetailRow(section<GoodsDetailPrice>(), "Specification")->tap();
    ASSERT_TRUE(spinUntil(
        [&] { return root->top()->settings().name == QStringLiteral("GoodsPriceInventoryRoute"); }));
    const auto args =
        std::dynamic_pointer_cast<const GoodsPriceInventoryRouteArgs>(root->top()->page()->args());
    ASSERT_NE(args, nullptr);
    // Compares the pointers: the route receives the very entity the page shows, not a copy of it.
    EXPECT_EQ(args->goodsInfo, page->bloc()->state().goodsInfo);
}

// A row has three texts when its warehouse carries the Store tag and two otherwise. Names are cut
// by characters, not bytes: 18 characters stay whole even when they take 20 bytes, while 19 become
// the first 18 and three dots.
TEST_F(ErpGoodsDetailTest, TheStockSheetListsTheRowsWithTheStoreTagAndCutsLongNames) {
    open(512);
    goodsDetailRow(section<GoodsDetailInventory>(), "Inventory")->tap();
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->rowTexts(), (std::vector<QStringList>{
                                     {"Nairobi Main", "Store", "120 Pcs"},
                                     {"Industrial Area Ba...", "36.5 Pcs"},  // 26 characters
                                     {"Eldoret Town Dépôt", "12 Pcs"},       // 18 characters in 20 bytes
                                     {"Kisumu Lakeside Lt...", "0 Pcs"},     // 19 characters
                                 }));
    core_module::RouteHost::pop(sheet);
    ASSERT_TRUE(spinUntil([&] {
        // Popping the sheet may leave its deletion to a posted event, which plain event processing
        // does not necessarily deliver, so it is sent explicitly. Without this wait the next
        // openSheet() could return the old sheet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<GoodsInventoryDetailBottomSheet*>();
    }));
    delete page;

    open(502);  // no stock rows
    goodsDetailRow(section<GoodsDetailInventory>(), "Inventory")->tap();
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->rowTexts().empty());
    auto* empty = sheet->findChild<core_module::ListEmptyView*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), QStringLiteral("empty data..."));
}

// Builds the page directly from the goods the bloc has read. The block pointers are kept through
// the unit change, since a block updates its rows and stays the same widget.
TEST_F(ErpGoodsDetailTest, ThePriceAndInventoryPageHasOneBlockPerSpecificationOnItsFirstSku) {
    open(513);
    GoodsPriceInventoryPage inventory(page->bloc()->state().goodsInfo);
    const auto blocks = inventory.blocks();
    QStringList groups;
    for (auto* block : blocks) groups << block->groupText();
    EXPECT_EQ(groups, (QStringList{"Red/S", "Red/M", "Red/L", "Blue/S", "Blue/M", "Blue/L"}));
    // The indexes up to 5 used below rely on this, hence an assertion that ends the test. The six
    // blocks are two colours times three sizes.
    ASSERT_EQ(blocks.size(), 6u);
    // The stock of 7.5 is the sum of the two rows the sheet lists at the end of this test, 5 and
    // 2.5.
    const Rows redSmallPcs{{"Purchase Price", "7/Pcs"},  {"Wholesale Price", "10/Pcs"},
                           {"Retail Price", "15/Pcs"},   {"Trade", "9/Pcs"},
                           {"Barcode", "6161100000200"}, {"Inventory", "2 Warehouse, Total 7.5 Pcs"}};
    EXPECT_EQ(goodsDetailRowsOf(blocks[0]), redSmallPcs);
    EXPECT_EQ(goodsDetailRowsOf(blocks[5])[1], (std::pair<QString, QString>{"Wholesale Price", "15/Pcs"}));
    EXPECT_EQ(goodsDetailRowsOf(blocks[3]).back(),
              (std::pair<QString, QString>{"Inventory", "1 Warehouse, Total 8 Pcs"}));

    // a unit button changes its own block only
    ASSERT_NE(blocks[0]->unitButtons(), nullptr);
    EXPECT_EQ(blocks[0]->unitButtons()->names(), (QStringList{"Pcs", "Dozen"}));
    goodsDetailTapUnit(blocks[0]->unitButtons(), QStringLiteral("Red/S Dozen"));  // named with its block
    ASSERT_TRUE(spinUntil([&] { return blocks[0]->selectedUnit() == 44; }));
    // The prices and the barcode change to those of the dozen, while the stock stays at 7.5 Pcs:
    // the inventory row does not follow the chosen unit.
    EXPECT_EQ(goodsDetailRowsOf(blocks[0]), (Rows{{"Purchase Price", "90/Dozen"},
                                                  {"Wholesale Price", "110/Dozen"},
                                                  {"Retail Price", "170/Dozen"},
                                                  {"Trade", "100/Dozen"},
                                                  {"Barcode", "6161100000300"},
                                                  {"Inventory", "2 Warehouse, Total 7.5 Pcs"}}));
    EXPECT_EQ(blocks[1]->selectedUnit(), 43);
    EXPECT_EQ(blocks[1]->unitButtons()->selectedName(), QStringLiteral("Pcs"));

    // its inventory row opens the sheet with that SKU's rows
    window.layout()->addWidget(&inventory);
    goodsDetailRow(blocks[0], "Inventory")->tap();
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->rowTexts(),
              (std::vector<QStringList>{{"Nairobi Main", "Store", "5 Pcs"}, {"Mombasa", "2.5 Pcs"}}));
    window.layout()->removeWidget(&inventory);
}

// Moves the carousel by hand through one full round and then checks that a single picture does not
// start a slide.
TEST_F(ErpGoodsDetailTest, TheCarouselSlidesEveryThreeSecondsAndWrapsAround) {
    QStringList images;
    for (const char* name : {"front.png", "back.png", "tag.png"}) {
        server.setFile(name, {.content = goodsDetailPng(Qt::red).toStdString()});
        images << QString::fromStdString(server.fileUrl(name));
    }
    GoodsImageCarousel carousel(images, {.side = 80, .timers = timers.factory()});
    EXPECT_EQ(carousel.counterText(), QStringLiteral("1/3"));
    // Waits until the pictures of all pages have loaded. The manual time stands still meanwhile,
    // so the first step below still starts at zero.
    ASSERT_TRUE(spinUntil([&] {
        for (auto* page : carousel.pages()) {
            auto* picture = page->findChild<core_module::PictureView*>(QStringLiteral("networkPicture"));
            if (!picture || !picture->hasPicture()) return false;
        }
        return true;
    }));

    // Advances add up. The slide starts at 3000 and ends at 3300, where the counter turns to 2/3;
    // the next ends at 6600 with 3/3, the third starts at 9600 and ends at 9900 back at 1/3. The
    // counter changes at the end of a slide, not at its start, and the next three seconds run from
    // that end.
    struct Step {
        int64_t advance;
        bool sliding;
        QString counter;
    } steps[] = {
        {2999, false, "1/3"}, {1, true, "1/3"},    {299, true, "1/3"},  {1, false, "2/3"},
        {3300, false, "3/3"}, {3000, true, "3/3"}, {300, false, "1/3"},  // after the last comes the first
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(timers.nowMs() + step.advance);
        timers.advance(step.advance);
        EXPECT_EQ(carousel.isSliding(), step.sliding);
        EXPECT_EQ(carousel.counterText(), step.counter);
    }

    GoodsImageCarousel single(images.mid(0, 1), {.side = 80, .timers = timers.factory()});
    // Read before time moves on, so it counts what was waiting right after the second carousel was
    // built: one timer, although both share the same timers.
    const auto pending = timers.pending();
    timers.advance(10000);
    EXPECT_EQ(single.counterText(), QStringLiteral("1/1"));
    EXPECT_FALSE(single.isSliding());
    EXPECT_EQ(pending, 1u);  // only the three-picture carousel waits
}

TEST_F(ErpGoodsDetailTest, TappingThePicturesOpensThePreviewAtTheFirstAndWithoutPicturesNothing) {
    open(513);
    auto* head = section<GoodsDetailItem>();
    ASSERT_NE(head->carousel(), nullptr);
    EXPECT_EQ(head->carousel()->counterText(), QStringLiteral("1/3"));
    // Three seconds of waiting and 300 milliseconds of sliding complete one move, so the tap below
    // comes when the carousel no longer stands where it opened.
    timers.advance(3300);
    EXPECT_EQ(head->carousel()->counterText(), QStringLiteral("2/3"));
    erpClick(head->imageArea());
    core_module::ImagePreviewView* preview = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (preview = window.findChild<core_module::ImagePreviewView*>()) != nullptr; }));
    EXPECT_EQ(preview->currentIndex(), 1);
    EXPECT_EQ(preview->pageCount(), 3);
    core_module::RouteHost::pop(preview);
    // The preview must really be gone, as the last check of this test looks for any preview left
    // in the window.
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window.findChild<core_module::ImagePreviewView*>();
    }));
    delete page;

    open(502);  // no pictures: the placeholder, and a tap opens nothing
    head = section<GoodsDetailItem>();
    EXPECT_EQ(head->carousel(), nullptr);
    EXPECT_NE(head->imageArea()->findChild<core_module::AssetImage*>(), nullptr);
    erpClick(head->imageArea());
    goodsDetailRow(section<GoodsDetailInventory>(), "Inventory")->tap();  // a later step that shows
    ASSERT_NE(openSheet(), nullptr);
    // That nothing opens cannot be waited for. The stock sheet was tapped after the picture area
    // and is already there, so a preview caused by the earlier tap would have had its chance to
    // appear.
    EXPECT_EQ(window.findChild<core_module::ImagePreviewView*>(), nullptr);
}

// Three picture sources are mixed on purpose: one served over HTTP, one file URL and one relative
// name. The exact set of requested addresses below then shows that the other two were not asked
// for.
TEST_F(ErpGoodsDetailTest, TheDescriptionIsReadOnlyFollowsNoLinkAndFetchesPicturesOverTheNetworkOnly) {
    server.setFile("detail.png", {.content = goodsDetailPng(Qt::blue).toStdString()});
    const QString picture = QString::fromStdString(server.fileUrl("detail.png"));
    const QString html = QStringLiteral(
                             "<p>Ruled</p><a href=\"http://127.0.0.1:9/x\">More</a><img src=\"%1\">"
                             "<img src=\"file:///etc/hostname\"><img src=\"notes.png\">")
                             .arg(picture);
    GoodsRichTextBrowser browser(html);
    window.layout()->addWidget(&browser);
    EXPECT_TRUE(browser.isReadOnly());
    EXPECT_FALSE(browser.openLinks());
    EXPECT_FALSE(browser.openExternalLinks());
    ASSERT_TRUE(spinUntil([&] { return browser.arrived().count(picture) == 1; }));
    EXPECT_EQ(browser.requested(), std::set<QString>{picture});
    // Arriving is not enough: the picture must be stored in the document under its own address,
    // where the text layout looks it up.
    EXPECT_FALSE(browser.document()->resource(QTextDocument::ImageResource, QUrl(picture)).isNull());
    // The text was set as HTML and not loaded from an address, so there is no source, and nothing
    // has navigated since.
    EXPECT_TRUE(browser.source().isEmpty());
    window.layout()->removeWidget(&browser);

    // The blank description is recognised by its exact text. One trailing space after the same
    // markup already counts as a description and is shown.
    struct Case {
        const char* detail;
        bool shown;
    } cases[] = {{"", false}, {"<p><br></p>", false}, {"<p><br></p> ", true}, {"<p>Dry</p>", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        EXPECT_EQ(goodsDetailShowsDescription(c.detail), c.shown);
    }
}

}  // namespace
}  // namespace erp_module::test
