// Scanning into the desktop serial selector: real key events under the offscreen platform, the
// serials read from a real store database through the sync thread.
#include "pos_module/src/screen/serial_selector/serial_selector_desk_layout.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "data_module/src/domain/repository/cart_local_repository.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/serial_selector/serial_selector_bloc.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/src/ui/barcode_scanner.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_extensions_kit/src/manual_timers.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pos_module {
namespace {

using core_module::DI;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// Sends key events to a shown window and checks who takes them, the dialog's search field or the
// listener around its content, and which search follows. SetUp writes one product and its serials
// to the store database and registers the session and the carts before it opens the page, because
// the page starts loading as soon as it exists. Each test then chooses the focus, types with
// type() and waits with searchedFor() until both the keyword and its page have arrived. The focus
// timers run on a manual clock that stands still here, so the focus stays where a test puts it.
constexpr int64_t kScanGoods = 601;
constexpr int64_t kScanSku = 6011;

// "Tablet S" with one SKU on sale.
data_module::GoodsEntity scanGoods() {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.id = kScanGoods;
    spu.goodsId = kScanGoods;
    spu.name = "Tablet S";
    spu.publishStatus = 1;
    spu.goodUnitId = 7;
    spu.serial = true;
    data_module::GoodsSpuDataMultiUnitData unit;
    unit.goodUnitId = 7;
    // The product, this unit and the SKU carry the same unit id, 7, so the three refer to one
    // unit.
    unit.nums = 1;
    unit.name = "pcs";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{unit};
    goods.spuData = std::move(spu);
    data_module::GoodsSkuData sku;
    // The row id, 6010, differs from the SKU id, 6011, which the serial rows carry; code that
    // mixed up the two would find no match.
    sku.id = kScanSku - 1;
    sku.skuId = kScanSku;
    sku.goodUnitId = 7;
    sku.retailPrice = "450";
    sku.publishStatus = 1;
    goods.skuData = std::vector<data_module::GoodsSkuData>{sku};
    return goods;
}

// The state holds the current page only, so on page 2 the first entry is TS-200 and not TS-100.
std::vector<std::string> scanShownSerials(const SerialSelectorState& state) {
    std::vector<std::string> serials;
    for (const auto& item : state.items()) serials.push_back(item.serialNo);
    return serials;
}

// The page is a child of the window and is also held by a pointer of its own, so it has to be
// destroyed before the window; otherwise the window would delete it first and the pointer a second
// time. The order of the fields below gives the same sequence.
class SerialSelectorScanTest : public testing::PosSyncThreadFixture {
protected:
    void SetUp() override {
        PosSyncThreadFixture::SetUp();
        // A fatal failure in the base class only leaves that function, so the rest of this one has
        // to be skipped by hand.
        if (HasFatalFailure()) return;
        testing::loadTexts("en");
        openStoreDatabases();
        writeCompany(testing::kFixtureCompanyId, 0);  // the serials come from the store database
        data_module::GoodsInsertMessage insert;
        insert.storeId = testing::kFixtureStoreId;
        insert.goods.push_back(data_module::JsonMap(scanGoods().toJson()));
        // The product goes through the sync thread, and waiting for the reply makes sure it is
        // stored before the page asks for it.
        ASSERT_TRUE(pavu_test::await(worker.sendMessage<bool>(std::move(insert))).isRight());
        // The serials are written straight into the store file instead of by a message.
        auto store = zq_database_kit::Database::open(storePath());
        // eight serials: two pages of six
        for (const char* number :
             {"TS-100", "TS-101", "TS-102", "TS-103", "TS-104", "TS-105", "TS-200", "TS-201"})
            store->insert("serial", zq_database_kit::DbRow{{"store_id", testing::kFixtureStoreId},
                                                           {"state", int64_t(1)},
                                                           {"sku_id", kScanSku},
                                                           {"good_id", kScanGoods},
                                                           {"number", std::string(number)},
                                                           {"meta", std::string("{}")}});
        DI::registerSingleton<PosSession>(std::make_shared<testing::FixtureSession>());
        carts = std::make_shared<CartDataManager>(testing::kFixtureStoreId, 1, data_module::LocalDateTime{},
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        // Comes last, since the page reads the rows and the registered objects made above.
        openPage();
    }
    void TearDown() override {
        page.reset();
        window.reset();
        DI::unregister<CartDataManager>();
        DI::unregister<PosSession>();
        PosSyncThreadFixture::TearDown();
    }

    void openPage() {
        auto query = std::make_shared<SerialSelectorQuerySpu>();
        query->goodsId = kScanGoods;
        window = std::make_unique<QWidget>();
        window->resize(1100, 800);
        auto* column = new QVBoxLayout(window.get());
        page = std::make_unique<SerialSelectorPage>(
            std::move(query),
            SerialSelectorPage::Params{.onDone = [](std::optional<std::vector<data_module::SkuItem>>) {},
                                       .desk = {.focusTimers = clock.factory()},
                                       .toast = [](const QString&) {}});
        column->addWidget(page.get());
        window->show();
        // QApplication::focusWidget() reports a widget only while its window is active.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        waitLoaded();
        // The field takes the focus some time after the page is drawn; keys sent earlier could go
        // elsewhere.
        ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == desk().searchField(); }));
    }
    SerialSelectorDeskLayout& desk() { return *page->deskLayout(); }
    SerialSelectorBloc& bloc() { return page->bloc(); }
    bool loaded() {
        const auto& paging = bloc().state().pagingState;
        // Not loading is not enough: before the first load there are no pages either.
        return !paging.isLoading && paging.pages.has_value();
    }
    void waitLoaded() {
        ASSERT_TRUE(spinUntil([&] { return loaded(); }));
        ASSERT_TRUE(spinPastQueued());  // the layout has rendered the page
    }
    // Keys as a wedge scanner types them, to whatever has the focus; they are handled as they are
    // delivered, an Enter's search up to the start of its load.
    void type(const QString& keys, bool enter = true) {
        // The keys go to the native window and not to a named widget, so Qt delivers them by focus
        // as it does for a real keyboard. The characters must be Latin-1, as others would turn
        // into zero.
        for (const QChar c : keys) QTest::keyClick(window->windowHandle(), c.toLatin1());
        // Without Enter a test can look at the code collected so far; empty keys with Enter send
        // Enter alone.
        if (enter) QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        ASSERT_TRUE(spinPastQueued());
    }
    // Waits for the search of the keyword and the page it loads (the load starts with the search).
    void searchedFor(const std::string& keyword) {
        // Both conditions are needed: the keyword can change while its page still loads, and
        // loaded() can still be true for the page before.
        ASSERT_TRUE(spinUntil([&] { return bloc().keyword() == keyword && loaded(); }))
            << "now: " << bloc().keyword();
        ASSERT_TRUE(spinPastQueued());
    }

    std::shared_ptr<CartDataManager> carts;
    zq_extensions_kit::ManualTimers clock;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<SerialSelectorPage> page;
};

