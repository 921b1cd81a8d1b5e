// The dashboard's member tab: the list beside the profile against the real sync worker and the dev
// server, the profile's cards and tabs, and the rules of the order and point record tabs.
#include "pos_module/test/member_fixture.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"

#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/member/coupon/member_coupon_bloc.h"
#include "pos_module/src/screen/member_profile/member_page.h"
#include "pos_module/src/screen/member_profile/view/member_coupon_table_view.h"
#include "pos_module/src/screen/member_profile/view/member_order_record_view.h"
#include "pos_module/src/screen/member_profile/view/member_point_record_view.h"
#include "pos_module/src/screen/member_profile/view/member_profile_view.h"
#include "pos_module/src/screen/operations/layout/store_operations_desk_layout.h"
#include "pos_module/src/screen/operations/page/store_operations_page.h"
#include "pos_module/src/screen/order_detail/dialog/new_order_detail_page.h"
#include "pos_module/src/screen/redemption/redemption_page.h"

#include "core_base/src/base/app_events.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "data_module/src/entity/member_redeem_record_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <algorithm>
#include <filesystem>

namespace pos_module::member_test {
namespace {

// Builds one settlement line. Stage and time stay absent unless given, and absent is not the same
// as 0 or an empty string: the grouping test below passes all of these and expects a different
// result for each.
data_module::OrderSettlementList memberTabLine(const char* desc, std::optional<std::string> amount,
                                               std::optional<int64_t> stage = std::nullopt,
                                               std::optional<std::string> time = std::nullopt) {
    data_module::OrderSettlementList line;
    line.paymentTypeDesc = desc;
    line.amount = std::move(amount);
    line.paymentStage = stage;
    line.timeSecStr = std::move(time);
    return line;
}

// ---- the rules of the record tabs ----

TEST(MemberOrderRecordRules, PaymentTextStatusAndBatches) {
    // The expected words below are English, so the texts must be loaded before a rule runs. The
    // static makes the load happen once, and the cast only marks the variable as used.
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // Sets the currency for this test, which is why the expected amounts start with "KSh".
    const testing::ScopedSymbol symbol(testing::kenyanShillings());
    struct Case {
        std::optional<std::string> amount;
        const char* shown;
    };
    // An amount that has decimals keeps them, so "12.5" does not become 12.50, while a whole "3"
    // gains two. Only nine decimals survive: 0.1234567891 loses its last digit. Text that is no
    // number shows as zero, but an absent amount, an empty one and the word "null" show nothing at
    // all.
    const Case kCases[] = {{"12.5", "KSh12.5"},
                           {"3", "KSh3.00"},
                           {"1234.125", "KSh1,234.125"},
                           {"0.1234567891", "KSh0.123456789"},
                           {"1.2.3", "KSh0.00"},
                           {std::nullopt, ""},
                           {"", ""},
                           {"null", ""}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.amount.value_or("(absent)"));
        EXPECT_EQ(memberOrderPaymentAmount(c.amount), QString::fromUtf8(c.shown));
    }

    data_module::OrderEntity order;
    // Each settlement line becomes one line of text, in the order of the list, joined by a newline
    // and with none at the end.
    order.settlementList = {memberTabLine("Cash", "12.5"), memberTabLine("M-Wallet", "3")};
    EXPECT_EQ(memberOrderPaymentText(order), QStringLiteral("Cash: KSh12.5\nM-Wallet: KSh3.00"));
    // Only 1, 2 and 3 have a text. An unknown status such as 4 and an absent one both fall back to
    // "--".
    for (const auto& [status, text] : std::vector<std::pair<std::optional<int64_t>, const char*>>{
             {1, "Uncompleted"}, {2, "Completed"}, {3, "Canceled"}, {4, "--"}, {std::nullopt, "--"}}) {
        order.orderStatus = status;
        EXPECT_EQ(memberOrderRow(order).value(QStringLiteral("orderStatus")).toString(),
                  QString::fromLatin1(text));
    }
    // No actual amount was set on this order. It reads as KSh0, not as an empty text, and without
    // the two decimals that a whole payment amount gets.
    EXPECT_EQ(memberOrderRow(order).value(QStringLiteral("actual")).toString(), QStringLiteral("KSh0"));
    EXPECT_FALSE(memberOrderRow(order).value(QStringLiteral("showPaymentBatches")).toBool());
    // Type 3 alone is enough to show the batches; the order had no type in the check before.
    order.orderType = 3;
    EXPECT_TRUE(memberOrderRow(order).value(QStringLiteral("showPaymentBatches")).toBool());
    // Going back to type 1 takes away the first reason for batches, so the two checks that follow
    // can pass only because of the promotion types.
    order.orderType = 1;
    order.promotionTypeList = std::vector<int64_t>{2, 5};
    EXPECT_TRUE(memberOrderRow(order).value(QStringLiteral("isPresaleOrder")).toBool());
    EXPECT_TRUE(memberOrderRow(order).value(QStringLiteral("showPaymentBatches")).toBool());
    // The order time comes from gmtCreate only while gmtCreateSecStr is absent. Once both are set
    // the latter wins, and either is shown as received, without reformatting.
    order.gmtCreate = "2025-12-16 09:05:00";
    EXPECT_EQ(memberOrderRow(order).value(QStringLiteral("orderTime")).toString(), "2025-12-16 09:05:00");
    order.gmtCreateSecStr = "16/12/2025 09:05:07";
    EXPECT_EQ(memberOrderRow(order).value(QStringLiteral("orderTime")).toString(), "16/12/2025 09:05:07");
}

TEST(MemberOrderRecordRules, InstalmentsGroupByStageAndReadTheirTimes) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // Copies the current default locale so that it can be put back at the end. The expected dates
    // contain English month names, so the test can't depend on the locale of the machine.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Day-first text and ISO text give the same result, with the seconds dropped. Text that can't
    // be read as a time passes through unchanged, and an empty or absent time gives an empty
    // string.
    EXPECT_EQ(memberOrderPaymentTime(std::string("16/12/2025 09:05:00")),
              QStringLiteral("16 Dec 2025 · 09:05"));
    EXPECT_EQ(memberOrderPaymentTime(std::string("2025-12-16T09:05:00")),
              QStringLiteral("16 Dec 2025 · 09:05"));
    EXPECT_EQ(memberOrderPaymentTime(std::string("yesterday")), QStringLiteral("yesterday"));
    EXPECT_EQ(memberOrderPaymentTime(std::string()), QString());
    EXPECT_EQ(memberOrderPaymentTime(std::nullopt), QString());

