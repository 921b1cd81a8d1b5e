// The goods picker and the ERP cart list opened through the program's router from a test editor
// (the editors come later): rows and categories from the dev server, the add icon, the quantity
// selector and "Select" with the specification sheet, the flight into the cart button, the cart
// list's edits, back and Confirm, and which editor takes the confirmed lines.

#include "erp_module/src/goods_picking/goods_picking_events.h"
#include "erp_module/src/goods_picking/screen/cart_list_page.h"
#include "erp_module/src/goods_picking/screen/cart_list_route.h"
#include "erp_module/src/goods_picking/screen/goods_orders_boxes.h"
#include "erp_module/src/goods_picking/screen/goods_orders_page.h"
#include "erp_module/src/goods_picking/screen/goods_orders_route.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/screen/spu_item_cell.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/router/erp_router_binding.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using core_module::QuantityElement;
using pavu_test::spinUntil;

// The kind of goods decides what a row shows. A single specification has an add icon at 0 and a
// quantity selector above it, while goods with several units show "Select" and a badge.
constexpr int64_t kPickerBeans = 5605;   // single specification
constexpr int64_t kPickerSpirit = 5603;  // single specification
constexpr int64_t kPickerSugar = 5602;   // two units: "Select"

// Fills in the names, unit and warehouse as well, so the line is complete from the start, as one
// saved by an editor would be. The cart list names its delete buttons after goodsName.
SkuItem pickerLine(int64_t goodsId, int64_t skuId, const char* name, const char* price, int quantity) {
    SkuItem line;
    line.goodsId = goodsId;
    line.goodsName = name;
    line.skuId = skuId;
    line.unitId = 91;
    line.unitName = "kg";
    line.price.price = price;
    line.quantity = QuantityElement::from(quantity);
    line.warehouseId = 101;
    line.warehouse = "Nairobi Main";
    return line;
}

// Stands in for the sales-order and delivery editors: it opens the picker with its lines and its
// own token, and takes only a confirmation carrying that token.
class PickerTestEditor : public QWidget {
public:
    // Listens from construction to destruction, also while other pages lie on top of it. That is
    // how an editor further down the stack hears a confirmation made in the picker.
    PickerTestEditor(uint64_t token, std::vector<SkuItem> lines) : token_(token), lines_(std::move(lines)) {
        setObjectName(QStringLiteral("PickerTestEditor"));
        listener_ = core_module::EventHub::on<SalesOrdersGoodsListConfirmSuccessEvent>().listen(
            [this](const SalesOrdersGoodsListConfirmSuccessEvent& event) {
                // Counted before the token is checked, so a test can wait until an editor has
                // heard a confirmation meant for another one and then check that its lines did not
                // change.
                ++heard_;
                // The confirmed list replaces the old one as a whole. Nothing is merged, so an
                // empty list with the right token empties the editor.
                if (event.ownerToken == token_) lines_ = event.skuList;
            });
    }
    // The callback holds a bare pointer to this editor, so the subscription has to end before the
    // object does.
    ~PickerTestEditor() override { listener_.cancel(); }

    void openPicker() {
        GoodsOrdersRouteArgs args;
        args.param.priceGradeId = 4;
        args.param.customerId = 30418;
        args.param.warehouseId = 101;
        args.param.warehouseName = "Nairobi Main";
        args.param.currencySymbol = "KSh";
        // The picker gets a copy. Changes made there reach this editor only through the
        // confirmation event.
        args.param.skuList = lines_;
        args.param.ownerToken = token_;
        // The task returned by push is not awaited, since this editor takes its lines from the
        // event hub and not from the route's result.
        auto pushed =
            core_module::DI::get<core_module::AppNavigator>()->push(goodsOrdersRoute(std::move(args)));
        (void)pushed;
    }
    const std::vector<SkuItem>& lines() const { return lines_; }
    int heard() const { return heard_; }

private:
    uint64_t token_;
    std::vector<SkuItem> lines_;
    core_module::StreamSubscription listener_;
    int heard_ = 0;
};

