// The counter's price and quantity dialogs: their key rules as tables, and the price check
// against the real sync thread (an enterprise database with the company's settings, a store
// database with the goods' lowest prices).
#include "pos_module/src/ui/dialog/change_price_dialog.h"
#include "pos_module/src/ui/dialog/change_quantity_dialog.h"
#include "pos_module/src/ui/dialog/keypad_rules.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace pos_module {
namespace {

using core_module::DI;
using core_module::QuantityElement;
using data_module::SkuItem;
using pavu_test::await;
using pos_module::testing::currentToastText;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// One row of a key table: the field's text before the key, the key, and the text wanted after it.
// An empty key stands for delete. Both tables share the type, but isAdd is read by the price table
// alone, as applyQuantityKey takes no such flag.
struct KeyCase {
    const char* text;
    const char* key;
    bool isAdd;
    std::optional<const char*> expected;  // none: the key changes nothing
};

// The rows pin the price limits: nine integer digits and four decimals. A quick amount is held to
// them as well: 999999990 plus 10 is 1000000000, ten digits, so the key is refused and the text
// stays as it was.
TEST(CounterKeyRules, PriceKeys) {
    const std::vector<KeyCase> cases = {
        {"0", "5", false, "5"},          // a lone zero is replaced
        {"0", ".", false, "0."},         // a point keeps it
        {"", ".", false, std::nullopt},  // no point first
        {"", "7", false, "7"},
        {"12", "0", false, "120"},
        {"123456789", "1", false, std::nullopt},  // a tenth integer digit
        {"12345678", "9", false, "123456789"},
        {"1.2345", "6", false, std::nullopt},  // a fifth decimal
        {"1.234", "5", false, "1.2345"},
        {"1.", ".", false, std::nullopt},
        {"", "50", true, "50"},  // quick amounts add exactly
        {"12.5", "50", true, "62.5"},
        {"0.1", "20", true, "20.1"},
        {"999999990", "10", true, std::nullopt},  // the sum breaks the integer limit
        {"12.5", "", false, "12."},               // delete
        {"1", "", false, ""},
        {"", "", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key + (c.isAdd ? " (add)" : ""));
        const auto got = applyPriceKey(QString::fromUtf8(c.text), QString::fromUtf8(c.key), c.isAdd);
        // Both sides must agree on whether the key applies before any text is compared. The assert
        // also keeps *c.expected below valid, since past it a result implies an expectation.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->toStdString(), *c.expected);
        }
    }
}

// The quantity rule is a separate one: five integer digits instead of nine, the same four
// decimals, and a point typed into an empty field gives "0." where the price rule refuses it.
TEST(CounterKeyRules, QuantityKeys) {
    const std::vector<KeyCase> cases = {
        {"", ".", false, "0."},  // a point into an empty field
        {"0", ".", false, "0."},
        {"0", "3", false, "3"},
        {"", "0", false, "0"},
        {"00", "1", false, "001"},            // the quantity rule has no leading-zero clause
        {"12345", "6", false, std::nullopt},  // a sixth integer digit
        {"1234", "5", false, "12345"},
        {"1.2345", "1", false, std::nullopt},  // a fifth decimal
        {"1.234", "5", false, "1.2345"},
        {"1.5", ".", false, std::nullopt},
        {"2.", "", false, "2"},
        {"", "", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.key);
        const auto got = applyQuantityKey(QString::fromUtf8(c.text), QString::fromUtf8(c.key));
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->toStdString(), *c.expected);
        }
    }
}

// Given to the registered session and to the inserted goods alike, so that the dialogs and the
// store database speak of the same store.
constexpr int64_t kCldStoreId = 77;
constexpr int64_t kCldGoods = 880;
constexpr int64_t kCldLine = 8801;  // lowest price "8"

// Builds a cart line with the same goods and line ids as the row openDatabases inserts, so the
// lowest price of 8 belongs to it. It has no changed price and no promotion; a test that needs
// either sets it on its own copy.
SkuItem cldLine(const std::string& price, const char* quantity = "2") {
    SkuItem line;
    line.id = kCldLine;
    line.goodsId = kCldGoods;
    line.name = "Tea";
    line.originPrice = price;
    line.quantity = QuantityElement::from(quantity);
    return line;
}

