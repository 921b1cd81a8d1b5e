// The member editor dialog and the select-member dialog, driven offscreen through their widgets and
// blocs against the real sync thread over an enterprise database file, the upload-file database and
// the dev server.
#include "pos_module/test/hub_event_count.h"
#include "pos_module/test/member_fixture.h"

namespace pos_module {
namespace {

using namespace member_test;

// ---- the member editor ----

TEST_F(MemberDialogsTest, AddingStoresTheMemberForUploadWithItsPictureUnderTheInsertedRowId) {
    // An earlier row means the new member is not the only one, so the row id checks below cannot
    // pass by picking the sole row.
    insertMember("Earlier", "0700000001", 5001);
    // Created before the save, since it has to be listening when the refresh event is sent.
    pos_module::testing::HubEventCount<MemberListRefreshEvent> refreshes;
    auto* dialog = openEditor(true);
    ASSERT_TRUE(dialog);
    // The dialog itself covers the whole window; the fixed width belongs to the box inside it.
    EXPECT_EQ(dialog->width(), window.width());
    EXPECT_EQ(dialog->box()->width(), MemberEditorDialog::kWidth);
    EXPECT_EQ(dialog->header()->titleView()->text(), QStringLiteral("Add Customer"));
    EXPECT_EQ(dialog->bloc()->state().member.storeId, kMemberDialogsStoreId);

    typeInto(dialog->nameField(), QStringLiteral("Amina Otieno"));
    typeInto(dialog->phoneField(), QStringLiteral("0722000111"));
    // The spaces around the number are deliberate: the stored value must come out trimmed, as
    // P012345678Q.
    typeInto(dialog->vatNoField(), QStringLiteral("  P012345678Q "));
    dialog->genderChange(1, QStringLiteral("Female"));
    dialog->countryChanged(users->countries[1]);
    auto controller = dialog->bloc()->pictureController();
    // A prepared picker stands in for the real ones, so pickFile can finish without a file chooser
    // or a user.
    controller->setPicker(std::make_shared<PreparedPicturePicker>(preparedPicture()));
    await(controller->pickFile());
    ASSERT_EQ(controller->files().size(), 1u);

    tapMemberDialogButton(dialog->confirmAndOrderButton());
    const auto result = editorClosed();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->toOrder);
    EXPECT_FALSE(dialogOpen());

    const auto rows = memberRows();
    ASSERT_EQ(rows.size(), 2u);
    const auto& row = rows.back();
    // The result must carry the id of the inserted row, because the queued picture is tied to the
    // member through it.
    EXPECT_EQ(result->member.dbID, row.value("id").toInt());
    EXPECT_EQ(row.value("name").toText(), "Amina Otieno");
    EXPECT_EQ(row.value("phone").toText(), "0722000111");
    EXPECT_EQ(row.value("vat_no").toText(), "P012345678Q");
    EXPECT_EQ(row.value("publish_status").toInt(), 0);
    EXPECT_EQ(row.value("country_id").toInt(), kMemberDialogsIndia);
    EXPECT_EQ(row.value("country_code").toText(), "IN");
    EXPECT_EQ(row.value("gender").toInt(), 1);
    // no stock check for this company: nothing was pushed, the upload worker sends it later
    EXPECT_FALSE(result->member.id);
    // The register date comes from the server time call. When that call fails the date stays
    // empty, as a later test shows.
    EXPECT_EQ(result->member.registerDate, "2024-03-05T09:00:00");
    EXPECT_EQ(refreshes.count(), 1);

