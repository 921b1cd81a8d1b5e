// The sign-in step views over a stand-in of the page's bloc: the choice grid's height rule and
// scrolling, banned entries, Continue and its conditions, the store picker's search, the
// preselection after going back, the empty-list texts and the "No Permission" block.
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/event_wait.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/login/login_bloc.h"
#include "user_module/src/presentation/view/login_step/choice_grid.h"
#include "user_module/src/presentation/view/login_step/login_application_view.h"
#include "user_module/src/presentation/view/login_step/login_company_view.h"
#include "user_module/src/presentation/view/login_step/login_enterprise_view.h"
#include "user_module/src/presentation/view/login_step/login_store_view.h"
#include "user_module/src/presentation/widget/choice/company_cell.h"
#include "user_module/src/presentation/widget/choice/enterprise_cell.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace user_module {
namespace {

using data_module::CompanyEntity;
using data_module::EnterpriseEntity;
using data_module::StoreEntity;

// The bloc here answers at once; what it emitted, and what the views queued, has run by the return.
void stepViewsSettle() {
    // Widget updates and view callbacks may still be queued after a state or a tap, so
    // expectations on what is drawn come after this call.
    pavu_test::drainPostedEvents();
}

// Stands in for the page's LoginBloc: shows any state and notes the events the views add.
class ProbeLoginBloc : public core_module::Bloc<LoginEvent, LoginState> {
public:
    // Each event type the tests expect needs its own handler, because handlers are registered per
    // type.
    ProbeLoginBloc() : Bloc(LoginState{}) {
        note<LoginDidSelectedEnterprise>();
        note<LoginDidSelectedCompany>();
        note<LoginDidSelectedStore>();
        note<LoginDidSelectedApplication>();
        note<LoginSignOtherAccount>();
    }
    // Takes the state by value, so a test keeps its own copy and derives the next state from it.
    // On return the views have already reacted, and the caller can check them directly.
    void show(LoginState state) {
        emit(std::move(state));
        stepViewsSettle();
    }
    // Holds the events in the order they were added. The tests check the size before they index
    // it, so a missing event fails an assertion instead of reading past the end.
    std::vector<LoginEvent> events;

private:
    template <class E>
    void note() {
        // The handler only records and emits nothing, so the state stays exactly as the last
        // show() left it, whatever the views add.
        on<E>([this](const E& e) { events.push_back(e); });
    }
};

// The name is derived from the id, so 12 gives "Enterprise 12". Any companies go in as a plain
// vector and are copied into the entity's own list type.
EnterpriseEntity stepEnterprise(int64_t id, int64_t isBan = 0, std::vector<CompanyEntity> companies = {}) {
    EnterpriseEntity e;
    e.id = id;
    e.enterpriseName = "Enterprise " + std::to_string(id);
    e.isBan = isBan;
    e.companyList = data_module::List<CompanyEntity>(companies.begin(), companies.end());
    return e;
}
// Company ids are strings, while enterprise and store ids are numbers. The enterprise id is fixed
// at 12, which matches the stepEnterprise(12, ...) parents these companies are placed under.
CompanyEntity stepCompany(const std::string& id, int64_t isBan = 0, std::vector<StoreEntity> stores = {}) {
    CompanyEntity c;
    c.id = id;
    c.companyName = "Company " + id;
    c.enterpriseId = 12;
    c.isBan = isBan;
    c.stores = data_module::List<StoreEntity>(stores.begin(), stores.end());
    return c;
}
StoreEntity stepStore(int64_t id, const std::string& name) {
    StoreEntity s;
    s.id = id;
    s.storeName = name;
    return s;
}

// False means either that the widget is no gesture detector or that the tap was not taken.
// ASSERT_TRUE around a call therefore proves that the tap got through, which matters where the
// test then expects nothing to change.
bool tapDetector(QWidget* widget) {
    auto* detector = qobject_cast<zu_devora_zar::SingleGestureDetector*>(widget);
    return detector && detector->tap();
}
// Goes through the inner button's detector, as a user's tap would, and not through the step
// button's own tap().
bool tapContinue(LoginStepContinueButton* button) {
    return button->button()->gestureDetector()->tap();
}

class LoginStepViewsTest : public ::testing::Test {
protected:
    // The tests compare English texts and find a link by its English name, so the locale must be
    // loaded before any view is built.
    void SetUp() override {
        pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
        window.resize(640, 900);
    }
    // The window becomes the view's owner, so a test need not delete what it places. Views placed
    // earlier stay alive underneath and keep following the bloc, which the going-back test relies
    // on.
    template <class V>
    V* place(V* view) {
        // setParent() hides a widget, so show() has to follow it. The window must be shown as
        // well, because isVisible() is true only when all ancestors are visible.
        view->setParent(&window);
        view->setGeometry(0, 0, 640, 900);
        view->show();
        window.show();
        stepViewsSettle();
        return view;
    }
    QWidget window;
    ProbeLoginBloc bloc;
};

// Three columns with gaps of 16 and cells 1.24 times as wide as high. The height is that of two
// rows and one gap, even when the items fill only one row.
TEST_F(LoginStepViewsTest, TheGridIsTwoRowsHighAndScrollsOnlyFromTheThirdRow) {
    struct Case {
        int enterprises;
        bool scrolls;
    };
    // With three columns, 1 item fills one row, 4 items need two and 7 need three. Only the last
    // exceeds the two visible rows.
    for (const auto& c : {Case{1, false}, Case{4, false}, Case{7, true}}) {
        SCOPED_TRACE(c.enterprises);
        LoginState state;
        state.stepper = LoginStepper::enterprise;
        for (int i = 0; i < c.enterprises; ++i) state.enterprises.push_back(stepEnterprise(100 + i));
        bloc.show(state);
        auto* view = place(new LoginEnterpriseView(bloc));
        ChoiceGrid* grid = view->grid();
        const double width = grid->width();
        // For a grid 560 wide, a cell is (560 - 32) / 3 = 176 wide and 176 / 1.24 = 141.94 high;
        // two rows and a gap make 299.87, so 300 is expected. The width is read from the grid
        // because the view may leave it less than its own.
        EXPECT_EQ(grid->height(), std::lround(((width - 2 * 16) / 3 / 1.24) * 2 + 16));
        ASSERT_EQ(grid->cells().size(), static_cast<size_t>(c.enterprises));
        const double cellWidth = (width - 32) / 3;
        // Widget sizes are whole pixels while the expected ones are fractions, hence the
        // tolerance.
        EXPECT_NEAR(grid->cells()[0]->width(), cellWidth, 1.5);
        EXPECT_NEAR(grid->cells()[0]->height(), cellWidth / 1.24, 1.5);
        EXPECT_EQ(grid->verticalScrollBar()->maximum() > 0, c.scrolls);
        if (c.scrolls) {
            // Three rows with two gaps, less the visible two rows with one gap, leave one row and
            // one gap to scroll: 141.94 + 16 = 157.94 for a grid 560 wide.
            EXPECT_NEAR(grid->verticalScrollBar()->maximum(), cellWidth / 1.24 + 16, 1.5);
        }
        // Removes the view from the window, so that the next case's state and layout involve one
        // view only.
        delete view;
    }
}

TEST_F(LoginStepViewsTest, BannedEnterprisesAreGreyAndTheirTapsChangeNothing) {
    LoginState state;
    state.stepper = LoginStepper::enterprise;
    state.enterprises = {stepEnterprise(1), stepEnterprise(2, 1), stepEnterprise(3)};
    bloc.show(state);
    auto* view = place(new LoginEnterpriseView(bloc));
    // Each grid entry is a gesture detector with the cell as its child. The cell is looked up on
    // every call and no pointer is kept, so a check after a tap reads the cell the grid holds at
    // that moment.
    auto cellAt = [view](int i) {
        return static_cast<EnterpriseCell*>(
            static_cast<zu_devora_zar::SingleGestureDetector*>(view->grid()->cells()[i])->child());
    };
    EXPECT_EQ(cellAt(1)->look(), ChoiceCellLook::disabled);
    // The state carries no chosen enterprise, so the view starts without a choice and Continue is
    // inactive.
    EXPECT_FALSE(view->continueButton()->isActive());

    // The banned cell does take the tap; it is the choice that must stay empty.
    ASSERT_TRUE(tapDetector(view->grid()->cells()[1]));
    EXPECT_FALSE(view->selectedEnterprise().has_value());
    ASSERT_TRUE(tapDetector(view->grid()->cells()[2]));
    // The choice is set during the tap itself, so it can be read at once. The looks of the cell
    // and the button are checked only after the queued work has run.
    ASSERT_TRUE(view->selectedEnterprise());
    EXPECT_EQ(view->selectedEnterprise()->id, 3);
    stepViewsSettle();
    EXPECT_EQ(cellAt(2)->look(), ChoiceCellLook::selected);
    EXPECT_TRUE(view->continueButton()->isActive());
    // With a choice already made, a banned tap must neither replace nor clear it.
    ASSERT_TRUE(tapDetector(view->grid()->cells()[1]));  // the banned one again
    EXPECT_EQ(view->selectedEnterprise()->id, 3);
}

TEST_F(LoginStepViewsTest, ContinueAddsTheEnterpriseOnlyWithAChoiceTheListStillHolds) {
    LoginState state;
    state.stepper = LoginStepper::enterprise;
    state.enterprises = {stepEnterprise(1), stepEnterprise(2)};
    bloc.show(state);
    auto* view = place(new LoginEnterpriseView(bloc));
    // The result of the tap is left open here; what counts is that no event arrives.
    tapContinue(view->continueButton());
    EXPECT_TRUE(bloc.events.empty()) << "no choice: nothing";

    // Index 1 is the enterprise with id 2, which the next state takes out of the list.
    tapDetector(view->grid()->cells()[1]);
    stepViewsSettle();
    auto replaced = state;
    replaced.enterprises = {stepEnterprise(1), stepEnterprise(5)};
    bloc.show(replaced);
    // The view still remembers id 2, and its button takes the tap, but the list now holds 1 and 5.
    // The choice is looked up by id when Continue is tapped, so no event is added.
    ASSERT_TRUE(tapContinue(view->continueButton()));
    EXPECT_TRUE(bloc.events.empty()) << "the chosen enterprise left the list";

    auto restored = replaced;
    restored.enterprises.push_back(stepEnterprise(2));
    restored.enterprises.back().enterpriseName = std::string("Renamed");
    bloc.show(restored);
    // A new view starts without the first one's choice. The list now reads 1, 5, 2, so index 2 is
    // the enterprise that came back under a new name.
    auto* second = place(new LoginEnterpriseView(bloc));
    tapDetector(second->grid()->cells()[2]);
    stepViewsSettle();
    ASSERT_TRUE(tapContinue(second->continueButton()));
    // The two earlier taps added nothing, so this event is the first.
    ASSERT_EQ(bloc.events.size(), 1u);
    const auto& added = std::get<LoginDidSelectedEnterprise>(bloc.events[0]).enterprise;
    EXPECT_EQ(added.id, 2);
    EXPECT_EQ(added.enterpriseName, std::string("Renamed")) << "the state's entry, not the remembered one";
}

TEST_F(LoginStepViewsTest, CompanyStepRefusesBannedCompaniesAndShowsTheEmptyText) {
    LoginState state;
    state.stepper = LoginStepper::company;
    state.enterprise = stepEnterprise(12, 0, {stepCompany("1"), stepCompany("2", 1)});
    // The state already names a company, so the view starts with it chosen and Continue active,
    // without any tap.
    state.company = stepCompany("1");
    bloc.show(state);
    auto* view = place(new LoginCompanyView(bloc));
    EXPECT_FALSE(view->emptyText()->isVisible());
    EXPECT_TRUE(view->continueButton()->isActive());
    // The banned company's cell takes the tap, yet company "1" stays chosen and Continue stays
    // active.
    ASSERT_TRUE(tapDetector(view->grid()->cells()[1]));
    EXPECT_EQ(view->selectedCompany()->id, "1");
    EXPECT_TRUE(view->continueButton()->isActive());
    ASSERT_TRUE(tapContinue(view->continueButton()));
    ASSERT_EQ(bloc.events.size(), 1u);
    EXPECT_EQ(std::get<LoginDidSelectedCompany>(bloc.events[0]).company.id, "1");

    auto loading = state;
    loading.isLoading = true;
    bloc.show(loading);
    EXPECT_TRUE(view->continueButton()->button()->isLoading());
    // Calls the step button's own tap(), so the busy check is exercised on that path. The count
    // stays at the one event added before loading began.
    view->continueButton()->tap();
    EXPECT_EQ(bloc.events.size(), 1u) << "busy: taps ignored";

    // Both ways of having no company must give the same text: no enterprise in the state at all,
    // and enterprise 13 with an empty company list.
    for (auto enterprise : {std::optional<EnterpriseEntity>(), std::optional(stepEnterprise(13))}) {
        auto empty = state;
        empty.enterprise = enterprise;
        // Without this, the company preset in the base state would remain as a choice although no
        // list offers it.
        empty.company.reset();
        // The view is the same one as before. Showing the enterprise step first and then the
        // company step makes it see the step being entered, not just its data changing.
        empty.stepper = LoginStepper::enterprise;
        bloc.show(empty);
        empty.stepper = LoginStepper::company;
        bloc.show(empty);
        EXPECT_TRUE(view->emptyText()->isVisible());
        EXPECT_EQ(view->emptyText()->text(),
                  "You have no available company, please contact the administrator");
        EXPECT_FALSE(view->continueButton()->isActive());
    }
}

TEST_F(LoginStepViewsTest, GoingBackPreselectsTheEarlierChoicesAndTheFirstStoreAgain) {
    const auto company = stepCompany("7", 0, {stepStore(1, "Westlands Main"), stepStore(2, "Karen Mall")});
    // No store is named in this state, so whatever the store view has chosen is its own
    // preselection.
    LoginState atStore;
    atStore.stepper = LoginStepper::store;
    atStore.enterprises = {stepEnterprise(12), stepEnterprise(13)};
    atStore.enterprise = stepEnterprise(12, 0, {company, stepCompany("8")});
    atStore.company = company;
    bloc.show(atStore);
    auto* stores = place(new LoginStoreView(bloc));
    ASSERT_TRUE(stores->store());
    EXPECT_EQ(stores->store()->id, 1);
    EXPECT_TRUE(stores->continueButton()->isActive());
    EXPECT_EQ(stores->shownStoreName(), "Westlands Main");

    // The menu exists only while the popup is open, so it has to be shown before a row can be
    // clicked.
    stores->picker()->popup()->state()->show();
    ASSERT_NE(stores->picker()->menuView(), nullptr);
    // Rows count from 0, so row 1 is "Karen Mall" with id 2.
    QTest::mouseClick(stores->picker()->menuView()->row(1), Qt::LeftButton);
    // The choice may arrive some time after the click, so the test waits for it. The null check
    // comes first because the view may hold no store yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stores->store() && stores->store()->id == 2; }));
    // the view shows its choice once the reporting menu is done
    ASSERT_TRUE(pavu_test::spinUntil([&] { return stores->shownStoreName() == "Karen Mall"; }));

    // The state is computed by the login code's own function, so the preselection is tested on
    // what going back really leaves in the state: first company "7", then enterprise 12.
    const auto atCompany = loginStateAfterBack(atStore);
    ASSERT_EQ(atCompany.stepper, LoginStepper::company);
    bloc.show(atCompany);
    // Placed over the store view, which stays alive and sees the states of the steps back as well.
    auto* companies = place(new LoginCompanyView(bloc));
    ASSERT_TRUE(companies->selectedCompany());
    EXPECT_EQ(companies->selectedCompany()->id, "7");

    const auto atEnterprise = loginStateAfterBack(atCompany);
    ASSERT_EQ(atEnterprise.stepper, LoginStepper::enterprise);
    bloc.show(atEnterprise);
    auto* enterprises = place(new LoginEnterpriseView(bloc));
    ASSERT_TRUE(enterprises->selectedEnterprise());
    EXPECT_EQ(enterprises->selectedEnterprise()->id, 12);

    // The store view had "Karen Mall" chosen before going back. On entering its step again it
    // drops that choice for the first store, in both its value and its shown name.
    bloc.show(atStore);  // forward again: the store view starts from the first store
    EXPECT_EQ(stores->store()->id, 1);
    EXPECT_EQ(stores->shownStoreName(), "Westlands Main");
}

TEST_F(LoginStepViewsTest, StorePickerSearchesNamesIgnoringCaseAndSurroundingBlanks) {
    LoginState state;
    state.stepper = LoginStepper::store;
    // The last store is default-constructed. It still gets a menu entry, hence four entries before
    // any search, but none of the searches below may list it.
    state.company = stepCompany("7", 0,
                                {stepStore(1, "Westlands Main"), stepStore(2, "Karen Mall"),
                                 stepStore(3, "WESTGATE Kiosk"), StoreEntity{}});
    bloc.show(state);
    auto* view = place(new LoginStoreView(bloc));
    view->picker()->popup()->state()->show();
    auto* menu = view->picker()->menuView();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->menus().size(), 4);
    struct Case {
        const char* typed;
        QStringList names;
    };
    // "  west " is trimmed and compared without case, so it finds "Westlands Main" and "WESTGATE
    // Kiosk", in list order. "MALL" then finds an entry the previous result lacked, which shows
    // that each search starts from the full list.
    for (const auto& c : {Case{"  west ", {"Westlands Main", "WESTGATE Kiosk"}}, Case{"MALL", {"Karen Mall"}},
                          Case{"nowhere", {}}}) {
        SCOPED_TRACE(c.typed);
        menu->search(QString::fromLatin1(c.typed));
        QStringList shown;
        for (const auto& option : menu->menus()) shown << option.label;
        EXPECT_EQ(shown, c.names);
    }

