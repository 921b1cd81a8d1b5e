// The country selector and the application page offscreen: the search, the load, the tap through
// the root navigator, the hover tint, the flag address; the application page's tap by flavor.
#include "user_module/src/presentation/country_selector/country_selector_page.h"
#include "config_module/src/flavor.h"
#include "core_base/src/di/di.h"
#include "core_base/src/download/task_queue.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "service_module/src/user/open_user.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/layout_wait.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "user_module/src/presentation/application/application_page.h"
#include "user_module/src/presentation/country_selector/country_item.h"
#include "user_module/src/service/user_ui_service_impl.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "tests/support/event_wait.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace user_module {
namespace {

using core_module::DI;
using data_module::CountryEntity;

// What was queued so far has run.
void selectorSettle() {
    pavu_test::drainPostedEvents();
}

CountryEntity selectorCountry(nlohmann::ordered_json json) {
    return CountryEntity::fromJson(json);
}

// Countries that arrive when the test says so.
class HeldCountryRepository : public UserRepository {
public:
    // The coroutine keeps its own reference to the gate, so the completer outlives the suspension
    // even if the member is replaced. The list is read after the gate has opened, so a caller gets
    // what it holds at that moment.
    QCoro::Task<std::vector<CountryEntity>> loadCountries() override {
        const auto wait = gate;
        auto arrived = wait->future();
        co_await arrived;
        co_return countries;
    }
    // Holds back the load until complete() is called, which lets a test look at the page before
    // and after the countries arrive.
    std::shared_ptr<core_module::Completer<void>> gate = std::make_shared<core_module::Completer<void>>();
    std::vector<CountryEntity> countries;
};

QStringList selectorNames(const std::vector<CountryEntity>& countries) {
    QStringList names;
    for (const auto& c : countries) names << QString::fromStdString(c.name.value_or("<none>"));
    return names;
}

class CountrySelectorPageTest : public ::testing::Test {
protected:
    // The page's surroundings are registered before any page is built. The stack starts as
    // HomeRoute with CountryDialogRoute on top, depth 2, so a closed dialog shows as depth 1.
    void SetUp() override {
        // The last two entries are the edge cases: id 4 has a code but no name, id 5 has neither.
        // Tests use the positions as well as the ids.
        repository->countries = {
            selectorCountry({{"id", 1}, {"name", "Kenya"}, {"countryCode", "KE"}, {"mobileCode", "+254"}}),
            selectorCountry(
                {{"id", 2}, {"name", "United Kingdom"}, {"countryCode", "GB"}, {"mobileCode", "+44"}}),
            selectorCountry({{"id", 3}, {"name", "Uganda"}, {"countryCode", "UG"}, {"mobileCode", "+256"}}),
            selectorCountry({{"id", 4}, {"mobileCode", "+999"}}),
            selectorCountry({{"id", 5}}),
        };
        DI::registerSingleton<UserRepository>(repository);
        (void)root->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        (void)root->push(core_module::PageRouteInfo(QStringLiteral("CountryDialogRoute")));
        DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    // The registrations are global and outlive the fixture object, so they are taken back here for
    // the next test to register its own.
    void TearDown() override {
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<UserRepository>();
    }

    // Builds the page first, then opens the gate and runs the event loop until the list is in. The
    // callback captures the fixture, so the page must not outlive it. A timeout is a non-fatal
    // failure and the page is returned regardless.
    std::unique_ptr<CountrySelectorPage> openLoaded() {
        auto page = std::make_unique<CountrySelectorPage>(
            CountrySelectorPage::Params{.onSelected = [this](const CountryEntity& c) {
                selected.push_back(c);
                // The depth is noted inside the callback, since afterwards it could no longer be
                // told whether the route was closed before or after the report.
                stackAtSelection = root->stack().size();
            }});
        repository->gate->complete();
        EXPECT_TRUE(pavu_test::spinUntil([&] { return page->loaded(); }));
        return page;
    }

    std::shared_ptr<HeldCountryRepository> repository = std::make_shared<HeldCountryRepository>();
    // Declared before the navigator, whose initializer uses it.
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator = std::make_shared<core_module::AppNavigator>(root);
    std::vector<CountryEntity> selected;
    // Stays 0 until a country is reported; a real selection leaves at least the home route, so 1
    // or more.
    std::size_t stackAtSelection = 0;
};

TEST_F(CountrySelectorPageTest, SearchFiltersTheLoadedListByNameOrDiallingCode) {
    auto page = openLoaded();
    ASSERT_TRUE(page->loaded());
    EXPECT_EQ(page->items().size(), 5u);  // the load lists everything, nameless ones too
    struct Case {
        const char* text;
        QStringList names;
    };
    // Matching ignores case but keeps blanks: " kingdom" finds the blank inside "United Kingdom",
    // while " kenya" finds nothing because Kenya has none before it. "+9" matches just +999, the
    // nameless country. After "france" empties the list, the empty text shows four of the five
    // again.
    const Case cases[] = {
        {"u", {"United Kingdom", "Uganda"}},
        {"UNITED", {"United Kingdom"}},
        {"+25", {"Kenya", "Uganda"}},
        {"+9", {"<none>"}},
        {"44", {"United Kingdom"}},
        {" kingdom", {"United Kingdom"}},
        {" kenya", {}},
        {"france", {}},
        {"", {"Kenya", "United Kingdom", "Uganda", "<none>"}},  // no name and no code: not listed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        page->searchField()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(selectorNames(page->shownCountries()), c.names);
        // The row widgets are counted too, so a filter that changes the list without rebuilding
        // the rows would be noticed.
        EXPECT_EQ(page->items().size(), static_cast<std::size_t>(c.names.size()));
    }
}

TEST_F(CountrySelectorPageTest, ListsNothingUntilTheLoadCompletes) {
    CountrySelectorPage page({});
    selectorSettle();
    EXPECT_FALSE(page.loaded());
    EXPECT_TRUE(page.items().empty());
    // A search before the load has nothing to look through. The text isn't cleared by the test,
    // yet after the load all five rows are expected, not just Kenya.
    page.searchField()->setText(QStringLiteral("ke"));
    EXPECT_TRUE(page.shownCountries().empty());

    repository->gate->complete();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page.loaded(); }));
    EXPECT_EQ(page.items().size(), 5u);  // the load replaces what the early search found
}

