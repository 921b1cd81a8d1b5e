// The store stock dialog against tools/devserver: one request, then filtering by the current
// store's warehouse.
#include "pos_module/src/screen/goods/repertory/goods_repertory_page.h"
#include "pos_module/src/screen/goods/repertory/goods_repertory_bloc.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/http_answer_counter.h"
#include "pos_module/test/pos_test_support.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace pos_module {
namespace {

using core_module::DI;

// The canned answers and requests() both match on this path, so they have to share one string.
// open() waits for requests() to rise above 0 and would run into its time limit if the page asked
// elsewhere.
const char* const kRepertoryPath = "/api/pos/posPull/getPosInvGoodsStockList";

// Only the store warehouse id varies here; the other members give fixed or empty values to satisfy
// the interface. The fixture keeps its own pointer to the registered object, so a test can still
// change warehouseId between SetUp and open().
class RepertoryUsers : public service_module::UserOpenService {
public:
    qint64 warehouseId = 0;
    service_module::OpenUserPermission permission() const override { return {}; }
    // The user is built on each call, so a changed warehouseId shows in the next user asked for,
    // not in one handed out earlier.
    service_module::OpenUser openUser() const override {
        service_module::OpenUser user;
        user.storeWarehouseId = warehouseId;
        return user;
    }
    qint64 userId() const override { return 1; }
    QString storeName() const override { return {}; }
    QString phone() const override { return {}; }
    QString mail() const override { return {}; }
    QString userName() const override { return {}; }
    QString createTime() const override { return {}; }
    QString salesmanId() const override { return {}; }
    QString currentUserEmail() const override { return {}; }
    QString currentUserName() const override { return {}; }
    std::optional<QString> currentCompanyName() const override { return std::nullopt; }
    QCoro::Task<> logoutCurrentUser() override { co_return; }
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return {}; }
    QCoro::Task<> on403() override { co_return; }
};

// Handles events between checks until the condition holds. The condition is tested before the
// clock, so one that comes true during the last wait still counts, and one that holds at the start
// returns without waiting.
bool repertorySpinUntil(const std::function<bool()>& condition, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        pavu_test::awaitEvents();
    }
    return true;
}

// Works for data rows and for the table header alike, since both use the same cell name. A cell
// without text adds an empty string instead of shortening the list, so column positions stay
// comparable.
QStringList repertoryCells(QWidget* row) {
    QStringList cells;
    for (auto* cell : row->findChildren<core_module::TextView*>(QStringLiteral("goodsRepertoryCell")))
        cells << cell->text();
    return cells;
}

// Three rows: the store's warehouse 31 (one without counts or store name), and another store's 32.
nlohmann::json repertoryRows() {
    // Counts travel as strings, and a missing count or name is a missing key, not a null. The
    // order matters too: the tests expect the unfiltered table to keep it.
    return nlohmann::json::array({{{"storeName", "North"},
                                   {"warehouseId", 31},
                                   {"goodSpecificsInfoName", "Red / S"},
                                   {"reservedStockCount", "1"},
                                   {"inTransitStock", "2"},
                                   {"availableStockCount", "7.5"}},
                                  {{"storeName", "South"},
                                   {"warehouseId", 32},
                                   {"goodSpecificsInfoName", "Blue / L"},
                                   {"availableStockCount", "4"}},
                                  {{"warehouseId", 31}, {"goodSpecificsInfoName", "Blue / S"}}});
}

