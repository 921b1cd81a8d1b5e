// The narrow-screen member pages (editor, list, profile and coupon list), opened through the
// application router under the offscreen platform against the real sync thread over an enterprise
// database file and the dev server.
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/list/member_list_bloc.h"
#include "pos_module/test/member_fixture.h"
#include "tests/support/design_system_audit.h"

namespace pos_module {
namespace {

using namespace member_test;

TEST_F(MemberEditorPageTest, TheRouteOpensThePageForANewMemberByDefaultAndForTheGivenMember) {
    // This member is stored before the first page opens, so the count of one row after that page
    // is closed shows that opening and cancelling a new member adds no row.
    const int64_t stored = insertMember("Wanjiru", "0744000444", 5003, "C-20");
    EXPECT_EQ(MemberEditorRouteArgs{}.toString(),
              QStringLiteral("MemberEditorRouteArgs{key: null, member: null, supportOrder: false}"));

    auto* page = openPage(std::nullopt);
    ASSERT_TRUE(page);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(page->title(), QStringLiteral("Create Customer"));
    EXPECT_FALSE(page->bloc()->isEdit());
    EXPECT_EQ(page->bloc()->state().member.storeId, kMemberDialogsStoreId);
    EXPECT_FALSE(page->confirmAndOrderButton());
    tapMemberDialogButton(page->closeTextButton());
    // pageClosed() gives what the page closed with. A cancel gives an empty result, while a save
    // gives one holding the member, which is how the later tests tell the two apart.
    EXPECT_FALSE(pageClosed());
    EXPECT_TRUE(memberRows().size() == 1u);

    MemberEditorRouteArgs args;
    // The member puts the page into edit mode, and supportOrder brings the confirm-and-order
    // button. The two do not depend on each other: the stock check test sets supportOrder alone
    // and finds the button on a page for a new member.
    args.member = storedMember(stored);
    args.supportOrder = true;
    page = openPage(args);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("Edit Customer"));
    EXPECT_TRUE(page->bloc()->isEdit());
    EXPECT_TRUE(page->confirmAndOrderButton());
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("Wanjiru"));
    EXPECT_EQ(page->numberField()->text(), QStringLiteral("C-20"));
    tapMemberDialogButton(page->closeTextButton());
    EXPECT_FALSE(pageClosed());
}

TEST_F(MemberEditorPageTest, RequiredMarksGreyReadOnlyFieldsAndThePartialPaymentSwitch) {
    // insertMember() is given no birthday, so the date is written into the row afterwards. This
    // has to happen before storedMember() reads the row in the edit case, or the birthday field
    // would be empty there and its text check would fail.
    const int64_t withBirthday = insertMember("Kamau", "0755000555", 5004, "C-21");
    Database::open(enterprisePath())
        ->update("member", DbRow{{"birthday", std::string("1990-04-02 00:00:00")}}, "id = ?", {withBirthday});
    const QColor editable(Qt::white);
    // fromRgba() reads alpha, red, green and blue in that order, so the leading FF is full opacity
    // and the grey is F6F6F6. Colours compare with their alpha, so a half-transparent fill of the
    // same grey would not match.
    const QColor locked = QColor::fromRgba(0xFFF6F6F6);
    struct Case {
        const char* name;
        bool edit;
        int64_t creditEnabled;
        int64_t autoAuthorize;
        bool switchShown;
    };
    // The first case turns credit off but leaves autoAuthorize at 1. This shows that the switch
    // depends on credit alone, while a new member still takes its allowPartialPayment from
    // autoAuthorize, even when the switch is hidden.
    const Case cases[] = {{"create without credit", false, 0, 1, false},
                          {"create with credit", false, 1, 1, true},
                          {"edit with credit", true, 1, 0, true}};
    const QString folder = qEnvironmentVariable("PAVU_MEMBER_SCREENSHOTS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCompany(kMemberDialogsCompanyId, 0, c.creditEnabled, c.autoAuthorize);
        std::optional<MemberEditorRouteArgs> args;
        // emplace() fills the empty optional with default arguments and returns them, so only the
        // member has to be set. The create cases leave the optional empty, which opens the route
        // with its own defaults.
        if (c.edit) args.emplace().member = storedMember(withBirthday);
        auto* page = openPage(args);
        ASSERT_TRUE(page);
        settle();
        EXPECT_TRUE(required(page->nameField()));
        EXPECT_TRUE(required(page->phoneField()));
        EXPECT_FALSE(required(page->numberField()) || required(page->emailField()) ||
                     required(page->vatNoField()) || required(page->addressField()));
        EXPECT_EQ(fillOf(page->nameField()), editable);
        EXPECT_EQ(fillOf(page->phoneField()), c.edit ? locked : editable);
        EXPECT_EQ(fillOf(page->numberField()), c.edit ? locked : editable);
        EXPECT_EQ(fillOf(page->birthdayField()), c.edit ? locked : editable);
        EXPECT_EQ(page->canChooseBirthday(), !c.edit);
        // The clear button is missing for two different reasons: a new member has no date yet, and
        // an edited member has a date that is locked. For a new member it appears once a date is
        // chosen, as checked further down.
        EXPECT_FALSE(page->birthdayField()->clearButton());
        EXPECT_EQ(page->birthdayField()->text().isEmpty(), !c.edit);
        EXPECT_EQ(page->partialPaymentSwitch() != nullptr, c.switchShown);
        if (!c.edit) {
            EXPECT_EQ(page->bloc()->state().member.allowPartialPayment, c.autoAuthorize);
            page->birthdayChosen(QDate(2001, 7, 9));
            ASSERT_TRUE(eventually([&] { return page->birthdayField()->clearButton() != nullptr; }));
        }
        // Pictures are written only when the variable names a folder. The file name tells just
        // edit from create, so of the two create cases the later one, with credit, is the picture
        // that remains.
        if (!folder.isEmpty()) {
            EXPECT_TRUE(pageWindow.grab().save(folder + QStringLiteral("/member_editor_page_") +
                                               (c.edit ? QStringLiteral("edit") : QStringLiteral("create")) +
                                               QStringLiteral(".png")));
        }
        tapMemberDialogButton(page->closeTextButton());
        EXPECT_FALSE(pageClosed());
    }
}