    data_module::OrderEntity order;
    // Four lines with three different stages: 1 for Cash and M-Wallet, absent for Card, 0 for
    // Deposit. The times differ too: Cash has a real one, Card and M-Wallet have none, and Deposit
    // has an empty one.
    order.settlementList = {memberTabLine("Cash", "10", 1, "16/12/2025 09:05:00"),
                            memberTabLine("Card", "5", std::nullopt), memberTabLine("M-Wallet", "7", 1),
                            memberTabLine("Deposit", "20", 0, "")};
    const auto lines = memberOrderPaymentLines(order);
    const QString orderTime = QStringLiteral("2025-12-01T08:00:00");
    // Outside a presale the groups follow the first appearance of their stage and are numbered by
    // position: stage 1, then absent, then 0. Absent and 0 are separate groups here, which is why
    // there are three and not two.
    const auto batches = memberOrderPaymentGroups(lines, orderTime, false);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].title, QStringLiteral("Payment 1"));
    EXPECT_EQ(batches[0].lines.size(), 2u);  // stage 1: Cash and M-Wallet
    // The group takes the time of its Cash line; M-Wallet, which joins it from third place in the
    // list, has none.
    EXPECT_EQ(batches[0].time, QStringLiteral("16 Dec 2025 · 09:05"));
    EXPECT_EQ(batches[1].title, QStringLiteral("Payment 2"));
    EXPECT_EQ(batches[1].time, QStringLiteral("01 Dec 2025 · 08:00"));  // the order's time
    EXPECT_EQ(batches[2].title, QStringLiteral("Payment 3"));
    EXPECT_EQ(batches[2].time, QString());  // an empty time stays empty

    // A presale sorts the groups by stage, so the order becomes Card (absent), Deposit (0), then
    // Cash with M-Wallet (1). Only a stage that is really present gets a presale title: 0 is the
    // deposit and 1 the balance, while Card keeps its plain number.
    const auto presale = memberOrderPaymentGroups(lines, orderTime, true);
    ASSERT_EQ(presale.size(), 3u);
    // absent counts as 0 and keeps its place before the deposit it ties with
    EXPECT_EQ(presale[0].title, QStringLiteral("Payment 1"));
    EXPECT_EQ(presale[1].title, QStringLiteral("Deposit Payment Time"));
    EXPECT_EQ(presale[2].title, QStringLiteral("Balance Payment Time"));
    // No payment lines means no groups, even though an order time is given and could have filled
    // one.
    EXPECT_TRUE(memberOrderPaymentGroups({}, orderTime, true).empty());
    // The default locale belongs to the whole process, so tests that run later would format their
    // dates with it too.
    QLocale::setDefault(previous);
}

TEST(MemberPointRecordRules, TypesSignsAndTheOrdersTheyOpen) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    struct Case {
        const char* type;
        const char* text;
        std::optional<bool> refund;  // none: opens nothing
    };
    // Types match exactly, including case: "order" is unknown and gives "--". Earning with or
    // paying by an order opens the sale, and the two refund types open the refund. The other types
    // have a text but lead to no order, even when an order id comes with them.
    const Case kCases[] = {{"NEW_MEMBER", "Points for new customers", std::nullopt},
                           {"BIRTHDAY", "Celebrate Birthday", std::nullopt},
                           {"ORDER", "Earn points with orders", false},
                           {"DEDUCT_ORDER", "Points Applied To Order", false},
                           {"REDEEM_GOODS", "Redeem Products", std::nullopt},
                           {"ORDER_REFUND_RETURN", "Earned Points Refunded", true},
                           {"DEDUCT_ORDER_REFUND_RETURN", "Redeemed Points Refunded", true},
                           {"POINT_ADJUST", "Adjust", std::nullopt},
                           {"PRODUCT_PROFIT_MARGIN", "Products Profit Margin", std::nullopt},
                           {"order", "--", std::nullopt},
                           {"", "--", std::nullopt}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.type);
        const QString type = QString::fromLatin1(c.type);
        EXPECT_EQ(memberPointBizTypeText(type), QString::fromLatin1(c.text));
        const auto source = memberPointOrderSource(type, QStringLiteral("1234"));
        // This has to be an assertion that stops the test: the next block reads c.refund whenever
        // a source exists, and that optional must not be read while empty.
        ASSERT_EQ(source.has_value(), c.refund.has_value());
        if (source) {
            // The outer parentheses are needed because the preprocessor would otherwise split the
            // macro's arguments at the comma inside the braces.
            EXPECT_EQ(*source, (MemberPointOrderSource{.orderId = 1234, .refund = *c.refund}));
        }
        // Without an order id nothing opens, not even for the order types. The id must be a number
        // as a whole: "12a" is refused and not read as 12.
        EXPECT_FALSE(memberPointOrderSource(type, QString()));
        EXPECT_FALSE(memberPointOrderSource(type, QStringLiteral("12a")));
    }
    // Only a gain gets an explicit plus sign. Zero stands without a sign, and a loss keeps its own
    // minus.
    EXPECT_EQ(memberPointChangeText(15), QStringLiteral("+15"));
    EXPECT_EQ(memberPointChangeText(-20), QStringLiteral("-20"));
    EXPECT_EQ(memberPointChangeText(0), QStringLiteral("0"));
}