    // The last search matched nothing, yet searching alone does not touch the choice: the
    // preselected first store is still what Continue sends.
    ASSERT_TRUE(tapContinue(view->continueButton()));
    ASSERT_EQ(bloc.events.size(), 1u);
    EXPECT_EQ(std::get<LoginDidSelectedStore>(bloc.events[0]).store.id, 1);

    auto none = state;
    none.company = stepCompany("9");
    // As in the company test, the step is left and entered again so that the existing view starts
    // over, this time with a company that has no stores.
    none.stepper = LoginStepper::company;
    bloc.show(none);
    none.stepper = LoginStepper::store;
    bloc.show(none);
    EXPECT_TRUE(view->emptyText()->isVisible());
    EXPECT_EQ(view->emptyText()->text(), "You have no available stores, please contact the administrator");
    EXPECT_FALSE(view->continueButton()->isActive());
}

TEST_F(LoginStepViewsTest, ApplicationsAreCardsTappedAtOnceOrTheNoPermissionBlock) {
    LoginState state;
    state.stepper = LoginStepper::application;
    bloc.show(state);
    auto* view = place(new LoginApplicationView(bloc));
    // The state has no applications yet, which is what brings up the block in place of the cards.
    EXPECT_TRUE(view->noPermissionBlock()->isVisible());
    EXPECT_TRUE(view->cards().empty());
    const auto texts = view->noPermissionBlock()->findChildren<QLabel*>();
    QStringList shown;
    // The texts are gathered from all labels under the block, so the check does not depend on
    // their order or nesting.
    for (auto* label : texts) shown << label->text();
    EXPECT_TRUE(shown.contains("No Permission"));
    EXPECT_TRUE(shown.contains(user_module::UserTexts::current().no_permission_tip()));
    EXPECT_TRUE(view->findChildren<zu_devora_zar::SingleGestureDetector*>().isEmpty()) << "nothing to tap";

    data_module::ApplicationEntity erp;
    erp.name = "ERP";
    erp.systemType = 32;
    data_module::ApplicationEntity pos;
    pos.name = "POS";
    pos.systemType = 40;
    state.applications = {erp, pos};
    // The same view must switch from the block to the cards when applications arrive, without
    // being built again.
    bloc.show(state);
    EXPECT_FALSE(view->noPermissionBlock()->isVisible());
    ASSERT_EQ(view->cards().size(), 2u);
    EXPECT_EQ(view->cards()[1]->accessibleName(), "POS");
    // There is no Continue in this step: the tap on the card itself adds the event. The system
    // type 40 tells the second card's application from the first, which has 32.
    ASSERT_TRUE(tapDetector(view->cards()[1]));
    ASSERT_EQ(bloc.events.size(), 1u);
    EXPECT_EQ(std::get<LoginDidSelectedApplication>(bloc.events[0]).application.systemType, 40);
}