TEST_F(MemberEditorPageTest, ARefusedFieldShowsItsToastAndStoresNothingWhileABlankPhonePasses) {
    // The session's country is set before the first page opens, because the VAT number cases below
    // expect the Kenyan PIN format to be applied.
    session->countryId = kMemberDialogsKenya;
    struct Case {
        const char* name;
        const char* memberName;
        const char* phone;
        const char* email;
        const char* vatNo;
        const char* toast;  // none: saved
    };
    // 100 characters is the longest name accepted and 101 the shortest refused. Both strings have
    // to outlive the table, because its entries point into them through c_str().
    const std::string hundred(100, 'n');
    const std::string hundredOne(101, 'n');
    // The accepted PIN is A or P, nine digits and an upper-case letter: A012345678P fits, and
    // p012345678Q fails on its first letter alone. Each refused case has one bad field and is
    // otherwise acceptable, so the toast can only come from that field.
    const Case cases[] = {
        {"empty name", "", "0711000333", "", "", "Please enter customer name"},
        {"101 characters", hundredOne.c_str(), "0711000333", "", "",
         "The length of the customer name cannot exceed 100"},
        {"e-mail without a dot", "Baraka", "0711000333", "baraka@mail", "", "Please enter the correct email"},
        {"lower-case PIN in Kenya", "Baraka", "0711000333", "", "p012345678Q",
         "Invalid KRA PIN format. Use A or P + 9 digits + 1 uppercase letter (e.g., A012345678P or "
         "P012345678P)."},
        {"100 characters, blank phone, PIN with blanks", hundred.c_str(), "   ", "b@mail.ke",
         " A012345678P  ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A toast left by the case before would end the wait below at once, with the old text.
        // Deleting a null pointer does nothing, so the first round needs no check.
        delete core_module::detail::currentToast();
        const size_t before = memberRows().size();
        auto* page = openPage(std::nullopt);
        ASSERT_TRUE(page);
        typeInto(page->nameField(), QString::fromUtf8(c.memberName));
        typeInto(page->phoneField(), QString::fromUtf8(c.phone));
        typeInto(page->emailField(), QString::fromUtf8(c.email));
        typeInto(page->vatNoField(), QString::fromUtf8(c.vatNo));
        // The field typed last is waited for with its blanks still in it. The state therefore
        // holds " A012345678P  " as typed, and the trimming seen in the stored row takes place
        // only when the member is confirmed. A missing number counts as an empty one.
        ASSERT_TRUE(eventually([&] { return page->bloc()->state().member.vatNo.value_or("") == c.vatNo; }));
        tapMemberDialogButton(page->confirmButton());
        if (c.toast) {
            ASSERT_TRUE(eventually([&] { return !testing::currentToastText().isEmpty(); }));
            EXPECT_EQ(testing::currentToastText(), QString::fromUtf8(c.toast));
            // The toast alone does not prove that nothing else was started. Running the queued
            // work first lets a close that is already on its way take effect, so that the checks
            // on the page and the rows would notice it.
            ASSERT_TRUE(testing::spinPastQueued());
            EXPECT_EQ(view->currentPage(), page);
            EXPECT_EQ(memberRows().size(), before);
            tapMemberDialogButton(page->closeTextButton());
            EXPECT_FALSE(pageClosed());
            continue;
        }
        const auto result = pageClosed();
        ASSERT_TRUE(result);
        const auto rows = memberRows();
        ASSERT_EQ(rows.size(), before + 1);
        // Three blanks are enough for the phone although the field carries the required mark, and
        // they are stored as typed. The VAT number, in contrast, loses its surrounding blanks
        // before it is stored.
        EXPECT_EQ(rows.back().value("phone").toText(), "   ");
        EXPECT_EQ(rows.back().value("vat_no").toText(), "A012345678P");
        EXPECT_EQ(rows.back().value("name").toText(), hundred);
    }
}

TEST_F(MemberEditorPageTest, OfflineCreationStoresTheMemberUnpublishedAndClosesWithItsRowId) {
    // With a row already in the table, the new member's row id differs from that of the first row,
    // so comparing dbID with the last row below cannot succeed by taking the wrong one.
    insertMember("Earlier", "0700000001", 5001);
    auto* page = openPage(std::nullopt);
    ASSERT_TRUE(page);
    // The page finishes what it starts on opening while the network still answers, so that only
    // the save meets the missing network.
    settle();
    ASSERT_TRUE(server.setNetworkAway(true));
    typeInto(page->nameField(), QStringLiteral("Offline Otieno"));
    typeInto(page->phoneField(), QStringLiteral("0722000999"));
    ASSERT_TRUE(eventually([&] { return page->bloc()->state().member.phone == "0722000999"; }));
    tapMemberDialogButton(page->confirmButton());
    const auto result = pageClosed();
    // The network is brought back before the result is checked, since a failed ASSERT leaves the
    // test at once and would skip this. It must not come earlier either: pageClosed() waits for
    // the save, which has to run offline from beginning to end.
    ASSERT_TRUE(server.setNetworkAway(false));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->toOrder);
    const auto rows = memberRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(result->member.dbID, rows.back().value("id").toInt());
    EXPECT_EQ(rows.back().value("name").toText(), "Offline Otieno");
    EXPECT_EQ(rows.back().value("publish_status").toInt(), 0);
    // Only the server hands out member ids, so neither the row nor the returned member has one
    // yet. Until the member is published, its row id in dbID is what identifies it.
    EXPECT_FALSE(rows.back().value("member_id").toInt());
    EXPECT_FALSE(result->member.id);
    EXPECT_FALSE(result->member.registerDate);  // the server time could not be read
}

