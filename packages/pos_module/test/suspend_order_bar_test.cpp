// The suspended-cart bar over a real CartDataManager, the cart bloc and the real sync thread with its
// app database in a temporary folder.
#include "pos_module/src/screen/cashier/suspend/suspend_order_bar.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/ui/cell/close_item_cell.h"
#include "pos_module/src/ui/dialog/close_order_dialog.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;

constexpr int64_t kSobStoreId = 412;
constexpr int64_t kSobUserId = 77;

// Fields are derived from the id, for example id 1 gives uuid sob-line-1 and goods 901. `open()`
// uses the cart's id for its line, so a line seen in the bloc tells which cart it came from.
data_module::SkuItem sobLine(int64_t id) {
    data_module::SkuItem line;
    line.uuid = "sob-line-" + std::to_string(id);
    line.id = id;
    line.goodsId = 900 + id;
    line.name = "Goods " + std::to_string(id);
    line.originPrice = "10";
    line.quantity = core_module::QuantityElement::from("1");
    return line;
}

// Runs the command-line shell on the database file, so the rows are read independently of the
// worker. On failure it returns an empty text, the same as for no rows, but also records a test
// failure, so the two cannot be confused in the result.
std::string sobSqlite(const std::filesystem::path& file, const std::string& sql) {
    QProcess shell;
    // the worker may be writing: wait for its lock
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"),
                 QString::fromStdString(file.string()), QString::fromStdString(sql)});
    // The shell waits up to 5 seconds for a lock and this call up to 20, so a lock that is not
    // released comes back as an sqlite error with its text before the wait gives up.
    if (!shell.waitForFinished(20000) || shell.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 failed: " << shell.readAllStandardError().toStdString();
        return {};
    }
    return shell.readAllStandardOutput().toStdString();
}

// An ASSERT leaves only this helper, not the calling test. The cast is unchecked, so the widget
// passed in must really be a `ButtonBox`.
void sobTap(QWidget* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap())
        << "tap dropped";
}

class SuspendOrderBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Static, so the texts are loaded once per process and stay loaded for the later tests.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        // The data folder is redirected before the worker starts, which puts its database in the
        // temporary folder. The old value is kept for `TearDown()`.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        data_module::initDataJsonConvert();
        await(worker.start());
        // The flavour is sent before the database is opened, and `appPath()` expects the matching
        // dev file name.
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        ASSERT_TRUE(await(worker.sendMessage<data_module::JsonValue>(std::move(flavor))).isRight());
        ASSERT_TRUE(
            await(worker.sendMessage<data_module::JsonValue>(data_module::InitDbMessage{})).isRight());

        window.resize(900, 700);
        window.show();
        // The router is given the window as its host, which is where `askToClose()` looks for the
        // dialog. The home route pushed next becomes the bottom of the stack that `dialogOpen()`
        // counts from.
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        // The bar goes first and the bloc next, while the manager they use is still alive; then
        // the registrations, the manager and finally the worker. Deleting a null bar is fine for
        // tests that did not open one.
        delete bar;
        if (bloc) bloc->close();
        bloc.reset();
        DI::unregister<CartDataManager>();
        DI::unregister<core_module::AppNavigator>();
        manager.reset();
        worker.stop();
        // `qgetenv` gives an empty value for an unset variable, so empty is restored as unset.
        if (savedDataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedDataHome);
        }
    }

    // Carts of the ids (the first one current), with the bar and the bloc over them.
    void open(const std::vector<int64_t>& ids, int64_t current, bool withWorker = true) {
        data_module::CartLocalRepository repository;
        if (withWorker) {
            // The worker is a fixture member, so the shared pointer gets a deleter that does
            // nothing; the default one would delete an object that was not made with `new`.
            repository = data_module::CartLocalRepository([this] {
                return std::shared_ptr<data_module::AbsSyncWorker>(&worker,
                                                                   [](data_module::AbsSyncWorker*) {});
            });
        } else {
            // Hands out a null worker, which puts the repository in the state of an app without a
            // sync thread.
            repository = data_module::CartLocalRepository(
                [] { return std::shared_ptr<data_module::AbsSyncWorker>(); });
        }
        manager = std::make_shared<CartDataManager>(kSobStoreId, kSobUserId, data_module::localNow(),
                                                    repository, std::chrono::milliseconds(0));
        // Removes whatever carts the manager started with, so exactly the given ids remain, in the
        // given order and with one line each.
        manager->carts().clear();
        for (const auto id : ids) {
            manager->carts().emplace_back(id);
            manager->carts().back().items.push_back(sobLine(id));
        }
        // The bar receives just its parent window, so the manager has to be registered and the
        // current cart selected before the bar is built.
        DI::registerSingleton<CartDataManager>(manager);
        manager->selectCart(current);
        bloc = std::make_unique<CartListBloc>(manager);
        bar = new SuspendOrderBar(&window);  // built from the manager's carts at once
        bar->show();
    }
    std::vector<QString> labels() const {
        std::vector<QString> found;
        for (auto* chip : bar->chips()) found.push_back(chip->titleView()->text());
        return found;
    }
    // Returns the first selected chip's text, or an empty text when none is selected.
    QString selectedLabel() const {
        for (auto* chip : bar->chips()) {
            if (chip->isSelected()) return chip->titleView()->text();
        }
        return {};
    }
    CloseItemCell* chip(const QString& label) const {
        for (auto* c : bar->chips()) {
            if (c->titleView()->text() == label) return c;
        }
        ADD_FAILURE() << "no chip " << label.toStdString();
        return nullptr;
    }
    std::vector<int64_t> managerIds() const {
        std::vector<int64_t> ids;
        for (const auto& cart : manager->carts()) ids.push_back(cart.id);
        return ids;
    }
    // Taps the chip's close mark and waits for the dialog. On a timeout the pointer stays null, so
    // the caller has to check it before use.
    CloseOrderDialog* askToClose(const QString& label) {
        auto* c = chip(label);
        if (!c) return nullptr;
        // `findChild` would still find a closed dialog that is waiting for its deferred deletion,
        // and return that one instead of the new dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the dialogs closed before
        EXPECT_TRUE(c->closeTap()->tap()) << "tap dropped";
        CloseOrderDialog* dialog = nullptr;
        testing::spinUntil([&] { return (dialog = window.findChild<CloseOrderDialog*>()) != nullptr; });
        return dialog;
    }
    std::filesystem::path appPath() const {
        return zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db";
    }
    // Gives the stored uuids one per line; callers search this text for a single uuid.
    std::string storedUuids() const { return sobSqlite(appPath(), "SELECT uuid FROM cart ORDER BY uuid;"); }
    // The home route is always at the bottom of the stack, so a size above 1 means something lies
    // over it.
    bool dialogOpen() const { return root->stack().size() > 1; }

    // Declared first and so destroyed last: the folder with the database outlives the worker and
    // the widgets.
    QTemporaryDir dir;
    QByteArray savedDataHome;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
    std::shared_ptr<CartDataManager> manager;
    std::unique_ptr<CartListBloc> bloc;
    // A raw pointer because the window is the bar's Qt parent. A test that calls `open()` several
    // times deletes the bar itself and sets this to null, so `TearDown()` does not delete it
    // twice.
    SuspendOrderBar* bar = nullptr;
};

// Padding is a minimum width, not a cut: 12 becomes 012, while 1000 keeps its four digits. The
// plus is still shown at 99998, where the next index is 99999, and disappears at 99999.
TEST(SuspendOrderBarRules, LabelsArePaddedToThreeDigitsAndPlusStopsAtTheLimit) {
    struct Case {
        int64_t index;
        const char* label;
    };
    for (const auto& c :
         {Case{1, "001"}, Case{12, "012"}, Case{100, "100"}, Case{1000, "1000"}, Case{99999, "99999"}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SuspendOrderBar::chipLabel(c.index), c.label);
    }
    EXPECT_TRUE(SuspendOrderBar::showsAddButton(0));
    EXPECT_TRUE(SuspendOrderBar::showsAddButton(99998));
    EXPECT_FALSE(SuspendOrderBar::showsAddButton(99999));
    EXPECT_FALSE(SuspendOrderBar::showsAddButton(100000));
}