// Runs the dialogs in a real root window over a started sync worker. The window, the navigator and
// dialogOpen come from RootWindowParts. Within pos_module the plain name testing means
// pos_module::testing, which is why gtest's own is written with leading colons.
class CartLineDialogsTest : public ::testing::Test, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        showRootWindow(QSize(1000, 800));
        await(worker.start());
        // The worker is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. With the default one the container would delete an object it does not own.
        DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        // The "31" here is the id companySettings writes its row under; change one and the other
        // has to follow.
        DI::registerSingleton<PosSession>(std::make_shared<testing::StoreSession>(kCldStoreId, "31", 31));
        openDatabases();
        // A toast left by an earlier test would be read as this test's answer. Deleting a null
        // pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();
    }
    // The container outlives the fixture and its worker entry owns nothing, so the entry has to go
    // before the member is destroyed. Otherwise a later lookup would reach a dead worker.
    void TearDown() override {
        DI::unregister<PosSession>();
        DI::unregister<data_module::AbsSyncWorker>();
        DI::unregister<core_module::AppNavigator>();
        worker.stop();
    }

    // Settings are written to this file directly and not through the worker, so the name must
    // match the enterprise database that openStoreDatabasesIn has opened in the same folder.
    std::filesystem::path enterprisePath() const {
        return std::filesystem::path(dir.path().toStdString()) / "enterprise.db";
    }
    void openDatabases() {
        ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path()));
        ASSERT_NO_FATAL_FAILURE(testing::insertTeaGoods(worker, kCldStoreId, kCldGoods, kCldLine));
        // The starting point of each test: a zero price is refused and the lowest price counts.
        // Tests that need other switches call companySettings again before they open a dialog.
        companySettings(false, true);
    }
    // The company row as the settings pull writes it.
    void companySettings(bool zeroPriceAllowed, bool limitPrice) {
        testing::writePriceSettings(enterprisePath(), "31", zeroPriceAllowed, limitPrice);
    }

    template <class D>
    D* shown() {
        // findChild would also return a dialog that is closed but still waiting for its deferred
        // deletion. Destroying those first matters where one test opens the same dialog several
        // times. The result is null when the wait below runs out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the dialogs closed before
        D* dialog = nullptr;
        spinUntil([&] { return (dialog = window.findChild<D*>()) != nullptr; });
        return dialog;
    }

    // Types `keys` one by one and confirms; the dialog's answer, once it closed.
    struct PriceRun {
        bool closed = false;
        // Empty both when the dialog stayed open and when it closed without an answer; closed
        // tells the two apart.
        std::optional<SkuItem> result;
        QString toast;
    };
    // Opens the dialog, types, confirms and reports what happened, always leaving the window
    // without the dialog so that a test can call it again. The field starts with the line's
    // current price, so clearFirst deletes it; otherwise typing 7 on a line of 10 would give 107.
    PriceRun runPrice(const SkuItem& line, const QStringList& keys, bool clearFirst = true) {
        PriceRun run;
        // The opening task finishes only when the dialog closes, so it is kept here and awaited at
        // the end. Awaiting it now would block before a key could be pressed.
        auto opening = ChangePriceDialog::open(line);
        auto* dialog = shown<ChangePriceDialog>();
        EXPECT_TRUE(dialog);
        if (!dialog) return run;
        if (clearFirst)
            while (!dialog->priceText().isEmpty()) dialog->pressKey(QString());
        for (const auto& key : keys) dialog->pressKey(key);
        await(dialog->confirm());  // it has toasted or closed the dialog by now
        EXPECT_TRUE(spinPastQueued());
        run.toast = currentToastText();
        run.closed = !dialogOpen();
        if (run.closed) {
            run.result = await(std::move(opening));
        } else {
            // A refused price leaves both the toast and the dialog on screen. The toast text is
            // already copied into run, so it can go, and the pop without a value lets the opening
            // task finish.
            delete core_module::detail::currentToast();
            navigator->pop(std::nullopt, true);
            (void)await(std::move(opening));
        }
        return run;
    }

    // Declared before the worker and therefore destroyed after it, so the folder is still there
    // while the worker that has its databases open goes away.
    QTemporaryDir dir;
    data_module::SyncWorker worker;
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
};