TEST_F(MemberEditorPageTest, ConfirmAndOrderUnderAStockCheckPushesFirstAndStoresTheServersIdAndNumber) {
    // With this setting on, the member goes to the server before it is stored. That is why the
    // result and the row both carry the server's id here, while the offline creation closes
    // without one.
    writeCompany(kMemberDialogsCompanyId, 1);
    MemberEditorRouteArgs args;
    args.supportOrder = true;
    auto* page = openPage(args);
    ASSERT_TRUE(page);
    typeInto(page->nameField(), QStringLiteral("Achieng"));
    typeInto(page->phoneField(), QStringLiteral("0777000888"));
    ASSERT_TRUE(eventually([&] { return page->bloc()->state().member.phone == "0777000888"; }));
    // The list is emptied after typing and just before the tap, so that the pushes counted at the
    // end belong to this confirm.
    server.clearRequests();
    tapMemberDialogButton(page->confirmAndOrderButton());
    const auto result = pageClosed();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->toOrder);
    ASSERT_TRUE(result->member.id);
    const auto rows = memberRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("member_id").toInt(), *result->member.id);
    EXPECT_EQ(rows[0].value("number").toText(), result->member.number);
    EXPECT_EQ(result->member.dbID, rows[0].value("id").toInt());
    int pushes = 0;
    // The comparison adds 1 for a matching path and 0 for another. Exactly one push is expected:
    // the save makes it, and the stored row, which already has its server id, must not be pushed a
    // second time by then.
    for (const auto& request : server.requests()) pushes += request.path == "/api/user/posMember/pushMember";
    EXPECT_EQ(pushes, 1);
}