    const auto pending = uploads->queryPending();
    ASSERT_EQ(pending.size(), 1u);
    // The upload entry names its member by row id in ext, written as text. It can therefore only
    // be queued once the insert has given out that id.
    EXPECT_EQ(pending[0].ext, std::to_string(*result->member.dbID));
    EXPECT_EQ(pending[0].type, core_module::kUploadTypeMemberHead);
    // The row, the returned member and the upload entry must agree on the picture's path, or the
    // picture and its member would drift apart.
    EXPECT_EQ(row.value("head").toText(), pending[0].path);
    EXPECT_EQ(result->member.head, pending[0].path);
}

TEST_F(MemberDialogsTest, EachRefusalShowsItsToastAndKeepsTheDialogOpenWithWhatWasTyped) {
    // Supplies the phone and the customer number that the last two cases collide with.
    insertMember("Taken", "0733000222", 5002, "C-17");
    // The KRA PIN format is enforced only for a company in Kenya, so the lower-case case needs
    // this country.
    session->countryId = kMemberDialogsKenya;
    struct Case {
        const char* name;
        std::function<void(MemberEntity&)> fill;
        const char* toast;
    };
    // Fills in a member that would pass. Each case calls it first and then spoils one field, so
    // the toast can only come from the rule for that field.
    const auto valid = [](MemberEntity& m) {
        m.name = "Baraka";
        m.phone = "0711000333";
    };
    const Case cases[] = {
        {"empty name", [&](MemberEntity& m) { valid(m), m.name = ""; }, "Please enter customer name"},
        {"101 characters", [&](MemberEntity& m) { valid(m), m.name = std::string(101, 'n'); },
         "The length of the customer name cannot exceed 100"},
        {"empty phone", [&](MemberEntity& m) { valid(m), m.phone = ""; },
         "Please enter customer's mobile number"},
        {"e-mail without a dot", [&](MemberEntity& m) { valid(m), m.email = "baraka@mail"; },
         "Please enter the correct email"},
        {"KRA PIN in lower case", [&](MemberEntity& m) { valid(m), m.vatNo = "p012345678Q"; },
         "Invalid KRA PIN format. Use A or P + 9 digits + 1 uppercase letter (e.g., A012345678P or "
         "P012345678P)."},
        {"customer number used", [&](MemberEntity& m) { valid(m), m.number = "C-17"; },
         "Customer number already exists."},
        {"phone used", [&](MemberEntity& m) { valid(m), m.phone = "0733000222"; },
         "Customer phone already exists."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's toast has to go first, otherwise the wait below would be satisfied by
        // its old text. Deleting a null pointer does nothing, so the first round needs no check.
        delete core_module::detail::currentToast();
        auto* dialog = openEditor(false);
        ASSERT_TRUE(dialog);
        modify(dialog, c.fill);
        // A copy taken before the confirm, so the field texts are later compared with what was
        // entered and not with whatever the bloc holds by then.
        const auto typed = dialog->bloc()->state().member;
        tapMemberDialogButton(dialog->confirmButton());
        ASSERT_TRUE(eventually([&] { return !testing::currentToastText().isEmpty(); }));
        EXPECT_EQ(testing::currentToastText(), QString::fromUtf8(c.toast));
        ASSERT_TRUE(testing::spinPastQueued());  // the refusal was the confirm's last step
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(dialog->nameField()->text(), QString::fromStdString(typed.name));
        EXPECT_EQ(dialog->phoneField()->text(), QString::fromStdString(typed.phone));
        // Only the member inserted at the start may be there: a refusal stores nothing.
        EXPECT_EQ(memberRows().size(), 1u);
        tapMemberDialogButton(dialog->closeTextButton());
        EXPECT_FALSE(editorClosed());
    }
    // the same tax id passes for a company outside Kenya, and a name of exactly 100 characters
    session->countryId = kMemberDialogsIndia;
    auto* dialog = openEditor(false);
    ASSERT_TRUE(dialog);
    // One character fewer than the refused 101, which fixes the limit at 100 inclusive.
    modify(dialog,
           [&](MemberEntity& m) { valid(m), m.name = std::string(100, 'n'), m.vatNo = "p012345678Q"; });
    tapMemberDialogButton(dialog->confirmButton());
    const auto result = editorClosed();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->toOrder);
    EXPECT_EQ(memberRows().size(), 2u);
}

TEST_F(MemberDialogsTest, EditingLocksPhoneNumberAndABirthdayTheMemberAlreadyHad) {
    const int64_t withBirthday = insertMember("Wanjiru", "0744000444", 5003, "C-20");
    // The birthday is written straight into the table, so the dialog meets it as something the
    // member already had. The connection from open() lives until the end of this statement, which
    // is long enough for the update.
    Database::open(enterprisePath())
        ->update("member", DbRow{{"birthday", std::string("1990-04-02 00:00:00")}}, "id = ?", {withBirthday});
    const int64_t without = insertMember("Kamau", "0755000555", 5004, "C-21");
    // Reads the table afresh on each call, so it shows what is stored at that moment. An id
    // without a row gives a default member with no dbID.
    const auto stored = [&](int64_t id) {
        MemberEntity member;
        for (const auto& row : memberRows())
            if (row.value("id").toInt() == id) {
                member.dbID = id;
                member.id = row.value("member_id").toInt();
                member.name = row.value("name").toText().value_or("");
                member.phone = row.value("phone").toText().value_or("");
                member.number = row.value("number").toText();
                const auto birthday = row.value("birthday").toText();
                // An empty text in the column counts as no birthday, so the field stays unset and
                // the dialog does not take the birthday as already given.
                if (birthday && !birthday->empty()) member.birthday = *birthday;
            }
        return member;
    };

    auto* dialog = openEditor(false, stored(withBirthday));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->header()->titleView()->text(), QStringLiteral("Edit Customer"));
    // Either way of locking is accepted: the check fails only if the box is enabled and not
    // read-only.
    EXPECT_FALSE(dialog->phoneField()->textBox()->isEnabled() &&
                 !dialog->phoneField()->textBox()->isReadOnly());
    EXPECT_FALSE(dialog->numberField()->textBox()->isEnabled() &&
                 !dialog->numberField()->textBox()->isReadOnly());
    // A locked birthday is still shown: the field has its text but no clear mark and no way to
    // choose another date.
    EXPECT_FALSE(dialog->canChooseBirthday());
    EXPECT_FALSE(dialog->birthdayField()->clearButton());
    EXPECT_FALSE(dialog->birthdayField()->text().isEmpty());
    typeInto(dialog->nameField(), QStringLiteral("Wanjiru M."));
    tapMemberDialogButton(dialog->confirmButton());
    auto result = editorClosed();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->member.dbID, withBirthday);
    EXPECT_EQ(memberRows().size(), 2u);  // edited in place, its shared phone no obstacle
    EXPECT_EQ(stored(withBirthday).name, "Wanjiru M.");
    EXPECT_EQ(stored(withBirthday).birthday, "1990-04-02 00:00:00");

    // The counterpart: a stored member without a birthday can still be given one.
    dialog = openEditor(false, stored(without));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->canChooseBirthday());
    // The chosen day is kept with a midnight time, so 9 July 2001 becomes "2001-07-09 00:00:00",
    // the same form as in the table.
    dialog->birthdayChosen(QDate(2001, 7, 9));
    ASSERT_TRUE(eventually([&] { return dialog->birthdayField()->clearButton() != nullptr; }));
    EXPECT_EQ(dialog->bloc()->state().member.birthday, "2001-07-09 00:00:00");
    dialog->clearBirthday();
    // Clearing has to empty the stored value and its display text together, which is why both are
    // checked.
    ASSERT_TRUE(eventually([&] { return !dialog->bloc()->state().member.birthday; }));
    EXPECT_FALSE(dialog->bloc()->state().member.birthdayStr);
    tapMemberDialogButton(dialog->closeTextButton());
    EXPECT_FALSE(editorClosed());
}

