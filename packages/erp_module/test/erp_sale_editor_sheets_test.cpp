// The adjustment and exchange-rate sheets of the sale document editors, the rate update request,
// and the goods cards' tax switch read from the business configuration, over tools/devserver.
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/sales_document/sheet/change_rate_page.h"
#include "erp_module/src/sales_document/sheet/sales_orders_adjustment_page.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/src/sales_document/widget/sales_orders_goods_item.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "config_module/src/config.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "tests/support/await_task.h"

#include <QLineEdit>
#include <QTest>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// Both paths serve twice: to script what the server answers and to count or read the requests that
// reached it.
constexpr const char* kSheetsLatestRatePath = "/api/base/exchangeRate/getLastNewExchangeRate";
constexpr const char* kSheetsUpdateRatePath = "/api/base/exchangeRate/updateRate";
// Sent as foreignCurrencyId in the update request, so the expected bodies compare against this
// same constant.
constexpr int64_t kSheetsUsd = 840;

// Sets the two fields that matter to the rate arithmetic: the stored rate and the number of
// foreign units it is quoted for. A rate of 12950 with a magnifyNum of 100 means 129.5 per unit.
ExchangeRateEntity sheetsRate(std::string rate, int64_t magnifyNum) {
    ExchangeRateEntity entity;
    entity.rate = std::move(rate);
    entity.magnifyNum = magnifyNum;
    return entity;
}

// Opens the sheets over the served root page and collects what they hand back. Adjustment texts
// land in a vector through a callback, while a rate sheet's result arrives through a coroutine in
// a shared outcome. The currency symbol is process-wide state, so the fixture saves it and puts it
// back around each test.
class SaleEditorSheetsTest : public ErpServedSheetTest {
protected:
    void SetUp() override {
        ErpServedSheetTest::SetUp();
        // Saved before setDigits replaces it, otherwise TearDown would restore the test's own
        // symbol.
        before = config_module::Config::symbol();
        setDigits(2);
    }
    void TearDown() override {
        // A test that stops while an update is pending can leave the loading overlay up, so it is
        // dismissed before the base fixture tears down.
        core_module::ToastUtils::dismissLoading();
        ErpServedSheetTest::TearDown();
        config_module::Config::setSymbol(before);
    }
    // Replaces the whole symbol. The currency stays the same and the number of decimals is what
    // varies between cases.
    void setDigits(int digits) {
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 404, .currencySymbol = "KSh", .decimalDigits = digits}));
    }
    // Leaves the root page out of the count, so 0 means that no sheet is open. The result is
    // unsigned and needs a stack holding at least that root page.
    std::size_t openLayers() const { return root->stack().size() - 1; }
    template <class Page>
    bool sheetGone() {
        // Waits for both halves of closing: the page widget destroyed and its layer off the stack.
        // Deferred deletes are flushed by hand because Qt may hold back a deleteLater while a
        // nested loop spins, and findChild would go on finding the page.
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !window.findChild<Page*>() && openLayers() == 0;
        });
    }
    template <class Page>
    Page* openedSheet() {
        // The result of the wait is not looked at. If no page turns up, the pointer stays null, so
        // callers assert on it before use.
        Page* found = nullptr;
        spinUntil([&] { return (found = window.findChild<Page*>()) != nullptr; });
        return found;
    }
    // The title bar's close button of the sheet the page sits in.
    static QWidget* closeButtonOf(QWidget* page, QWidget* save) {
        // The page must be a direct child of the sheet box, otherwise the answer is null. The save
        // button is passed in because it can sit in the same title bar, and the first button that
        // differs from it is taken.
        auto* sheet = qobject_cast<core_module::BottomSheetBox2*>(page->parentWidget());
        if (!sheet) return nullptr;
        for (auto* button : sheet->titleBar()->findChildren<core_module::TWElevatedButton*>())
            if (button != save) return button;
        return nullptr;
    }
    // Keys as the user types them, after clearing the field.
    static void typeInto(QLineEdit* box, const QString& text) {
        // Real key events pass the field's input checks one character at a time, so a refused
        // character drops out and the following ones still go in. With no text to type, this
        // leaves the field empty.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // The callback appends, so a second hand-over would show up as a second entry. The returned
    // page belongs to its sheet and must not be used after the sheet closes.
    SalesOrdersAdjustmentPage* openAdjustment(const QString& current) {
        showAdjustmentPage(current, [this](const QString& text) { adjustments.push_back(text); });
        return openedSheet<SalesOrdersAdjustmentPage>();
    }

    // Two members are needed because closing without saving also ends the sheet: done with an
    // empty value means dismissed, while not done means still open.
    struct RateOutcome {
        bool done = false;
        std::optional<ExChangeRateCustomOperation> value;
    };
    std::shared_ptr<RateOutcome> openRate(ExChangeRateOperation current,
                                          std::function<QDateTime()> now = {}) {
        // Shared between the test and the coroutine, so the outcome stays valid for whichever of
        // them finishes last. Some tests end with the sheet still open.
        auto out = std::make_shared<RateOutcome>();
        // A QCoro task starts running at once, so the sheet is being shown when this call returns.
        // Dropping the handle afterwards does not cancel the coroutine, which goes on waiting for
        // the sheet's result.
        auto keeping = keepRate(ChangeRatePage::Params{.currencyId = kSheetsUsd,
                                                       .foreignCurrencyCode = "USD",
                                                       .localCurrencyCode = "KES",
                                                       .current = std::move(current),
                                                       .now = std::move(now)},
                                out);
        (void)keeping;
        // Each call points ratePage at the sheet just opened, so a test that opens several must
        // wait for the earlier one to go, or the search could find the old page.
        ratePage = openedSheet<ChangeRatePage>();
        return out;
    }
    // Parameters come by value because the coroutine outlives the call that started it, and
    // references into the caller would dangle after the first suspension. Being static, it does
    // not depend on the fixture either.
    static QCoro::Task<> keepRate(ChangeRatePage::Params params, std::shared_ptr<RateOutcome> out) {
        auto shown = showChangeRatePage(std::move(params));
        out->value = co_await std::move(shown);
        // Set after the value, so a test that waits for done can read the value straight away.
        out->done = true;
    }
    bool rateLoaded() {
        // Loading also ends when the latest-rate request is refused, so this says that the field
        // is ready and not that a latest rate exists.
        return spinUntil([&] { return ratePage && !ratePage->isLoading(); });
    }

    config_module::SymbolConfig before;
    std::vector<QString> adjustments;
    // Becomes null by itself when the sheet destroys the page, which lets the wait conditions test
    // it without touching a dead widget.
    QPointer<ChangeRatePage> ratePage;
};