TEST_F(LoginStepViewsTest, TheOtherAccountLinkAddsItsEvent) {
    auto* view = place(new LoginEnterpriseView(bloc));
    QWidget* link = nullptr;
    // The view has other detectors too, so the link is found by its accessible name. If the name
    // is not there, link stays null and the next assertion stops the test before the tap.
    for (auto* detector : view->findChildren<zu_devora_zar::SingleGestureDetector*>())
        if (detector->accessibleName() == "Sign in with a different account") link = detector;
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(tapDetector(link));
    ASSERT_EQ(bloc.events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<LoginSignOtherAccount>(bloc.events[0]));
}

// Each choice step filled with its items, in the theme the root view gives: the theme's family,
// every control framed.
TEST_F(LoginStepViewsTest, EveryStepWithItsItemsDrawsInTheThemeFontWithFramedControls) {
    // Must come before the views are built, and is kept in a local so that the theme lasts until
    // the test ends.
    const pavu_test::ApplicationThemeScope theme;
    const auto company = stepCompany("7", 0, {stepStore(1, "Westlands Main"), stepStore(2, "Karen Mall")});
    LoginState state;
    // One state serves all four views, since each reads its own part of it. Banned entries are
    // included so that the disabled look is audited too.
    state.enterprises = {stepEnterprise(12), stepEnterprise(13, 1)};
    state.enterprise = stepEnterprise(12, 0, {company, stepCompany("8", 1)});
    state.company = company;
    data_module::ApplicationEntity pos;
    pos.name = "POS";
    pos.systemType = 40;
    state.applications = {pos};
    // Builders instead of finished views: each view is made in its own turn, after the previous
    // one is gone.
    const std::function<QWidget*()> views[] = {
        [this] { return place(new LoginEnterpriseView(bloc)); },
        [this] { return place(new LoginCompanyView(bloc)); },
        [this] { return place(new LoginStoreView(bloc)); },
        [this] { return place(new LoginApplicationView(bloc)); },
    };
    for (const auto& build : views) {
        bloc.show(state);
        // The window is the view's parent too, but a deleted child leaves its parent, so it is not
        // deleted twice. The report on the window thus covers one view at a time.
        const std::unique_ptr<QWidget> view(build());
        // An empty report means no findings; otherwise the comparison prints them with the class
        // name of the view.
        EXPECT_EQ(pavu_test::designSystemReport(window), "") << view->metaObject()->className();
    }
}