// The order matters to the receiver: by the time it hears of the country, the dialog is off the
// root stack and it can navigate from the page below.
TEST_F(CountrySelectorPageTest, ATapClosesTheRootTopRouteThenReportsTheCountry) {
    auto page = openLoaded();
    // Narrows the list to one row, so the click below can only mean Uganda, id 3.
    page->searchField()->setText(QStringLiteral("uganda"));
    ASSERT_EQ(page->items().size(), 1u);
    QTest::mouseClick(page->items()[0], Qt::LeftButton);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].id, std::optional<int64_t>(3));
    EXPECT_EQ(stackAtSelection, 1u);  // popped before the report
    EXPECT_EQ(core_module::routeNameText(root->stack().back().get()), QStringLiteral("HomeRoute"));
}

// Goes through the service as another module would, getting a plain QWidget and a country of the
// service's own type.
TEST_F(CountrySelectorPageTest, TheUiServiceReportsTheChoiceAsAnOpenCountry) {
    std::vector<service_module::OpenCountry> chosen;
    UserUIServiceImpl ui;
    // The page is owned by the test and declared after the vector its callback writes to, so it is
    // destroyed first.
    std::unique_ptr<QWidget> page(
        ui.countrySelectorPage([&](service_module::OpenCountry c) { chosen.push_back(c); }));
    repository->gate->complete();
    auto* selector = qobject_cast<CountrySelectorPage*>(page.get());
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return selector->loaded(); }));
    ASSERT_EQ(selector->items().size(), 5u);
    // The fifth country has nothing but an id, so the converted value must equal an OpenCountry
    // with only that field set.
    QTest::mouseClick(selector->items()[4], Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<service_module::OpenCountry>{service_module::OpenCountry{.id = 5}});
}

// In a popup the close callback takes the place of popping the root route, since the page beneath
// must remain.
TEST_F(CountrySelectorPageTest, InAPopupTheTapClosesThePopupOnlyThenReports) {
    std::vector<service_module::OpenCountry> chosen;
    std::vector<std::size_t> stackAtClose;
    UserUIServiceImpl ui;
    std::unique_ptr<QWidget> page(
        ui.countrySelectorPopupPage([&](service_module::OpenCountry c) { chosen.push_back(c); },
                                    [&] { stackAtClose.push_back(root->stack().size()); }));
    repository->gate->complete();
    auto* selector = qobject_cast<CountrySelectorPage*>(page.get());
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return selector->loaded(); }));
    QTest::mouseClick(selector->items()[0], Qt::LeftButton);
    // A single entry of 2 shows that the close callback ran once and that no route had been
    // removed by then.
    EXPECT_EQ(stackAtClose, std::vector<std::size_t>{2u});
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].id, 1);
    EXPECT_EQ(root->stack().size(), 2u);  // the page under the popup stays
}

