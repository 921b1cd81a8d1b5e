/*
 * Lays out the settings page: a fixed-width column with the profile card and the menu, and beside
 * it a panel with the view of the chosen entry. Both sides follow selectedItem_: select changes
 * it, then renderMenu puts new boxes into the tap areas and showView replaces the view. The tap
 * areas themselves are built once and stay as long as the page. Teardown has a fixed order,
 * because the card is subscribed to the cubit that the dispose bag closes.
 */
#include "pos_module/src/screen/setting/page/setting_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/src/screen/setting/feedback/feedback_desk_layout.h"
#include "pos_module/src/screen/setting/layout/print_setting_desk_layout.h"
#include "pos_module/src/screen/setting/page/setting_profile_card.h"
#include "service_module/src/pos/pos_events.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace pos_module {

namespace {

constexpr int kSettingLeftColumnWidth = 300;

// One menu entry: a rounded box, tinted with a theme border when chosen.
class SettingMenuEntryBox : public QWidget {
public:
    // The colours of the icon and the title are settled here, so a change of choice needs a new
    // box, which renderMenu makes.
    SettingMenuEntryBox(SettingItem item, bool chosen) : chosen_(chosen) {
        const QColor theme = core_module::R::colorThemeExtension().colors->theme;
        const QColor grey = core_module::R::color().text2;
        auto* row = core_module::rowLayout(this, {12, 10, 12, 10}, 8);
        row->addWidget(
            new core_module::AssetImage(settingItemIcon(item), QSizeF(20, 20), chosen ? theme : grey));
        const auto style = core_module::R::style().bodyMedium;
        row->addWidget(new core_module::TextView(
            settingItemTitle(item), chosen ? style.bold().withColor(theme) : style.withColor(grey)));
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor theme = core_module::R::colorThemeExtension().colors->theme;
        QColor tint = theme;
        // 0x1A is 26 of 255, so the tint is the theme colour at about 10% opacity.
        tint.setAlpha(0x1A);
        p.setPen(chosen_ ? QPen(theme, 1) : Qt::NoPen);
        p.setBrush(chosen_ ? tint : QColor(Qt::white));
        // The pen is centred on the outline, so the inset of half a pixel keeps the whole 1-pixel
        // border inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    bool chosen_;
};

QWidget* settingWhitePanel(QWidget* content) {
    auto* panel = new core_module::PavuCard(content, {.padding = QMargins(0, 0, 0, 0)});
    return panel;
}

}  // namespace

QWidget* settingItemView(SettingItem item) {
    // Stays null when the service behind an entry is not registered; the return then substitutes
    // an empty widget, so showView can add the result to its layout without a check.
    QWidget* view = nullptr;
    switch (item) {
        case SettingItem::password:
            if (const auto user = core_module::DI::tryGet<service_module::UserOpenService>())
                view = user->modifyPasswordPage();
            break;
        case SettingItem::version:
            if (const auto ui = core_module::DI::tryGet<service_module::UserUIService>())
                view = ui->upgradeVersionPage();
            break;
        case SettingItem::customTheme:
            if (const auto ui = core_module::DI::tryGet<service_module::UserUIService>())
                view = ui->customThemePage();
            break;
        case SettingItem::print:
            view = new PrintSettingDeskLayout;
            break;
        case SettingItem::feedback:
            view = new FeedbackDeskLayout;
            break;
    }
    return view ? view : new QWidget;
}

SettingPage::SettingPage(Params params, QWidget* parent) : BasePageState(parent) {
    setObjectName(QStringLiteral("SettingPage"));
    badgeColorIndex_ = params.randomColorIndex ? params.randomColorIndex()
                                               : static_cast<int>(QRandomGenerator::global()->bounded(2));
    cubit_ = SettingCubit::create(std::move(params.cubit));
    // The lambda holds its own reference, which keeps the cubit alive until the bag lets go of it;
    // the check avoids closing it a second time.
    disposeBag().add(std::function<void()>([cubit = cubit_] {
        if (!cubit->isClosed()) cubit->close();
    }));
    // The event can ask for the password entry from outside the page. The QPointer turns null when
    // the page is destroyed, so a late event does nothing.
    auto password = core_module::EventHub::on<service_module::OpenPosDesktopSettingPasswordEvent>().listen(
        [self = QPointer<SettingPage>(this)](const service_module::OpenPosDesktopSettingPasswordEvent&) {
            if (self) self->select(SettingItem::password);
        });
    disposeBag().add(std::move(password));

    auto* row = core_module::rowLayout(this, {12, 12, 12, 12}, 12);
    auto* left = new QWidget;
    left->setFixedWidth(kSettingLeftColumnWidth);
    auto* leftColumn = core_module::columnLayout(left, {}, 12);
    profileCard_ = new SettingProfileCard(cubit_, badgeColorIndex_);
    leftColumn->addWidget(profileCard_);
    leftColumn->addWidget(buildMenu(), 1);
    row->addWidget(left);

    viewArea_ = new QWidget;
    viewArea_->setObjectName(QStringLiteral("settingViewArea"));
    auto* viewLayout = new QVBoxLayout(viewArea_);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(settingWhitePanel(viewArea_), 1);

    initState();
    // select would return early for the starting entry, since selectedItem_ already holds it, so
    // the first drawing calls both steps directly. They need the tap areas from buildMenu and the
    // layout of viewArea_, hence their place at the end.
    renderMenu();
    showView();
}

SettingPage::~SettingPage() {
    // the card listens to the cubit: it goes first, then the bag closes the cubit
    delete layout();
    // Deleting a layout leaves its widgets alive. Left to the QWidget destructor they would go
    // only after dispose() had closed the cubit, so they are deleted here, the card and the
    // current view among them.
    for (auto* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    profileCard_ = nullptr;
    dispose();
}

QWidget* SettingPage::buildMenu() {
    auto* entries = new QWidget;
    auto* column = core_module::columnLayout(entries, {}, 8);
    for (const SettingItem item : kSettingMenuOrder) {
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        // the entries switch the view beside them, as tabs do: the view's own buttons may share a name
        tap->setProperty("accessibleRole", QStringLiteral("pageTab"));
        tap->setAccessibleName(settingItemTitle(item));
        tap->setOnTap([this, item] { select(item); });
        // renderMenu casts the stored widgets back to SingleGestureDetector, so nothing else may
        // go into this map. The areas are still without a box at this point.
        menuEntries_[item] = tap;
        column->addWidget(tap);
    }
    column->addStretch(1);
    return new core_module::PavuCard(entries, {.padding = QMargins(12, 12, 12, 12)});
}

QWidget* SettingPage::menuEntry(SettingItem item) const {
    const auto it = menuEntries_.find(item);
    return it == menuEntries_.end() ? nullptr : it->second;
}

void SettingPage::select(SettingItem item) {
    // Tapping the entry already shown keeps its view, along with anything typed into it.
    if (item == selectedItem_) return;
    // Set before the two calls, as both read the choice from this field.
    selectedItem_ = item;
    renderMenu();
    showView();
}

void SettingPage::renderMenu() {
    for (const auto& [item, widget] : menuEntries_) {
        auto* tap = static_cast<zu_devora_zar::SingleGestureDetector*>(widget);
        // select may be running inside this detector's own tap handler, so the old box is deleted
        // later instead of at once.
        if (auto* old = tap->child()) old->deleteLater();
        tap->setChild(new SettingMenuEntryBox(item, item == selectedItem_));
        tap->setProperty("chosen", item == selectedItem_);
        tap->setProperty("selected", item == selectedItem_);
    }
}

void SettingPage::showView() {
    if (currentView_) {
        // a view may still await an answer: it goes once control is back in the event loop
        currentView_->hide();
        // Leaving the layout does not change the parent: the old view is still a child of
        // viewArea_ and goes with it if the page is destroyed first.
        viewArea_->layout()->removeWidget(currentView_);
        currentView_->deleteLater();
    }
    currentView_ = settingItemView(selectedItem_);
    viewArea_->layout()->addWidget(currentView_);
    currentView_->show();  // a child added to a shown page stays hidden otherwise
}

// The page is created without a parent, so the caller has to take it over.
QWidget* buildSettingRoutePage(const core_module::PageRouteInfo&) {
    return new SettingPage;
}

}  // namespace pos_module