TEST_F(MemberDialogsTest, PartialPaymentSwitchShowsOnlyWithCustomerCreditAndStartsFromAutomaticCredit) {
    struct Case {
        int64_t creditEnabled;
        int64_t autoAuthorize;
        bool shown;
        bool on;
    };
    // All four combinations of the two flags. Visibility follows the credit flag alone and the
    // starting value follows the automatic flag alone, so {0, 1} hides the switch while
    // allowPartialPayment still starts at 1.
    const Case cases[] = {{0, 0, false, false}, {0, 1, false, true}, {1, 0, true, false}, {1, 1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "credit " << c.creditEnabled << ", automatic " << c.autoAuthorize);
        // Written before the editor opens, because the starting value is expected to come from the
        // company as it stands then.
        writeCompany(kMemberDialogsCompanyId, 0, c.creditEnabled, c.autoAuthorize);
        auto* dialog = openEditor(false);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->partialPaymentSwitch() != nullptr, c.shown);
        EXPECT_EQ(dialog->bloc()->state().member.allowPartialPayment, c.on ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(dialog->partialPaymentSwitch()->value(), c.on);
            // Flips the switch away from its starting value. The state keeps it as 1 or 0, so with
            // the automatic flag on, 1 has to turn into 0.
            dialog->partialPaymentChange(!c.on);
            ASSERT_TRUE(eventually(
                [&] { return dialog->bloc()->state().member.allowPartialPayment == (c.on ? 0 : 1); }));
        }
        tapMemberDialogButton(dialog->closeButton());
        EXPECT_FALSE(editorClosed());
    }
}