TEST_F(SuspendOrderBarTest, ShowsOneChipPerCartInTheManagersOrderWithTheCurrentSelected) {
    open({1, 12, 1000}, 12);
    EXPECT_EQ(labels(), (std::vector<QString>{"001", "012", "1000"}));
    EXPECT_EQ(selectedLabel(), "012");
    ASSERT_TRUE(bar->addButton());
    EXPECT_EQ(bar->addButton()->accessibleName(), "+");
    EXPECT_EQ(bar->size(), QSize(456, 48));
}

// Cart 2 is current at the start. Tapping its own chip must not notify the manager's listeners, so
// the queued events are run before the count is read, to catch a late call as well.
TEST_F(SuspendOrderBarTest, TappingTheCurrentChipDoesNothingAndAnotherSwitchesTheBarAndTheBloc) {
    open({1, 2}, 2);
    int heard = 0;
    const auto listener = manager->addListener([&](int64_t) { ++heard; });
    chip("002")->titleTap()->tap();  // the bar decides before tap() returns
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(manager->currentCartId(), 2);

    chip("001")->titleTap()->tap();
    ASSERT_TRUE(testing::spinUntil([&] { return bar->currentIndex() == 1; }));
    EXPECT_EQ(manager->currentCartId(), 1);
    EXPECT_EQ(selectedLabel(), "001");
    // The last cart in the list is cart 2, the one just left, and leaving it marks it as
    // suspended.
    EXPECT_TRUE(manager->carts().back().isSuspended);
    ASSERT_TRUE(testing::spinUntil([&] { return bloc->state().items.size() == 1; }));
    EXPECT_EQ(bloc->state().items.front().id, 1);
    // Compares addresses: the bloc works on the manager's own cart, not on a copy that could drift
    // from it.
    EXPECT_EQ(&bloc->cart(), &manager->currentCart());
    // The listener holds a reference to the local `heard`, so it is removed before that variable
    // goes out of scope.
    manager->removeListener(listener);
}

// Gaps are not filled: with carts 1 and 3 the new one is 4, not 2, and with 2 and 5 it is 6.
TEST_F(SuspendOrderBarTest, PlusOpensTheIndexAfterTheHighest) {
    struct Case {
        std::vector<int64_t> open;
        int64_t current;
        int64_t next;
    };
    for (const auto& c : {Case{{1, 3}, 1, 4}, Case{{2, 5}, 2, 6}}) {
        SCOPED_TRACE(c.next);
        open(c.open, c.current);
        static_cast<zu_devora_zar::SingleGestureDetector*>(bar->addButton())->tap();
        ASSERT_TRUE(testing::spinUntil([&] { return bar->currentIndex() == c.next; }));
        EXPECT_EQ(manager->currentCartId(), c.next);
        EXPECT_EQ(selectedLabel(), SuspendOrderBar::chipLabel(c.next));
        EXPECT_EQ(bar->indexes().size(), c.open.size() + 1);
        ASSERT_TRUE(testing::spinUntil([&] { return bloc->state().items.empty(); }));
        // The next round calls `open()` again, so the bar, the bloc and the registration are taken
        // down in the same order as in `TearDown()`. The old manager lives on until `open()`
        // replaces it.
        delete bar;
        bar = nullptr;
        bloc->close();
        bloc.reset();
        DI::unregister<CartDataManager>();
    }
}