TEST_F(MemberEditorPageTest, TwoQuickConfirmsSaveOnce) {
    auto* page = openPage(std::nullopt);
    ASSERT_TRUE(page);
    // The page's own requests on opening have to be over before the fault is added. The fault
    // holds just one request, and an early one would use it up before the save asks for the server
    // time.
    settle();
    server.addFault({.path = "/api/pos/posPull/serverTime", .times = 1, .hold = true});
    typeInto(page->nameField(), QStringLiteral("Once"));
    typeInto(page->phoneField(), QStringLiteral("0788000999"));
    ASSERT_TRUE(eventually([&] { return page->bloc()->state().member.phone == "0788000999"; }));
    auto* confirm = static_cast<core_module::detail::ButtonBox*>(page->confirmButton());
    std::chrono::milliseconds now{10'000};
    // The detector takes its time from this variable instead of the real clock. The second tap
    // therefore comes exactly 160 ms after the first, however long the wait for the held request
    // lasts.
    confirm->gestureDetector()->setClock([&now] { return now; });
    tapMemberDialogButton(confirm);
    // A held request shows that the first save has started and is stuck halfway. Only then is the
    // second tap a test of a confirm during a running save; without the hold, the page might
    // already be closed.
    ASSERT_TRUE(eventually([&] { return server.heldRequests() == 1; }, 10000));
    now += std::chrono::milliseconds(160);
    tapMemberDialogButton(confirm);
    server.releaseHeld();
    ASSERT_TRUE(pageClosed());
    settle();  // a second save would have stored its row by now
    EXPECT_EQ(memberRows().size(), 1u);
}

TEST_F(MemberEditorPageTest, CountrySearchMatchesNameInAnyCaseOrMobileCodeAndFlagsComeFromTheStaticHost) {
    struct Search {
        const char* text;
        std::vector<const char*> kept;
    };
    // "25" keeps Kenya (254) and Rwanda (250) by their mobile codes and drops India (91). "a"
    // keeps all three, which shows that a name matches on a part anywhere in it and not only at
    // its start.
    const Search searches[] = {{"ken", {"Kenya"}},
                               {"IND", {"India"}},
                               {"25", {"Kenya", "Rwanda"}},
                               {"a", {"Kenya", "India", "Rwanda"}},
                               {"x", {}}};
    for (const auto& search : searches) {
        SCOPED_TRACE(search.text);
        EXPECT_EQ(countriesKept(&MemberEditorPage::countryMatches, search.text),
                  std::vector<std::string>(search.kept.begin(), search.kept.end()));
    }
    const QByteArray savedHost = qgetenv("PAVU_STATIC_URL");
    qputenv("PAVU_STATIC_URL", QByteArray("http://127.0.0.1:9"));
    // The country code is lower-cased for the file name, so KE becomes ke.svg. An empty code gives
    // an empty address instead of a path that ends in ".svg".
    EXPECT_EQ(MemberEditorPage::flagUrl(QStringLiteral("KE")),
              QStringLiteral("http://127.0.0.1:9/common/flags/1x1/ke.svg"));
    EXPECT_TRUE(MemberEditorPage::flagUrl(QString()).isEmpty());
    // qgetenv() returns an empty array for a variable that is not set, so an empty saved value is
    // put back by unsetting it. The checks above are EXPECTs, which carry on after a failure, so
    // this restore is still reached.
    if (savedHost.isEmpty())
        qunsetenv("PAVU_STATIC_URL");
    else
        qputenv("PAVU_STATIC_URL", savedHost);

    auto* page = openPage(std::nullopt);
    ASSERT_TRUE(page);
    auto* country = page->countryMenu();
    // The menu view does not exist until the popup is shown, so it has to be opened and waited for
    // before it can be searched. The search then leaves a single row, which makes row 0 the right
    // one to click.
    country->popup()->state()->show();
    ASSERT_TRUE(eventually([&] { return country->menuView() != nullptr; }));
    country->menuView()->search(QStringLiteral("rw"));
    ASSERT_EQ(country->menuView()->menus().size(), 1);
    QTest::mouseClick(country->menuView()->row(0), Qt::LeftButton);
    // Choosing a row changes the country's id and its code together. The id is waited for, and the
    // code is then expected to be there already.
    ASSERT_TRUE(eventually([&] { return page->bloc()->state().member.countryId == 250; }));
    EXPECT_EQ(page->bloc()->state().member.countryCode, "RW");
    tapMemberDialogButton(page->closeTextButton());
    EXPECT_FALSE(pageClosed());
}

// ---- the member list ----

class MemberListPageTest : public MemberEditorPageTest {
protected:
    // `count` members "<prefix> <n>" with phones "07<prefix digits>" of the fixture's company.
    std::vector<int64_t> seed(int count, const std::string& prefix,
                              const std::string& company = kMemberDialogsCompanyId) {
        std::vector<int64_t> ids;
        auto db = Database::open(enterprisePath());
        for (int i = 1; i <= count; ++i) {
            // ids[i - 1] belongs to "<prefix> i", and the tests rely on that order because the
            // list shows the newest first. The phone counts along: i = 12 gives 0712100012
            // whatever the prefix, so members of two seeds can share a phone.
            DbRow row{{"store_id", kMemberDialogsStoreId},
                      {"company_id", company},
                      {"name", prefix + " " + std::to_string(i)},
                      {"phone", "0712" + std::to_string(100000 + i)},
                      {"store_name", std::string("Main Street")}};
            ids.push_back(db->insert("member", row));
        }
        return ids;
    }
    MemberListPage* openList(std::optional<MemberListRouteArgs> args) {
        // The push ends only when the page closes, so its task is kept in the fixture and not
        // awaited here; waiting for it would block the test before it could use the page. Without
        // arguments the route is opened bare, which makes the list a browser and not a picker.
        pageTask.emplace(
            appNavigator->push(args ? core_module::argsRoute("MemberListRoute", *args)
                                    : core_module::PageRouteInfo(QStringLiteral("MemberListRoute"))));
        MemberListPage* page = nullptr;
        eventually([&] { return (page = qobject_cast<MemberListPage*>(view->currentPage())) != nullptr; });
        if (page) {
            // At least one member must be seeded before this is called, because an empty list
            // fails this check. If the page itself does not appear in time, the result is null and
            // the caller has to stop.
            EXPECT_TRUE(eventually([&] { return listed(page) && !page->rows().empty(); }));
        }
        return page;
    }
    // The first page has come in and nothing loads.
    static bool listed(MemberListPage* page) {
        // pages stays empty until a first load has ended, whereas a load that found nothing leaves
        // a value with no members. That is how "not loaded yet" differs from "nothing found".
        const auto& paging = page->bloc()->state().pagingState;
        return paging.pages.has_value() && !paging.isLoading;
    }
    static std::vector<std::string> names(const MemberListState& state) {
        std::vector<std::string> all;
        for (const auto& m : state.pagingState.items()) all.push_back(m.name);
        return all;
    }
    void search(MemberListPage* page, const QString& text) {
        page->bloc()->add(MemberListRefreshEvent{text.toStdString()});
        ASSERT_TRUE(eventually(
            [&] { return page->bloc()->state().searchText == text.toStdString() && listed(page); }));
    }
    void loadMore(MemberListPage* page) {
        const size_t keys = page->bloc()->state().pagingState.keys.size();
        page->bloc()->add(MemberListLoadMoreEvent{page->bloc()->state().searchText});
        ASSERT_TRUE(eventually(
            [&] { return page->bloc()->state().pagingState.keys.size() == keys + 1 && listed(page); }));
    }
};

TEST_F(MemberListPageTest, PagesOfTwentyNewestFirstOfTheCompanyAndASearchOnNameOrPhone) {
    seed(3, "Other", "9999");  // another company's members never show
    const auto ids = seed(45, "Member");
    // The bloc is used without a page, so no list widget asks for further pages by itself, and
    // each load below is one the test has requested.
    MemberListBloc bloc;
    const auto settled = [&](size_t keys) {
        return eventually([&] {
            const auto& paging = bloc.state().pagingState;
            return paging.keys.size() == keys && !paging.isLoading;
        });
    };
    // the list's first ask loads page 1
    bloc.add(MemberListLoadMoreEvent{});
    ASSERT_TRUE(settled(1));
    auto state = bloc.state();
    ASSERT_EQ(state.pagingState.pages->front().size(), 20u);
    // The 45 members make pages of 20, 20 and 5: "Member 45" to "Member 26", then 25 to 6, then 5
    // to 1. The last id inserted is therefore the first shown.
    EXPECT_EQ(state.pagingState.items().front().dbID, ids.back());
    EXPECT_EQ(state.pagingState.items().front().name, "Member 45");
    EXPECT_TRUE(state.pagingState.hasNextPage);
    bloc.add(MemberListLoadMoreEvent{});
    bloc.add(MemberListLoadMoreEvent{});  // while page 2 loads: not doubled
    ASSERT_TRUE(settled(2));
    EXPECT_TRUE(bloc.state().pagingState.hasNextPage);
    bloc.add(MemberListLoadMoreEvent{});
    ASSERT_TRUE(settled(3));
    state = bloc.state();
    // The keys also show that the doubled request was dropped. Had both events loaded a page, key
    // 2 would stand here twice or page 3 would have come in ahead of its own request.
    EXPECT_EQ(state.pagingState.keys, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(state.pagingState.items().size(), 45u);
    EXPECT_EQ(state.pagingState.items().back().name, "Member 1");
    EXPECT_FALSE(state.pagingState.hasNextPage);  // page 3 of 3

    struct Search {
        const char* text;
        size_t found;
        bool nextPage;
    };
    const Search searches[] = {
        {"Member 4", 7, false},    // 4, 40 to 45
        {"0712100012", 1, false},  // a phone
        {"nobody", 0, false},
        {"", 20, true},  // cleared: every member again
    };
    for (const auto& c : searches) {
        SCOPED_TRACE(c.text);
        bloc.add(MemberListRefreshEvent{c.text});
        // The text is waited for first. After one search the bloc already holds a single page at
        // rest, so settled(1) alone could be satisfied by the previous search before the new one
        // has begun.
        ASSERT_TRUE(eventually([&] { return bloc.state().searchText == c.text; }));
        ASSERT_TRUE(settled(1));
        EXPECT_EQ(bloc.state().pagingState.items().size(), c.found);
        EXPECT_EQ(bloc.state().pagingState.hasNextPage, c.nextPage);
    }
    EXPECT_EQ(names(bloc.state()).front(), "Member 45");

    // exactly twenty members fill one page and announce none after it
    seed(20, "Twenty");
    // The company has 65 members by now, 45 and 20, so the search narrows the list to the new
    // ones. A full page of twenty must then be recognised as the last from the number found, since
    // its size alone looks the same as a page with more behind it.
    bloc.add(MemberListRefreshEvent{"Twenty"});
    ASSERT_TRUE(eventually([&] { return bloc.state().searchText == "Twenty"; }));
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(bloc.state().pagingState.items().size(), 20u);
    EXPECT_FALSE(bloc.state().pagingState.hasNextPage);

    // without the enterprise database the list is empty
    tell(data_module::CloseStoreDbMessage{});
    bloc.add(MemberListRefreshEvent{});
    // This refresh carries no text, so the change from "Twenty" to no text marks it as the one
    // that is being waited for. It still ends as a normal load with one key, because the closed
    // database counts as an empty page and not as an error.
    ASSERT_TRUE(eventually([&] { return !bloc.state().searchText; }));
    ASSERT_TRUE(settled(1));
    EXPECT_TRUE(bloc.state().pagingState.items().empty());
    EXPECT_FALSE(bloc.state().pagingState.hasNextPage);
    // No page owns this bloc, so the test closes it itself.
    bloc.close();
}

TEST_F(MemberListPageTest, PickersCloseWithTheTappedOrTheConfirmedMembersAndTheBrowserOpensTheProfile) {
    const auto ids = seed(5, "Member");
    // single: the tapped member
    std::optional<std::optional<std::vector<MemberEntity>>> picked;
    // A coroutine lambda reaches its captures through the lambda object, so that object must live
    // until the coroutine has ended. Keeping it in a named variable ensures this; a temporary
    // called on the spot would be gone after the first suspension.
    auto picking = [&]() -> QCoro::Task<> {
        auto choosing = selectMembers();
        picked = co_await std::move(choosing);
    };
    auto single = picking();
    MemberListPage* page = nullptr;
    ASSERT_TRUE(
        eventually([&] { return (page = qobject_cast<MemberListPage*>(view->currentPage())) != nullptr; }));
    ASSERT_TRUE(eventually([&] { return page->rows().size() == 5u; }));
    EXPECT_FALSE(page->confirmButton());
    // The newest member comes first, so index 1 of the five is "Member 4". Without multiple
    // selection, the tap is already the choice: the page closes with that one member and has no
    // confirm button.
    page->tapMember(page->bloc()->state().pagingState.items()[1]);
    await(std::move(single));
    ASSERT_TRUE(picked && *picked);
    ASSERT_EQ((*picked)->size(), 1u);
    EXPECT_EQ((*picked)->front().name, "Member 4");

    // multiple: selecting and deselecting leaves the choice as it was; a vanished id is missing
    picked.reset();
    const SelectMembersParams severalParams{.multiple = true,
                                            .selectedIds = std::vector<int64_t>{ids[0], ids[1]}};
    auto several = [&]() -> QCoro::Task<> {
        auto choosing = selectMembers(severalParams);
        picked = co_await std::move(choosing);
    };
    auto multiple = several();
    // page still points to the picker that has closed, so it is read again on each try and not
    // used until the new page is current and has its rows.
    ASSERT_TRUE(eventually([&] {
        page = qobject_cast<MemberListPage*>(view->currentPage());
        return page && page->rows().size() == 5u;
    }));
    ASSERT_TRUE(page->confirmButton());
    const auto rows = page->rows();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), &MemberListPage::rowSelected), 2);
    EXPECT_TRUE(MemberListPage::rowSelected(rows[4]));  // "Member 1" is listed last
    const auto items = page->bloc()->state().pagingState.items();
    page->tapMember(items[0]);
    page->tapMember(items[0]);
    // Two taps on the same row cancel each other out, which leaves the state as it was before
    // them. There is no change to wait for, so the queue is run until both taps have been handled.
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(page->bloc()->state().selectedIds, (std::vector<int64_t>{ids[0], ids[1]}));
    page->tapMember(items[0]);  // "Member 5"
    ASSERT_TRUE(eventually([&] { return MemberListPage::rowSelected(page->rows()[0]); }));
    // "Member 2" is still selected on the page when its row is deleted. It is missing from the
    // result, so confirming looks the chosen ids up in the database and leaves out those it no
    // longer finds.
    Database::open(enterprisePath())->rawDelete("DELETE FROM member WHERE id = ?", {ids[1]});
    tapMemberDialogButton(page->confirmButton());
    await(std::move(multiple));
    ASSERT_TRUE(picked && *picked);
    std::vector<std::string> chosen;
    for (const auto& m : **picked) chosen.push_back(m.name);
    // The names are sorted because the test is about which members come back, not about their
    // order.
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"Member 1", "Member 5"}));

    // the browser opens the profile
    page = openList(std::nullopt);
    ASSERT_TRUE(page);
    // Index 2 of the five is "Member 3", newest first. The same tap that ended the single picker
    // opens a page here, because this list was opened without a selection.
    page->tapMember(page->bloc()->state().pagingState.items()[2]);
    MemberProfilePage* profile = nullptr;
    ASSERT_TRUE(eventually(
        [&] { return (profile = qobject_cast<MemberProfilePage*>(view->currentPage())) != nullptr; }));
    EXPECT_EQ(profile->memberInfo().name, "Member 3");
}

