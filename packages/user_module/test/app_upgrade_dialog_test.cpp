// The upgrade dialog offscreen, pushed by a real check through the router, in its three views; and
// the two version layouts' manual check.
#include "upgrade_fixture.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "user_module/src/presentation/dialog/app_upgrade_dialog.h"
#include "user_module/src/presentation/layout/app_version_layout.h"
#include "user_module/src/presentation/screen/upgrade_version_page.h"
#include "user_module/src/route/app_upgrade_dialog_args.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>

namespace user_module::upgrade_test {
namespace {

// Drives the upgrade dialog the way the application does: a test puts an offer on the development
// server, runs a check, and reads the dialog that the router shows inside `window`. Taps and keys
// then go to the real widgets, while some progress and failure steps are fed straight to `bloc`.
// State that arrives through events is awaited with waitInNestedLoop before it is asserted. The
// offer, server, router and bloc come from the base fixture, so its set-up runs first.
class AppUpgradeDialogTest : public UpgradeFixture {
protected:
    // Loaded once for the suite, because the tests compare literal English texts such as "Upgrade"
    // and "Version Update".
    static void SetUpTestSuite() { pavu_test::await(core_module::S::load(core_module::intl::Locale("en"))); }

    // The view is built on the fixture's `router`, so the base set-up comes before it. No layout
    // manages the view, hence the explicit resize to the window's 1000 x 760.
    void SetUp() override {
        UpgradeFixture::SetUp();
        window.resize(1000, 760);
        view = new core_module::RouterView(router, {}, &window);
        view->resize(window.size());
        window.show();
        newRun();
    }
    // The base fixture is torn down while the view still exists. Deleting the view here also takes
    // it out of the window's children, so the window's destructor does not delete it a second
    // time.
    void TearDown() override {
        UpgradeFixture::TearDown();
        delete view;
    }

    // Offers `info`, runs an automatic check and returns the dialog on screen, or null if none
    // came up. The checks inside are EXPECT because ASSERT cannot be used in a function that
    // returns a value; callers therefore assert on the pointer before using it.
    AppUpgradeDialog* openDialog(nlohmann::json info, bool holdInstaller = false) {
        offer(info);
        // The hold is in place before the check, so no request for the installer can slip past it.
        // Its path must name the same file as heldInstallerOffer(), or the progress view would be
        // gone before a test could look at it.
        if (holdInstaller) {
            devserver::Fault hold;
            hold.path = "/files/sorbane.exe";
            hold.hold = true;
            server.addFault(hold);
        }
        check({});
        EXPECT_EQ(dialogRoutes(), 1u);
        EXPECT_TRUE(waitInNestedLoop([&] { return shownDialog() != nullptr; }));
        return shownDialog();
    }
    // A closed dialog may wait for its deletion: the one shown now.
    AppUpgradeDialog* shownDialog() const {
        // findChildren searches the whole tree below the window, so it does not matter how deep
        // the router places the dialog.
        for (auto* dialog : window.findChildren<AppUpgradeDialog*>())
            if (dialog->isVisible()) return dialog;
        return nullptr;
    }
    // isVisibleTo looks only at the hidden state between `w` and the dialog, so the answer tells
    // which view the dialog has chosen, whatever the state of the window around it.
    static bool shown(QWidget* w, QWidget* dialog) { return w->isVisibleTo(dialog); }
    // At the centre, on the child there (the button's tap area), as a pointer would.
    void tap(QWidget* button) {
        // mouseClick takes a position in the target's own coordinates, hence the mapping: with the
        // button's centre at (50, 20) and a child placed at (10, 5), the click lands on (40, 15)
        // of the child. Without a child there, the button itself is clicked.
        const QPoint centre = button->rect().center();
        QWidget* target = button->childAt(centre);
        if (!target) target = button;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(button, centre));
    }
    // Handled at once; what the key queued has run by the return.
    void pressEscape(QWidget* target) {
        // sendEvent delivers synchronously and does not take ownership, so the event can live on
        // the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        pavu_test::drainPostedEvents();
    }
    // Describes an installer that exists on the server but cannot pass its hash check. Nothing is
    // held by this function itself; that takes openDialog() with holdInstaller set.
    nlohmann::json heldInstallerOffer(int forced) {
        server.setFile("sorbane.exe", {.content = "installer"});
        auto info = newerOffer(forced, 1);
        info["downloadUrl"] = server.fileUrl("sorbane.exe");
        info["fileHash"] = std::string(64, '0');  // never the file's: the download ends in failure
        return info;
    }

