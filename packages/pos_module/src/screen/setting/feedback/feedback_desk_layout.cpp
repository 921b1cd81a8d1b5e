/*
 * Draws the action cards of the settings view and runs the jobs behind their buttons. The
 * constructor builds the cards through actionCard, and a tap starts uploadLogs or updateResource
 * as a coroutine that nobody waits for. Either can outlast the widget, so after a co_await they
 * reach it only through a QPointer. The rebuild, its failure report and its undoing are done by
 * the functions of resource_rebuild. A job that runs to its end emits its signal if the view still
 * exists, whether or not the server or the rebuild succeeded.
 */
#include "pos_module/src/screen/setting/feedback/feedback_desk_layout.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/backup_logger_manager.h"
#include "pos_module/src/screen/setting/feedback/resource_rebuild.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Both tints are read as 0xAARRGGBB: the leading FF makes them opaque, so 0xFFE7F6EA is red E7,
// green F6 and blue EA.
const QColor kFeedbackUploadTint = QColor::fromRgba(0xFFE7F6EAu);
const QColor kFeedbackRebuildTint = QColor::fromRgba(0xFFE6F0FBu);

// Gives 0 when no user service is registered, the same value the constructor takes as having no
// current store.
qint64 feedbackCurrentStoreId() {
    const auto user = core_module::DI::tryGet<service_module::UserOpenService>();
    return user ? user->openUser().storeId : 0;
}

}  // namespace

FeedbackDeskLayout::FeedbackDeskLayout(QWidget* parent) : FeedbackDeskLayout(Params{}, parent) {}

FeedbackDeskLayout::FeedbackDeskLayout(Params params, QWidget* parent) : QWidget(parent), params_(params) {
    setObjectName(QStringLiteral("FeedbackDeskLayout"));
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {16, 16, 16, 16}, 16);
    column->addWidget(
        new core_module::TextView(s.system_setting(), core_module::R::style().titleMedium.bold()));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(16);
    cards->addWidget(actionCard(QStringLiteral("images/upload.svg"), kFeedbackUploadTint, s.upload_logs(),
                                s.upload(), &uploadButton_, [this] { (void)uploadLogs(); }));
    // Tested once, while the view is built: a store that becomes current later adds no card to an
    // existing view, and updateButton_ stays null.
    if (feedbackCurrentStoreId() != 0)
        cards->addWidget(actionCard(QStringLiteral("images/push_slash.svg"), kFeedbackRebuildTint,
                                    s.update_resource_library(), s.update_t(), &updateButton_,
                                    [this] { (void)updateResource(); }));
    cards->addStretch(1);
    column->addLayout(cards);
    column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::PavuCard(content, {.padding = QMargins(0, 0, 0, 0)}));
}

FeedbackDeskLayout::~FeedbackDeskLayout() = default;

// The returned card wraps the button, so the button itself is handed out through buttonOut, which
// is written without a test and must not be null.
QWidget* FeedbackDeskLayout::actionCard(const QString& icon, const QColor& tint, const QString& text,
                                        const QString& button, QWidget** buttonOut,
                                        std::function<void()> onTap) {
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 12);
    auto* iconBox = new core_module::PavuCard(new core_module::AssetImage(icon, QSizeF(28, 28)),
                                              {.padding = QMargins(10, 10, 10, 10), .color = tint});
    column->addWidget(iconBox, 0, Qt::AlignHCenter);
    column->addWidget(new core_module::TextView(text, core_module::R::style().bodyMedium), 0,
                      Qt::AlignHCenter);
    auto* label = new core_module::TextView(button, core_module::R::style().bodyMedium.withColor(Qt::white));
    auto* pill = new core_module::TWElevatedButton(
        label, {.onTap = std::move(onTap), .padding = QMargins(24, 6, 24, 6), .borderRadius = 100});
    pill->setAccessibleName(button);
    *buttonOut = pill;
    column->addWidget(pill, 0, Qt::AlignHCenter);
    return new core_module::PavuCard(content,
                                     {.padding = QMargins(24, 16, 24, 16),
                                      .border = core_module::BoxBorder{core_module::R::color().dividerGray}});
}

QCoro::Task<> FeedbackDeskLayout::uploadLogs() {
    QPointer<FeedbackDeskLayout> self(this);
    // Resolved before the first co_await, because params_ belongs to the view and may be gone when
    // the answer arrives.
    BackupLoggerManager* backup =
        params_.backupLogger ? params_.backupLogger : &BackupLoggerManager::instance();
    core_module::ToastUtils::showLoading(false);
    if (const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>()) {
        // A missing udid header becomes an empty string, and the request is sent all the same.
        const std::string udid = api->headers().get("udid").value_or(std::string());
        auto asking = api->createPosDeviceLog(udid, feedbackCurrentStoreId());
        const auto answer = co_await std::move(asking);
        if (answer.isRight()) {
            // Reached only with a right answer; after a left one the check timer is not touched
            // and no upload is started here.
            backup->stopCheckTimer();
            auto uploading = backup->uploadPending();  // not awaited
            (void)uploading;
        }
    }
    // Also reached without an ApiService or after a left answer. The backup may still be uploading
    // at this point, so logsUploadEnded does not mean that the files have arrived.
    core_module::ToastUtils::dismissLoading();
    if (self) Q_EMIT self->logsUploadEnded();
}

QCoro::Task<> FeedbackDeskLayout::updateResource() {
    // The coroutine's own copy keeps the bool alive for the last write below, which is made even
    // when the view has been deleted.
    const auto updating = updating_;
    // No co_await stands between the test and the set, so a second press handled by the event loop
    // finds the flag already true.
    if (*updating) co_return;
    *updating = true;
    QPointer<FeedbackDeskLayout> self(this);
    auto rebuilding = rebuildResourceLibrary();
    const auto failure = co_await std::move(rebuilding);
    // An empty result also covers a refusal by the bloc, so resourceUpdateEnded does not tell a
    // started download from a refused one.
    if (failure) {
        reportResourceRebuildFailure(*failure);
        // The flag is still true during the restore, so this view cannot start another rebuild
        // until that has finished.
        auto restoring = restoreAfterResourceRebuildFailure(*failure);
        co_await std::move(restoring);
    }
    *updating = false;
    if (self) Q_EMIT self->resourceUpdateEnded();
}

}  // namespace pos_module