// Runs the page in a real window against a local HTTP server. A test sets the warehouse and queues
// its answer first and calls open() afterwards, because opening the page is what sends the
// request.
class GoodsRepertoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        texts = pos_module::testing::loadTexts("en");
        window.resize(600, 800);
        window.show();
        QApplication::setActiveWindow(&window);
        // The server has to run before the ApiService is built, which takes its base URL from it.
        // A failed start ends SetUp here and the test body is skipped, but TearDown still runs.
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{answers}));
        users->warehouseId = 31;
        DI::registerSingleton<service_module::UserOpenService>(users);
    }
    void TearDown() override {
        // The page goes while the services are still registered and its parent window still
        // exists. Deleting a child takes it out of its parent, so the window does not delete it a
        // second time.
        page.reset();
        if (auto* toast = core_module::detail::currentToast()) toast->close();  // no toast for the next test
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<zq_http_kit::ApiService>();  // its idle connection would hold stop() up
        server.stop();
    }
    void answer(const nlohmann::json& info) {
        server.addFault({.path = kRepertoryPath,
                         .body = nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump()});
    }
    // The query leaves the specification id unset, which the request body shows as null. A second
    // call builds the new page before the old one is dropped, and the closed counter runs on
    // across pages.
    void open(bool hideSpecification = false) {
        GoodsStockVo query;
        query.goodsId = 500;
        query.showAllWarehouse = true;
        page = std::make_unique<GoodsRepertoryPage>(
            GoodsRepertoryPage::Params{
                .hideSpecification = hideSpecification, .query = query, .onClose = [this] { ++closed; }},
            &window);
        page->show();
        // the bloc has taken the answer in (rows, nothing or a toast); the page then shows its state
        const int answered = answers->answered;
        // With a second page in one test requests() is already above 0, so the wait also needs the
        // answer count to pass the value read just before. A failed ASSERT leaves this helper
        // only; the calling test goes on.
        ASSERT_TRUE(repertorySpinUntil([&] { return requests() > 0 && answers->answered > answered; }));
        ASSERT_TRUE(pos_module::testing::spinPastQueued());
    }
    // Each comparison adds 0 or 1. The server's log covers the whole test, so the count is a
    // running total and not one per page.
    int requests() const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == kRepertoryPath;
        return count;
    }
    QStringList storeColumn() const {
        QStringList names;
        for (auto* row : page->rows()) names << repertoryCells(row).value(0);
        return names;
    }
    // The bloc toggles as the chip is clicked; the page shows the state it is delivered.
    void toggle() {
        QWidget* chip = page->showAllChip();
        // mouseClick aims at the middle of the widget, so the chip needs a laid out, non-empty
        // area before it is clicked.
        ASSERT_TRUE(repertorySpinUntil([&] { return chip->isVisible() && !chip->rect().isEmpty(); }));
        QTest::mouseClick(chip, Qt::LeftButton);
        ASSERT_TRUE(pos_module::testing::spinPastQueued());
    }

    pos_module::PosTexts texts;
    QWidget window;
    devserver::DevServer server;
    std::shared_ptr<RepertoryUsers> users = std::make_shared<RepertoryUsers>();
    // Shared with the ApiService as its interceptor and created with the fixture, so it exists
    // before SetUp passes it on.
    std::shared_ptr<pos_module::testing::HttpAnswerCounter> answers =
        std::make_shared<pos_module::testing::HttpAnswerCounter>();
    std::unique_ptr<GoodsRepertoryPage> page;
    int closed = 0;
};

TEST_F(GoodsRepertoryTest, OneRequestThenTheToggleFiltersTheRowsAlreadyReceived) {
    answer(repertoryRows());
    open();
    ASSERT_EQ(requests(), 1);
    const auto body = nlohmann::ordered_json::parse(server.requests().back().body);
    // ordered_json keeps the keys in the order received, so this compares the exact text of the
    // body, key order and the explicit null included.
    EXPECT_EQ(body.dump(), R"({"goodsId":500,"goodSpecificsInfoId":null,"showAllWarehouse":true})");

    // Warehouse 31 matches the first and third row, and the third has no store name, hence the
    // empty string. The bloc still holds all three rows, which lets the toggle work without
    // another request.
    EXPECT_EQ(storeColumn(), (QStringList{"North", ""}));
    EXPECT_FALSE(page->bloc().state().showAll);
    EXPECT_EQ(page->bloc().allStocks().size(), 3u);
    // the row without counts or store name
    EXPECT_EQ(repertoryCells(page->rows()[1]), (QStringList{"", "Blue / S", "0", "0", "0"}));
    EXPECT_EQ(repertoryCells(page->rows()[0]), (QStringList{"North", "Red / S", "1", "2", "7.5"}));
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("goodsRepertoryUnchecked")), nullptr);

    toggle();
    EXPECT_TRUE(page->bloc().state().showAll);
    EXPECT_EQ(storeColumn(), (QStringList{"North", "South", ""}));  // the answer's order
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("goodsRepertoryChecked")), nullptr);
    toggle();
    EXPECT_EQ(storeColumn(), (QStringList{"North", ""}));
    EXPECT_EQ(requests(), 1);

    // the header in the page's words, and the rows in alternating fills
    EXPECT_EQ(repertoryCells(page->tableHeader()),
              (QStringList{texts.store_name(), texts.specification_t(), texts.reserved_t(),
                           texts.in_transit(), texts.available_t()}));
    EXPECT_NE(page->rows()[0]->styleSheet(), page->rows()[1]->styleSheet());

    // This third toggle turns the filter off again, so the saved picture holds all three rows.
    toggle();
    page->resize(GoodsRepertoryPage::kWidth, GoodsRepertoryPage::kHeight);
    const QImage image = page->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const auto out = pavu_test::binaryDir() / "goods_repertory_page.png";
    ASSERT_TRUE(image.save(QString::fromStdString(out.string())));
    std::cout << "store stock: " << out.string() << std::endl;

    auto* header = page->findChild<core_module::CommonDialogHeader*>();
    ASSERT_TRUE(header && header->closeButton());
    // The header has a close control of its own. Leaving out buttons inside the header makes this
    // loop tap just the one below the table, so closed goes to 1 here and to 2 with the header's
    // control.
    for (auto* button : page->findChildren<core_module::TWElevatedButton*>())
        if (button->accessibleName() == texts.close_t() && !header->isAncestorOf(button))
            button->gestureDetector()->tap();
    EXPECT_EQ(closed, 1);
    static_cast<core_module::detail::ButtonBox*>(header->closeButton())->gestureDetector()->tap();
    EXPECT_EQ(closed, 2);
}