TEST_F(MemberListPageTest, AnEditorSaveReloadsTheListUnfilteredWhileTheSearchBarKeepsItsText) {
    seed(25, "Member");
    auto* page = openList(std::nullopt);
    ASSERT_TRUE(page);
    // typed: the bar's own report, once the text has rested, is the search (one made here besides
    // would leave the bar's report to come after the editor's reload)
    page->searchBar()->textBox()->setText(QStringLiteral("Member 2"));
    ASSERT_TRUE(eventually([&] { return page->bloc()->state().searchText == "Member 2" && listed(page); }));
    // "Member 2" matches 2 and 20 to 25, seven of the 25. The total is above twenty on purpose, so
    // that a reload without the filter is recognised by its full first page.
    EXPECT_EQ(page->bloc()->state().pagingState.items().size(), 7u);

    // Add opens the editor; its save fires the refresh on the bus
    tapMemberDialogButton(page->addButton());
    MemberEditorPage* editor = nullptr;
    ASSERT_TRUE(eventually(
        [&] { return (editor = qobject_cast<MemberEditorPage*>(view->currentPage())) != nullptr; }));
    EXPECT_FALSE(editor->confirmAndOrderButton());
    // The countries show that the editor has loaded what it needs. Only then are its fields
    // changed and submitted.
    ASSERT_TRUE(eventually([&] { return !editor->shownState().countryList.empty(); }));
    editor->nameChange(QStringLiteral("Newcomer"));
    editor->phoneChange(QStringLiteral("0799111222"));
    // The phone is changed after the name, so once the state holds the phone, both changes have
    // arrived and can be submitted.
    ASSERT_TRUE(eventually([&] { return editor->bloc()->state().member.phone == "0799111222"; }));
    editor->submit();
    // The list page stayed open beneath the editor, so this is the same object as before. Its
    // state and its search bar can therefore be compared with what they held before the save.
    ASSERT_TRUE(eventually([&] { return view->currentPage() == page; }));
    ASSERT_TRUE(eventually([&] { return !page->bloc()->state().searchText && listed(page); }))
        << page->bloc()->state().toString().toStdString();
    // the first page of all members (the list may go on to the next by itself)
    EXPECT_EQ(page->bloc()->state().pagingState.pages->front().size(), 20u);
    EXPECT_EQ(page->bloc()->state().pagingState.items().front().name, "Newcomer");
    EXPECT_EQ(page->searchBar()->textBox()->text(), QStringLiteral("Member 2"));
}