// This test has no fixture to load the texts, so it does that itself.
TEST(ChoiceCellsTest, CompanyLogoOrSmallerPlaceholderAndTheDisabledLook) {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    auto withLogo = stepCompany("1");
    withLogo.companyLogoImage = std::string("http://127.0.0.1:9/logo.png");
    struct Case {
        CompanyEntity company;
        bool selected;
        ChoiceCellLook look;
        int pictureWidth;
        qreal opacity;
    };
    // The third case passes selected as true for a banned company: the ban wins over the selection
    // and halves the logo's opacity. Only the company with a logo address gets the full logo size;
    // the others show the smaller placeholder.
    const Case cases[] = {
        {withLogo, false, ChoiceCellLook::plain, CompanyCell::kLogoSize, 1.0},
        {stepCompany("2"), true, ChoiceCellLook::selected, CompanyCell::kPlaceholderSize, 1.0},
        {stepCompany("3", 1), true, ChoiceCellLook::disabled, CompanyCell::kPlaceholderSize, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company.id);
        CompanyCell cell(c.company, c.selected);
        EXPECT_EQ(cell.look(), c.look);
        EXPECT_EQ(cell.picture()->width(), c.pictureWidth);
        EXPECT_EQ(cell.logoOpacity(), c.opacity);
        EXPECT_EQ(cell.nameLabel()->text(), QString::fromStdString(c.company.companyName));
    }
    EnterpriseCell banned(stepEnterprise(4, 1), true);
    EXPECT_EQ(banned.look(), ChoiceCellLook::disabled);
    // The look follows the ban, but the icon file still follows the selected flag, so a banned and
    // selected cell is disabled with the selected picture.
    EXPECT_EQ(banned.icon()->path(), "images/company_selected.svg");
    EnterpriseCell plain(stepEnterprise(5), false);
    EXPECT_EQ(plain.icon()->path(), "images/company.svg");
    EXPECT_FALSE(plain.icon()->color().has_value()) << "a plain cell's icon keeps its own colours";
}

}  // namespace
}  // namespace user_module