TEST_F(SaleEditorSheetsTest, AdjustmentFieldRefusesWhatTheCompanysDigitsDoNotAllow) {
    struct Case {
        const char* name;
        int digits;
        const char* typed;
        const char* kept;
        Qt::InputMethodHints hints;
    };
    // Refused keys drop out singly. With two decimals, 12.345 loses just its last 5, and with
    // none, 12.5 loses the point and keeps the 5, giving 125. The keyboard hint follows the digits
    // too: digits only when there are no decimals.
    const Case cases[] = {
        {"no decimals: the point is refused", 0, "12.5", "125", Qt::ImhDigitsOnly},
        {"two decimals: a third is refused", 2, "12.345", "12.34", Qt::ImhFormattedNumbersOnly},
        {"a tenth integer digit is refused", 2, "1234567890", "123456789", Qt::ImhFormattedNumbersOnly},
        {"nine digits and two decimals pass", 2, "999999999.99", "999999999.99", Qt::ImhFormattedNumbersOnly},
        {"a lone point passes", 2, ".", ".", Qt::ImhFormattedNumbersOnly},
        {"a minus never goes in", 2, "-5", "5", Qt::ImhFormattedNumbersOnly},
        {"nor without decimals", 0, "-5", "5", Qt::ImhDigitsOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the sheet opens, so that each page is built under its own case's symbol.
        setDigits(c.digits);
        auto* page = openAdjustment(QString());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->field()->inputMethodHints(), c.hints);
        typeInto(page->field(), QString::fromUtf8(c.typed));
        EXPECT_EQ(page->field()->text(), QString::fromUtf8(c.kept));
        erpClick(closeButtonOf(page, page->saveButton()));
        // The next case looks for a page by type, so the old one has to be gone first.
        ASSERT_TRUE(sheetGone<SalesOrdersAdjustmentPage>());
    }
    EXPECT_TRUE(adjustments.empty());  // closing hands nothing on
}

