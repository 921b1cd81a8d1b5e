// The store sheet of the narrow dashboard: the user's stores filtered by name, the empty view, and
// the tapped store as the sheet's answer.
#include "pos_module/src/screen/dashboard/selector_store_bottom_sheet.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using service_module::OpenStore;

// Checks the store sheet both as a bare object, where search() is called on it directly, and as
// shown by show() in a root window, where a tap or a dismissal ends a coroutine. In the window the
// stores come from this stub, registered as the UserOpenService, so a test sets its stores before
// the sheet opens. Rows are read back through their accessible names, in shown order. The sheet's
// answer arrives through the event loop, so the windowed test waits for each step before it reads
// the result.
class StoreSheetUsers : public testing::UserOpenServiceStub {
public:
    std::vector<OpenStore> openStores() const override { return stores; }
    std::vector<OpenStore> stores;
};

QStringList storeSheetNames(const SelectorStoreBottomSheet& sheet) {
    QStringList names;
    for (auto* row : sheet.rows()) names << row->accessibleName();
    return names;
}

// The third store has a null name: it stays in the unfiltered list and compares equal to "", and
// no non-empty search finds it.
TEST(SelectorStoreBottomSheet, FindsByAnyPartOfTheNameWhateverTheCase) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    SelectorStoreBottomSheet sheet({{1, QStringLiteral("Westlands Main")},
                                    {2, QStringLiteral("Mombasa Road")},
                                    {3, QString()},
                                    {4, QStringLiteral("Kampala MAIN Street")}});
    struct Case {
        const char* search;
        QStringList shown;
    };
    const Case cases[] = {
        {"", {"Westlands Main", "Mombasa Road", "", "Kampala MAIN Street"}},
        {"MAIN", {"Westlands Main", "Kampala MAIN Street"}},
        {"bas", {"Mombasa Road"}},
        {"road ", {}},  // the bar trims; the sheet takes the text as it comes
        {"x", {}},
    };
    // One sheet serves all the cases, so each search has to start from the full list and not from
    // the rows left by the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        sheet.search(QString::fromLatin1(c.search));
        EXPECT_EQ(storeSheetNames(sheet), c.shown);
        EXPECT_EQ(sheet.stores().size(), size_t(c.shown.size()));
        // The sheet is never shown here, so isVisible() would be false throughout; isVisibleTo()
        // tells what would be seen if it were.
        EXPECT_EQ(sheet.emptyView()->isVisibleTo(&sheet), c.shown.isEmpty());
    }
    SelectorStoreBottomSheet none({});
    EXPECT_TRUE(none.rows().empty());
    EXPECT_TRUE(none.emptyView()->isVisibleTo(&none));
}

class SelectorStoreSheetShown : public ::testing::Test, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        users->stores = {{311, QStringLiteral("Westlands Main")}, {312, QStringLiteral("Mombasa Road")}};
        core_module::DI::registerSingleton<service_module::UserOpenService>(users);
        showRootWindow({480, 900});
    }
    void TearDown() override {
        // The routes are popped and their deferred deletions run while the navigator and the user
        // service are still registered.
        navigator->popUntilRoot(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<service_module::UserOpenService>();
    }
    SelectorStoreBottomSheet* shownSheet() {
        // A closed sheet may still wait for its deferred deletion. Running that first keeps
        // findChild() from returning the old sheet when a second one is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SelectorStoreBottomSheet* sheet = nullptr;
        EXPECT_TRUE(testing::spinUntil(
            [&] { return (sheet = window.findChild<SelectorStoreBottomSheet*>()) != nullptr; }));
        return sheet;
    }

    std::shared_ptr<StoreSheetUsers> users = std::make_shared<StoreSheetUsers>();
};

TEST_F(SelectorStoreSheetShown, TypedTextFiltersAndATapAnswersThatStore) {
    // The outer optional says that show() has finished, the inner one is its answer: a store, or
    // nothing when the sheet is dismissed.
    std::optional<std::optional<OpenStore>> answer;
    // The target goes in as a parameter because the coroutine keeps its parameters, while a
    // capture would die with the temporary lambda.
    auto showing = [](std::optional<std::optional<OpenStore>>* out) -> QCoro::Task<> {
        auto task = SelectorStoreBottomSheet::show();
        *out = co_await std::move(task);
    }(&answer);
    auto* sheet = shownSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(storeSheetNames(*sheet), QStringList({"Westlands Main", "Mombasa Road"}));
    // typed as a person types: the bar reports the rested text
    sheet->searchBar()->textBox()->setText(QStringLiteral("MOMB"));
    Q_EMIT sheet->searchBar()->textBox()->returnPressed();
    ASSERT_TRUE(testing::spinUntil([&] { return storeSheetNames(*sheet) == QStringList({"Mombasa Road"}); }));
    auto* row = qobject_cast<zu_devora_zar::SingleGestureDetector*>(sheet->rows().front());
    ASSERT_NE(row, nullptr);
    // Without the throttle the tap cannot be dropped as a repeated one.
    row->setThrottle(false);
    ASSERT_TRUE(row->tap());
    ASSERT_TRUE(testing::spinUntil([&] { return answer.has_value(); }));
    // The inner optional must hold a store before the next line dereferences it twice.
    ASSERT_TRUE(*answer);
    EXPECT_EQ(**answer, (OpenStore{312, QStringLiteral("Mombasa Road")}));

    // dismissed: none
    answer.reset();
    auto again = [](std::optional<std::optional<OpenStore>>* out) -> QCoro::Task<> {
        auto task = SelectorStoreBottomSheet::show();
        *out = co_await std::move(task);
    }(&answer);
    auto* second = shownSheet();
    ASSERT_NE(second, nullptr);
    core_module::RouteHost::pop(second);
    // The wait means something only because answer was reset; the first result would end it at
    // once.
    ASSERT_TRUE(testing::spinUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}

}  // namespace
}  // namespace pos_module
