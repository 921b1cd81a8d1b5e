/*
 * Puts together the page that shows the installed version and offers a manual update check, once
 * for the desktop and once for the phone. The shared constructor settles the parameters and
 * subscribes to the update bloc; the two subclasses then call build and, last, initState. A tap
 * only adds an event to the bloc: the answer comes back separately, as a state on the bloc's
 * stream.
 */
#include "user_module/src/presentation/layout/app_version_layout.h"

#include "config_module/src/app_facts.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/component/toast.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "user_module/src/application/upgrade_version/upgrade_rules.h"

#include <QLabel>
#include <QVBoxLayout>

namespace user_module {

QString AppVersionLayout::installedVersionText(const QString& versionName, const QString& buildNumber) {
    return versionName + QLatin1Char('.') + buildNumber + QLatin1Char(' ');
}

AppVersionLayout::AppVersionLayout(Params params, bool toastResult, QWidget* parent)
    : BasePageState(parent), params_(std::move(params)), toastResult_(toastResult) {
    // A bloc given by the caller wins over the one in DI. Both may be absent, so the subscription
    // below and the button's tap each check for null.
    if (!params_.bloc) params_.bloc = core_module::DI::tryGet<AppUpgradeBloc>();
    const auto& facts = config_module::AppFacts::current();
    // Each text falls back by itself: a caller may set the version name alone and still get the
    // application's build number.
    if (params_.versionName.isEmpty()) params_.versionName = facts.version;
    if (params_.buildNumber.isEmpty()) params_.buildNumber = facts.buildNumber;
    if (params_.bloc) {
        disposeBag().add(params_.bloc->stream().listen(
            [this](const AppUpdateState& state) { listenerByUpdateState(state); }));
    }
}

// A null top is left out. The stretches before and after the label and button keep the pair
// vertically centred in the height that remains.
void AppVersionLayout::build(QWidget* top, const QString& label) {
    auto* column = core_module::columnLayout(this, {}, 24);
    if (top) column->addWidget(top);
    column->addStretch();

    auto* box = new QLabel(this);
    box->setAlignment(Qt::AlignCenter);
    box->setMargin(16);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, core_module::R::color().backgroundGray);
    box->setPalette(palette);
    const QString installed = installedVersionText(params_.versionName, params_.buildNumber);
    box->setText(label.isEmpty() ? installed : label + QStringLiteral(": ") + installed);
    version_ = box;
    column->addWidget(box, 0, Qt::AlignHCenter);

    const QString text = user_module::UserTexts::current().version_update();
    auto* button = core_module::PrimaryButton::full(text, {.onTap = [this] {
                                                        if (!params_.bloc) return;
                                                        params_.bloc->add(AppCheckUpdate{
                                                            .withLoading = false,
                                                            .manual = true,
                                                            .toastResult = toastResult_,
                                                        });
                                                    }});
    button->setAccessibleName(text);
    button->setMinimumWidth(200);
    update_ = button;
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
}

// The comparison is strict: an installed build 86 against an offered 86 counts as up to date and
// toasts, while an offered 87 stays silent here.
void AppVersionLayout::listenerByUpdateState(const AppUpdateState& state) {
    // the build number alone: the runner's patch version is not asked here
    const bool newer = buildNumberOrOne(params_.buildNumber) < offeredVersionCode(state.upgradeEntity);
    if (!newer) core_module::showToast(user_module::UserTexts::current().you_are_using_the_latest_version());
}

AppVersionPC::AppVersionPC(Params params, QWidget* parent)
    : AppVersionLayout(std::move(params), true, parent) {
    build(nullptr, user_module::UserTexts::current().pos_current_version());
    initState();
}

AppVersionMobile::AppVersionMobile(Params params, QWidget* parent)
    : AppVersionLayout(std::move(params), false, parent) {
    // The bar is made without a parent; build puts it first in the column, which gives it one.
    auto* bar = new core_module::PavuAppBar({.title = user_module::UserTexts::current().version_t()});
    build(bar, QString());
    initState();
}

}  // namespace user_module