TEST_F(SaleEditorSheetsTest, AdjustmentSaveHandsTheTextOnAsTypedAndCloses) {
    struct Case {
        const char* name;
        const char* current;
        // An empty string is different from none: it goes through typeInto, which clears the
        // field, so the saved text is empty.
        std::optional<QString> typed;  // none: saved without typing
        const char* saved;
    };
    const Case cases[] = {
        {"unchanged", "12.5", std::nullopt, "12.5"},
        {"cleared", "12.5", QString(), ""},
        {"typed", "0", QStringLiteral("7.25"), "7.25"},
        {"a lone point", "3", QStringLiteral("."), "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adjustments.clear();
        auto* page = openAdjustment(QString::fromUtf8(c.current));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->field()->text(), QString::fromUtf8(c.current));
        if (c.typed) typeInto(page->field(), *c.typed);
        erpClick(page->saveButton());
        ASSERT_TRUE(sheetGone<SalesOrdersAdjustmentPage>());
        // Comparing the whole vector checks the count as well: one save hands on exactly one text,
        // and a lone point or an empty text is passed through unchanged.
        EXPECT_EQ(adjustments, std::vector<QString>{QString::fromUtf8(c.saved)});
    }
}

TEST_F(SaleEditorSheetsTest, RateFieldOpensFromTheCurrentOperationWithThisTransactionChosen) {
    struct Case {
        const char* name;
        ExChangeRateOperation current;
        const char* text;
    };
    // A latest rate is shown per unit, so 12950 for 100 units opens as 129.5, and without one the
    // text is 1. A custom rate is already per unit: 7.25 stays 7.25 although its magnification is
    // 100.
    const Case cases[] = {
        {"latest rate", ExChangeRateLatestOperation{sheetsRate("7.2", 1)}, "7.2"},
        {"latest rate per 100 units", ExChangeRateLatestOperation{sheetsRate("12950", 100)}, "129.5"},
        {"no latest rate", ExChangeRateLatestOperation{}, "1"},
        {"custom rate as stored", ExChangeRateCustomOperation{.rate = "7.25", .magnification = 100}, "7.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changeRateInitialText(c.current), c.text);
        auto out = openRate(c.current);
        ASSERT_NE(ratePage, nullptr);
        ASSERT_TRUE(rateLoaded());
        // Read after loading has ended, so it also shows that the fetched latest rate does not
        // overwrite the text derived from the operation passed in.
        EXPECT_EQ(ratePage->field()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(ratePage->choice(), ChangeRatePage::Choice::onHold);
        EXPECT_TRUE(ratePage->optionRow(ChangeRatePage::Choice::onHold)->property("checked").toBool());
        erpClick(closeButtonOf(ratePage, ratePage->saveButton()));
        ASSERT_TRUE(spinUntil([&] { return out->done; }));
        // Closing finishes the coroutine without a value, which tells callers to keep the
        // operation they had.
        EXPECT_FALSE(out->value.has_value());
        ASSERT_TRUE(sheetGone<ChangeRatePage>());
    }
    EXPECT_EQ(countTo(kSheetsUpdateRatePath), 0u);
}

TEST_F(SaleEditorSheetsTest, IncorrectRatesAreRefusedWithAToastAndNothingIsSent) {
    auto out = openRate(ExChangeRateLatestOperation{});
    ASSERT_TRUE(rateLoaded());
    // The refusal is tried with the option that would post an update. With the default choice no
    // request is sent anyway, and the zero count below would prove nothing.
    tapUntil(ratePage->optionRow(ChangeRatePage::Choice::latest),
             [&] { return ratePage->choice() == ChangeRatePage::Choice::latest; });
    for (const char* text : {"0", "0.0", "", ".", "000.000"}) {
        SCOPED_TRACE(text);
        typeInto(ratePage->field(), QString::fromUtf8(text));
        // Every case expects the same text, so the previous toast is removed first. Otherwise it
        // would satisfy the wait before this case's tap did anything. Deleting null is harmless.
        delete core_module::detail::currentToast();
        // taps within the button's guard of the last one are dropped: tap until the toast shows
        ASSERT_TRUE(tapUntil(ratePage->saveButton(),
                             [&] { return toastText() == QStringLiteral("Incorrect exchange rate"); }));
        EXPECT_TRUE(isIncorrectExchangeRate(QString::fromUtf8(text)));
    }
    EXPECT_FALSE(isIncorrectExchangeRate(QStringLiteral("0.5")));
    EXPECT_EQ(countTo(kSheetsUpdateRatePath), 0u);
    EXPECT_FALSE(out->done);
    // Still the very same page, not a closed and reopened one.
    EXPECT_EQ(window.findChild<ChangeRatePage*>(), ratePage.data());
}

TEST_F(SaleEditorSheetsTest, RateFieldTakesNineDigitsOnEitherSideOfThePoint) {
    openRate(ExChangeRateLatestOperation{});
    ASSERT_TRUE(rateLoaded());
    // Nine digits are allowed on each side of the point although the company's symbol is set to
    // two decimals, so the rate field does not follow that setting. In "7,2a" the comma and the
    // letter are both refused, which leaves 72.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"1234567890", "123456789"}, {"0.1234567891", "0.123456789"}, {"-7.2", "7.2"}, {"7,2a", "72"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(ratePage->field(), QString::fromUtf8(c.typed));
        EXPECT_EQ(ratePage->field()->text(), QString::fromUtf8(c.kept));
    }
}

TEST_F(SaleEditorSheetsTest, ThisTransactionOnlyReturnsACustomOperationAtTheCurrentTimeWithoutARequest) {
    // The effective date here differs from the injected clock, so the date check below can tell
    // which of the two was used.
    answer(kSheetsLatestRatePath,
           R"({"id": 70, "rate": "12900", "magnifyNum": 100, "effectiveDate": "2026-12-01"})");
    const QDateTime at(QDate(2026, 12, 20), QTime(9, 41, 7));
    auto out = openRate(ExChangeRateLatestOperation{}, [at] { return at; });
    ASSERT_TRUE(rateLoaded());
    ASSERT_TRUE(ratePage->latestRate().has_value());
    typeInto(ratePage->field(), QStringLiteral("130.5"));
    // No option is tapped first, since the sheet opens with onHold chosen.
    erpClick(ratePage->saveButton());
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    ASSERT_TRUE(out->value.has_value());
    EXPECT_EQ(out->value->rate, "130.5");
    // The typed 130.5 stays per unit, while the magnification is taken over from the latest rate.
    // The rate is not multiplied here, because nothing is posted.
    EXPECT_EQ(out->value->magnification, 100);
    EXPECT_EQ(out->value->date, "2026-12-20 09:41:07");
    EXPECT_EQ(countTo(kSheetsUpdateRatePath), 0u);
    ASSERT_TRUE(sheetGone<ChangeRatePage>());
}

TEST_F(SaleEditorSheetsTest, UpdateToTheLatestPostsTheMagnifiedRateUnderTheOverlay) {
    struct Case {
        const char* name;
        std::optional<std::string> latest;  // the latest-rate answer; none: a refusal
        const char* typed;
        const char* rate;
        int64_t magnifyNum;
        const char* date;
    };
    // The posted rate is the typed one times the latest rate's magnifyNum: 0.5 with 100 posts
    // "50". When the latest rate is refused the factor is 1, so 7.125 goes out unchanged.
    const Case cases[] = {
        {"magnified by 100", R"({"id": 70, "rate": "12900", "magnifyNum": 100})", "0.5", "50", 100,
         "2026-12-20 09:30:00"},
        {"per one unit", R"({"id": 71, "rate": "129.35", "magnifyNum": 1})", "130.25", "130.25", 1,
         "2026-12-20 09:30:00"},
        {"no latest rate", std::nullopt, "7.125", "7.125", 1, "2026-12-20 09:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted answers and recorded requests are dropped for each case, so the counts below
        // start from zero.
        server.clearFaults();
        server.clearRequests();
        if (c.latest)
            answer(kSheetsLatestRatePath, *c.latest, 1);
        else
            refuse(kSheetsLatestRatePath, "No rate", 1);
        // the update waits until the test has seen the overlay
        server.addFault({.path = kSheetsUpdateRatePath, .times = 1, .hold = true});
        auto out = openRate(ExChangeRateLatestOperation{});
        ASSERT_TRUE(rateLoaded());
        tapUntil(ratePage->optionRow(ChangeRatePage::Choice::latest),
                 [&] { return ratePage->choice() == ChangeRatePage::Choice::latest; });
        typeInto(ratePage->field(), QString::fromUtf8(c.typed));
        erpClick(ratePage->saveButton());
        // The overlay is checked once the request has arrived and is being held, when the update
        // is certain to be in flight.
        ASSERT_TRUE(spinUntil([&] { return countTo(kSheetsUpdateRatePath) == 1; }));
        EXPECT_TRUE(core_module::ToastUtils::isLoadingShown());
        // Without this the update would never be answered and the sheet would not close.
        server.releaseHeld();
        ASSERT_TRUE(spinUntil([&] { return out->done; }));
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        const auto bodies = bodiesTo(kSheetsUpdateRatePath);
        ASSERT_EQ(bodies.size(), 1u);
        // The rate travels as a string, while the currency id and magnifyNum travel as numbers.
        // Parsed JSON is compared here, so the order of the keys does not matter.
        EXPECT_EQ(bodies[0], (nlohmann::json{{"rate", c.rate},
                                             {"foreignCurrencyId", kSheetsUsd},
                                             {"magnifyNum", c.magnifyNum},
                                             {"rateType", 2}}));
        ASSERT_TRUE(out->value.has_value());
        EXPECT_EQ(out->value->rate, c.typed);  // the operation keeps the rate per one unit
        EXPECT_EQ(out->value->magnification, c.magnifyNum);
        EXPECT_EQ(out->value->date, c.date);  // the seed answer's
        ASSERT_TRUE(sheetGone<ChangeRatePage>());
    }
}

TEST_F(SaleEditorSheetsTest, ARefusedUpdateKeepsTheSheetOpenWithItsText) {
    // Limited to one refusal, so the second save further down gets the server's normal answer.
    refuse(kSheetsUpdateRatePath, "Rate locked", 1);
    auto out = openRate(ExChangeRateCustomOperation{.rate = "7.25"});
    ASSERT_TRUE(rateLoaded());
    tapUntil(ratePage->optionRow(ChangeRatePage::Choice::latest),
             [&] { return ratePage->choice() == ChangeRatePage::Choice::latest; });
    typeInto(ratePage->field(), QStringLiteral("7.5"));
    erpClick(ratePage->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.lastText == QStringLiteral("Rate locked"); }));
    // The overlay has to go on failure too, or the sheet would stay open but covered.
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_FALSE(out->done);
    ASSERT_EQ(window.findChild<ChangeRatePage*>(), ratePage.data());
    EXPECT_EQ(ratePage->field()->text(), QStringLiteral("7.5"));
    EXPECT_EQ(ratePage->choice(), ChangeRatePage::Choice::latest);
    // a second try that the server takes closes it
    ASSERT_TRUE(tapUntil(ratePage ? ratePage->saveButton() : nullptr, [&] { return out->done; }));
    EXPECT_EQ(out->value->rate, "7.5");
    // One refused and one accepted request. The repeated taps of the second try did not post a
    // third.
    EXPECT_EQ(countTo(kSheetsUpdateRatePath), 2u);
}