// ---- the information tab and the pay rule ----

TEST(MemberProfileRules, InformationRowsAndTheirDashes) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    testing::ScopedSymbol symbol(testing::kenyanShillings());
    MemberState state;
    // Without a selected member there are no rows at all, rather than rows full of dashes.
    EXPECT_TRUE(memberInfoRows(state).empty());
    // The empty strings are deliberate, since the rows treat empty and absent values differently.
    // The customer number and the last purchase are left unset, and the birthday is text that
    // can't be read as a date.
    MemberEntity m;
    m.id = 7001;
    m.name = "Amina";
    m.phone = "";
    m.email = "";
    m.registerDate = "2025-03-04 05:06:07";
    m.birthday = "not a date";
    state.selectedMember = m;
    // Builds the rows again on each call, so it sees every change made to the state further down.
    // "(no row)" tells a missing row apart from one whose value is empty or "--".
    const auto value = [&](const QString& label) {
        for (const auto& row : memberInfoRows(state))
            if (row.label == label) return row.value;
        return QStringLiteral("(no row)");
    };
    // Rows are found by their translated label, so the labels come from the same loaded texts that
    // the rows use.
    const auto s = pos_module::PosTexts::current();
    EXPECT_EQ(value(s.customer_no()), "--");
    EXPECT_EQ(value(s.phone_number()), "");  // an empty phone shows empty
    EXPECT_EQ(value(s.email_t()), "--");     // an empty e-mail shows "--"
    // An unreadable birthday shows empty; neither the raw text nor "--" appears.
    EXPECT_EQ(value(s.member_birthday()), "");
    EXPECT_TRUE(value(s.register_Date()).endsWith(QStringLiteral(" 05:06:07")));
    EXPECT_EQ(value(s.last_purchase_time()), "--");
    // Member points are still off in this state, so the level row is left out entirely. It appears
    // once showMemberPoint is set below.
    EXPECT_EQ(value(s.membership_card_level()), "(no row)");
    // 0 is a real value here and means male, so it must not be treated like an absent gender.
    // Unknown numbers do get the dash.
    for (const auto& [gender, text] : std::vector<std::pair<std::optional<int64_t>, const char*>>{
             {0, "Male"}, {1, "Female"}, {2, "--"}, {std::nullopt, "--"}}) {
        state.selectedMember->gender = gender;
        EXPECT_EQ(value(s.gender()), QString::fromLatin1(text));
    }
    using Tags = std::optional<std::vector<data_module::MemberTag>>;
    data_module::MemberTag vip;
    vip.tagName = "VIP";
    // A tag without a name. A member who has only this tag reads the same as one without tags.
    data_module::MemberTag blank;
    data_module::MemberTag often;
    often.tagName = "Frequent";
    for (const auto& [tags, text] :
         std::vector<std::pair<Tags, const char*>>{{std::nullopt, "--"},
                                                   {Tags{{blank}}, "--"},
                                                   {Tags{{vip}}, "VIP"},
                                                   {Tags{{vip, often}}, "VIP/Frequent"}}) {
        // Tags, levels and balances are looked up by the member's id, 7001, and not stored in the
        // member itself. Several tag names are joined with a slash.
        state.memberTags[7001] = tags;
        EXPECT_EQ(value(s.tag_t()), QString::fromLatin1(text));
    }
    // With points on, the row exists even before a level is known and then shows the dash.
    state.showMemberPoint = true;
    EXPECT_EQ(value(s.membership_card_level()), "--");
    data_module::MemberLevel gold;
    gold.levelName = "Gold";
    state.memberLevels[7001] = gold;
    EXPECT_EQ(value(s.membership_card_level()), "Gold");

    // the time is added to a date pattern, not to one that already tells it
    auto dated = testing::kenyanShillings();
    dated.dateTimeFormat = QStringLiteral("dd/MM/yyyy");
    testing::ScopedSymbol datePattern(dated);
    // The stored 2025-03-04 follows the day-first pattern, and its time is appended after a space.
    EXPECT_EQ(value(s.register_Date()), QStringLiteral("04/03/2025 05:06:07"));
    dated.dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    testing::ScopedSymbol timePattern(dated);
    // The pattern already prints the time, so the result equals the one above. Appending
    // regardless would show 05:06:07 twice.
    EXPECT_EQ(value(s.register_Date()), QStringLiteral("04/03/2025 05:06:07"));
    EXPECT_EQ(value(s.member_birthday()), "");

    // Pay: a member, the right and a balance above 0
    struct PayCase {
        std::optional<std::string> due;
        bool permitted;
        bool pay;
    };
    // The balance is text and has to be read as a number: "0.00" is not above zero, and "twelve"
    // or a missing entry counts as nothing to pay. The last case has a balance but lacks the
    // right.
    const PayCase kPay[] = {{"12.5", true, true},
                            {"0.00", true, false},
                            {std::nullopt, true, false},
                            {"twelve", true, false},
                            {"12.5", false, false}};
    for (const auto& c : kPay) {
        SCOPED_TRACE(c.due.value_or("(absent)"));
        // Drops the entry of the previous case, so that the absent case really runs without a
        // balance.
        state.memberBalanceDues.clear();
        if (c.due) state.memberBalanceDues[7001] = *c.due;
        EXPECT_EQ(memberCanPayBalance(state, c.permitted), c.pay);
    }
    // The balance for 7001 is still there, but with no member selected there is nobody to pay for.
    state.selectedMember.reset();
    state.memberBalanceDues[7001] = "12.5";
    EXPECT_FALSE(memberCanPayBalance(state, true));
}