// Closing the current cart 2 of 1, 2, 3 selects its right neighbour 3; closing cart 1 leaves 2
// current. Closing the only cart puts a new empty cart 1 in its place, so the bar is not left
// empty.
TEST_F(SuspendOrderBarTest, ClosingACartFollowsTheCurrentRuleAndDeletesItsStoredRow) {
    struct Case {
        const char* name;
        std::vector<int64_t> open;
        int64_t current;
        int64_t closed;
        std::vector<int64_t> left;
        int64_t currentAfter;
    };
    const Case cases[] = {
        {"the current middle cart", {1, 2, 3}, 2, 2, {1, 3}, 3},
        {"another cart", {1, 2, 3}, 2, 1, {2, 3}, 2},
        {"the only cart", {1}, 1, 1, {1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.open, c.current);
        // The result holds a value when saving failed. The carts are stored first so that there is
        // a row for the close to delete.
        ASSERT_FALSE(await(manager->persistCarts()).has_value());
        std::string closedUuid;
        for (const auto& cart : manager->carts()) {
            if (cart.id == c.closed) closedUuid = cart.uuid;
        }
        // Shows that the row exists beforehand; without this, its absence later would prove
        // nothing. The uuid is taken now because the cart is gone after the close.
        ASSERT_NE(storedUuids().find(closedUuid), std::string::npos);

        auto* dialog = askToClose(SuspendOrderBar::chipLabel(c.closed));
        ASSERT_TRUE(dialog);
        sobTap(dialog->closeOrderButton());
        // the bar reads the carts again once the worker confirmed the delete
        ASSERT_TRUE(testing::spinUntil([&] {
            // For the only cart, the indexes and the current one are the same before and after, so
            // the missing uuid is what shows that the close went through. It stands last so that
            // the sqlite shell is started only once the bar already matches.
            return bar->indexes() == c.left && bar->currentIndex() == c.currentAfter &&
                   storedUuids().find(closedUuid) == std::string::npos;
        }));
        EXPECT_FALSE(dialogOpen());
        EXPECT_EQ(managerIds(), c.left);
        EXPECT_EQ(bar->indexes(), c.left);
        EXPECT_EQ(bar->currentIndex(), c.currentAfter);
        EXPECT_EQ(manager->currentCartId(), c.currentAfter);
        EXPECT_EQ(selectedLabel(), SuspendOrderBar::chipLabel(c.currentAfter));
        // Holds for the last case alone. Index 1 is used again, so the new uuid and the empty
        // lines are what tell the new cart from the closed one.
        if (c.left == std::vector<int64_t>{1} && c.closed == 1) {
            EXPECT_TRUE(manager->currentCart().items.empty());  // a new empty cart 001
            EXPECT_NE(manager->currentCart().uuid, closedUuid);
        }
        ASSERT_TRUE(testing::spinUntil([&] { return &bloc->cart() == &manager->currentCart(); }));
        // Clears the rows of this round, so the next one starts from an empty table.
        sobSqlite(appPath(), "DELETE FROM cart;");
        delete bar;
        bar = nullptr;
        bloc->close();
        bloc.reset();
        DI::unregister<CartDataManager>();
    }
}

// There is no worker to confirm a delete, yet the cart must leave both manager and bar, and the
// current cart moves from 1 to 2.
TEST_F(SuspendOrderBarTest, WithoutASyncWorkerTheCartStillLeavesTheBar) {
    open({1, 2}, 1, false);
    auto* dialog = askToClose("001");
    ASSERT_TRUE(dialog);
    sobTap(dialog->closeOrderButton());
    ASSERT_TRUE(testing::spinUntil([&] { return bar->indexes() == std::vector<int64_t>{2}; }));
    EXPECT_EQ(managerIds(), std::vector<int64_t>{2});
    EXPECT_EQ(bar->currentIndex(), 2);
    EXPECT_EQ(labels(), std::vector<QString>{"002"});
}

TEST_F(SuspendOrderBarTest, CancellingTheDialogKeepsTheCartAndItsLines) {
    open({1, 2}, 2);
    auto* dialog = askToClose("002");
    ASSERT_TRUE(dialog);
    sobTap(dialog->continueButton());  // the dialog closes before the tap returns, asking nothing
    // Runs what the tap may have queued, so a close that came late would be seen by the checks
    // below.
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(managerIds(), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(manager->currentCartId(), 2);
    EXPECT_EQ(manager->currentCart().items.size(), 1u);
    EXPECT_EQ(labels(), (std::vector<QString>{"001", "002"}));
    EXPECT_EQ(bloc->state().items.size(), 1u);
}

}  // namespace
}  // namespace pos_module