TEST_F(CartLineDialogsTest, ZeroPriceFollowsTheCompanySetting) {
    // The lowest-price limit is off in both halves. With it on, 0 would also be below 8, and the
    // test could not tell which rule refused it.
    companySettings(false, false);
    auto refused = runPrice(cldLine("10"), {"0"});
    EXPECT_FALSE(refused.closed);
    EXPECT_EQ(refused.toast, QStringLiteral("[Tea] Price is 0, Not for Sale"));

    companySettings(true, false);
    auto accepted = runPrice(cldLine("10"), {"0"});
    ASSERT_TRUE(accepted.closed);
    ASSERT_TRUE(accepted.result);
    EXPECT_EQ(accepted.result->changedPrice, std::optional<std::string>("0"));
}

// The goods' lowest price is 8: 7.5 is refused, 8 itself is accepted, so the limit is inclusive.
// The limit is active here through the settings openDatabases wrote.
TEST_F(CartLineDialogsTest, APriceBelowTheLowestIsRefusedExceptOnAPromotionLine) {
    auto low = runPrice(cldLine("10"), {"7", ".", "5"});
    EXPECT_FALSE(low.closed);
    EXPECT_EQ(low.toast, QStringLiteral("The price must not be lower than 8.00"));

    auto atLimit = runPrice(cldLine("10"), {"8"});
    ASSERT_TRUE(atLimit.result);
    EXPECT_EQ(atLimit.result->changedPrice, std::optional<std::string>("8"));

    auto promoted = cldLine("10");
    promoted.promotion = std::make_shared<data_module::PromotionPresale>();
    auto onPromotion = runPrice(promoted, {"1"});
    ASSERT_TRUE(onPromotion.result);
    EXPECT_EQ(onPromotion.result->changedPrice, std::optional<std::string>("1"));

    // no limit set by the company: the goods' lowest price does not count
    companySettings(false, false);
    auto unlimited = runPrice(cldLine("10"), {"1"});
    ASSERT_TRUE(unlimited.result);
    EXPECT_EQ(unlimited.result->changedPrice, std::optional<std::string>("1"));
}

// The total is the typed price times 2.5. It starts from the changed price of 12, not the original
// 10, giving 30; typing 3 makes 123 and 307.5; the quick amount 50 gives 125.
TEST_F(CartLineDialogsTest, PriceDialogTotalFollowsEveryKeyAndEmptyConfirmDoesNothing) {
    auto line = cldLine("10", "2.5");
    line.changedPrice = "12";
    auto opening = ChangePriceDialog::open(line);
    auto* dialog = shown<ChangePriceDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->priceText(), QStringLiteral("12"));
    EXPECT_EQ(dialog->totalAmount(), QStringLiteral("30"));
    dialog->pressKey(QStringLiteral("3"));
    EXPECT_EQ(dialog->totalAmount(), QStringLiteral("307.5"));
    EXPECT_EQ(dialog->priceField()->cursorPosition(), 3);
    // Three deletes take "123" to empty, one character each.
    dialog->pressKey(QString());
    dialog->pressKey(QString());
    dialog->pressKey(QString());
    EXPECT_EQ(dialog->priceText(), QString());
    EXPECT_EQ(dialog->totalAmount(), QStringLiteral("30"));  // the current price times the quantity
    dialog->pressKey(QStringLiteral("50"), true);
    EXPECT_EQ(dialog->priceText(), QStringLiteral("50"));
    EXPECT_EQ(dialog->totalAmount(), QStringLiteral("125"));
    // Two deletes empty "50" again. Confirming an empty price must neither close the dialog nor
    // show a toast, unlike the quantity dialog, where empty means the line's own quantity.
    dialog->pressKey(QString());
    dialog->pressKey(QString());
    await(dialog->confirm());
    ASSERT_TRUE(spinPastQueued());
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(currentToastText(), QString());
    // The dialog is still open, so it is popped without a value; the opening task then ends with
    // no answer instead of being left pending.
    navigator->pop(std::nullopt, true);
    EXPECT_FALSE(await(std::move(opening)));
}