// Puts a small program together in one window: a router with the ERP routes, a navigator and a
// view. A test opens an editor, the editor opens the picker, and the picker opens the cart list or
// the sheet. The widgets on these pages are often replaced when data changes, so the helpers look
// them up anew instead of keeping pointers.
class GoodsOrdersPageTest : public ErpApiTest {
protected:
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }

    void SetUp() override {
        ErpApiTest::SetUp();
        // The tests compare English texts such as "Products 1    QTY 2", so the language is loaded
        // before any page is built.
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        // With the manual clock no flight ends on its own during a test. The number of running
        // flights is therefore the number started since the picker opened, however long the waits
        // take.
        AddToCartAnimationManager::setManualClock(true);
        // A narrow window by default. A test that needs another size changes it before it opens
        // the picker.
        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        ErpRoutePages pages;
        // The lambda reads salesLines when the route is opened, not here. Tests may change the
        // lines up to the moment they call openEditor.
        pages["SalesOrdersCreationRoute"] = [this](const core_module::PageRouteInfo&) -> QWidget* {
            return editorMade(new PickerTestEditor(7001, salesLines));
        };
        // This editor has a token of its own and starts without lines, so its confirmations can be
        // told from those of the sales editor.
        pages["DeliveryCreationRoute"] = [this](const core_module::PageRouteInfo&) -> QWidget* {
            return editorMade(new PickerTestEditor(7101, {}));
        };
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<ERPRouterBinding>(std::move(pages))});
        navigator = std::make_shared<core_module::AppNavigator>(router);
        // Must be in place before an editor opens the picker, because openPicker gets its
        // navigator from DI.
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        core_module::AppNavigator::installRouteHost(navigator);
        view = new core_module::RouterView(router, [](std::exception_ptr) {});
        window.layout()->addWidget(view);
        window.show();
        // Key presses reach a text box only when its window is active and the box has the focus.
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override {
        while (router->stack().size() > 1) router->pop();
        // Pages are deleted through deferred deletion, which a loop of processed events does not
        // carry out by itself, so it is sent by hand. The QPointer turns null when the picker is
        // really gone, and is null from the start if the test never opened it.
        spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !picker;
        });
        AddToCartAnimationManager::clear();
        // The clock setting belongs to the manager and not to this fixture, so it has to be put
        // back for tests that run later.
        AddToCartAnimationManager::setManualClock(false);
        // The view goes before the services are unregistered, so its pages are destroyed while the
        // navigator and the API can still be found. The deferred deletions sent below belong to
        // the same step.
        delete view;
        delete core_module::detail::currentToast();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        ErpApiTest::TearDown();
    }

    // Keeps plain pointers in the order of creation without owning them. The router's pages do, so
    // an entry is valid only as long as its editor is on the stack.
    PickerTestEditor* editorMade(PickerTestEditor* editor) {
        editors.push_back(editor);
        return editor;
    }
    PickerTestEditor* openEditor(const char* route) {
        // The count before the push lets the wait tell the new editor from one opened earlier,
        // which matters when a test opens two.
        const std::size_t before = editors.size();
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(route)));
        EXPECT_TRUE(
            spinUntil([&] { return editors.size() > before && view->currentPage() == editors.back(); }));
        return editors.back();
    }
    GoodsOrdersPage* openPicker(PickerTestEditor* editor) {
        editor->openPicker();
        // Waits for more than the data. The cart button and the first picture must also have a
        // size on screen, because a flight starts at a picture and ends at that button. The three
        // categories are "All Products", "Flour" and "Cooking oil".
        EXPECT_TRUE(spinUntil([&] {
            picker = qobject_cast<GoodsOrdersPage*>(view->currentPage());
            return picker && !picker->showsLoading() && !picker->rightBox()->cells().empty() &&
                   picker->leftBox()->cells().size() == 3 && shown(picker->cartKey()) &&
                   shown(picker->rightBox()->cells().front()->imageKey());
        }));
        return picker;
    }
    // On screen and laid out, as the user sees it.
    bool shown(QWidget* widget) const {
        // isVisibleTo asks whether the widget would be shown inside the window. The size is tested
        // as well, since a widget can be visible before the layout has given it any room.
        return widget && widget->isVisibleTo(&window) && !widget->size().isEmpty();
    }
    // Looks the row up by goods on each call and gives null if it is not in the present list.
    // Tests call it again after each change instead of keeping the result, as a search or a
    // category choice brings other rows.
    SpuItemCell* cell(int64_t goodsId) const {
        if (!picker) return nullptr;
        for (SpuItemCell* c : picker->rightBox()->cells())
            if (c->spuItem().goodsId == goodsId) return c;
        return nullptr;
    }
    // Gives an empty text while the bottom view is not there, so a wait for certain counts just
    // goes on instead of using a null pointer.
    QString counts() const {
        return picker && picker->bottomView() ? picker->bottomView()->countsLabel()->text() : QString();
    }
    std::vector<devserver::RecordedRequest> infoRequests() const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& r : server.requests())
            if (r.path == "/api/base/goods/crmAppGoodsInfo") found.push_back(r);
        return found;
    }
    // Checks both that the picker object is destroyed and that no other picker is the current
    // page. A page that has been popped can still exist until its deferred deletion is carried
    // out.
    bool pickerClosed() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !picker && !qobject_cast<GoodsOrdersPage*>(view->currentPage());
        });
    }
    CartListPage* openCart() {
        // The tap is repeated because one that comes too soon after another is ignored. The
        // condition is the cart page itself, so tapping stops when it is open.
        EXPECT_TRUE(tapUntil([&] { return picker->cartKey(); },
                             [&] { return qobject_cast<CartListPage*>(view->currentPage()) != nullptr; }));
        auto* cart = qobject_cast<CartListPage*>(view->currentPage());
        // The cart page can be current before its bottom view exists, and the tests use that view
        // right away. The returned pointer is good until the cart is left.
        EXPECT_TRUE(spinUntil([&] { return cart && cart->bottomView(); }));
        return cart;
    }
    static void typeInto(QLineEdit* box, const QString& text) {
        QApplication::setActiveWindow(box->window());
        box->setFocus();
        // With the old text selected, the first key replaces it. An empty text needs the Backspace
        // branch, because typing no keys would leave the old text in the box.
        box->selectAll();
        // typed over the selection: one edit, as the user's
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    // Taps until the condition holds: a tap within the guard's 150 ms of the last is ignored.
    static bool tapUntil(const std::function<QWidget*()>& control, const std::function<bool()>& condition) {
        return spinUntil([&] {
            // The condition is tested before each tap, so nothing is tapped when the goal is
            // already reached. The control is looked up anew in each round, as it may have been
            // replaced, and a null control just skips the tap.
            if (!condition())
                if (QWidget* c = control()) erpClick(c);
            return condition();
        });
    }
    // The picture goes next to the test binary for people to look at. Nothing is compared with it,
    // and a failed save does not fail the test.
    void savePicture(const char* name) {
        const auto path = pavu_test::binaryDir() / name;
        window.grab().save(QString::fromStdString(path.string()));
    }

    // What the sales editor starts with: 2 kg of beans at 2.5. Most counts expected below build on
    // this line.
    std::vector<SkuItem> salesLines = {pickerLine(kPickerBeans, 56051, "Loose Beans", "2.5", 2)};
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    core_module::RouterView* view = nullptr;
    std::vector<PickerTestEditor*> editors;
    // A QPointer becomes null when the page is destroyed, and the tests use that to see that the
    // picker has closed.
    QPointer<GoodsOrdersPage> picker;
};