// ---- the member profile and its coupons ----

class MemberProfilePageTest : public MemberListPageTest {
protected:
    MemberProfilePage* openProfile(MemberEntity member, MemberProfilePage::Params params = {}) {
        params.member = std::move(member);
        // The page is built directly in a window of its own, which allows callbacks to be passed
        // to it. Each call replaces the window, and the page in it is deleted along with it, so a
        // pointer from an earlier call must not be used afterwards.
        profileWindow = std::make_unique<QWidget>();
        profileWindow->resize(420, 860);
        auto* page = new MemberProfilePage(std::move(params), profileWindow.get());
        page->resize(profileWindow->size());
        profileWindow->show();
        // The figures have arrived by the time this returns, so callers can read them without
        // waiting. The coupon count is the exception and is waited for where it is checked.
        EXPECT_TRUE(eventually([&] { return page->loadsRunning() == 0; }));
        settle();
        return page;
    }
    void serveFigures(const std::string& amount, const std::string& balanceDue) {
        // Earlier figures are dropped first so that they cannot answer in place of the new ones,
        // but this also removes other faults a test has set. The answers name member 7001, which
        // has to stay the id that known() gives. The balance is inserted as it is, even when it is
        // not a number.
        server.clearFaults();
        fault("/business/posSaleOrder/getMemberSaleActualAmount",
              R"({"code":"1","message":"ok","info":[{"customerId":7001,"actual":")" + amount + R"("}]})");
        fault(
            "/user/pointAccount/batchGetByPosMemberIds",
            R"({"code":"1","message":"ok","info":[{"memberId":7001,"pointAccount":{"id":1,"memberId":7001,"availablePoints":800},)"
            R"("memberLevel":{"id":2,"levelName":"Gold"},"tag":[{"id":1,"tagName":"VIP"},{"id":2,"tagName":"Frequent"}],)"
            R"("balanceDue":")" +
                balanceDue + R"("}]})");
    }
    int requestsTo(const std::string& path) const {
        int count = 0;
        // Callers give the path without its /api prefix. Requests add up over the whole test, so a
        // single step is measured by comparing the counts before and after it, or by clearing the
        // list first.
        for (const auto& request : server.requests()) count += request.path == "/api" + path;
        return count;
    }
    static MemberEntity known() {
        MemberEntity m;
        m.id = 7001;
        m.name = "Known Kamau";
        m.phone = "0712345678";
        m.gender = 1;
        m.countryName = "Kenya";
        return m;
    }
    std::unique_ptr<QWidget> profileWindow;
};

TEST_F(MemberProfilePageTest, AKnownMembersFiguresAndThePayButtonRule) {
    pointsOn();
    users->granted.posMemberPayBalance = true;
    users->granted.posRedemptionSee = true;
    serveFigures("1234.5", "12.5");
    int redeemed = 0;
    int paid = 0;
    auto* page = openProfile(known(), {.payBalance = [&](int64_t memberId) -> QCoro::Task<bool> {
                                           ++paid;
                                           EXPECT_EQ(memberId, 7001);
                                           // The new figures are put in place inside the payment,
                                           // before it reports success, so that the reload that
                                           // follows already finds them.
                                           serveFigures("2000", "0");
                                           co_return true;
                                       },
                                       .openRedemption = [&](const MemberEntity&) { ++redeemed; }});
    const auto s = pos_module::PosTexts::current();
    EXPECT_TRUE(page->pointsEnabled());
    EXPECT_EQ(page->valueOf(s.cumulative_amount()), formatAmountText(std::string("1234.5")));
    EXPECT_EQ(page->valueOf(s.point_balance()), QStringLiteral("800"));
    EXPECT_TRUE(page->hasArrow(s.point_balance()));
    EXPECT_EQ(page->valueOf(s.membership_card_level()), QStringLiteral("Gold"));
    EXPECT_EQ(page->valueOf(s.tag_t()), QStringLiteral("VIP/Frequent"));
    EXPECT_EQ(page->valueOf(s.balance_due()), formatAmountText(std::string("12.5")));
    // The phone is shown masked, with its first three digits, three stars and its last four:
    // 0712345678 becomes 071***5678. The e-mail, which known() leaves out, is shown as "--".
    EXPECT_EQ(page->valueOf(s.phone_number()), QStringLiteral("071***5678"));
    EXPECT_EQ(page->valueOf(s.gender()), QStringLiteral("Female"));
    EXPECT_EQ(page->valueOf(s.email_t()), QStringLiteral("--"));
    // The number of coupons comes from the coupon bloc and not from the loads that openProfile()
    // waits for. The bloc has it first and the row shows it afterwards, hence two waits.
    ASSERT_TRUE(eventually([&] { return page->couponBloc()->state().total == 21; }));
    ASSERT_TRUE(eventually([&] { return page->valueOf(s.coupon_t()) == QStringLiteral("21"); }));
    auto* pointTap = qobject_cast<zu_devora_zar::SingleGestureDetector*>(page->pointCard());
    ASSERT_TRUE(pointTap);
    ASSERT_TRUE(pointTap->tap());
    EXPECT_EQ(redeemed, 1);

    // Pay pays and the figures come again
    ASSERT_TRUE(page->payButton());
    const int amountsAsked = requestsTo("/business/posSaleOrder/getMemberSaleActualAmount");
    tapMemberDialogButton(page->payButton());
    // The amount alone is not enough to wait for, since the balance comes with a different request
    // and may arrive later. The missing button below is only meaningful once no load is running.
    ASSERT_TRUE(
        eventually([&] { return page->figures().cumulativeAmount == "2000" && page->loadsRunning() == 0; }));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(requestsTo("/business/posSaleOrder/getMemberSaleActualAmount"), amountsAsked + 1);
    EXPECT_FALSE(page->payButton());  // nothing left to pay

    struct Case {
        const char* balanceDue;
        bool permitted;
        bool pay;
    };
    // Pay needs both the permission and a balance that reads as a number above zero. "0.00" is
    // text but amounts to nothing, "twelve" is not a number, and the last case has the balance of
    // the first without the permission.
    const Case cases[] = {
        {"12.5", true, true}, {"0.00", true, false}, {"twelve", true, false}, {"12.5", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.balanceDue << (c.permitted ? " permitted" : " not permitted"));
        users->granted.posMemberPayBalance = c.permitted;
        serveFigures("1", c.balanceDue);
        page = openProfile(known());
        EXPECT_EQ(page->payButton() != nullptr, c.pay);
    }
    users->granted.posRedemptionSee = false;
    page = openProfile(known());
    EXPECT_FALSE(page->hasArrow(s.point_balance()));
}