    QWidget window;
    core_module::RouterView* view = nullptr;
};

TEST_F(AppUpgradeDialogTest, OfferProgressAndFailureViews) {
    auto* dialog = openDialog(heldInstallerOffer(1), true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_LE(dialog->maximumWidth(), AppUpgradeDialog::kMaxWidth);
    EXPECT_GE(dialog->minimumHeight(), AppUpgradeDialog::kMinHeight);

    // offer view
    EXPECT_TRUE(shown(dialog->offerView(), dialog));
    EXPECT_FALSE(shown(dialog->failureView(), dialog));
    EXPECT_EQ(dialog->versionLabel()->text(), QStringLiteral("v1.7.0"));
    EXPECT_EQ(dialog->noticeLabel()->text(), QStringLiteral("Faster checkout"));
    EXPECT_FALSE(shown(dialog->percentLabel(), dialog));
    EXPECT_TRUE(shown(dialog->laterButton(), dialog));
    EXPECT_TRUE(shown(dialog->upgradeButton(), dialog));
    EXPECT_EQ(dialog->upgradeButton()->accessibleName(), QStringLiteral("Upgrade"));

    // "Upgrade": the button goes at once and the percentage shows
    tap(dialog->upgradeButton());
    // Once the server holds the request, no real progress can arrive. The 0% below stays put and
    // the 0.999 added by hand is not overwritten.
    ASSERT_TRUE(waitInNestedLoop(
        [&] { return server.heldRequests() == 1 && shown(dialog->percentLabel(), dialog); }));
    EXPECT_FALSE(shown(dialog->upgradeButton(), dialog));
    EXPECT_TRUE(shown(dialog->laterButton(), dialog));
    EXPECT_TRUE(shown(dialog->percentLabel(), dialog));
    EXPECT_EQ(dialog->percentLabel()->text(), QStringLiteral("0%"));
    // The bar counts in thousandths and the label cuts off instead of rounding: 0.999 gives 999 on
    // the bar and "99%" in the text. Rounding would announce 100% before the download has ended.
    bloc->add(AppProgressChangeEvent{0.999});
    ASSERT_TRUE(waitInNestedLoop([&] { return dialog->progressBar()->value() == 999; }));
    EXPECT_EQ(dialog->percentLabel()->text(), QStringLiteral("99%"));
    EXPECT_EQ(dialog->progressBar()->value(), 999);

    // failure view, then "Retry" goes back to the progress view
    server.releaseHeld();
    ASSERT_TRUE(waitInNestedLoop([&] { return shown(dialog->failureView(), dialog); }));
    EXPECT_FALSE(shown(dialog->offerView(), dialog));
    EXPECT_TRUE(shown(dialog->retryButton(), dialog));
    EXPECT_TRUE(shown(dialog->failureLaterButton(), dialog));
    // Releasing let go of the waiting request only; the fault is still set, so the download
    // started by "Retry" is held as well and the progress view can be seen again.
    tap(dialog->retryButton());
    ASSERT_TRUE(waitInNestedLoop([&] {
        return server.heldRequests() == 1 && shown(dialog->offerView(), dialog) &&
               shown(dialog->percentLabel(), dialog);
    }));
    EXPECT_TRUE(shown(dialog->offerView(), dialog));
    EXPECT_FALSE(shown(dialog->upgradeButton(), dialog));
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(waitInNestedLoop([&] { return shown(dialog->failureView(), dialog); }));
    EXPECT_EQ(exits, 0);
}

// A forced offer opens even with 0 as the second argument, whereas an optional one with the same 0
// is not shown by an automatic check in the next test. "Later" must be missing from both the offer
// view and the failure view.
TEST_F(AppUpgradeDialogTest, ForcedOfferHasNoLaterAndIgnoresBack) {
    auto* dialog = openDialog(newerOffer(2, 0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(shown(dialog->laterButton(), dialog));
    // Escape is sent to the dialog and to the widget around it, since either could turn the key
    // into closing the route.
    pressEscape(dialog);
    pressEscape(dialog->parentWidget());
    EXPECT_EQ(dialogRoutes(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    // Added directly, so the failure view appears without any download having run.
    bloc->add(AppDownloadFailedEvent{});
    ASSERT_TRUE(waitInNestedLoop([&] { return shown(dialog->failureView(), dialog); }));
    EXPECT_FALSE(shown(dialog->failureLaterButton(), dialog));
    EXPECT_TRUE(shown(dialog->retryButton(), dialog));
    pressEscape(dialog);
    EXPECT_EQ(dialogRoutes(), 1u);
    // The check is still open: with a forced offer, neither Escape nor a failure ends it.
    EXPECT_TRUE(bloc->checkCompleter());
}

TEST_F(AppUpgradeDialogTest, BackAndLaterCloseAnOptionalOfferAndEndTheCheck) {
    auto* dialog = openDialog(newerOffer(1, 1));
    ASSERT_NE(dialog, nullptr);
    // The route is gone as soon as the key has been handled, but the check ends through later
    // events, which is why the completer is awaited.
    pressEscape(dialog->parentWidget());
    EXPECT_EQ(dialogRoutes(), 0u);
    ASSERT_TRUE(waitInNestedLoop([&] { return !bloc->checkCompleter(); }));

    // Waits for the first dialog to leave the screen; otherwise shownDialog() further down could
    // return it in place of the second one.
    ASSERT_TRUE(waitInNestedLoop([&] { return shownDialog() == nullptr; }));

    offer(newerOffer(1, 0));  // not due: shown only when asked by hand
    check({});
    EXPECT_EQ(dialogRoutes(), 0u);
    bloc->add(AppCheckUpdate{.manual = true});
    ASSERT_TRUE(waitInNestedLoop([&] { return dialogRoutes() == 1u; }));
    ASSERT_TRUE(waitInNestedLoop([&] { return shownDialog() != nullptr; }));
    tap(shownDialog()->laterButton());
    EXPECT_EQ(dialogRoutes(), 0u);
    ASSERT_TRUE(waitInNestedLoop([&] { return !bloc->checkCompleter(); }));
}

// Covers both ways a text can be lacking, a key left out and a key holding JSON null. Both read as
// empty text, so only the prefix "v" remains in the version label.
TEST_F(AppUpgradeDialogTest, OfferWithoutNoticeOrNameShowsNoNullText) {
    auto info = newerOffer(2, 0);
    info.erase("notice");
    info["versionName"] = nullptr;
    auto* dialog = openDialog(info);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->versionLabel()->text(), QStringLiteral("v"));
    EXPECT_EQ(dialog->noticeLabel()->text(), QString());
}

TEST_F(AppUpgradeDialogTest, ArgsTextAndDefaultObject) {
    AppUpgradeDialogArgs args;
    EXPECT_EQ(args.toString(),
              QStringLiteral("AppUpgradeDialogArgs{key: null, onClose: null, onDownload: null, "
                             "onInstall: null}"));
    // A callback has no printable value: a set one appears as the word Closure and an unset one as
    // null.
    args.onDownload = [] {};
    args.key = QStringLiteral("k");
    EXPECT_EQ(args.toString(),
              QStringLiteral("AppUpgradeDialogArgs{key: k, onClose: null, onDownload: Closure, "
                             "onInstall: null}"));
    // opened without arguments, the dialog is built all the same
    (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kAppUpgradeDialogRouteName)));
    ASSERT_TRUE(waitInNestedLoop([&] { return shownDialog() != nullptr; }));
}

TEST_F(AppUpgradeDialogTest, DesktopLayoutToastsLatestVersionAndPhoneLayoutShowsNothing) {
    offer(newerOffer(2, 1, 86));
    AppVersionPC desktop({.versionName = QStringLiteral("1.6.1"), .buildNumber = QStringLiteral("86")});
    EXPECT_EQ(desktop.versionLabel()->text(), QStringLiteral("POS Current Version: 1.6.1.86 "));
    EXPECT_EQ(desktop.updateButton()->accessibleName(), QStringLiteral("Version Update"));
    desktop.resize(600, 500);
    desktop.show();
    tap(desktop.updateButton());
    ASSERT_TRUE(waitInNestedLoop([&] { return upgradeToastText() == kLatestVersionText; }));
    desktop.hide();
    // Removes the desktop layout's toast, so that the empty text expected after the phone layout's
    // check cannot be spoiled by it.
    delete core_module::detail::currentToast();

    AppVersionMobile mobile({.versionName = QStringLiteral("1.6.1"), .buildNumber = QStringLiteral("86")});
    EXPECT_EQ(mobile.versionLabel()->text(), QStringLiteral("1.6.1.86 "));
    mobile.resize(400, 700);
    mobile.show();
    // Counting requests proves that the tap did start a check; without it, showing nothing would
    // also pass if the button did nothing.
    const std::size_t before = checkRequests();
    tap(mobile.updateButton());
    ASSERT_TRUE(waitInNestedLoop([&] { return checkRequests() == before + 1; }));
    // the check has ended: a toast or a dialog would be on screen by now
    ASSERT_TRUE(waitInNestedLoop([&] { return !bloc->checkCompleter(); }));
    pavu_test::drainPostedEvents();
    EXPECT_EQ(upgradeToastText(), QString());
    EXPECT_EQ(dialogRoutes(), 0u);
}

TEST_F(AppUpgradeDialogTest, VersionPageOpensByPathAndShowsTheDesktopLayout) {
    const auto route = router->match(QStringLiteral("/upgradeVersion"));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->routeName(), QStringLiteral("UpgradeVersionRoute"));
    const auto* dialog = router->declarationOf(QString::fromLatin1(kAppUpgradeDialogRouteName));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind, core_module::RouteKind::dialog);
    // The page is neither resized nor shown here, so this is the layout the wrapper holds right
    // after construction.
    UpgradeVersionPage page;
    EXPECT_EQ(page.wrapper()->shown(), page.desktop());
}

}  // namespace
}  // namespace user_module::upgrade_test