TEST_F(GoodsOrdersPageTest, ThePickerStartsWithTheEditorsLinesAndConfirmHandsBackTheWholeList) {
    PickerTestEditor* editor = openEditor("SalesOrdersCreationRoute");
    openPicker(editor);
    ASSERT_TRUE(picker);
    const auto categories = picker->leftBox()->cells();
    EXPECT_EQ(categories[0]->accessibleName(), "All Products");
    EXPECT_TRUE(categories[0]->property("selected").toBool());
    // "All Products" has no second level, so the strip for it stays hidden.
    EXPECT_FALSE(picker->rightBox()->secondaryStrip()->isVisibleTo(picker));
    ASSERT_TRUE(cell(kPickerBeans) && cell(kPickerSugar) && cell(kPickerSpirit));
    ASSERT_TRUE(cell(kPickerBeans)->quantitySelector());
    // The 2 comes from the editor's line, not from the server, and it is why this row shows a
    // selector instead of an add icon.
    EXPECT_EQ(cell(kPickerBeans)->quantitySelector()->textBox()->text(), "2");
    EXPECT_TRUE(cell(kPickerSugar)->selectLabel());
    EXPECT_FALSE(cell(kPickerSugar)->badge()->isVisibleTo(cell(kPickerSugar)));
    EXPECT_TRUE(cell(kPickerSpirit)->addButton());
    EXPECT_EQ(counts(), "Products 1    QTY 2");
    // Goods with more than one price show the lowest and the highest, here 3.5 for one unit and
    // 160 for the other.
    EXPECT_EQ(SpuItemCell::priceText(cell(kPickerSugar)->spuItem()), "3.5-160");

    // the add icon adds one of the first SKU and flies the picture into the cart button
    QWidget* image = cell(kPickerSpirit)->imageKey();
    erpClick(cell(kPickerSpirit)->addButton());
    // Checked right after the tap, without a wait: the flight starts with the tap and does not
    // wait for the goods info, which is needed before the line can be added.
    ASSERT_EQ(AddToCartAnimationManager::runningIds().size(), 1u);
    const AddToCartParabola* flight =
        AddToCartAnimationManager::flight(AddToCartAnimationManager::runningIds()[0]);
    // The flying picture starts at the size of the row's own picture, which was looked up before
    // the tap because the row changes when its quantity does.
    EXPECT_EQ(flight->frame().rect.size(), QSizeF(image->size()));
    ASSERT_TRUE(spinUntil([&] { return cell(kPickerSpirit)->quantitySelector() != nullptr; }));
    EXPECT_EQ(counts(), "Products 2    QTY 3");
    erpClick(cell(kPickerSpirit)->quantitySelector()->plusButton());
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 2    QTY 4"; }));
    // The plus button of the selector starts a flight as well. The first one is still counted,
    // since the manual clock has not moved.
    EXPECT_EQ(AddToCartAnimationManager::runningIds().size(), 2u);
    EXPECT_EQ(infoRequests().size(), 1u);  // asked once for the goods
    pavu_test::drainUntilQuiet();
    savePicture("goods_picker_selected.png");

    // lowering flies nothing; typing 0 removes the goods' lines and brings the add icon back
    erpClick(cell(kPickerSpirit)->quantitySelector()->minusButton());
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 2    QTY 3"; }));
    typeInto(cell(kPickerSpirit)->quantitySelector()->textBox(), "0");
    ASSERT_TRUE(spinUntil([&] { return cell(kPickerSpirit)->addButton() != nullptr; }));
    // Typing 0 takes away the whole line, so one product is left with the 2 of the beans.
    EXPECT_EQ(counts(), "Products 1    QTY 2");
    EXPECT_EQ(AddToCartAnimationManager::runningIds().size(), 2u);
    erpClick(cell(kPickerSpirit)->addButton());
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 2    QTY 3"; }));

    erpClick(picker->bottomView()->confirmButton());
    ASSERT_TRUE(pickerClosed());
    EXPECT_EQ(view->currentPage(), editor);
    ASSERT_TRUE(spinUntil([&] { return editor->heard() == 1; }));
    ASSERT_EQ(editor->lines().size(), 2u);
    // The line the editor came with keeps its first place and the added one follows. The spirit
    // line was removed and added again in between, and so holds 1.
    EXPECT_EQ(editor->lines()[0].goodsId, kPickerBeans);
    EXPECT_EQ(editor->lines()[1].goodsId, kPickerSpirit);
    EXPECT_EQ(editor->lines()[1].quantity, QuantityElement::from(1));
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());  // the picker's flights went with it
}

