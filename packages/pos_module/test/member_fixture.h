/*
 * Runs the member dialogs and pages against real parts: each test starts a dev server, builds an
 * HTTP client on its address, and puts that client, the session, the country stub and the upload
 * store into DI, where the screens look them up. Dialogs open over the root window; the page
 * fixture adds a second router and window on top and lends DI its own navigator. An open call
 * keeps the running coroutine in a field, and the matching close call awaits it for the result.
 * Requests are counted on their way, which lets a test wait until everything is quiet.
 */
#pragma once

// The member screens' test surroundings: the real sync thread over an enterprise database file, the
// upload-file database and the dev server, a shown root window for dialogs, and the application
// router with the POS routes over a narrow window for the pages.
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/format_amount_text.h"
#include "pos_module/src/screen/member/coupon/member_coupon_list_page.h"
#include "pos_module/src/screen/member/dialogs/member_editor_dialog.h"
#include "pos_module/src/screen/member/dialogs/select_member_dialog.h"
#include "pos_module/src/screen/member/list/member_list_page.h"
#include "pos_module/src/screen/member/member_route_args.h"
#include "pos_module/src/screen/member/page/member_editor_page.h"
#include "pos_module/src/screen/member/page/member_editor_route_args.h"
#include "pos_module/src/screen/member_profile/member_profile_page.h"
#include "pos_module/src/ui/cell/member_avatar.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/pavu_upload_file.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "data_module/src/db/upload_file_store_db.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/router/pos_router_binding.h"
#include "pos_module/src/screen/member/bloc/member_bloc.h"
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"
#include "pos_module/src/screen/member/member_list_refresh_event.h"
#include "pos_module/src/screen/pos_route.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/home_route_binding.h"
#include "pos_module/test/http_answer_counter.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/user_open_service_stub.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace pos_module::member_test {

using core_module::DI;
using data_module::MemberEntity;
using pavu_test::await;
using zq_database_kit::Database;
using zq_database_kit::DbRow;

constexpr const char* kMemberDialogsCompanyId = testing::kFixtureCompanyId;
constexpr int64_t kMemberDialogsStoreId = testing::kFixtureStoreId;
// These ids are the first value of the country entries made in SetUp, so a test that picks a
// country by one of them hits an entry the editor has loaded.
constexpr int64_t kMemberDialogsKenya = 404;
constexpr int64_t kMemberDialogsIndia = 356;

// The desktop picker's stand-in: hands over the prepared picture instead of asking.
class PreparedPicturePicker : public core_module::PosFilePicker {
public:
    explicit PreparedPicturePicker(QString path) : path_(std::move(path)) {}
    QCoro::Task<std::optional<QVariantList>> pick() override { co_return QVariantList{path_}; }

private:
    QString path_;
};

// Goes through the gesture detector instead of mouse events, and fails when the detector refuses
// the tap. The cast is unchecked: the widget must really be a ButtonBox. The assertions only leave
// this helper, so a caller that must stop on failure wraps the call in ASSERT_NO_FATAL_FAILURE.
inline void tapMemberDialogButton(QWidget* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap())
        << "tap dropped";
}

// The picture loads of ImageCache run on a manager the application object owns: once none of its
// replies is unfinished, every load has taken its answer.
inline bool memberDialogsPictureLoadsDone() {
    // findChildren searches the whole object tree, so replies are found although they hang below
    // the manager and not directly below the application.
    for (auto* reply : qApp->findChildren<QNetworkReply*>())
        if (!reply->isFinished()) return false;
    // Also true when there is no reply at all, so a load that hasn't started yet counts as done;
    // ask only after the picture has been requested.
    return true;
}