// ---- the tab offscreen ----

class MemberTabTest : public MemberDialogsTest {
protected:
    // Closes the tab before the base fixture takes its own parts down. Widgets released with
    // deleteLater go only when their deferred delete event is handled, so those events are sent
    // here by hand.
    void TearDown() override {
        tabWindow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MemberDialogsTest::TearDown();
    }
    // Opens a fresh page in its own window. The window owns the page, so the returned pointer is
    // good until the next openTab call or TearDown, and a second call in one test ends the first
    // page.
    MemberPage* openTab(MemberPage::Options options = {}) {
        tabWindow.reset();
        tabWindow = std::make_unique<QWidget>();
        tabWindow->resize(1400, 860);
        auto* page = new MemberPage(std::move(options), tabWindow.get());
        page->resize(tabWindow->size());
        tabWindow->show();
        // The wait also ends on page 0 with an empty list, so that a test without members can
        // pass. A test that needs rows therefore waits for loaded() itself.
        EXPECT_TRUE(eventually([&] { return page->bloc().state().memberPage == 0 || loaded(page); }));
        settle();
        return page;
    }
    static bool loaded(MemberPage* page) { return !page->bloc().state().memberList.empty(); }
    // Gives the id of the local database row, which differs from the server's member id. An index
    // past the loaded page throws.
    static std::optional<int64_t> shownDbId(MemberPage* page, std::size_t index) {
        return page->bloc().state().memberList.at(index).dbID;
    }
    // Counts the recorded requests with exactly this path. Callers leave out the "/api" prefix,
    // which is added here; each match adds 1 as a converted bool.
    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == "/api" + path;
        return count;
    }
    // Members are numbered from 1: the first is "Member 1" with phone 0712100001, server id 7001
    // and code "C1". The returned ids are whatever insertMember gives back, not the 7000 series.
    std::vector<int64_t> seedMembers(int count) {
        std::vector<int64_t> ids;
        for (int i = 1; i <= count; ++i)
            ids.push_back(insertMember("Member " + std::to_string(i), "0712" + std::to_string(100000 + i),
                                       7000 + i, "C" + std::to_string(i)));
        return ids;
    }

    std::unique_ptr<QWidget> tabWindow;
};

TEST_F(MemberTabTest, NoMembersShowThePlaceholderWithoutPagerOrName) {
    auto* page = openTab();
    EXPECT_TRUE(page->listView()->emptyView());
    EXPECT_FALSE(page->listView()->pager()->isVisible());
    EXPECT_TRUE(page->listView()->headerName()->text().isEmpty());
    EXPECT_TRUE(page->profileView()->nameText()->text().isEmpty());
    EXPECT_FALSE(page->profileView()->editLink()->isVisible());
    EXPECT_FALSE(page->profileView()->payButton());
    // Points are not switched on here, so there is no point record tab and the coupons come third,
    // with their count in the title.
    EXPECT_EQ(page->profileView()->tabTexts(),
              (QStringList{"Customer Information", "Order Record", "Coupon (0)"}));
    auto* info = qobject_cast<MemberProfileTableView*>(page->profileView()->currentTabView());
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->emptyView());
}