TEST_F(GoodsOrdersPageTest, ConfirmWithNoLinesEmptiesTheEditorAndBackHandsNothing) {
    PickerTestEditor* editor = openEditor("SalesOrdersCreationRoute");
    openPicker(editor);
    erpClick(cell(kPickerBeans)->quantitySelector()->minusButton());  // stops at 1
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 1    QTY 1"; }));
    // An emptied box counts as 0 and removes the line, though the minus button of this selector
    // stops at 1.
    typeInto(cell(kPickerBeans)->quantitySelector()->textBox(), "");
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 0    QTY 0"; }));
    navigator->pop();
    ASSERT_TRUE(pickerClosed());
    // Its token is 0 and not that of the editor, so it is counted but its empty list is not taken.
    // The one line still there shows that going back did not hand over the emptied cart.
    core_module::EventHub::fire(SalesOrdersGoodsListConfirmSuccessEvent{{}, 0});  // a later event
    ASSERT_TRUE(spinUntil([&] { return editor->heard() == 1; }));
    EXPECT_EQ(editor->lines().size(), 1u);

    // The picker opens again with the editor's own line of 2, because what was changed before
    // going back was dropped. Confirming an empty cart, on the other hand, does reach the editor
    // and clears it.
    openPicker(editor);
    typeInto(cell(kPickerBeans)->quantitySelector()->textBox(), "0");
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 0    QTY 0"; }));
    erpClick(picker->bottomView()->confirmButton());
    ASSERT_TRUE(pickerClosed());
    ASSERT_TRUE(spinUntil([&] { return editor->heard() == 2; }));
    EXPECT_TRUE(editor->lines().empty());
}

TEST_F(GoodsOrdersPageTest, OnlyTheEditorThatOpenedThePickerTakesItsLines) {
    // Both editors are alive on the stack, with the delivery editor on top, and both listen to the
    // same event. Just the token decides which of them takes the lines.
    PickerTestEditor* sales = openEditor("SalesOrdersCreationRoute");
    PickerTestEditor* delivery = openEditor("DeliveryCreationRoute");
    openPicker(delivery);
    EXPECT_EQ(counts(), "Products 0    QTY 0");
    erpClick(cell(kPickerSpirit)->addButton());
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 1    QTY 1"; }));
    erpClick(picker->bottomView()->confirmButton());
    ASSERT_TRUE(pickerClosed());
    // Waits for both counts, so the check that the sales editor kept its lines is made after it
    // has heard the event and not before.
    ASSERT_TRUE(spinUntil([&] { return sales->heard() == 1 && delivery->heard() == 1; }));
    ASSERT_EQ(delivery->lines().size(), 1u);
    EXPECT_EQ(delivery->lines()[0].goodsId, kPickerSpirit);
    ASSERT_EQ(sales->lines().size(), 1u);
    EXPECT_EQ(sales->lines()[0].goodsId, kPickerBeans);
    EXPECT_EQ(sales->lines()[0].quantity, QuantityElement::from(2));
}

// One "Add" per goods on the screen: each is named with its goods.
TEST_F(GoodsOrdersPageTest, EachGoodsAddIsNamedWithItsGoods) {
    openPicker(openEditor("SalesOrdersCreationRoute"));
    ASSERT_TRUE(spinUntil([&] { return !picker->rightBox()->cells().empty(); }));
    QStringList names;
    for (SpuItemCell* cell : picker->rightBox()->cells()) {
        QWidget* add = cell->addButton();
        // Rows that show a quantity selector or "Select" have no add icon. In this test these are
        // the beans, which the editor brings, and the goods with several units.
        if (!add) continue;
        EXPECT_EQ(add->accessibleName(), "Add " + QString::fromStdString(cell->spuItem().name));
        EXPECT_GE(add->width(), 40);
        EXPECT_GE(add->height(), 40);
        names << add->accessibleName();
    }
    // With fewer than two names the check for duplicates below would pass without proving
    // anything.
    EXPECT_GE(names.size(), 2);
    // removeDuplicates returns how many entries it took out, so 0 means that all the names differ.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST_F(GoodsOrdersPageTest, CategoriesChooseTheSecondLevelStripAndScanningGoesBackToAllProducts) {
    openPicker(openEditor("SalesOrdersCreationRoute"));
    // Searches the cells on each call, so the tap and the later check of "selected" work on the
    // cells that exist at that moment.
    auto categoryNamed = [&](const QString& name) -> QWidget* {
        for (QWidget* c : picker->leftBox()->cells())
            if (c->accessibleName() == name) return c;
        return nullptr;
    };
    auto rowIds = [&] {
        std::vector<int64_t> ids;
        for (SpuItemCell* c : picker->rightBox()->cells()) ids.push_back(c->spuItem().goodsId);
        return ids;
    };
    erpClick(categoryNamed("Flour"));
    ASSERT_TRUE(spinUntil([&] { return rowIds() == std::vector<int64_t>{5803, 5804, 5704, 5705}; }));
    ASSERT_TRUE(picker->rightBox()->secondaryStrip()->isVisibleTo(picker));
    // The chips are the second level of the chosen category. Flour has two, and the first narrows
    // the four rows to one.
    ASSERT_EQ(picker->rightBox()->chips().size(), 2u);
    erpClick(picker->rightBox()->chips()[0]);
    ASSERT_TRUE(spinUntil([&] { return rowIds() == std::vector<int64_t>{5803}; }));
    EXPECT_TRUE(picker->rightBox()->chips()[0]->property("selected").toBool());
    erpClick(categoryNamed("Cooking oil"));
    ASSERT_TRUE(spinUntil([&] { return rowIds() == std::vector<int64_t>{5801, 5802}; }));
    // This category has no second level, so the strip goes away again and the chip chosen before
    // no longer filters.
    EXPECT_FALSE(picker->rightBox()->secondaryStrip()->isVisibleTo(picker));
    EXPECT_TRUE(categoryNamed("Cooking oil")->property("selected").toBool());

    // The event is given straight to the bloc, so no scanner is needed here. The desktop test goes
    // through the scan button.
    picker->bloc()->add(GoodsPickerScanEvent{"6001234500017"});
    ASSERT_TRUE(spinUntil([&] { return rowIds() == std::vector<int64_t>{5701}; }));
    EXPECT_TRUE(categoryNamed("All Products")->property("selected").toBool());
}