TEST_F(MemberDialogsTest, CountryIsChosenAndClearedWholeAndItsSearchMatchesMobileCodesOnly) {
    auto* dialog = openEditor(false);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->countryMenu()->chosen());
    dialog->countryChanged(users->countries[2]);
    ASSERT_TRUE(eventually([&] { return dialog->countryMenu()->chosen().has_value(); }));
    const auto& chosen = dialog->bloc()->state().member;
    EXPECT_EQ(chosen.countryId, 250);
    EXPECT_EQ(chosen.countryCode, "RW");
    EXPECT_EQ(chosen.countryName, "Rwanda");
    EXPECT_EQ(dialog->countryMenu()->chosen()->label, QStringLiteral("Rwanda"));
    // Id, code and name belong together: choosing sets all three and clearing must leave none of
    // them behind.
    dialog->clearCountry();
    ASSERT_TRUE(eventually([&] { return !dialog->countryMenu()->chosen().has_value(); }));
    const auto& cleared = dialog->bloc()->state().member;
    EXPECT_FALSE(cleared.countryId || cleared.countryCode || cleared.countryName);

    struct Search {
        const char* text;
        std::vector<const char*> kept;
    };
    // The text is trimmed and matched against the mobile codes: " 25 " keeps Kenya (254) and
    // Rwanda (250). "Ken" keeps nothing because names are not searched, and an empty text keeps
    // the whole list.
    const Search searches[] = {
        {" 25 ", {"Kenya", "Rwanda"}}, {"91", {"India"}}, {"Ken", {}}, {"", {"Kenya", "India", "Rwanda"}}};
    for (const auto& s : searches) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(countriesKept(&MemberEditorDialog::countryMatches, s.text),
                  std::vector<std::string>(s.kept.begin(), s.kept.end()));
    }

    // the flag comes from the same static file host as everywhere else; when it cannot be loaded,
    // the placeholder shows
    const QByteArray savedHost = qgetenv("PAVU_STATIC_URL");
    EXPECT_TRUE(MemberEditorDialog::flagUrl(QString()).isEmpty());
    // The variable belongs to the whole process, so it is put back at the end for the tests that
    // follow. The loopback host makes the load fail without leaving the machine.
    qputenv("PAVU_STATIC_URL", QByteArray("http://127.0.0.1:9"));
    // The country code is lowered for the file name: KE asks for ke.svg.
    EXPECT_EQ(MemberEditorDialog::flagUrl(QStringLiteral("KE")),
              QStringLiteral("http://127.0.0.1:9/common/flags/1x1/ke.svg"));
    auto* flag = core_module::ImageUtils::networkImage(MemberEditorDialog::flagUrl(QStringLiteral("KE")),
                                                       {.height = 20, .width = 20});
    ASSERT_TRUE(eventually(memberDialogsPictureLoadsDone, 30000));  // the flag's load has failed
    ASSERT_TRUE(testing::spinPastQueued());
    auto* picture = flag->findChild<QWidget*>(QStringLiteral("networkPicture"));
    // The picture widget may be missing or merely hidden. isVisibleTo is used because the flag
    // itself was never shown, so isVisible would be false in either case and prove nothing.
    EXPECT_TRUE(!picture || !picture->isVisibleTo(flag));
    // The widget was made without a parent here, so nothing else deletes it.
    delete flag;
    // qgetenv returns an empty array both for an unset and for an empty variable, so either is
    // restored as unset.
    if (savedHost.isEmpty())
        qunsetenv("PAVU_STATIC_URL");
    else
        qputenv("PAVU_STATIC_URL", savedHost);
    tapMemberDialogButton(dialog->closeTextButton());
    EXPECT_FALSE(editorClosed());
}

TEST_F(MemberDialogsTest, MenusChooseThroughTheirListsAndClearThroughTheirClearMarks) {
    auto* dialog = openEditor(false);
    ASSERT_TRUE(dialog);
    // the picture: at most one, compressed, from exactly the desktop file picker and the uploaded-files
    // picker
    const auto& controller = dialog->bloc()->pictureController();
    EXPECT_EQ(controller->maxCount(), 1);
    // The cast yields null for another type, so this checks which image process is in use. The
    // pickers below are checked the same way, and in order.
    EXPECT_TRUE(std::dynamic_pointer_cast<core_module::ImageCompressProcess>(controller->imageProcess()));
    const auto pickers = controller->pickersOf(core_module::PavuFileType::all);
    ASSERT_EQ(pickers.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<core_module::PosFilePicker>(pickers[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<core_module::HttpPicker>(pickers[1]));

    auto* country = dialog->countryMenu();
    // The list view exists only after the popup has opened, hence the wait before it is used.
    country->popup()->state()->show();
    ASSERT_TRUE(eventually([&] { return country->menuView() != nullptr; }));
    country->menuView()->search(QStringLiteral(" 25 "));
    QStringList kept;
    for (const auto& option : country->menuView()->menus()) kept << option.label;
    EXPECT_EQ(kept, (QStringList{"Kenya", "Rwanda"}));
    // Row 1 counts within the filtered list. After the search that is Rwanda, with id 250; in the
    // full list it would be another country.
    QTest::mouseClick(country->menuView()->row(1), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return dialog->bloc()->state().member.countryId == 250; }));
    EXPECT_EQ(dialog->bloc()->state().member.countryCode, "RW");
    EXPECT_EQ(dialog->bloc()->state().member.countryName, "Rwanda");
    ASSERT_TRUE(eventually([&] { return dialog->countryMenu()->chosen().has_value(); }));

    auto* gender = dialog->genderMenu();
    gender->popup()->state()->show();
    ASSERT_TRUE(eventually([&] { return gender->menuView() != nullptr; }));
    QTest::mouseClick(gender->menuView()->row(0), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return dialog->bloc()->state().member.gender == 0; }));
    EXPECT_EQ(dialog->bloc()->state().member.genderName, "Male");

    // a menu is rebuilt once the state reaches the dialog: take the current one after that
    const std::vector<std::function<core_module::PavuInputDropMenu*()>> menus{
        [&] { return dialog->countryMenu(); }, [&] { return dialog->genderMenu(); }};
    // The entries are functions, not pointers, so each use looks the menu up again. A pointer kept
    // from before a rebuild would refer to a menu that has been replaced.
    for (const auto& menu : menus) {
        ASSERT_TRUE(eventually([&] { return menu()->chosen().has_value(); }));
        auto* content = menu()->findChild<core_module::PavuInputDropMenuContent*>();
        ASSERT_TRUE(content);
        ASSERT_TRUE(content->clearButton());
        QTest::mouseClick(content->clearButton(), Qt::LeftButton);
    }
    // Waits for both clears at once, since each click reaches the state later on. The country has
    // to lose its id, code and name together.
    ASSERT_TRUE(eventually([&] {
        const auto& m = dialog->bloc()->state().member;
        return !m.countryId && !m.countryCode && !m.countryName && !m.gender && !m.genderName;
    }));
    tapMemberDialogButton(dialog->closeTextButton());
    EXPECT_FALSE(editorClosed());
}