namespace user_module {
namespace {

// Pictures of the enterprise step for people to look at; written to $PAVU_SCREENSHOT_DIR, or to
// "screenshots" under the test's working folder.
TEST_F(LoginStepViewsTest, RendersTheEnterpriseStepOffscreen) {
    LoginState state;
    state.stepper = LoginStepper::enterprise;
    // Five entries fill two rows. Index 3 is banned and index 1 is preselected below, so one
    // picture shows the plain, selected and disabled looks together.
    for (int i = 0; i < 5; ++i) state.enterprises.push_back(stepEnterprise(200 + i, i == 3 ? 1 : 0));
    state.enterprise = state.enterprises[1];
    bloc.show(state);
    window.resize(640, 560);
    auto* view = place(new LoginEnterpriseView(bloc));
    // place() has just given the view the fixture's height of 900, which would reach beyond this
    // lower window and be cut off in the picture.
    view->setGeometry(0, 0, 640, 560);
    QPalette background = window.palette();
    background.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xF8));
    window.setPalette(background);
    // The background colour is painted by the window itself only with this set.
    window.setAutoFillBackground(true);
    stepViewsSettle();
    const QString folder = qEnvironmentVariableIsSet("PAVU_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("PAVU_SCREENSHOT_DIR")
                               : QDir::current().filePath(QStringLiteral("screenshots"));
    // mkpath() also succeeds when the folder already exists, so repeated runs pass and overwrite
    // the picture.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage shot = window.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("login_enterprise_step.png"))));
}

}  // namespace
}  // namespace user_module