TEST_F(GoodsOrdersPageTest, ASelectRowOpensTheSheetWhoseLinesShowInItsBadgeAndFlyFromTheSheet) {
    openPicker(openEditor("SalesOrdersCreationRoute"));
    erpClick(cell(kPickerSugar)->tapArea());
    GoodsSpecificationPage* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // The sheet lies inside the window and is not the router view's current page, so it is
        // searched for among the window's children. It is ready when both its data and its total
        // are shown.
        sheet = window.findChild<GoodsSpecificationPage*>();
        return sheet && sheet->showsData() && sheet->totalView();
    }));
    // every row a finger taps on the sheet is its size each way, inside the narrow window's width
    GoodsSingleSpecSection* single = sheet->singleSection();
    std::vector<QWidget*> taps = single->unitView()->chips();
    // The parts of the sheet that depend on the goods may be hidden, and hidden ones are left out.
    // The count below makes sure that enough remain for the check to mean something.
    for (QWidget* tap :
         {single->priceButton(), single->stepper()->minusButton(), single->stepper()->plusButton(),
          sheet->attachSection()->taxRow(), sheet->attachSection()->warehouseRow()})
        if (tap->isVisibleTo(&window)) taps.push_back(tap);
    ASSERT_GE(taps.size(), 5u);
    // A control fits when it has the least touch size both ways and lies between the left and
    // right edges of the window. Its height on the page is not looked at.
    const auto fits = [&](QWidget* tap) {
        const int left = tap->mapTo(&window, QPoint(0, 0)).x();
        return tap->width() >= core_module::kMinTouchTarget &&
               tap->height() >= core_module::kMinTouchTarget && left >= 0 &&
               left + tap->width() <= window.width();
    };
    // Repeated until it holds, as the layout may need a few rounds. The text after it is put
    // together only on failure and names the controls that do not fit.
    ASSERT_TRUE(spinUntil([&] { return std::all_of(taps.begin(), taps.end(), fits); })) << [&] {
        std::string unfit;
        for (QWidget* tap : taps)
            if (!fits(tap)) unfit += tap->accessibleName().toStdString() + " ";
        return unfit;
    }();
    typeInto(sheet->singleSection()->stepper()->textBox(), "3");
    ASSERT_TRUE(spinUntil([&] {
        // The state is a variant, and get_if gives null for the other states, so the wait goes on
        // through them. Confirming before the bloc has taken the typed 3 would hand over an older
        // quantity.
        const auto* data = std::get_if<GoodsSpecificationDataSource>(&sheet->bloc()->state());
        return data && data->skuQuantity == QuantityElement::from(3);
    }));
    sheet->confirm();
    ASSERT_TRUE(spinUntil([&] { return cell(kPickerSugar)->badge()->isVisibleTo(cell(kPickerSugar)); }));
    EXPECT_EQ(cell(kPickerSugar)->badge()->text(), "3");
    // The 2 of the beans and the 3 from the sheet make 5 in two products. The badge on the row
    // shows the 3 of its own goods alone.
    EXPECT_EQ(counts(), "Products 2    QTY 5");
    EXPECT_EQ(AddToCartAnimationManager::runningIds().size(), 1u);
}

TEST_F(GoodsOrdersPageTest, AQuantityTypedAsNoNumberStaysWithItsMessageAndTheSheetKeepsItUntilMended) {
    openPicker(openEditor("SalesOrdersCreationRoute"));
    erpClick(cell(kPickerSugar)->tapArea());
    GoodsSpecificationPage* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        sheet = window.findChild<GoodsSpecificationPage*>();
        return sheet && sheet->showsData() && sheet->totalView();
    }));
    const QString message =
        QStringLiteral("Quantity must be a number from 0 to 999999999 with at most 4 decimals.");
    // This pointer can be kept through the loop because a refused confirm leaves the same sheet
    // open.
    auto* box = sheet->singleSection()->stepper()->textBox();
    // Both texts have digits that would make a number if the other signs were dropped: 130 from
    // "1e30" and 3 from "-3". The box must keep the text as typed and report it.
    for (const char* typed : {"1e30", "-3"}) {
        SCOPED_TRACE(typed);
        typeInto(box, typed);
        EXPECT_EQ(box->text(), QString::fromLatin1(typed));  // not 130, not 3
        EXPECT_EQ(box->accessibleDescription(), message);
        // Removes the toast of the round before, so the one found after confirm was raised by this
        // confirm.
        delete core_module::detail::currentToast();
        sheet->confirm();
        QWidget* toast = core_module::detail::currentToast();
        ASSERT_TRUE(toast);
        auto* said =
            qobject_cast<QLabel*>(toast) ? qobject_cast<QLabel*>(toast) : toast->findChild<QLabel*>();
        ASSERT_TRUE(said);
        EXPECT_EQ(said->text(), message);
        EXPECT_EQ(window.findChild<GoodsSpecificationPage*>(), sheet);  // still open
        // A refused confirm adds no line, and the hidden badge on the row behind the sheet shows
        // that.
        EXPECT_FALSE(cell(kPickerSugar)->badge()->isVisibleTo(cell(kPickerSugar)));
    }
    // The same box takes a proper number without being opened again: the message goes away at once
    // and confirm works.
    typeInto(box, "3");
    EXPECT_TRUE(box->accessibleDescription().isEmpty());
    sheet->confirm();
    ASSERT_TRUE(spinUntil([&] { return cell(kPickerSugar)->badge()->isVisibleTo(cell(kPickerSugar)); }));
    EXPECT_EQ(cell(kPickerSugar)->badge()->text(), "3");
}