TEST_F(MemberDialogsTest, FailedServerTimeAndRuleLeaveRegisterDateAndPointsMessageOut) {
    // The new-member rule concerns points, so they are switched on before the first editor opens.
    pointsOn();
    fault("/pos/posPull/serverTime", R"({"code":"500","message":"clock down","info":null})");
    fault("/user/pointRule/getNewMemberRule", R"({"code":"500","message":"no rule","info":null})");
    auto* dialog = openEditor(false);
    ASSERT_TRUE(dialog);
    settle();  // the rule's refusal is in
    EXPECT_FALSE(dialog->bloc()->newMemberPoints());
    modify(dialog, [](MemberEntity& m) { m.name = "Otieno", m.phone = "0766000666"; });
    tapMemberDialogButton(dialog->confirmButton());
    const auto result = editorClosed();
    ASSERT_TRUE(result);
    // The member is saved all the same: neither failed call blocks the confirm, they only leave
    // out the date and the points message.
    EXPECT_FALSE(result->member.registerDate);
    EXPECT_TRUE(testing::currentToastText().isEmpty());

    // Removes both faults, so the server time answers again and only the rule is replaced, now by
    // one worth 50 points.
    server.clearFaults();
    fault("/user/pointRule/getNewMemberRule",
          R"({"code":"1","message":"ok","info":{"ruleId":31,"pointsValue":50}})");
    dialog = openEditor(false);
    ASSERT_TRUE(dialog);
    // The rule must have arrived before the confirm, because the message is built from its points
    // value.
    ASSERT_TRUE(eventually([&] { return dialog->bloc()->newMemberPoints().has_value(); }));
    modify(dialog, [](MemberEntity& m) { m.name = "Njeri", m.phone = "0766000777"; });
    tapMemberDialogButton(dialog->confirmButton());
    ASSERT_TRUE(editorClosed());
    EXPECT_EQ(testing::currentToastText(),
              QStringLiteral("Congratulations to [Njeri] for earning 50 points."));
}

TEST_F(MemberDialogsTest, ConfirmAndOrderUnderStockCheckPushesFirstAndARefusedPushStoresNothing) {
    // The second argument turns on the stock check. With it off, as in the first test of this
    // file, the member is stored without being pushed.
    writeCompany(kMemberDialogsCompanyId, 1);
    fault("/user/posMember/pushMember",
          R"({"code":"500","message":"Member rejected by head office","info":null})");
    auto* dialog = openEditor(true);
    ASSERT_TRUE(dialog);
    modify(dialog, [](MemberEntity& m) { m.name = "Achieng", m.phone = "0777000888"; });
    tapMemberDialogButton(dialog->confirmAndOrderButton());
    ASSERT_TRUE(eventually([&] { return !testing::currentToastText().isEmpty(); }));
    EXPECT_EQ(testing::currentToastText(), QStringLiteral("Member rejected by head office"));
    EXPECT_TRUE(dialogOpen());
    // The push comes before the insert, so a refusal leaves no row behind and the open dialog can
    // be confirmed again.
    EXPECT_TRUE(memberRows().empty());

    server.clearFaults();
    delete core_module::detail::currentToast();
    // The same dialog and the same input go through once the fault is gone, so the refusal must
    // not have left the confirm blocked.
    tapMemberDialogButton(dialog->confirmAndOrderButton());
    const auto result = editorClosed();
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->member.id);
    EXPECT_GT(*result->member.id, 700000);
    const auto rows = memberRows();
    ASSERT_EQ(rows.size(), 1u);
    // The id and number known after the push must be in the row as well, so that the stored member
    // and the returned one match.
    EXPECT_EQ(rows[0].value("member_id").toInt(), *result->member.id);
    EXPECT_EQ(rows[0].value("number").toText(), result->member.number);
}

