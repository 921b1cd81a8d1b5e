/*
 * Shows a spinner, the store choice or a no-stores text, depending on the phase of the
 * SelectStorePageState it owns. The constructor starts the load, and the state calls render back
 * when the stores are known. A choice in the store field is written into the state, and Continue
 * has the state apply it and leave the page. The no-stores view offers a logout instead.
 */
#include "user_module/src/presentation/screen/select_store/select_store_page.h"

#include "config_module/src/flavor.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "core_module/src/ui/loading/custom_loading.h"
#include "service_module/src/user/user_open_service.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/manager/user_manager.h"
#include "user_module/src/presentation/screen/select_store/store_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr const char* kSelectStoreDebugPath = "/debug";

core_module::TWElevatedButton* selectStoreButton(const QString& text, std::function<void()> onTap) {
    return core_module::TWElevatedButton::withText(text, {.onTap = std::move(onTap), .height = 44});
}

// Logs out through UserOpenService when one is registered and falls back to UserManager otherwise.
// tryGet may come back empty, which is why the first branch is conditional.
QCoro::Task<> selectStoreLogout() {
    if (auto service = core_module::DI::tryGet<service_module::UserOpenService>()) {
        auto leaving = service->logoutCurrentUser();
        co_await std::move(leaving);
        co_return;
    }
    auto leaving = core_module::DI::get<UserManager>()->logout();
    co_await std::move(leaving);
}

}  // namespace

// The callback given to the state uses stack_, which is set only in the body below. That works
// because the state calls it from loadCompany alone, not from its constructor.
SelectStorePage::SelectStorePage(QString company, QString application, QWidget* parent)
    : QWidget(parent),
      state_(std::make_unique<SelectStorePageState>(std::move(company), std::move(application),
                                                    [this] { render(); })),
      spinner_(new core_module::CustomLoading(40, 1000, 4)) {
    const user_module::UserTexts s = user_module::UserTexts::current();
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    core_module::PavuAppBar::Params bar;
    bar.title = s.store_t();
    bar.leading = new QWidget;  // no way back: the page is the only route
    column->addWidget(new core_module::PavuAppBar(std::move(bar), this));
    auto* body = new QWidget(this);
    stack_ = new QStackedLayout(body);
    auto* spinnerBox = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinner_->setFixedSize(40, 40);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    // The first widget added to a QStackedLayout becomes the current one, so the spinner shows
    // until render picks another view.
    stack_->addWidget(spinnerBox);
    column->addWidget(body, 1);
    // Started last because a QCoro task runs at once up to its first suspension. If the cache read
    // finishes without suspending, render is called before this line returns and needs stack_ to
    // be ready.
    auto loading = state_->loadCompany();
    (void)loading;  // renders when done
}

// Destroying state_ releases its lifetime token, so a load still waiting for the cache returns
// without calling render on this page.
SelectStorePage::~SelectStorePage() = default;

// Builds each view on first need and keeps it, so a repeated call only switches the stack and the
// store field keeps its choice.
void SelectStorePage::render() {
    switch (state_->phase()) {
        case SelectStorePageState::Phase::loading:
            // The spinner is already the current widget in this phase.
            return;
        case SelectStorePageState::Phase::stores:
            if (!panel_) stack_->addWidget(panel_ = buildPanel());
            stack_->setCurrentWidget(panel_);
            return;
        case SelectStorePageState::Phase::noStores:
            if (!noStores_) stack_->addWidget(noStores_ = buildNoStores());
            stack_->setCurrentWidget(noStores_);
            return;
    }
}

QWidget* SelectStorePage::buildPanel() {
    const user_module::UserTexts s = user_module::UserTexts::current();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("selectStoreCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#selectStoreCard { background: white; }"));  // not its children
    auto* column = core_module::columnLayout(card, {24, 24, 24, 24}, 16);
    auto* logo = core_module::namedTapArea(
        new core_module::AssetImage(QStringLiteral("images/ic_launcher.png"), QSizeF(153, 153)),
        QStringLiteral("PavuPOS"), [this] { tapLogo(); });
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(new QLabel(s.choose_your_store()), 0, Qt::AlignHCenter);
    // StoreView reports only later choices, not its starting one. Both it and the state begin with
    // the first store, so Continue works even if the field is never touched.
    storeView_ = new StoreView(
        state_->stores(), [this](const data_module::StoreEntity& store) { state_->setSelectedStore(store); });
    column->addWidget(storeView_);
    continue_ = selectStoreButton(s.continue_t(), [this] {
        auto entering = state_->nextPage();
        (void)entering;  // the page goes away when done
    });
    column->addWidget(continue_);
    column->addStretch();
    scroll->setWidget(card);
    return scroll;
}

QWidget* SelectStorePage::buildNoStores() {
    const user_module::UserTexts s = user_module::UserTexts::current();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addStretch();
    auto* text = new QLabel(s.you_have_no_available_stores());
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    // The lambda captures nothing, so the logout does not depend on this page while it runs.
    backToLogin_ = selectStoreButton(s.sign_in_with_a_different_account(), [] {
        auto leaving = selectStoreLogout();
        (void)leaving;  // the sign-in replaces the page
    });
    column->addWidget(backToLogin_, 0, Qt::AlignHCenter);
    column->addStretch();
    return box;
}

void SelectStorePage::tapLogo() {
    // In the prod flavor the tap does nothing; every other flavor opens the debug route.
    if (config_module::F::appFlavor() == config_module::Flavor::prod) return;
    auto opening = core_module::DI::get<core_module::AppNavigator>()->pushName(
        QString::fromLatin1(kSelectStoreDebugPath));
    (void)opening;
}

}  // namespace user_module