TEST_F(GoodsOrdersPageTest, TheCartListEditsACopyHandedBackOnConfirmAndOnBack) {
    // Has to come before openEditor, because the editor copies the lines when it is built.
    salesLines.push_back(pickerLine(kPickerSpirit, 56031, "Cane Spirit", "850", 1));
    openPicker(openEditor("SalesOrdersCreationRoute"));
    EXPECT_EQ(counts(), "Products 2    QTY 3");

    CartListPage* cart = openCart();
    ASSERT_EQ(cart->cells().size(), 2u);
    // one "Delete" per line, each named with its goods, each a finger's size
    QStringList deletes;
    for (auto* line : cart->cells()) {
        deletes << line->deleteButton()->accessibleName();
        EXPECT_GE(line->deleteButton()->width(), 40);
        EXPECT_GE(line->deleteButton()->height(), 40);
    }
    EXPECT_TRUE(deletes.contains("Delete Cane Spirit")) << deletes.join(" | ").toStdString();
    EXPECT_EQ(deletes.removeDuplicates(), 0);
    // The cart list uses the same bottom view as the picker but without a cart button, since the
    // cart is already open.
    EXPECT_EQ(cart->bottomView()->cartButton(), nullptr);
    EXPECT_EQ(cart->bottomView()->countsLabel()->text(), "Products 2    QTY 3");
    // Beans go from 2 to 3, and with the 1 of the spirit the sum is 4. Deleting the spirit line
    // then leaves one product with 3, and that is what the picker must show after going back.
    erpClick(cart->cells()[0]->quantitySelector()->plusButton());
    ASSERT_TRUE(
        spinUntil([&] { return cart->bottomView()->countsLabel()->text() == "Products 2    QTY 4"; }));
    erpClick(cart->cells()[1]->deleteButton());
    ASSERT_TRUE(spinUntil([&] { return cart->cells().size() == 1; }));
    // back keeps what was changed there: one line more, the other gone
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return view->currentPage() == picker; }));
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 1    QTY 3"; }));
    // The picker's bloc is checked as well as its label, so the lines behind the counts are known
    // to have changed too.
    EXPECT_EQ(picker->bloc()->cart().skuList().size(), 1u);
    ASSERT_TRUE(spinUntil([&] { return cell(kPickerSpirit) && cell(kPickerSpirit)->addButton(); }));
    erpClick(cell(kPickerSpirit)->addButton());
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 2    QTY 4"; }));

    cart = openCart();
    // Added again after its line was deleted, the spirit now stands second. Unlike the beans
    // selector in the picker, the one in the cart goes from 1 to 0.
    erpClick(cart->cells()[1]->quantitySelector()->minusButton());  // zero allowed: removes it
    ASSERT_TRUE(spinUntil([&] { return cart->cells().size() == 1; }));
    typeInto(cart->cells()[0]->quantitySelector()->textBox(), "5");
    ASSERT_TRUE(
        spinUntil([&] { return cart->bottomView()->countsLabel()->text() == "Products 1    QTY 5"; }));
    EXPECT_EQ(cart->cells()[0]->item().goodsId, kPickerBeans);
    erpClick(cart->bottomView()->confirmButton());
    // Confirm in the cart leads back to the picker and not to the editor. The editor gets the
    // lines only when the picker itself is confirmed.
    ASSERT_TRUE(spinUntil([&] { return view->currentPage() == picker; }));
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 1    QTY 5"; }));
    EXPECT_EQ(cell(kPickerBeans)->quantitySelector()->textBox()->text(), "5");
    EXPECT_TRUE(cell(kPickerSpirit)->addButton());
}