TEST_F(CartLineDialogsTest, QuantityDialogConfirmRules) {
    struct Case {
        const char* name;
        bool promotion;
        QStringList keys;
        std::optional<const char*> quantity;  // none: stays open
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"empty keeps the line's quantity", false, {}, "2", ""},
        {"a typed quantity", false, {"1", ".", "5"}, "1.5", ""},
        {"zero is ignored", false, {"0"}, std::nullopt, ""},
        {"decimal on a promotion line",
         true,
         {"1", ".", "5"},
         std::nullopt,
         "Products with decimal quantities can't join the promotion."},
        {"whole on a promotion line", true, {"3"}, "3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one window, so the toast of the case before would otherwise be compared with
        // this case's text, and the cases expecting none would fail.
        delete core_module::detail::currentToast();
        auto line = cldLine("10");
        if (c.promotion) line.promotion = std::make_shared<data_module::PromotionPresale>();
        auto opening = ChangeQuantityDialog::open(line);
        auto* dialog = shown<ChangeQuantityDialog>();
        ASSERT_TRUE(dialog);
        // The line's quantity appears only as the placeholder while the field itself is empty.
        // That is why the first case can confirm without typing and get 2 back.
        EXPECT_EQ(dialog->field()->placeholderText(), QStringLiteral("2"));
        EXPECT_FALSE(dialog->field()->testAttribute(Qt::WA_InputMethodEnabled));
        for (const auto& key : c.keys) dialog->pressKey(key);
        dialog->confirm();  // toasts or closes before it returns
        ASSERT_TRUE(spinPastQueued());
        EXPECT_EQ(currentToastText(), QString::fromUtf8(c.toast));
        if (c.quantity) {
            // The assert guards the await on the next line: the opening task of a dialog that is
            // still open would have nothing to deliver.
            ASSERT_FALSE(dialogOpen());
            const auto result = await(std::move(opening));
            ASSERT_TRUE(result);
            EXPECT_EQ(result->quantity.toString(), QString::fromUtf8(*c.quantity));
        } else {
            EXPECT_TRUE(dialogOpen());
            navigator->pop(std::nullopt, true);
            EXPECT_FALSE(await(std::move(opening)));
        }
    }
}

// Nothing is cleared first, so the 7 lands behind the line's price of 10 and the field reads 107.
// The back key then closes the dialog without an answer.
TEST_F(CartLineDialogsTest, TheKeyPadDrivesThePriceDialog) {
    auto opening = ChangePriceDialog::open(cldLine("10"));
    auto* dialog = shown<ChangePriceDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->priceField()->testAttribute(Qt::WA_InputMethodEnabled));
    auto tap = [](QWidget* key) {
        ASSERT_TRUE(key);
        static_cast<core_module::detail::ButtonBox*>(key)->gestureDetector()->tap();
    };
    auto* keyPad = dialog->keyPad();
    // the key pad's own widgets forward their taps through the rule
    QWidget* seven = keyPad->key(QStringLiteral("7"));
    ASSERT_TRUE(seven);
    // Before layout the key has an empty rectangle, and its centre would not be a point on the
    // key.
    ASSERT_TRUE(spinUntil([&] { return seven->isVisible() && !seven->rect().isEmpty(); }));  // laid out
    const QPoint centre = seven->rect().center();
    // QTest sends the click straight to the widget it is given, without looking for the one under
    // the point. The child at the centre is picked here so that the event takes the way a real
    // click does.
    QWidget* target = seven->childAt(centre) ? seven->childAt(centre) : seven;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(seven, centre));
    ASSERT_TRUE(spinUntil([&] { return dialog->priceText() == QStringLiteral("107"); }))
        << dialog->priceText().toStdString();
    tap(keyPad->backButton());
    ASSERT_TRUE(spinUntil([&] { return !dialogOpen(); }));
    EXPECT_FALSE(await(std::move(opening)));
}

// The letter and the minus are dropped, which leaves 12.34567, and the 7 would be a fifth decimal.
// The field therefore ends at 12.3456: physical typing is held to the same four decimals as the
// key pad.
TEST_F(CartLineDialogsTest, QuantityFieldFiltersTyping) {
    auto opening = ChangeQuantityDialog::open(cldLine("10"));
    auto* dialog = shown<ChangeQuantityDialog>();
    ASSERT_TRUE(dialog);
    dialog->field()->setFocus();
    QTest::keyClicks(dialog->field(), QStringLiteral("1a-2.34567"));
    EXPECT_EQ(dialog->quantityText(), QStringLiteral("12.3456"));
    navigator->pop(std::nullopt, true);
    EXPECT_FALSE(await(std::move(opening)));
}

}  // namespace
}  // namespace pos_module