// Warehouse id 0 equals neither 31 nor 32, so the filter lets no row through. Toggling lifts the
// filter and brings up the three rows already received.
TEST_F(GoodsRepertoryTest, WithoutACurrentStoreTheTableStaysEmptyUntilToggled) {
    users->warehouseId = 0;
    answer(repertoryRows());
    open();
    EXPECT_TRUE(page->rows().isEmpty());
    toggle();
    EXPECT_EQ(page->rows().size(), 3);
}

// Covers an empty array and a null info. Faults are cleared so that only the current answer is
// registered, and the page is reset so that the old one is gone before the next is built.
TEST_F(GoodsRepertoryTest, AnAnswerWithoutRowsShowsOnlyTheHeader) {
    for (const auto& info : {nlohmann::json::array(), nlohmann::json()}) {
        SCOPED_TRACE(info.dump());
        server.clearFaults();
        answer(info);
        open();
        EXPECT_TRUE(page->rows().isEmpty());
        toggle();
        EXPECT_TRUE(page->rows().isEmpty());
        EXPECT_EQ(repertoryCells(page->tableHeader()).size(), 5);
        page.reset();
    }
}

// The failure sits in the body's code; no HTTP error status is set. The message reaches the user
// as a toast, and the toggle still changes the state although there are no rows to filter.
TEST_F(GoodsRepertoryTest, AFailureToastsAndLeavesAnEmptyTableThatStillToggles) {
    server.addFault(
        {.path = kRepertoryPath,
         .body =
             nlohmann::json{{"code", "500100"}, {"message", "Stock is resting"}, {"info", nullptr}}.dump()});
    open();
    // Collects the text of the labels inside the toast, and of the toast itself if it is a label.
    // It gives an empty string while no toast is up, so it can be polled.
    const auto toastText = [] {
        auto* toast = core_module::detail::currentToast();
        if (!toast) return QString();
        QStringList shown;
        for (auto* label : toast->findChildren<QLabel*>()) shown << label->text();
        if (auto* self = qobject_cast<QLabel*>(toast)) shown << self->text();
        return shown.join(QString());
    };
    EXPECT_TRUE(repertorySpinUntil([&] { return toastText().contains("Stock is resting"); }))
        << toastText().toStdString();
    EXPECT_TRUE(page->rows().isEmpty());
    toggle();
    EXPECT_TRUE(page->bloc().state().showAll);
    EXPECT_TRUE(page->rows().isEmpty());
}

TEST_F(GoodsRepertoryTest, HidingTheSpecificationLeavesFourCells) {
    answer(repertoryRows());
    open(true);
    EXPECT_EQ(repertoryCells(page->tableHeader()),
              (QStringList{texts.store_name(), texts.reserved_t(), texts.in_transit(), texts.available_t()}));
    ASSERT_EQ(page->rows().size(), 2);
    for (auto* row : page->rows()) EXPECT_EQ(repertoryCells(row).size(), 4);
}

}  // namespace
}  // namespace pos_module