TEST_F(GoodsOrdersPageTest, QuantitiesTypedInTheCartReachTheEditorAfterBack) {
    salesLines.push_back(pickerLine(kPickerSpirit, 56031, "Cane Spirit", "850", 1));
    PickerTestEditor* editor = openEditor("SalesOrdersCreationRoute");
    openPicker(editor);
    CartListPage* cart = openCart();
    ASSERT_EQ(cart->cells().size(), 2u);
    typeInto(cart->cells()[0]->quantitySelector()->textBox(), "3");
    ASSERT_TRUE(
        spinUntil([&] { return cart->bottomView()->countsLabel()->text() == "Products 2    QTY 4"; }));
    // A fraction is typed on purpose: 3 + 2.75 gives 5.75 in the counts, and the value must arrive
    // at the editor without being rounded.
    typeInto(cart->cells()[1]->quantitySelector()->textBox(), "2.75");
    ASSERT_TRUE(
        spinUntil([&] { return cart->bottomView()->countsLabel()->text() == "Products 2    QTY 5.75"; }));
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return view->currentPage() == picker; }));
    ASSERT_TRUE(spinUntil([&] { return counts() == "Products 2    QTY 5.75"; })) << counts().toStdString();
    EXPECT_EQ(cell(kPickerBeans)->quantitySelector()->textBox()->text(), "3");

    // the picker's own confirm: every typed quantity arrives
    erpClick(picker->bottomView()->confirmButton());
    ASSERT_TRUE(pickerClosed());
    ASSERT_TRUE(spinUntil([&] { return editor->heard() == 1; }));
    ASSERT_EQ(editor->lines().size(), 2u);
    EXPECT_EQ(editor->lines()[0].quantity, QuantityElement::from(3));
    // Compared as text, so that the decimals are seen to be the same and no zeros have been added
    // at the end.
    EXPECT_EQ(editor->lines()[1].quantity.toString(), "2.75");

    // a cart left by back unchanged hands nothing over
    openPicker(editor);
    // The pointer has to be fetched again, since the earlier cart page was popped. This time
    // nothing is touched in it, and the two lines must come through neither lost nor doubled.
    cart = openCart();
    navigator->pop();
    ASSERT_TRUE(spinUntil([&] { return view->currentPage() == picker; }));
    erpClick(picker->bottomView()->confirmButton());
    ASSERT_TRUE(pickerClosed());
    ASSERT_TRUE(spinUntil([&] { return editor->heard() == 2; }));
    EXPECT_EQ(editor->lines().size(), 2u);
}

TEST_F(GoodsOrdersPageTest, AnEmptyCartShowsThePlaceholderAndItsConfirmIsTheRouteResult) {
    salesLines.clear();
    openPicker(openEditor("SalesOrdersCreationRoute"));
    CartListPage* cart = openCart();
    EXPECT_TRUE(cart->showsEmpty());
    EXPECT_EQ(cart->bottomView()->countsLabel()->text(), "Products 0    QTY 0");
    // The amount is checked by its end and the currency sign by its start, so whatever stands
    // between the two is left open.
    EXPECT_TRUE(cart->bottomView()->totalLabel()->text().endsWith("0.00"));
    EXPECT_TRUE(cart->bottomView()->totalLabel()->text().startsWith("KSh"));

    // a pusher awaiting the route (the scan page) gets the lines
    CartListRouteArgs args;
    args.items = {pickerLine(kPickerBeans, 56051, "Loose Beans", "2.5", 2)};
    // The outer optional says whether the route has ended, the inner one whether it gave a result
    // at all. The shared pointer keeps the place to write to alive even if the test returns early
    // and the coroutine ends later.
    auto result = std::make_shared<std::optional<std::optional<QVariant>>>();
    // The lambda captures nothing and takes the task and the pointer as parameters. Parameters are
    // kept in the coroutine's own frame, while captures would belong to the lambda object and
    // could be gone when the coroutine goes on.
    auto keep = [](QCoro::Task<std::optional<QVariant>> task,
                   std::shared_ptr<std::optional<std::optional<QVariant>>> out) -> QCoro::Task<> {
        *out = co_await std::move(task);
    };
    auto kept = keep(navigator->push(cartListRoute(args)), result);
    (void)kept;
    CartListPage* scanCart = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        scanCart = qobject_cast<CartListPage*>(view->currentPage());
        // The empty cart from before is still on the stack below, so the wait asks for a different
        // page that already has cells.
        return scanCart && scanCart != cart && !scanCart->cells().empty();
    }));
    erpClick(scanCart->cells()[0]->quantitySelector()->plusButton());
    ASSERT_TRUE(
        spinUntil([&] { return scanCart->bottomView()->countsLabel()->text() == "Products 1    QTY 3"; }));
    erpClick(scanCart->bottomView()->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return result->has_value(); }));
    // Confirm gives a value. The lines travel in a QVariant holding the vector, so they are taken
    // out by that exact type.
    ASSERT_TRUE(result->value().has_value());
    const auto lines = result->value()->value<std::vector<SkuItem>>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].quantity, QuantityElement::from(3));
    // The plus raised the quantity to 3 in the cart's copy, while the arguments of the pusher
    // still hold 2.
    EXPECT_EQ(args.items[0].quantity, QuantityElement::from(2));  // the pusher's own list is untouched
}

TEST_F(GoodsOrdersPageTest, ClosingThePickerDuringAFlightRemovesTheFlyingPicture) {
    openPicker(openEditor("SalesOrdersCreationRoute"));
    erpClick(cell(kPickerSpirit)->addButton());
    ASSERT_EQ(AddToCartAnimationManager::runningIds().size(), 1u);
    // A flight cannot finish by itself under the manual clock, so if this pointer turns null it is
    // because closing the picker removed the picture.
    QPointer<QWidget> flying = AddToCartAnimationManager::flight(AddToCartAnimationManager::runningIds()[0]);
    navigator->pop();
    ASSERT_TRUE(pickerClosed());
    EXPECT_TRUE(AddToCartAnimationManager::runningIds().empty());
    // The flight is off the list at once, but its widget is deleted later, so deferred deletions
    // are sent until the pointer is null.
    EXPECT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !flying;
    }));
}