TEST_F(MemberProfilePageTest, AMemberWithoutServerIdAsksNothingAndItsCouponsOpenForMemberZero) {
    users->granted.posMemberPayBalance = true;
    // A balance of 12.5 is on offer and the permission is granted, so the zeros and the missing
    // Pay button below can only come from the member having no server id.
    serveFigures("1234.5", "12.5");
    server.clearRequests();
    MemberEntity local = known();
    local.id = std::nullopt;
    // The path lies in the test's own folder, where no such file exists. A local picture that is
    // gone gives the placeholder, while the web address used at the end gives the network kind.
    local.head = dir.filePath(QStringLiteral("gone/head.jpg")).toStdString();
    auto* page = openProfile(local);
    const auto s = pos_module::PosTexts::current();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(page->pointsEnabled());
    EXPECT_EQ(page->valueOf(s.cumulative_amount()), currencyText(std::string("0")));
    EXPECT_EQ(page->valueOf(s.balance_due()), formatAmountText(std::string("0")));
    EXPECT_EQ(page->valueOf(s.coupon_t()), QStringLiteral("0"));
    EXPECT_FALSE(page->payButton());
    EXPECT_EQ(static_cast<MemberAvatar*>(page->avatar())->kind(), MemberAvatar::Kind::placeholder);

    // The profile stands in its own window, but its coupons open through the application router,
    // so the new page is looked for in the router's view.
    page->openCoupons();
    MemberCouponListPage* coupons = nullptr;
    ASSERT_TRUE(eventually(
        [&] { return (coupons = qobject_cast<MemberCouponListPage*>(view->currentPage())) != nullptr; }));
    EXPECT_EQ(coupons->memberId(), 0);

    local.head = "https://127.0.0.1:9/head.png";
    page = openProfile(local);
    EXPECT_EQ(static_cast<MemberAvatar*>(page->avatar())->kind(), MemberAvatar::Kind::network);
}

TEST_F(MemberProfilePageTest, EditReadsTheStoredMemberAgainAndShowsTheEditorsResult) {
    const auto ids = seed(1, "Stored");
    MemberEntity shown;
    // Only the row id links this copy to the stored member. Its name differs from the row, and the
    // e-mail is written to the row alone, so the editor's fields reveal which of the two it was
    // filled from.
    shown.dbID = ids[0];
    shown.name = "Stale name";
    shown.phone = "0712100001";
    Database::open(enterprisePath())
        ->update("member", DbRow{{"email", std::string("fresh@mail.ke")}}, "id = ?", {ids[0]});
    MemberProfileRouteArgs args;
    args.member = shown;
    pageTask.emplace(appNavigator->push(core_module::argsRoute("MemberProfileRoute", args)));
    MemberProfilePage* page = nullptr;
    ASSERT_TRUE(eventually(
        [&] { return (page = qobject_cast<MemberProfilePage*>(view->currentPage())) != nullptr; }));
    // The profile shows the member it was given and does not replace it from the database on
    // opening; the row is read again only when Edit is tapped.
    EXPECT_EQ(page->memberInfo().name, "Stale name");
    tapMemberDialogButton(page->editButton());
    MemberEditorPage* editor = nullptr;
    ASSERT_TRUE(eventually(
        [&] { return (editor = qobject_cast<MemberEditorPage*>(view->currentPage())) != nullptr; }));
    ASSERT_TRUE(eventually([&] { return !editor->shownState().countryList.empty(); }));
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Stored 1"));  // read again, not the page's copy
    EXPECT_EQ(editor->emailField()->text(), QStringLiteral("fresh@mail.ke"));
    editor->nameChange(QStringLiteral("Renamed"));
    ASSERT_TRUE(eventually([&] { return editor->bloc()->state().member.name == "Renamed"; }));
    editor->submit();
    ASSERT_TRUE(
        eventually([&] { return view->currentPage() == page && page->memberInfo().name == "Renamed"; }));
    EXPECT_EQ(page->valueOf(pos_module::PosTexts::current().member_name()), QStringLiteral("Renamed"));
}

