/*
 * Shows the user's details and lets a tap on the head image replace it. The constructor copies the
 * details out of UserOpenService and lays them out once; afterwards only the picture changes,
 * through logo_ and renderAvatar(). pickImage() is a detached coroutine that picks, updates the
 * server, then the card, then the stored user information, in that order. It can outlive the card,
 * so it holds the card through a QPointer and tests it again after waiting.
 */
#include "user_module/src/presentation/profile/user_profile_card.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/abs_file_picker.h"
#include "service_module/src/user/user_open_service.h"
#include "user_module/src/api/head_image_api.h"
#include "user_module/src/helper/upload_file/base_upload_file.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr int kProfileAvatarSide = 80;
// The alpha byte comes first, so this is opaque; fromRgba() is the conversion that keeps it.
constexpr QRgb kProfileCardGrey = 0xFF667085;

}  // namespace

UserProfileCard::UserProfileCard(QWidget* parent) : UserProfileCard(Options{}, parent) {}

UserProfileCard::UserProfileCard(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    // Without the service the four strings stay empty and the card still builds. An absent head
    // image also becomes an empty string, which renderAvatar() takes as the sign to show the
    // default picture.
    if (auto open = core_module::DI::tryGet<service_module::UserOpenService>()) {
        userName_ = open->currentUserName();
        email_ = open->currentUserEmail();
        companyName_ = open->currentCompanyName().value_or(QString());
        logo_ = open->headImg().value_or(QString());
    }
    core_module::styleWhiteCard(*this, QStringLiteral("userProfileCard"), 8);
    core_module::dropShadow(*this, QColor(0, 0, 0, 20), QPointF(0, 2), 12);

    const auto& style = core_module::R::style();
    auto* column = core_module::columnLayout(this, {16, 24, 16, 24}, 8);

    auto* avatarHolder = new QWidget;
    avatarHolder->setFixedSize(kProfileAvatarSide, kProfileAvatarSide);
    // The detector fills the holder and must exist before renderAvatar() runs, since the picture
    // is set as its child.
    avatar_ = new zu_devora_zar::SingleGestureDetector(avatarHolder);
    avatar_->setGeometry(0, 0, kProfileAvatarSide, kProfileAvatarSide);
    avatar_->setAccessibleName(QStringLiteral("Head image"));
    avatar_->setOnTap([this] {
        auto picking = pickImage(this);
        (void)picking;  // runs on by itself
    });
    auto* badge = new core_module::AssetImage(QStringLiteral("images/ic_green_xthin.svg"), QSizeF(18, 18),
                                              std::nullopt, false, avatarHolder);
    // 80 - 18 = 62, so the badge covers 62 to 80 on both axes, the bottom right corner of the
    // avatar.
    badge->setGeometry(kProfileAvatarSide - 18, kProfileAvatarSide - 18, 18, 18);
    // The badge lies above the detector as a later sibling; without this it would swallow taps on
    // that corner.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(avatarHolder, 0, Qt::AlignHCenter);

    auto* name = new core_module::TextView(userName_, style.titleMedium.bold());
    name->setObjectName(QStringLiteral("userName"));
    name->setMaxLines(2);
    column->addWidget(name, 0, Qt::AlignHCenter);
    const auto grey = style.bodyMedium.withColor(QColor::fromRgba(kProfileCardGrey));
    column->addWidget(new core_module::TextView(email_, grey), 0, Qt::AlignHCenter);
    column->addWidget(new core_module::TextView(companyName_, grey), 0, Qt::AlignHCenter);
    renderAvatar();
}

// Builds a new picture widget from logo_ each time and points avatarImage_ at it. The tap handler
// belongs to avatar_, so it survives the swap. A pointer to the earlier picture should not be kept
// across a call.
void UserProfileCard::renderAvatar() {
    if (logo_.isEmpty())
        avatarImage_ = new core_module::AssetImage(QStringLiteral("images/ic_def_avator.svg"),
                                                   QSizeF(kProfileAvatarSide, kProfileAvatarSide));
    else
        avatarImage_ = core_module::ImageUtils::networkImage(
            logo_, {.radius = 8,
                    .fit = core_module::ImageFit::cover,
                    .height = kProfileAvatarSide,
                    .placeholder = QStringLiteral("images/ic_def_avator.svg"),
                    .width = kProfileAvatarSide});
    avatarImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    avatar_->setChild(avatarImage_);
}

// Static, with the guarded pointer as a by-value parameter, so the coroutine frame owns the guard
// and nothing relies on the card staying alive during a wait.
QCoro::Task<> UserProfileCard::pickImage(QPointer<UserProfileCard> self) {
    if (!self) co_return;
    auto controller = std::make_shared<core_module::PavuFilePickerController>(
        core_module::PavuFileType::image, std::make_shared<core_module::ImageCompressProcess>(), 1,
        std::make_shared<BaseUploadFile>());
    // The card's options are read here, before the first wait, while self is known to be valid.
    if (self->options_.albumPicker) controller->setPicker(self->options_.albumPicker);
    auto picking = controller->pickFile();
    const auto picked = co_await std::move(picking);
    // No result or an empty list ends the change quietly, and it also guards the front() call
    // below.
    if (!picked || picked->empty()) co_return;

    const QString url = picked->front().url;
    const auto open = core_module::DI::get<service_module::UserOpenService>();
    // Kept in a local so that the service behind *api stays held for the whole request.
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto updating = updateHeadImg(*api, open->salesmanId().toStdString(), url.toStdString());
    const auto result = co_await std::move(updating);
    // On failure the user sees the server's message, and both the card and the stored information
    // keep the old picture.
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return;
    }
    // The card may have gone during the upload or the request. Only the redraw is skipped then:
    // the server already has the new picture, so the stored information must still follow.
    if (self) {
        self->logo_ = url;
        self->renderAvatar();
    }
    auto manager = core_module::DI::get<UserManager>();
    auto info = manager->userInfo();
    if (!info) co_return;
    info->headImg = url.toStdString();
    auto storing = manager->setUserInfo(std::move(info));
    co_await std::move(storing);
}

}  // namespace user_module