TEST_F(MemberTabTest, SearchPagingSelectionAndTheCouponsOfTheSelectedMember) {
    // 25 members make one full page of 20 and a second page of 5.
    seedMembers(25);
    auto* page = openTab();
    ASSERT_TRUE(eventually([&] { return loaded(page); }));
    settle();
    auto& list = *page->listView();
    EXPECT_EQ(page->bloc().state().memberTotal, 25);
    EXPECT_TRUE(list.pager()->isVisible());
    ASSERT_EQ(list.rows().size(), 20u);
    EXPECT_TRUE(list.rows()[0]->selected());  // the first record is selected
    const auto first = *page->bloc().state().selectedMember;
    EXPECT_EQ(list.headerName()->text(), QString::fromStdString(first.name));
    // The first selection loads coupons by itself. Waiting for that to finish keeps its request
    // out of the difference measured below.
    ASSERT_TRUE(eventually([&] { return page->couponBloc().state().memberId == first.id; }));
    settle();
    const int couponPages = requestsTo("/user/posMember/coupon/page");

    // a row tap: the first tab, the member, and the coupons once per new member
    page->bloc().add(MemberChangeTabEvent{1});
    ASSERT_TRUE(eventually([&] { return page->profileView()->currentTab() == 1; }));
    EXPECT_FALSE(page->profileView()->editLink()->isVisible());
    list.rows()[3]->tap();
    ASSERT_TRUE(eventually([&] { return page->bloc().state().selectedMember->dbID == shownDbId(page, 3); }));
    settle();
    EXPECT_EQ(page->profileView()->currentTab(), 0);
    EXPECT_TRUE(page->profileView()->editLink()->isVisible());
    EXPECT_TRUE(list.rows()[3]->selected());
    EXPECT_FALSE(list.rows()[0]->selected());
    EXPECT_EQ(requestsTo("/user/posMember/coupon/page"), couponPages + 1);
    // Tapping the member who is already selected must not load the coupons again, so the count
    // stays at one more than before.
    list.rows()[3]->tap();
    settle();
    EXPECT_EQ(requestsTo("/user/posMember/coupon/page"), couponPages + 1);

    // paging and searching
    page->bloc().memberPageCtrl()->navigateToPage(1);
    ASSERT_TRUE(eventually([&] { return page->bloc().state().memberList.size() == 5u; }));
    // Seven names match: "Member 2" itself and "Member 20" to "Member 25". The list stands on its
    // second page at this point, so the search also has to return to page 0.
    page->bloc().searchController()->setText(QStringLiteral("Member 2"));
    list.showFirstPage();
    ASSERT_TRUE(eventually([&] { return page->bloc().state().memberTotal == 7; }));
    EXPECT_EQ(page->bloc().memberPageCtrl()->currentPage(), 0);
    page->bloc().searchController()->setText(QStringLiteral("nobody"));
    list.showFirstPage();
    ASSERT_TRUE(eventually([&] { return page->bloc().state().memberTotal == 0 && list.emptyView(); }));
    EXPECT_FALSE(list.pager()->isVisible());

    // coming back to the tab clears the search and shows page 1 of all
    core_module::EventHub::fire(core_module::AppTabDidChangedEvent{.name = "MemberTab"});
    ASSERT_TRUE(eventually([&] { return page->bloc().state().memberTotal == 25; }));
    EXPECT_TRUE(page->bloc().searchController()->text().isEmpty());
    EXPECT_EQ(page->bloc().state().memberList.size(), 20u);
}

TEST_F(MemberTabTest, AddingReturnsToPageOneAndEditingReloadsTheSamePage) {
    const auto ids = seedMembers(25);
    std::vector<std::optional<MemberEntity>> edited;
    // Stands in for the editor dialog and records what it was given. For an existing member it
    // renames the database row but returns the member with the old name, so "Renamed" can reach
    // the page only by a reload from the database.
    auto editor = [&](std::optional<MemberEntity> member) -> QCoro::Task<std::optional<MemberEditorResult>> {
        edited.push_back(member);
        if (member) {
            Database::open(enterprisePath())
                ->rawUpdate("UPDATE member SET name = 'Renamed' WHERE id = ?", {*member->dbID});
            co_return MemberEditorResult{.member = *member};
        }
        co_return MemberEditorResult{};
    };
    auto* page = openTab({.editor = editor});
    ASSERT_TRUE(eventually([&] { return loaded(page); }));
    page->bloc().memberPageCtrl()->navigateToPage(1);
    ASSERT_TRUE(eventually([&] { return page->bloc().state().memberList.size() == 5u; }));
    settle();
    // Picks the third row of the second page, so that neither a jump to page 1 nor a fallback to
    // the first record could pass for keeping the selection.
    page->listView()->rows()[2]->tap();
    ASSERT_TRUE(eventually([&] { return page->bloc().state().selectedMember->dbID == shownDbId(page, 2); }));
    const auto editedId = *page->bloc().state().selectedMember->dbID;

    await(page->editMember());
    ASSERT_TRUE(eventually([&] { return page->bloc().state().selectedMember->name == "Renamed"; }));
    EXPECT_EQ(page->bloc().state().selectedMember->dbID, editedId);
    EXPECT_EQ(page->bloc().state().memberList.size(), 5u);  // still page 2
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0]->dbID, editedId);

    // The editor gets no member this time and returns an empty result. Nothing is inserted, so the
    // total stays 25, yet the list goes back to the first page.
    await(page->addMember());
    ASSERT_TRUE(eventually([&] { return page->bloc().state().memberList.size() == 20u; }));
    EXPECT_EQ(page->bloc().memberPageCtrl()->currentPage(), 0);
    EXPECT_FALSE(edited.back());
    (void)ids;
}