// An assistive tool's press must lead to the same onTap as a mouse click.
TEST_F(CountrySelectorPageTest, ARowIsPressedThroughTheAccessibilityInterfaceAsItIsClicked) {
    // Installed before the interface is requested, because Qt caches the interface it creates for
    // an object and would keep handing out the earlier one.
    core_module::installAccessibleControls();
    std::vector<int64_t> tapped;
    CountryItem item({.country = repository->countries[2], .onTap = [&](const data_module::CountryEntity& c) {
                          tapped.push_back(c.id.value_or(0));
                      }});
    // Qt's accessibility cache owns this interface, so the test doesn't delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // doAction has to call onTap directly: no events are processed between the press and this
    // check.
    EXPECT_EQ(tapped, std::vector<int64_t>{3});
}

TEST_F(CountrySelectorPageTest, ARowTakesTheThemesLightTintUnderThePointer) {
    CountryItem item({.country = repository->countries[0]});
    EXPECT_EQ(item.background(), QColor(Qt::white));
    // The enter and leave events are sent by hand, so the result doesn't depend on where the real
    // pointer is. sendEvent delivers at once, which is why the colour can be read on the next
    // line.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&item, &enter);
    EXPECT_TRUE(item.hovered());
    EXPECT_EQ(item.background(), core_module::R::colorThemeExtension().colors->theme8);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&item, &leave);
    EXPECT_EQ(item.background(), QColor(Qt::white));
    EXPECT_FALSE(item.accessibleName().isEmpty());
}

TEST_F(CountrySelectorPageTest, TheFlagIsNamedAfterTheLowerCaseCountryCode) {
    // The variable belongs to the whole process, so it is unset at the end and later tests build
    // addresses without it.
    qputenv("PAVU_STATIC_URL", "https://static.example.test");
    EXPECT_EQ(CountryItem::flagUrl(repository->countries[0]),
              QStringLiteral("https://static.example.test/common/flags/1x1/ke.svg"));
    // With no country code the name part is empty and the address ends in "/.svg".
    EXPECT_EQ(CountryItem::flagUrl(repository->countries[4]),
              QStringLiteral("https://static.example.test/common/flags/1x1/.svg"));
    qunsetenv("PAVU_STATIC_URL");
}

class ApplicationPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ties the path to the route name expected on top after the tap.
        root->define(QStringLiteral("/posGoodsList"), QStringLiteral("PosGoodsListRoute"));
        (void)root->push(core_module::PageRouteInfo(QStringLiteral("ApplicationRoute")));
        DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        DI::unregister<core_module::AppNavigator>();
        // The flavor is global state and the last case leaves prod behind, so dev is set again for
        // the tests that follow.
        config_module::F::setAppFlavor(config_module::Flavor::dev);
    }
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator = std::make_shared<core_module::AppNavigator>(root);
};

TEST_F(ApplicationPageTest, TheTapGoesToTheGoodsListOutsideProd) {
    struct Case {
        config_module::Flavor flavor;
        const char* top;
    };
    const Case cases[] = {{config_module::Flavor::dev, "PosGoodsListRoute"},
                          {config_module::Flavor::uat, "PosGoodsListRoute"},
                          {config_module::Flavor::prod, "ApplicationRoute"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(config_module::name(c.flavor).toStdString());
        // An earlier case may have left the goods list on top. Replacing it restores the starting
        // route without making the stack deeper.
        root->replace(core_module::PageRouteInfo(QStringLiteral("ApplicationRoute")));
        // Set before the page is built, so both its construction and the tap see the flavor of
        // this case.
        config_module::F::setAppFlavor(c.flavor);
        ApplicationPage page;
        ASSERT_EQ(page.noPermissionControl()->text(), QStringLiteral("没有权限"));
        const std::size_t depth = root->stack().size();
        page.noPermissionControl()->click();
        selectorSettle();
        // The depth is the same in all three cases: outside prod the goods list takes the place of
        // the application page instead of being stacked on it, and in prod nothing moves.
        EXPECT_EQ(root->stack().size(), depth);
        EXPECT_EQ(core_module::routeNameText(root->stack().back().get()), QString::fromLatin1(c.top));
    }
}

// The loaded list in the theme the root view gives: the theme's family, every control framed.
TEST_F(CountrySelectorPageTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // Declared before the page, so the theme is in force while the page is built and until after
    // it is destroyed.
    const pavu_test::ApplicationThemeScope theme;
    auto page = openLoaded();
    page->resize(480, 640);
    page->show();
    // The report looks at the widgets as laid out, so the layout must have come to rest first.
    ASSERT_TRUE(pavu_test::settleLayout(*page));
    // An empty report means no findings; otherwise the failure prints its text.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "");
}

}  // namespace
}  // namespace user_module