TEST_F(MemberDialogsTest, ASecondConfirmWhileTheSaveRunsStoresTheMemberOnce) {
    auto* dialog = openEditor(false);
    ASSERT_TRUE(dialog);
    settle();
    // the save waits for the server time, held until the second tap
    server.addFault({.path = "/api/pos/posPull/serverTime", .times = 1, .hold = true});
    modify(dialog, [](MemberEntity& m) { m.name = "Once", m.phone = "0788000999"; });
    // the button's own guard drops a tap within 150 ms of the last: its clock is moved past it
    auto* confirm = static_cast<core_module::detail::ButtonBox*>(dialog->confirmButton());
    ASSERT_TRUE(confirm);
    // The clock lambda reads this variable by reference, so adding to it moves the button's time.
    // It has to outlive the taps.
    std::chrono::milliseconds now{10'000};
    confirm->gestureDetector()->setClock([&now] { return now; });
    tapMemberDialogButton(confirm);
    // Proves that the first save is under way and has not finished before the second tap arrives.
    ASSERT_TRUE(eventually([&] { return server.heldRequests() == 1; }, 10000));
    // The time goes from 10,000 to 10,160 ms, past the 150 ms guard. If the second tap stores
    // nothing, it was therefore not the button that dropped it.
    now += std::chrono::milliseconds(160);
    tapMemberDialogButton(confirm);
    server.releaseHeld();
    ASSERT_TRUE(editorClosed());
    settle();  // a second save would have stored its row by now
    EXPECT_EQ(memberRows().size(), 1u);
}

// ---- the select-member dialog ----

class SelectMemberDialogsTest : public MemberDialogsTest {
protected:
    // Inserts 25 members with the ids 4401 to 4425, which is one full page of 20 and a second page
    // of 5. The first three get phones of 6, 7 and 10 characters for the masking checks; the
    // others follow a pattern, so member 25 has 0700000035.
    void seedMembers() {
        const char* phones[] = {"123456", "1234567", "0712345678"};
        for (int i = 1; i <= 25; ++i) {
            const std::string phone = i <= 3 ? phones[i - 1] : "07000000" + std::to_string(10 + i);
            insertMember("Member " + std::to_string(i), phone, 4400 + i);
        }
    }
    // Starts the dialog and keeps its task, so that a test can later await the end of the dialog.
    // Earlier selections are dropped first. The pointer may be null if no dialog appeared, so
    // callers assert it before use.
    SelectMemberDialog* openSelect(bool showConfirmAndOrder = true) {
        selected.clear();
        selectTask.emplace(
            SelectMemberDialog::show(showConfirmAndOrder, [this](const MemberEntity& m, bool created) {
                // dialogOpen() is read inside the callback, because only at that moment can it
                // tell whether the dialog had already closed when the member was handed over.
                selected.push_back({m, created, dialogOpen()});
            }));
        auto* dialog = shown<SelectMemberDialog>();
        if (dialog) {
            EXPECT_TRUE(eventually([&] { return !dialog->rows().isEmpty(); }));
        }
        return dialog;
    }
    // Collects the text views at any depth in child order, which matches the columns. The index of
    // a column therefore depends on whether points are on: index 2 is Points with them and Store
    // without.
    static QStringList rowTexts(QWidget* row) {
        QStringList texts;
        for (auto* cell : row->findChildren<core_module::TextView*>()) texts << cell->text();
        return texts;
    }
    struct Selection {
        MemberEntity member;
        bool created;
        bool dialogWasOpen;
    };
    std::vector<Selection> selected;
    // Holds the running dialog call. Awaiting it moves the task out, so each openSelect can be
    // awaited once.
    std::optional<QCoro::Task<>> selectTask;
};

TEST_F(SelectMemberDialogsTest, TwentyRowsWithMaskedPhonesAndPointsAndLevelsWhilePointsAreOn) {
    pointsOn();
    seedMembers();
    // Only member 4425 gets an account and a level. Member 24 in the next row therefore shows "--"
    // and no icon.
    fault(
        "/user/pointAccount/batchGetByPosMemberIds",
        R"({"code":"1","message":"ok","info":[{"memberId":4425,"pointAccount":{"id":1,"memberId":4425,"availablePoints":120},)"
        R"("memberLevel":{"id":3,"levelName":"Gold","levelIcon":"http://127.0.0.1:9/gold.png"}}]})");
    auto* dialog = openSelect();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->box()->width(), SelectMemberDialog::kWidth);
    EXPECT_EQ(dialog->header()->titleView()->text(), QStringLiteral("Select Customer"));
    // The points arrive separately from the rows, so this waits for the value itself. The sizes
    // are tested first, and the short-circuit keeps the index from running past the end.
    ASSERT_TRUE(eventually([&] {
        const auto rows = dialog->rows();
        return rows.size() == 20 && rowTexts(rows[0]).size() == 4 &&
               rowTexts(rows[0])[2] == QStringLiteral("120");
    }));
    EXPECT_EQ(rowTexts(dialog->tableHeader()), (QStringList{"Customer Name", "Phone", "Points", "Store"}));
    const auto rows = dialog->rows();
    ASSERT_EQ(rows.size(), 20);
    // The body is six rows high even though the page holds twenty.
    EXPECT_EQ(dialog->tableBody()->height(), 6 * SelectMemberDialog::kRowHeight);
    EXPECT_EQ(rowTexts(rows[0]), (QStringList{"Member 25", "070***0035", "120", "Main Street"}));
    EXPECT_TRUE(rows[0]->findChild<QWidget*>(QStringLiteral("selectMemberLevelIcon")));
    EXPECT_EQ(rowTexts(rows[1]), (QStringList{"Member 24", "070***0034", "--", "Main Street"}));
    EXPECT_FALSE(rows[1]->findChild<QWidget*>(QStringLiteral("selectMemberLevelIcon")));
    EXPECT_TRUE(dialog->pagination()->isVisible());

    // the last page holds the short phones: six characters stay whole, seven and ten are masked
    dialog->onPageChanged(2);
    ASSERT_TRUE(eventually([&] { return dialog->rows().size() == 5; }));
    const auto last = dialog->rows();
    // The mask replaces characters four to six with three stars and keeps what follows: 0712345678
    // becomes 071***5678, and 1234567 keeps just its last 7.
    EXPECT_EQ(rowTexts(last[2])[1], QStringLiteral("071***5678"));
    EXPECT_EQ(rowTexts(last[3])[1], QStringLiteral("123***7"));
    EXPECT_EQ(rowTexts(last[4])[1], QStringLiteral("123456"));
}

TEST_F(SelectMemberDialogsTest, WithoutPointsThereIsNoPointsColumnNorLevelIcon) {
    seedMembers();
    auto* dialog = openSelect();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(rowTexts(dialog->tableHeader()), (QStringList{"Customer Name", "Phone", "Store"}));
    EXPECT_EQ(rowTexts(dialog->rows()[0]), (QStringList{"Member 25", "070***0035", "Main Street"}));
    EXPECT_EQ(SelectMemberDialog::visibleRows(0), 6);
    // Pins the boundary: 200 still gives six rows and 201 gives one.
    EXPECT_EQ(SelectMemberDialog::visibleRows(200), 6);
    EXPECT_EQ(SelectMemberDialog::visibleRows(201), 1);
}

TEST_F(SelectMemberDialogsTest, SearchAndPagingSendTheTrimmedTextAndAMissShowsNoPages) {
    seedMembers();
    auto* dialog = openSelect();
    ASSERT_TRUE(dialog);
    // Trimmed to "Member 2", this matches member 2 and members 20 to 25, which makes seven. Sent
    // with its spaces, it would not match these names.
    dialog->searchBar()->textBox()->setText(QStringLiteral("  Member 2 "));
    dialog->onSearch();
    // states reach the dialog on a later turn of the event loop
    ASSERT_TRUE(eventually([&] { return dialog->rows().size() == 7; }));
    EXPECT_EQ(dialog->bloc()->state().memberTotal, 7);
    EXPECT_EQ(dialog->bloc()->memberPageCtrl()->currentPage(), 0);

    dialog->searchBar()->textBox()->setText(QStringLiteral(" Nobody "));
    dialog->onSearch();
    ASSERT_TRUE(eventually([&] { return dialog->rows().isEmpty(); }));
    EXPECT_EQ(dialog->bloc()->state().memberTotal, 0);
    // A search without a hit hides the pages but keeps the table header in place.
    EXPECT_FALSE(dialog->pagination()->isVisible());
    EXPECT_TRUE(dialog->tableHeader()->isVisible());
}

TEST_F(SelectMemberDialogsTest, ARowTapClosesTheDialogThenHandsTheMemberOverAndTheTitleCloseHandsNothing) {
    seedMembers();
    auto* dialog = openSelect();
    ASSERT_TRUE(dialog);
    auto* row = dialog->rows()[1];
    // The click goes to the centre of the row, so the row must be visible and have a size first.
    ASSERT_TRUE(eventually([&] { return row->isVisible() && !row->rect().isEmpty(); }));  // laid out
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    // The task ends after the dialog has closed and the callback has run, so the selection can be
    // read without further waiting.
    await(std::move(*selectTask));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].member.name, "Member 24");
    EXPECT_FALSE(selected[0].created);
    EXPECT_FALSE(selected[0].dialogWasOpen);

    dialog = openSelect();
    ASSERT_TRUE(dialog);
    tapMemberDialogButton(dialog->closeButton());
    await(std::move(*selectTask));
    // openSelect emptied the list, so the member chosen in the first half cannot hide a wrong
    // callback here.
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(dialogOpen());
}