TEST_F(SaleEditorSheetsTest, TheSpinnerShowsUntilTheLatestRateAnswersAndALateAnswerIsDropped) {
    server.addFault({.path = kSheetsLatestRatePath, .times = 1, .hold = true});
    auto out = openRate(ExChangeRateLatestOperation{sheetsRate("7.2", 1)});
    // Waits until the request is really held. The spinner checks after it would otherwise race
    // with the page's start.
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kSheetsLatestRatePath).size() == 1; }));
    EXPECT_TRUE(ratePage->isLoading());
    // isVisibleTo asks about visibility relative to the page, so the answer does not depend on
    // whether the window itself is on screen.
    EXPECT_TRUE(ratePage->spinner()->isVisibleTo(ratePage));
    EXPECT_FALSE(ratePage->field()->isVisibleTo(ratePage));
    erpClick(closeButtonOf(ratePage, ratePage->saveButton()));
    ASSERT_TRUE(spinUntil([&] { return out->done; }));
    ASSERT_TRUE(sheetGone<ChangeRatePage>());
    server.releaseHeld();  // the answer comes after the sheet went

    // the next sheet loads its own answer, the earlier one having changed nothing
    auto next = openRate(ExChangeRateLatestOperation{});
    ASSERT_TRUE(rateLoaded());
    // The hold covered a single request, so this sheet got the seed's 129.35 without delay.
    EXPECT_EQ(ratePage->latestRate()->rate, "129.35");
    EXPECT_FALSE(ratePage->spinner()->isVisibleTo(ratePage));
    EXPECT_TRUE(ratePage->field()->isVisibleTo(ratePage));
}