TEST_F(GoodsOrdersPageTest, ReworkingACartLineOnTheSheetReplacesThatLine) {
    // The line has its own SKU, unit and attribute value, so that it is a finished choice which
    // the sheet can be opened on again.
    SkuItem juice = pickerLine(5601, 56011, "Fruit Juice", "10", 2);
    juice.unitId = 61;
    juice.unitName = "Piece";
    juice.attributeValue = "Mango";
    salesLines = {juice, pickerLine(kPickerBeans, 56051, "Loose Beans", "2.5", 1)};
    openPicker(openEditor("SalesOrdersCreationRoute"));
    CartListPage* cart = openCart();
    ASSERT_EQ(cart->cells().size(), 2u);
    erpClick(cart->cells()[0]->tapArea());
    GoodsSpecificationPage* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        sheet = window.findChild<GoodsSpecificationPage*>();
        return sheet && sheet->showsData() && sheet->totalView();
    }));
    // The quantity is given straight to the sheet's bloc here, because this test is about where
    // the line ends up and not about typing.
    sheet->bloc()->add(GoodsSpecPatchUpdateQuantity{QuantityElement::from(3)});
    ASSERT_TRUE(spinUntil([&] {
        const auto* data = std::get_if<GoodsSpecificationDataSource>(&sheet->bloc()->state());
        return data && data->skuQuantity == QuantityElement::from(3);
    }));
    sheet->confirm();
    // There must still be two lines, with the reworked one in its old first place. An added line
    // would make three, and merging would give 2 + 3 = 5 instead of 3.
    ASSERT_TRUE(spinUntil([&] {
        return cart->cells().size() == 2 && cart->cells()[0]->item().quantity == QuantityElement::from(3);
    }));
    EXPECT_EQ(cart->cells()[0]->item().skuId, 56011);
    EXPECT_EQ(cart->cells()[1]->item().goodsId, kPickerBeans);
    EXPECT_EQ(cart->bottomView()->countsLabel()->text(), "Products 2    QTY 4");
}

TEST_F(GoodsOrdersPageTest, AtADesktopSizeTypingSearchesAndTheScanButtonSearchesTheCode) {
    auto platform = std::make_shared<core_module::QueuedScannerPlatform>();
    core_module::DI::registerSingleton<core_module::ScannerPlatform>(platform);
    // A local object does the unregistering, so it happens on each way out of the test, also when
    // an ASSERT returns early.
    struct Unregister {
        ~Unregister() { core_module::DI::unregister<core_module::ScannerPlatform>(); }
    } unregister;
    // Resized before the picker opens, so the page is built at this size from the start.
    window.resize(1280, 800);
    openPicker(openEditor("SalesOrdersCreationRoute"));
    auto rowIds = [&] {
        std::vector<int64_t> ids;
        for (SpuItemCell* c : picker->rightBox()->cells()) ids.push_back(c->spuItem().goodsId);
        return ids;
    };
    // Typing alone is enough. No Enter is sent, and the list must still come down to the one
    // match.
    QTest::keyClicks(picker->searchBar()->textBox(), QStringLiteral("Juice"));
    ASSERT_TRUE(spinUntil([&] { return rowIds() == std::vector<int64_t>{5601}; }));
    pavu_test::drainUntilQuiet();
    savePicture("goods_picker_desktop.png");

    picker->searchBar()->textBox()->clear();
    // The scan button is waited for after the box is cleared, as it need not be there while the
    // box holds text.
    ASSERT_TRUE(spinUntil([&] { return picker->searchBar()->scanButton() != nullptr; }));
    // The code is queued before the tap, so the scanner has something to give when the button asks
    // for it. From there the scan runs as in the bloc test and ends at "All Products".
    platform->queueCode(QStringLiteral("6001234500017"));
    erpClick(picker->searchBar()->scanButton());
    ASSERT_TRUE(spinUntil([&] { return rowIds() == std::vector<int64_t>{5701}; }));
    EXPECT_TRUE(picker->leftBox()->cells()[0]->property("selected").toBool());
}

TEST_F(GoodsOrdersPageTest, AGoodsOfTwoSkusWithoutSpecificationsOpensItsSheetAndAddsItsFirstSkusLine) {
    // Without the editor's line the beans start at 0, so the 4 at the end comes from the sheet
    // alone.
    salesLines = {};
    openPicker(openEditor("SalesOrdersCreationRoute"));
    // The tap goes to the row and not to its add icon. The icon would add one of the first SKU
    // without opening the sheet.
    erpClick(cell(kPickerBeans)->tapArea());
    GoodsSpecificationPage* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        sheet = window.findChild<GoodsSpecificationPage*>();
        // Waits first for any state but loading, so a load that ends without data is seen as such
        // and the next wait then fails on the data itself.
        return sheet && !std::holds_alternative<GoodsSpecificationLoading>(sheet->bloc()->state());
    }));
    ASSERT_TRUE(spinUntil([&] { return sheet->showsData() && sheet->totalView(); }));
    typeInto(sheet->singleSection()->stepper()->textBox(), "4");
    ASSERT_TRUE(spinUntil([&] {
        const auto* data = std::get_if<GoodsSpecificationDataSource>(&sheet->bloc()->state());
        return data && data->skuQuantity == QuantityElement::from(4);
    }));
    sheet->confirm();
    // These goods count as a single specification, so their row answers with a quantity selector
    // showing 4 and not with a badge as "Select" rows do.
    ASSERT_TRUE(spinUntil([&] { return cell(kPickerBeans)->quantitySelector() != nullptr; }));
    EXPECT_EQ(cell(kPickerBeans)->quantitySelector()->textBox()->text(), "4");
    EXPECT_EQ(counts(), "Products 1    QTY 4");
}

}  // namespace
}  // namespace erp_module::test