TEST_F(SelectMemberDialogsTest, CreateWithConfirmAndOrderHandsTheNewMemberOverAndConfirmReloadsTheFirstPage) {
    seedMembers();
    auto* dialog = openSelect(true);
    ASSERT_TRUE(dialog);
    tapMemberDialogButton(dialog->createButton());
    auto* editor = shown<MemberEditorDialog>();
    ASSERT_TRUE(editor);
    // The flag given to the select dialog is passed on to the editor: with true the button exists,
    // with false it is null, as the second half checks.
    ASSERT_TRUE(editor->confirmAndOrderButton());
    ASSERT_TRUE(eventually([&] { return !editor->shownState().countryList.empty(); }));
    modify(editor, [](MemberEntity& m) { m.name = "Fresh", m.phone = "0799000111"; });
    tapMemberDialogButton(editor->confirmAndOrderButton());
    // Confirm and order in the editor ends the select dialog too, so its task finishes without a
    // row being tapped.
    await(std::move(*selectTask));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_TRUE(selected[0].created);
    EXPECT_EQ(selected[0].member.name, "Fresh");
    EXPECT_TRUE(selected[0].member.dbID);
    EXPECT_FALSE(dialogOpen());

    dialog = openSelect(false);
    ASSERT_TRUE(dialog);
    // Narrows the list to seven first, so that the reload after the save can be told apart from a
    // list that never changed.
    dialog->searchBar()->textBox()->setText(QStringLiteral("Member 2"));
    dialog->onSearch();
    ASSERT_TRUE(eventually([&] { return dialog->bloc()->state().memberTotal == 7; }));
    tapMemberDialogButton(dialog->createButton());
    editor = shown<MemberEditorDialog>();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->confirmAndOrderButton());
    ASSERT_TRUE(eventually([&] { return !editor->shownState().countryList.empty(); }));
    modify(editor, [](MemberEntity& m) { m.name = "Second", m.phone = "0799000222"; });
    tapMemberDialogButton(editor->confirmButton());
    // 27 is the 25 seeded members plus Fresh and Second. Reaching it shows that the search text
    // was dropped, since neither new name contains "Member 2".
    ASSERT_TRUE(
        eventually([&] { return dialog->bloc()->state().memberTotal == 27 && dialog->rows().size() == 20; }));
    // A plain confirm closes only the editor. The select dialog stays open and hands nobody over.
    EXPECT_EQ(openDialogs(), 1);
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(dialog->bloc()->searchController()->text().isEmpty());
    EXPECT_EQ(rowTexts(dialog->rows()[0])[0], QStringLiteral("Second"));
    tapMemberDialogButton(dialog->closeButton());
    await(std::move(*selectTask));
}