TEST_F(SaleEditorSheetsTest, UpdateExchangeRateReadsTheServersAnswer) {
    const auto answered = pavu_test::await(
        updateExchangeRate(*core_module::DI::get<zq_http_kit::ApiService>(), "50", kSheetsUsd, 100));
    // The right side holds the parsed rate and can itself be empty, so both levels are checked
    // before it is read.
    ASSERT_TRUE(answered.isRight() && answered.right());
    EXPECT_EQ(answered.right()->effectiveDate, "2026-12-20 09:30:00");
    // Compared as raw text, unlike the parsed comparison in the sheet test, so this also pins the
    // key order and the quotes around the rate.
    EXPECT_EQ(
        sentTo(kSheetsUpdateRatePath),
        std::vector<std::string>{R"({"rate":"50","foreignCurrencyId":840,"magnifyNum":100,"rateType":2})"});
    refuse(kSheetsUpdateRatePath, "Rate locked", 1);
    const auto refused = pavu_test::await(
        updateExchangeRate(*core_module::DI::get<zq_http_kit::ApiService>(), "50", kSheetsUsd, 100));
    // A server refusal comes back as the left side carrying the server's message, which is the
    // text the sheet shows as a toast.
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().message, "Rate locked");
}

TEST(SaleEditorRateTextTest, MagnifiedRateIsExactWithoutTrailingZeros) {
    // The last case has eighteen significant digits, more than a double can hold, so the product
    // has to be computed in exact decimals. Trailing zeros go (129.350 gives 129.35), and so does
    // a bare point: "1." times 10 gives "10".
    const struct {
        const char* typed;
        int64_t magnifyNum;
        const char* rate;
    } cases[] = {{"0.5", 100, "50"},       {"7.25", 1, "7.25"},
                 {"129.350", 1, "129.35"}, {"0.123456789", 1000, "123.456789"},
                 {"1.", 10, "10"},         {"999999999.999999999", 1000, "999999999999.999999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(magnifiedRateText(QString::fromUtf8(c.typed), c.magnifyNum), c.rate);
    }
}

TEST_F(SaleEditorSheetsTest, GoodsCardsShowTaxWhenTheBusinessConfigurationSaysSo) {
    SkuItem line;
    line.goodsName = "Maize Flour 2kg";
    line.quantity = core_module::QuantityElement::from(1);
    line.taxType = TaxTypeEntity{.id = "8", .taxName = "VAT", .taxRate = "16"};
    // Builds a new section on each call, so every count reflects the configuration at that moment.
    // The text joins the tax type's name and rate.
    auto taxRows = [&] {
        SalesOrdersCreationItemsSection section({.lines = {line}});
        return section.cards()[0]->texts().count(QStringLiteral("VAT: 16%"));
    };
    EXPECT_EQ(taxRows(), 0);  // no configuration at all

    auto config = std::make_shared<RemoteConfigManager>();
    core_module::DI::registerSingleton<RemoteConfigManager>(config);
    // Scripted for one request: the first refresh reads 0 and the second falls through to the
    // seed's value.
    answer("/api/base/businessConfig/getBusinessConfigAll", R"({"appShowTax": 0})", 1);
    ASSERT_TRUE(pavu_test::await(config->refreshBusinessConfig()).isRight());
    EXPECT_EQ(taxRows(), 0);
    ASSERT_TRUE(pavu_test::await(config->refreshBusinessConfig()).isRight());
    ASSERT_TRUE(config->isAppShowTax());  // the seed's "appShowTax": 1
    EXPECT_EQ(taxRows(), 1);
    core_module::DI::unregister<RemoteConfigManager>();
}

}  // namespace
}  // namespace erp_module::test