TEST_F(SerialSelectorScanTest, ACodeReadByTheListenerFillsTheFieldAndSearchesFromPageOne) {
    ASSERT_EQ(bloc().state().totalSize, 8);
    desk().pageController()->navigateToPage(1);
    // Pages count from 0 in the controller, so 1 is the second page with TS-200 and TS-201.
    // Waiting for its first serial rules out the first page, which also counts as loaded.
    ASSERT_TRUE(spinUntil([&] { return loaded() && scanShownSerials(bloc().state()).front() == "TS-200"; }));

    // the dialog itself holds the focus: the listener around its content collects the keys
    desk().searchField()->setText(QStringLiteral("TS-1"));
    desk().scanner()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), desk().scanner());
    type(QStringLiteral("TS-201"), false);
    EXPECT_EQ(desk().scanner()->code(), "TS-201");
    EXPECT_EQ(bloc().keyword(), "") << "nothing is searched before Enter";
    // Enter alone ends the code that was typed above and hands it to the search.
    type(QString());
    searchedFor("TS-201");
    EXPECT_EQ(desk().searchField()->text(), "TS-201") << "the code replaces what the field held";
    EXPECT_TRUE(desk().scanner()->code().isEmpty());
    // The single match is on the first page; had the search kept the second page, the list would
    // be empty.
    EXPECT_EQ(desk().pageController()->currentPage(), 0);
    EXPECT_EQ(scanShownSerials(bloc().state()), std::vector<std::string>{"TS-201"});

    // an Enter with nothing collected searches nothing
    type(QString());
    EXPECT_TRUE(loaded()) << "no load started";
    EXPECT_EQ(bloc().keyword(), "TS-201");
    EXPECT_EQ(desk().searchField()->text(), "TS-201");
}

TEST_F(SerialSelectorScanTest, ACodeTypedIntoTheFocusedFieldIsSearchedOnEnter) {
    // the dialog opens with the focus in its search field: a scanner types there
    type(QStringLiteral(" TS-10 "));
    searchedFor("TS-10");
    // TS-100 to TS-105 contain the keyword, TS-200 and TS-201 do not. The spaces typed around it
    // are gone from both the search and the field.
    EXPECT_EQ(bloc().state().totalSize, 6);
    EXPECT_EQ(desk().searchField()->text(), "TS-10");
    EXPECT_EQ(QApplication::focusWidget(), desk().searchField());
    EXPECT_TRUE(desk().scanner()->code().isEmpty()) << "the field's keys are not collected twice";

    // the field's Enter goes no further: a later code read by the listener starts empty
    desk().searchField()->clear();
    // The focus is still in the field, so it had to be cleared first or these keys would be added
    // to TS-10.
    type(QStringLiteral("TS-200"));
    searchedFor("TS-200");
    desk().scanner()->setFocus();
    // Had the listener kept the keys of the field, the code would now be TS-200TS-105 and find
    // nothing.
    type(QStringLiteral("TS-105"));
    searchedFor("TS-105");
    EXPECT_EQ(scanShownSerials(bloc().state()), std::vector<std::string>{"TS-105"});
}

}  // namespace
}  // namespace pos_module