TEST_F(MemberProfilePageTest, CouponsRefreshLoadMoreAndLoadEachRangeOnce) {
    // page 1 of 2, then the seed's page 2 of 2
    server.addFault(
        {.path = "/api/user/posMember/coupon/page",
         .body = R"({"code":"1","message":"ok","info":{"total":3,"size":20,"current":1,"pages":2,"data":[)"
                 R"({"couponId":41,"couponName":"Products","itemScopeType":1},)"
                 R"({"couponId":42,"couponName":"Categories","itemScopeType":2},)"
                 R"({"couponId":43,"couponName":"Everything","itemScopeType":0}]}})",
         .times = 1});
    MemberCouponListRouteArgs args;
    args.memberId = 7001;
    pageTask.emplace(appNavigator->push(core_module::argsRoute("MemberCouponListRoute", args)));
    MemberCouponListPage* page = nullptr;
    ASSERT_TRUE(eventually(
        [&] { return (page = qobject_cast<MemberCouponListPage*>(view->currentPage())) != nullptr; }));
    auto* bloc = page->bloc();
    // page 1 comes with the refresh; its three cards leave room, so the list asks for page 2 itself
    ASSERT_TRUE(eventually([&] {
        return bloc->state().pagingState.keys == std::vector<int64_t>{1, 2} &&
               !bloc->state().pagingState.isLoading;
    }));
    EXPECT_EQ(bloc->state().pagingState.pages->front().size(), 3u);
    // Three cards come from the page served above and one from the seed's second page. The served
    // page is used once only, so the request for page 2 already gets the seed's answer.
    EXPECT_EQ(bloc->state().pagingState.items().size(), 4u);
    EXPECT_EQ(bloc->state().total, 21);  // as the last page says
    EXPECT_FALSE(bloc->state().pagingState.hasNextPage);
    ASSERT_TRUE(eventually([&] { return page->cards().size() == 4u; }));
    const int pagesAsked = requestsTo("/user/posMember/coupon/page");
    bloc->add(MemberCouponLoadMoreEvent{});  // no next page: nothing is asked
    settle();
    EXPECT_EQ(requestsTo("/user/posMember/coupon/page"), pagesAsked);

    // the ranges: opening a card's scope asks once; products and categories once each, the rest never
    auto* first = page->cards()[0];
    ASSERT_TRUE(first->scopeRow());
    ASSERT_TRUE(first->scopeRow()->tap());
    ASSERT_TRUE(eventually(
        [&] { return page->cards()[0]->scopeDetailText() == QStringLiteral("Basmati Rice, Brown Sugar"); }));
    // a second toggle while the first request still runs asks again; a loaded range is never asked again
    for (int round = 0; round < 2; ++round) {
        bloc->add(MemberCouponToggleRangeEvent{41, 1});
        bloc->add(MemberCouponToggleRangeEvent{42, 2});
        bloc->add(MemberCouponToggleRangeEvent{43, 0});
    }
    settle();
    // The first is for coupon 41, opened by the tap and not asked again in the loop. The other two
    // are for coupon 42, whose second toggle comes before the first answer is in. Coupon 43 covers
    // everything, so there is no range to fetch.
    EXPECT_EQ(requestsTo("/user/posMember/coupon/range"), 3);
    bloc->add(MemberCouponToggleRangeEvent{41, 1});
    bloc->add(MemberCouponToggleRangeEvent{42, 2});
    settle();
    EXPECT_EQ(requestsTo("/user/posMember/coupon/range"), 3);
    EXPECT_EQ(bloc->state().ranges.at(41), "Basmati Rice, Brown Sugar");
    EXPECT_EQ(bloc->state().ranges.at(42), "Basmati Rice, Brown Sugar");
    EXPECT_FALSE(bloc->state().ranges.contains(43));
    // Coupon 42 was requested twice, yet no id is left marked as loading once both answers are in.
    EXPECT_TRUE(bloc->state().rangeLoadingIds.empty());

    // refresh starts again from page 1; a failed page shows the error view
    server.addFault({.path = "/api/user/posMember/coupon/page",
                     .body = R"({"code":"500","message":"coupons down","info":null})"});
    page->list()->refresh();
    // the list shows the bloc's state a turn after the bloc has it
    ASSERT_TRUE(eventually([&] {
        return bloc->state().pagingState.error.has_value() && !bloc->state().pagingState.isLoading &&
               page->list()->status() == core_module::PagingStatus::firstPageError;
    }));
    // A refresh also drops the loaded ranges, even when the page that follows fails. Nothing is
    // kept from the cards that were shown before.
    EXPECT_TRUE(bloc->state().ranges.empty());
    EXPECT_EQ(bloc->state().pagingState.error->message, QStringLiteral("coupons down"));
    EXPECT_EQ(page->list()->status(), core_module::PagingStatus::firstPageError);
}

// The narrow member pages in the theme the root view gives the application.
TEST_F(MemberProfilePageTest, TheNarrowPagesDrawInTheThemeFontWithFramedControls) {
    // The theme is in force for as long as this object lives, so it is created before the first
    // page and kept until the test ends.
    const pavu_test::ApplicationThemeScope theme;
    // Members are needed even though only the drawing is examined, because openList() fails on an
    // empty list.
    seed(3, "Member");
    struct Case {
        const char* name;
        // Opens the page and returns the window to examine, or null if the page did not open. The
        // routed pages share the fixture's window, while the profile has its own.
        std::function<QWidget*()> open;
    };
    const Case cases[] = {
        {"the member list", [&]() -> QWidget* { return openList(std::nullopt) ? &pageWindow : nullptr; }},
        {"a new member", [&]() -> QWidget* { return openPage(std::nullopt) ? &pageWindow : nullptr; }},
        {"a member's profile",
         [&]() -> QWidget* { return openProfile(known()) ? profileWindow.get() : nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* shown = c.open();
        ASSERT_TRUE(shown);
        settle();
        // An empty report means that nothing was found. Comparing it as text puts the findings
        // themselves into the failure message.
        EXPECT_EQ(pavu_test::designSystemReport(*shown), "");
    }
}

// The list's text counts the loaded members and their page keys rather than printing them, and
// names every field.
TEST(MemberListStateText, CountsThePagesAndNamesEveryField) {
    MemberListState state;
    // Two pages with two members and one member give "items: 3": the members are counted across
    // the pages, and the pages themselves are not mentioned. The error is printed as its message
    // only, without its kind.
    state.pagingState.pages = std::vector<std::vector<data_module::MemberEntity>>{{{}, {}}, {{}}};
    state.pagingState.keys = {1, 2};
    state.pagingState.error = core_module::PagingError{core_module::PagingError::Kind::apiError, "Offline"};
    state.pagingState.hasNextPage = false;
    state.selectedIds = {3, 5};
    EXPECT_EQ(state.toString(),
              "MemberListState(pagingState: PagingState(items: 3, keys: 2, error: Offline, hasNextPage: "
              "false, "
              "isLoading: false), searchText: null, selectedIds: [3, 5])");
    state.searchText = "Ann";
    // The search text is printed without quotes, and a missing one as null. The commas on both
    // sides check that it keeps its place between the paging state and the selected ids.
    EXPECT_TRUE(state.toString().contains(", searchText: Ann, "));
}

}  // namespace
}  // namespace pos_module