TEST_F(SelectMemberDialogsTest, ScreenshotsOfBothDialogs) {
    const QString folder = qEnvironmentVariable("PAVU_MEMBER_SCREENSHOTS");
    // An ordinary run skips this test, so image files are written only when a folder is named.
    if (folder.isEmpty()) GTEST_SKIP() << "set PAVU_MEMBER_SCREENSHOTS to a folder to write them";
    pointsOn();
    seedMembers();
    fault(
        "/user/pointAccount/batchGetByPosMemberIds",
        R"({"code":"1","message":"ok","info":[{"memberId":4425,"pointAccount":{"id":1,"memberId":4425,"availablePoints":120}},)"
        R"({"memberId":4424,"pointAccount":{"id":2,"memberId":4424,"availablePoints":35}}]})");
    auto* dialog = openSelect();
    ASSERT_TRUE(dialog);
    // The points come after the rows, so the picture waits until they are in the state.
    ASSERT_TRUE(eventually([&] { return dialog->bloc()->state().memberPoints.contains(4425); }));
    settle();
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/select_member_dialog.png")));
    tapMemberDialogButton(dialog->createButton());
    auto* editor = shown<MemberEditorDialog>();
    ASSERT_TRUE(editor);
    writeCompany(kMemberDialogsCompanyId, 0, 1, 1);
    settle();
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/member_editor_dialog.png")));
    tapMemberDialogButton(editor->closeTextButton());
    // The editor lies on top, so it is closed first and the queued events run before the dialog
    // beneath it is tapped.
    ASSERT_TRUE(testing::spinPastQueued());
    tapMemberDialogButton(dialog->closeButton());
    await(std::move(*selectTask));
}

}  // namespace
}  // namespace pos_module