class MemberDialogsTest : public testing::PosSyncThreadFixture, protected testing::RootWindowParts {
protected:
    void SetUp() override {
        // Static, so the texts are loaded once per process and shared by all tests of the run.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        // Must come before the client is built, which takes server.baseUrl() as its address.
        ASSERT_GT(server.start(), 0);
        DI::registerSingleton<PosSession>(session);
        users->countries = {
            {kMemberDialogsKenya, QStringLiteral("Kenya"), QStringLiteral("KE"), QStringLiteral("254")},
            {kMemberDialogsIndia, QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("91")},
            {250, QStringLiteral("Rwanda"), QStringLiteral("RW"), QStringLiteral("250")}};
        DI::registerSingleton<service_module::UserOpenService>(users);
        // The counter sits in the client as its interceptor; settle() depends on it, so requests
        // sent through another client would go unnoticed there.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{answers});
        DI::registerSingleton<zq_http_kit::ApiService>(api);
        uploads = data_module::openUploadFileStore(config_module::Flavor::dev);
        DI::registerSingleton<core_module::UploadFileStore>(
            std::static_pointer_cast<core_module::UploadFileStore>(uploads));
        openStoreDatabases();
        writeCompany(kMemberDialogsCompanyId, 0);

        showRootWindow({1100, 800});
        // The current toast is reached through a global, so one left by an earlier test could
        // still be there; deleting null does nothing.
        delete core_module::detail::currentToast();
    }
    // Takes things down from the outside in: dialogs close first, while the services they may
    // still look up are registered, then each service leaves DI before the object behind it is
    // closed or released. The root route stays on the stack.
    void TearDown() override {
        while (root->stack().size() > 1) navigator->pop(std::nullopt, true);
        EXPECT_TRUE(testing::spinPastQueued());  // what the closed dialogs left queued has run
        // Widgets released with deleteLater are destroyed here, while DI is still filled, instead
        // of at some later turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete core_module::detail::currentToast();
        DI::unregister<POSRemoteConfigManager>();
        // The config was built on the client and the timers, so it goes before api. In tests that
        // never called pointsOn() the pointer is already null.
        config.reset();
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<core_module::UploadFileStore>();
        uploads->close();
        DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        DI::unregister<service_module::UserOpenService>();
        DI::unregister<PosSession>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    // Writes straight into the enterprise database, past the repository and the server. Without a
    // serverId or number the column is left out of the insert, so the row looks like a member that
    // has no server id yet.
    int64_t insertMember(const std::string& name, const std::string& phone, std::optional<int64_t> serverId,
                         std::optional<std::string> number = std::nullopt) {
        DbRow row{{"store_id", kMemberDialogsStoreId},
                  {"company_id", std::string(kMemberDialogsCompanyId)},
                  {"name", name},
                  {"phone", phone},
                  {"store_name", std::string("Main Street")}};
        if (serverId) row.set("member_id", *serverId);
        if (number) row.set("number", *number);
        return Database::open(enterprisePath())->insert("member", row);
    }
    std::vector<DbRow> memberRows() const {
        return Database::open(enterprisePath())->rawQuery("SELECT * FROM member ORDER BY id");
    }
    // Registers the config only after the refresh has answered with points enabled, so screens
    // opened afterwards see them at once. Call it before opening the screen under test.
    void pointsOn() {
        config = std::make_shared<POSRemoteConfigManager>(api, timers);
        await(config->refreshPointsConfig());
        ASSERT_TRUE(config->pointsConfig().pointsEnabled);
        DI::registerSingleton<POSRemoteConfigManager>(config);
    }
    // The prefix is added here, so pass the path without it: "/x" is registered as "/api/x".
    void fault(const std::string& path, const std::string& body, int status = 0) {
        server.addFault({.path = "/api" + path, .status = status, .body = body});
    }

    template <class D>
    D* shown() {
        D* found = nullptr;
        eventually([&] {
            // Dialogs already closed but waiting for deletion are destroyed first; otherwise the
            // search could return the old one of the same type.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            found = window.findChild<D*>();
            return found != nullptr;
        });
        // Null when the wait ran out, so callers check before use.
        return found;
    }

    // An editor opened through its show function, once its set-up has answered.
    MemberEditorDialog* openEditor(bool showConfirmAndOrder,
                                   std::optional<MemberEntity> member = std::nullopt) {
        editorResult.reset();
        // The task is kept in the field because the dialog's result comes only when it closes;
        // editorClosed() collects it.
        editorTask.emplace(MemberEditorDialog::show(showConfirmAndOrder, std::move(member)));
        auto* dialog = shown<MemberEditorDialog>();
        if (!dialog) return nullptr;
        // A filled country list is the sign that set-up has finished. If it stays empty the test
        // is marked failed, yet the dialog is still returned.
        EXPECT_TRUE(eventually([&] { return !dialog->shownState().countryList.empty(); }));
        return dialog;
    }
    // Runs until nothing the dialogs started is on their way: every request sent has its answer
    // handled, and the worker, which answers in order, has answered what was asked before the round
    // trip; again while that started more. Nothing may be held at the server.
    void settle() {
        for (;;) {
            // Taken before the wait, so anything sent during the round shows up. With 3 sent at
            // the start and a 4th sent while the third answer is handled, 4 differs from 3 and
            // another round runs.
            const int asked = answers->sent;
            ASSERT_TRUE(eventually([&] { return answers->answered == answers->sent; }, 10000));
            ASSERT_TRUE(testing::spinPastQueued());
            tell(data_module::CheckStoreDbConnectedMessage{});
            ASSERT_TRUE(testing::spinPastQueued());
            if (answers->sent == asked && answers->answered == answers->sent) return;
        }
    }
    // Needs an openEditor() whose result hasn't been taken yet, and the dialog must be closing or
    // closed, since this waits for it.
    std::optional<MemberEditorResult> editorClosed() {
        auto result = await(std::move(*editorTask));
        editorTask.reset();
        return result;
    }
    // Selecting everything makes the first key replace the old text. An empty text sends no key,
    // so it doesn't clear the field.
    static void typeInto(core_module::PavuInputField* field, const QString& text) {
        field->textBox()->setFocus();
        field->textBox()->selectAll();
        QTest::keyClicks(field->textBox(), text);
    }
    // Changes a copy of the bloc's current member and sends it back whole, bypassing the input
    // fields; what the change leaves alone keeps its value.
    static void modify(MemberEditorDialog* dialog, const std::function<void(MemberEntity&)>& change) {
        auto member = dialog->bloc()->state().member;
        change(member);
        dialog->bloc()->add(MemberEditorModifyEvent{.member = member});
    }
    QString preparedPicture() const {
        const QString path = dir.filePath(QStringLiteral("prepared_head.jpg"));
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(QColor(0x33, 0x66, 0x99));
        image.save(path, "JPG");
        return path;
    }

    // The names of the test's countries a country search of the editor keeps for `text`, in order.
    std::vector<std::string> countriesKept(bool (*matches)(const service_module::OpenCountry&,
                                                           const QString&),
                                           const char* text) const {
        std::vector<std::string> kept;
        for (const auto& country : users->countries)
            if (matches(country, QString::fromUtf8(text))) kept.push_back(country.name.toStdString());
        return kept;
    }

    devserver::DevServer server;
    std::shared_ptr<testing::FixtureSession> session = std::make_shared<testing::FixtureSession>();
    std::shared_ptr<testing::UserOpenServiceStub> users = std::make_shared<testing::UserOpenServiceStub>();
    std::shared_ptr<testing::HttpAnswerCounter> answers = std::make_shared<testing::HttpAnswerCounter>();
    std::shared_ptr<zq_http_kit::ApiService> api;
    // Held by its concrete type, since TearDown closes it, while DI knows it as the
    // UploadFileStore interface.
    std::shared_ptr<data_module::UploadFileStoreDb> uploads;
    // Declared before config, which is built on it, and so destroyed after it.
    core_module::TimerService timers;
    std::shared_ptr<POSRemoteConfigManager> config;
    std::optional<QCoro::Task<std::optional<MemberEditorResult>>> editorTask;
    std::optional<MemberEditorResult> editorResult;
};

// The application router with the POS routes over a narrow window; its navigator replaces the
// dialogs' one in DI.
class MemberEditorPageTest : public MemberDialogsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MemberDialogsTest::SetUp());
        appRouter = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<POSRouterBinding>(posRoutePages()),
                std::make_shared<testing::HomeRouteBinding>()});
        pageWindow.resize(420, 860);
        view = new core_module::RouterView(
            appRouter, [this](std::exception_ptr error) { errors.push_back(error); }, &pageWindow);
        // No layout ties the view to its window, so its size is set by hand and won't follow a
        // later resize.
        view->resize(pageWindow.size());
        pageWindow.show();
        (void)appRouter->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        appNavigator = std::make_shared<core_module::AppNavigator>(appRouter);
        DI::registerSingleton<core_module::AppNavigator>(appNavigator);
    }
    void TearDown() override {
        while (appRouter->stack().size() > 1) appNavigator->pop(std::nullopt, true);
        // The base teardown closes dialogs and then unregisters the navigator, so DI gets the
        // dialogs' one back first.
        DI::registerSingleton<core_module::AppNavigator>(navigator);
        MemberDialogsTest::TearDown();
    }

    // The page of the pushed route, once its set-up has answered.
    MemberEditorPage* openPage(std::optional<MemberEditorRouteArgs> args) {
        // Without args the bare route is pushed. The task ends when the page is popped, and
        // pageClosed() reads it.
        pageTask.emplace(
            appNavigator->push(args ? core_module::argsRoute("MemberEditorRoute", *args)
                                    : core_module::PageRouteInfo(QStringLiteral("MemberEditorRoute"))));
        MemberEditorPage* page = nullptr;
        eventually([&] {
            page = qobject_cast<MemberEditorPage*>(view->currentPage());
            return page != nullptr;
        });
        if (page) {
            EXPECT_TRUE(eventually([&] { return !page->shownState().countryList.empty(); }));
        }
        return page;
    }
    std::optional<MemberEditorResult> pageClosed() {
        const auto result = await(std::move(*pageTask));
        pageTask.reset();
        // A page popped without a result, as in TearDown, gives nullopt; a result of another type
        // fails the test.
        if (!result) return std::nullopt;
        EXPECT_TRUE(result->canConvert<MemberEditorResult>());
        return qvariant_cast<MemberEditorResult>(*result);
    }
    // Reads through a new repository, independent of the page's state. A missing member fails the
    // test but returns an empty entity, so the caller goes on.
    MemberEntity storedMember(int64_t id) {
        auto member = await(MemberRepository(api).getMemberById(id));
        EXPECT_TRUE(member);
        return member.value_or(MemberEntity{});
    }
    static bool required(core_module::PavuInputField* field) {
        // Only a text that is exactly "*" counts, not a label that merely contains one.
        for (auto* text : field->findChildren<core_module::TextView*>())
            if (text->text() == QStringLiteral("*")) return true;
        return false;
    }
    // The fill beside the text: white while the field can be edited, grey while not.
    static QColor fillOf(core_module::PavuInputField* field) {
        // Four pixels in from the left edge at half height: a box 40 high is sampled at (4, 20),
        // then mapped into the field's coordinates.
        const QPoint inside = field->textBox()->mapTo(field, QPoint(4, field->textBox()->height() / 2));
        return field->grab().toImage().pixelColor(inside);
    }

    QWidget pageWindow;
    std::shared_ptr<core_module::AppRouter> appRouter;
    core_module::RouterView* view = nullptr;
    std::shared_ptr<core_module::AppNavigator> appNavigator;
    // Filled by the router view's error callback; the fixture doesn't check it, so a test that
    // cares looks here itself.
    std::vector<std::exception_ptr> errors;
    std::optional<QCoro::Task<std::optional<QVariant>>> pageTask;
};

}  // namespace pos_module::member_test