TEST_F(MemberTabTest, ProfileCardsPayAndRedeem) {
    pointsOn();
    users->granted.posMemberPayBalance = true;
    users->granted.posRedemptionSee = true;
    seedMembers(2);
    // This member has no server id, so the reply below has no entry for it.
    insertMember("Local Only", "0799000000", std::nullopt);
    // The prepared reply gives Member 1 points, a level and a balance of 120.50. Member 2 has a
    // balance of 0.00 and no point account.
    fault(
        "/user/pointAccount/batchGetByPosMemberIds",
        R"({"code":"1","message":"ok","info":[{"memberId":7001,"pointAccount":{"id":1,"memberId":7001,"availablePoints":800},)"
        R"("memberLevel":{"id":2,"levelName":"Gold"},"balanceDue":"120.50"},{"memberId":7002,"balanceDue":"0.00"}]})");
    std::vector<int64_t> paid;
    auto* page = openTab({.profile = {.onPay = [&](int64_t id) { paid.push_back(id); }}});
    ASSERT_TRUE(eventually([&] { return loaded(page); }));
    auto& profile = *page->profileView();
    // Finds the row by name, so the test doesn't depend on how the list is sorted. Rows and
    // memberList share their indexes. It returns only after the selection has changed and the page
    // has settled.
    const auto select = [&](const std::string& name) {
        for (std::size_t i = 0; i < page->bloc().state().memberList.size(); ++i)
            if (page->bloc().state().memberList[i].name == name) page->listView()->rows()[i]->tap();
        EXPECT_TRUE(eventually([&] { return page->bloc().state().selectedMember->name == name; }));
        settle();
    };
    select("Member 1");
    // The button depends on the balance from the server, so it can appear later than the selection
    // itself.
    ASSERT_TRUE(eventually([&] { return profile.payButton() != nullptr; }));
    EXPECT_EQ(profile.tabTexts().size(), 4);
    EXPECT_EQ(profile.tabTexts()[2], QStringLiteral("Point Record"));
    ASSERT_TRUE(profile.pointCard());
    ASSERT_TRUE(profile.pointCard()->redeemButton());
    // The callback receives the server id 7001, not the id of the local row.
    tapMemberDialogButton(profile.payButton());
    EXPECT_EQ(paid, std::vector<int64_t>{7001});

    // the screen of the tab, points on, a member selected
    const QString folder =
        qEnvironmentVariable("PAVU_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(tabWindow->grab().save(folder + QStringLiteral("/member_tab.png")));

    select("Member 2");
    EXPECT_FALSE(profile.payButton());
    select("Local Only");
    EXPECT_FALSE(profile.payButton());
    profile.pay();  // no server id: nothing is pushed
    EXPECT_EQ(paid.size(), 1u);

    // without a store-operations tab the redeem does nothing
    int redemptions = 0;
    auto heard = core_module::EventHub::on<OpenRedemptionFromMemberEvent>().listen(
        [&](const OpenRedemptionFromMemberEvent&) { ++redemptions; });
    profile.redeem();
    // Lets queued events run first; otherwise a redemption fired late would be missed and the
    // count of 0 would prove nothing.
    EXPECT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(redemptions, 0);
    // The listener holds a reference to the local counter, so it must not outlive this test.
    heard.cancel();

    users->granted.posRedemptionSee = false;
    select("Member 1");
    page->bloc().add(MemberChangeTabEvent{0});
    users->granted.posMemberPayBalance = false;
    // Opens the page again with both rights withdrawn. This destroys the first page, so the
    // profile reference from above must not be used from here on.
    page = openTab();
    ASSERT_TRUE(eventually([&] { return loaded(page) && page->profileView()->pointCard(); }));
    settle();
    // The card itself depends on points being on and still shows; only its button needs the right.
    EXPECT_FALSE(page->profileView()->pointCard()->redeemButton());
    EXPECT_FALSE(page->profileView()->payButton());
}

// In Arabic the page runs right to left, yet the masked phone keeps its digits' order and the balance
// and its Pay stay whole; the picture shows it.
TEST_F(MemberTabTest, InArabicThePhoneReadsLeftToRightAndTheBalanceAndPayStayWhole) {
    users->granted.posMemberPayBalance = true;
    seedMembers(1);
    fault("/user/pointAccount/batchGetByPosMemberIds",
          R"({"code":"1","message":"ok","info":[{"memberId":7001,"balanceDue":"120.50"}]})");
    // The language and the direction are set before the page is built. Both apply to the whole
    // process, which is why they are put back at the end.
    testing::loadTexts("ar");
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto* page = openTab({.profile = {.onPay = [](int64_t) {}}});
    ASSERT_TRUE(eventually([&] { return loaded(page); }));
    page->listView()->rows()[0]->tap();
    auto& profile = *page->profileView();
    ASSERT_TRUE(eventually([&] { return profile.payButton() != nullptr; }));
    settle();

    // The mask keeps the first three and the last four digits of 0712100001. U+2066 and U+2069
    // enclose it as a left-to-right isolate; without them, right-to-left text could reorder the
    // digit groups around the asterisks.
    const QString isolated = QChar(0x2066) + QStringLiteral("071***0001") + QChar(0x2069);
    const auto views = tabWindow->findChildren<core_module::TextView*>();
    EXPECT_TRUE(std::any_of(views.begin(), views.end(), [&](auto* view) { return view->text() == isolated; }))
        << "the masked phone as one left-to-right run";
    // The button must keep a height of at least 40 and its full preferred width, so its label
    // can't be squeezed beside the balance.
    EXPECT_GE(profile.payButton()->height(), 40);
    EXPECT_GE(profile.payButton()->width(), profile.payButton()->sizeHint().width());
    const auto folder = pavu_test::binaryDir() / "Testing" / "languages";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(tabWindow->grab().save(QString::fromStdString((folder / "member_ar.png").string())));

    QApplication::setLayoutDirection(Qt::LeftToRight);
    testing::loadTexts("en");
}

TEST_F(MemberTabTest, OrderAndPointRecordTabsPageForTheSelectedMember) {
    pointsOn();
    seedMembers(1);
    // A total of 45 at 20 a page gives three pages, so the pager has somewhere to go although only
    // two records are sent. The same reply answers whichever page is asked for.
    fault(
        "/user/pointAccount/transactionPage",
        R"({"code":"1","message":"ok","info":{"total":45,"size":20,"current":1,"pages":3,"data":[)"
        R"({"id":1,"memberId":7001,"bizType":"ORDER_REFUND_RETURN","bizId":"R-1","orderId":"1234","changePoints":-20},)"
        R"({"id":2,"memberId":7001,"bizType":"REDEEM_GOODS","bizId":"G-1","orderId":"77","changePoints":15}]}})");
    fault(
        "/pos/posOrder/order/record",
        R"({"code":"1","message":"ok","info":{"total":45,"size":20,"current":1,"pages":3,"data":[)"
        R"({"number":"S-1","orderType":3,"orderStatus":2,"actual":"15.5","settlementList":[)"
        R"({"paymentTypeDesc":"Cash","amount":"12.5","paymentStage":1},{"paymentTypeDesc":"Card","amount":"3"}]},)"
        R"({"number":"S-2","orderStatus":1}]}})");
    std::vector<MemberPointOrderSource> opened;
    auto* page = openTab(
        {.profile = {.openPointOrder = [&](const MemberPointOrderSource& s) { opened.push_back(s); }}});
    ASSERT_TRUE(eventually([&] { return loaded(page); }));
    settle();
    auto& profile = *page->profileView();

    profile.tapTab(1);
    // The view may not exist right after the tap, so this first cast can give null. The wait below
    // repeats it and assigns the result.
    auto* orders = qobject_cast<MemberOrderRecordView*>(profile.currentTabView());
    ASSERT_TRUE(eventually(
        [&] { return (orders = qobject_cast<MemberOrderRecordView*>(profile.currentTabView())); }));
    ASSERT_TRUE(eventually([&] { return orders->table() && orders->table()->isVisible(); }));
    EXPECT_TRUE(orders->pager()->isVisible());
    // Forgets the request that filled the tab, so the count of 1 covers the page change alone.
    server.clearRequests();
    page->bloc().orderPageCtrl()->navigateToPage(1);
    ASSERT_TRUE(eventually([&] { return requestsTo("/pos/posOrder/order/record") == 1; }));
    for (const auto& request : server.requests())
        if (request.path == "/api/pos/posOrder/order/record") {
            const auto body = nlohmann::json::parse(request.body);
            // The controller counts from 0 and the server from 1, so index 1 is sent as page 2.
            // The member goes out as the server id, in a list.
            EXPECT_EQ(body["page"], 2);
            EXPECT_EQ(body["customerIdList"], nlohmann::json::array({7001}));
        }

    profile.tapTab(2);
    MemberPointRecordView* points = nullptr;
    ASSERT_TRUE(eventually(
        [&] { return (points = qobject_cast<MemberPointRecordView*>(profile.currentTabView())); }));
    ASSERT_TRUE(eventually([&] { return points->table() && points->table()->isVisible(); }));
    const auto rows = page->bloc().state().redeemRecordList;
    ASSERT_EQ(rows.size(), 2u);
    // The first record is an earned-points refund and opens order 1234 as a refund. The second
    // also carries an order id, 77, but its type rules it out, so only one entry is recorded.
    points->tapOrder(memberPointRow(rows[0]));
    points->tapOrder(memberPointRow(rows[1]));  // a redemption of goods opens nothing
    EXPECT_EQ(opened, (std::vector<MemberPointOrderSource>{{.orderId = 1234, .refund = true}}));
    points->pageController()->navigateToPage(2);
    settle();
    EXPECT_EQ(points->pageController()->currentPage(), 2);
    insertMember("Second", "0712999999", 7999);
    page->listView()->showFirstPage();
    ASSERT_TRUE(eventually([&] { return page->bloc().state().memberList.size() == 2u; }));
    page->listView()->rows()[0]->tap();
    settle();
    // The profile is back on its first tab by now, yet the point view is still read. The test
    // relies on that view staying alive when its tab is left.
    EXPECT_EQ(points->pageController()->currentPage(), 2);  // a new member leaves this bar alone
    EXPECT_EQ(profile.currentTab(), 0);
}

TEST_F(MemberTabTest, APointRecordsOrderNumberOpensTheOrderDetailDialogOfItsSaleOrRefund) {
    pointsOn();
    seedMembers(1);
    fault(
        "/user/pointAccount/transactionPage",
        R"({"code":"1","message":"ok","info":{"total":2,"size":20,"current":1,"pages":1,"data":[)"
        R"({"id":1,"memberId":7001,"bizType":"ORDER","bizId":"PS-1","orderId":"60512","changePoints":12},)"
        R"({"id":2,"memberId":7001,"bizType":"DEDUCT_ORDER_REFUND_RETURN","bizId":"PR-1","orderId":"70031",)"
        R"("changePoints":30}]}})");
    auto* page = openTab();  // the application's own opener
    ASSERT_TRUE(eventually([&] { return loaded(page); }));
    settle();
    page->profileView()->tapTab(2);
    MemberPointRecordView* points = nullptr;
    ASSERT_TRUE(eventually([&] {
        points = qobject_cast<MemberPointRecordView*>(page->profileView()->currentTabView());
        return points && points->table() && points->table()->isVisible();
    }));
    struct Case {
        const char* number;
        OrderDetailSource source;
        const char* path;
        const char* id;
    };
    // Each case pairs the number shown in the table with the source the dialog must get and the
    // request it must send. The sale and the refund read different endpoints, so a mix-up shows in
    // the path as well as in the source.
    const Case kCases[] = {
        {"PS-1", RetailOrderDetailSource{.orderId = 60512}, "/api/pos/posOrder/order/info", "60512"},
        {"PR-1", RefundOrderDetailSource{.orderId = 70031, .useErpInfo = true},
         "/api/business/posSaleReturnOrder/erp/info", "70031"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.number);
        server.clearRequests();
        zu_devora_zar::SingleGestureDetector* cell = nullptr;
        // Finds the cell by its accessible name, which is the record's number. The search repeats
        // because the table can still be building its cells.
        ASSERT_TRUE(eventually([&] {
            for (auto* detector : points->findChildren<zu_devora_zar::SingleGestureDetector*>())
                if (detector->accessibleName() == QLatin1String(c.number)) cell = detector;
            return cell != nullptr;
        }));
        ASSERT_TRUE(cell->tap());
        // Becomes null by itself when the dialog is destroyed, which the end of the loop waits
        // for. The dialog is looked up in the fixture's window, not in the window that holds the
        // tab.
        QPointer<NewOrderDetailPage> dialog;
        ASSERT_TRUE(eventually([&] {
            dialog = window.findChild<NewOrderDetailPage*>();
            return dialog && dialog->bloc().state().pageStatus == core_module::DataLoadingStatus::success;
        }));
        EXPECT_EQ(dialog->source(), c.source);
        int reads = 0;
        for (const auto& request : server.requests())
            reads += request.path == c.path && request.query.count("id") && request.query.at("id") == c.id;
        EXPECT_EQ(reads, 1);
        navigator->pop(std::nullopt, true);
        ASSERT_TRUE(eventually([&] {
            // The closed dialog must really be gone before the next case, or findChild could
            // return it again instead of the new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return dialog.isNull();
        }));
    }
}

TEST_F(MemberTabTest, RedeemSwitchesToTheOperationsTabWhoseRedemptionPageTakesTheMember) {
    pointsOn();
    users->granted = service_module::OpenUserPermission::fromCodes({"posRedemption_see", "pos_member_view"});
    seedMembers(1);
    auto dashboard = std::make_shared<PosDashboardBloc>(
        PosDashboardSession{.permission = [this] { return users->granted; }});
    dashboard->add(PosDashboardLoadTabEvent{});
    // The index is negative until the dashboard has loaded its tabs, and the router below is built
    // from those tabs.
    ASSERT_TRUE(eventually([&] { return dashboard->storeOperationsTabIndex() >= 0; }));
    DI::registerSingleton<PosDashboardBloc>(dashboard);
    const int storeTab = dashboard->storeOperationsTabIndex();
    // The router gets the dashboard's tabs in the same order, so the dashboard's index of the
    // operations tab is also the right index in the router.
    std::vector<core_module::TabsRouter::Tab> tabs;
    for (const auto& item : dashboard->state().tabItems)
        tabs.push_back({.name = item.name, .inner = nullptr});
    auto tabsRouter = std::make_shared<core_module::TabsRouter>(std::move(tabs));
    navigator->setTabsRouter(tabsRouter);
    // Has to exist before the redeem button is tapped, because the test expects this very page to
    // open the redemption.
    StoreOperationsPage operations;

    auto* page = openTab();
    ASSERT_TRUE(eventually([&] { return loaded(page) && page->profileView()->pointCard(); }));
    settle();
    ASSERT_TRUE(page->profileView()->pointCard()->redeemButton());
    tapMemberDialogButton(page->profileView()->pointCard()->redeemButton());
    EXPECT_EQ(tabsRouter->activeIndex(), storeTab);  // at once; the redemption follows the timer
    // The redemption page is not built yet at this point, so the wait that follows sees it being
    // created by the redeem and not left over from earlier.
    EXPECT_EQ(operations.layout()->pageOf(StoreOperationsItem::redemption), nullptr);
    RedemptionPage* redemption = nullptr;
    ASSERT_TRUE(eventually([&] {
        redemption =
            qobject_cast<RedemptionPage*>(operations.layout()->pageOf(StoreOperationsItem::redemption));
        return redemption && operations.layout()->currentPage() == redemption;
    }));
    ASSERT_TRUE(redemption->bloc().customer());
    EXPECT_EQ(redemption->bloc().customer()->name, "Member 1");
    EXPECT_EQ(redemption->bloc().customer()->id, std::optional<int64_t>(7001));

    // Takes back the router and the registered dashboard so that later tests don't find them. The
    // local pointer still holds the dashboard, so it can be closed after it is unregistered.
    navigator->setTabsRouter(nullptr);
    DI::unregister<PosDashboardBloc>();
    dashboard->close();
}

// The members tab in the theme the root view gives the application, a page of members listed and
// the first one's profile beside them.
TEST_F(MemberTabTest, TheTabDrawsInTheThemeFontWithFramedControls) {
    // The theme has to be in place before the page is built and lasts until the end of the test.
    const pavu_test::ApplicationThemeScope theme;
    seedMembers(5);
    auto* page = openTab();
    ASSERT_TRUE(eventually([&] { return loaded(page); }));
    settle();
    // An empty report means the audit found nothing. Comparing with "" instead of testing a flag
    // makes a failure print the findings.
    EXPECT_EQ(pavu_test::designSystemReport(*tabWindow), "");
}

}  // namespace
}  // namespace pos_module::member_test
