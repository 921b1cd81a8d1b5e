/*
 * Shows one customer: a header with photo, actions and figures, and tabs below it. The bloc's
 * state drives the page. The constructor draws the current state and render runs again for each
 * later one, replacing the header and the overview while the tab frame from buildContent stays.
 * Taps go back to the bloc as events or open another route. Tasks that wait for an answer hold a
 * QPointer to the page and test it before they touch the page again, as it may be closed
 * meanwhile. The user's permissions decide which tabs and actions are there at all.
 */
#include "erp_module/src/customer/screen/customer_detail_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/document_currency.h"
#include "erp_module/src/customer/bloc/customer_detail_bloc.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/customer/widget/customer_visit.h"
#include "erp_module/src/customer/widget/icon_label.h"
#include "erp_module/src/customer/widget/statistics_text.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/location/service/geo_location_service.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/ui/bottom_single_choose_dialog.h"
#include "erp_module/src/ui/erp_bar_icon.h"
#include "erp_module/src/visit/api/erp_visit_process_api.h"
#include "erp_module/src/visit/screen/visit_process_route.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMimeDatabase>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// The symbol of the customer's currency; a customer saved without one (a new one) deals in the
// company's, so its figures never read "()".
QString customerDetailCurrency(const CustomerEntity& customer) {
    // The nested record's symbol comes first, then the customer's code, and an empty one of either
    // is passed over. A customer with the code "EUR" and an empty symbol hands on "EUR"; one with
    // neither hands on nothing.
    std::optional<std::string> named;
    if (customer.currencyDTO && !customer.currencyDTO->currencySymbol.empty())
        named = customer.currencyDTO->currencySymbol;
    else if (customer.currencyCode && !customer.currencyCode->empty())
        named = customer.currencyCode;
    return documentCurrencySymbol(named);
}

// The arrive status of a visit not started: the rules that may start one are offered.
constexpr int64_t kCustomerDetailNoTaskYet = 3;

// Asks the user service anew at each call. Without that service the answer is a default-built
// permission set, so callers need no null test.
service_module::OpenUserPermission customerDetailPermission() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->permission() : service_module::OpenUserPermission{};
}

// A missing id gives an empty text, not "0". visitOf relies on this when a status comes without a
// task.
QString customerDetailIdText(const std::optional<int64_t>& id) {
    return id ? QString::number(*id) : QString();
}

void customerDetailPushVisit(QString comBuyerId, QString mainTaskId, QString mainTaskRuleId) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // What push returns is not awaited, so the caller goes on at once.
    auto pushed = navigator->push(
        visitProcessRoute(std::move(comBuyerId), std::move(mainTaskId), std::move(mainTaskRuleId)));
    (void)pushed;
}

QCoro::Task<> customerDetailAskForSettings() {
    const auto s = erp_module::ErpTexts::current();
    core_module::PavuConfirmDialog dialog{
        .title = s.tip(), .content = s.tip_content_permission(), .confirmText = s.set_up(), .onConfirm = [] {
            auto opening = LocationUtils::geoLocationService()->openLocationSettings();
            (void)opening;
        }};
    // The answer is not needed: onConfirm opens the settings, and any other way out of the dialog
    // does nothing.
    const auto answered = co_await dialog.show();
    (void)answered;
}

core_module::TextView* customerDetailLabel(const QString& text, const core_module::TextStyle& style) {
    auto* label = new core_module::TextView(text, style);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Absent and empty mean the same to this page: neither gets a row in the overview, and such a
// phone number leaves the call action disabled.
bool customerDetailFilled(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The shown customer's contact phone, read when the call is confirmed.
class CustomerDetailPhone : public CustomerPhoneSource {
public:
    // The bloc is only borrowed and must outlive this object; CustomerDetailPage owns both.
    explicit CustomerDetailPhone(const CustomerDetailBloc* bloc) : bloc_(bloc) {}
    std::optional<QString> contactPhone() const override {
        const auto& customer = bloc_->state().customer;
        // No loaded customer and no filled number both answer with none.
        if (!customer || !customerDetailFilled(customer->contactPhone)) return std::nullopt;
        return core_module::textOrEmpty(customer->contactPhone);
    }

private:
    const CustomerDetailBloc* bloc_;
};

// A header action by name; a disabled one ignores taps.
IconLabel* customerDetailIconLabel(const QString& objectName, const QString& icon, const QString& label,
                                   bool enabled, std::function<void()> onTap) {
    auto* tap = new IconLabel({.icon = icon, .label = label, .onTap = std::move(onTap), .enabled = enabled});
    tap->setObjectName(objectName);
    return tap;
}

}  // namespace

// Gives the first photo address whose file extension is that of an image. MatchExtension goes by
// the name alone, so nothing is opened or loaded. With "scan.pdf" and then "face.jpg" in the list,
// the answer is "face.jpg".
std::optional<QString> customerDetailAvatar(const CustomerEntity& customer) {
    const QMimeDatabase types;
    for (const auto& url : customer.headImgList.value_or(List<std::string>{})) {
        const QString address = QString::fromStdString(url);
        // fileName() looks at the path only, so "a.png?size=2" is judged as "a.png". An address
        // ending in "/" has an empty name and is skipped.
        const QString name = QUrl(address).fileName();
        if (!name.isEmpty() && types.mimeTypeForFile(name, QMimeDatabase::MatchExtension)
                                   .name()
                                   .startsWith(QStringLiteral("image/")))
            return address;
    }
    return std::nullopt;
}

// Builds the menu in a fixed order from the customer's status and the user's permissions. An
// active customer with audit status 1 gives a user with all permissions revokeApproval, deactivate
// and remove. The result may be empty, and buildActions then leaves the whole menu out.
std::vector<CustomerDetailAction> customerDetailMenu(const CustomerEntity& customer,
                                                     const service_module::OpenUserPermission& permission) {
    std::vector<CustomerDetailAction> entries;
    // The status must be exactly 0 here and 1 below, so a customer without a status gets neither
    // entry.
    if (customer.auditStatus == 0 && permission.customerExamine)
        entries.push_back(CustomerDetailAction::approve);
    if (customer.auditStatus == 1 && permission.customerReverse)
        entries.push_back(CustomerDetailAction::revokeApproval);
    // An absent state counts as inactive, so activate is offered for it. At most one of activate
    // and deactivate can appear.
    const bool active = customer.state.value_or(false);
    if (!active && permission.customerEnabled) entries.push_back(CustomerDetailAction::activate);
    if (active && permission.customerDisabled) entries.push_back(CustomerDetailAction::deactivate);
    if (permission.customerDestroy) entries.push_back(CustomerDetailAction::remove);
    return entries;
}

QString customerDetailActionLabel(CustomerDetailAction action) {
    const auto s = erp_module::ErpTexts::current();
    switch (action) {
        case CustomerDetailAction::approve:
            return s.approved();
        case CustomerDetailAction::revokeApproval:
            return s.revoke_approval();
        case CustomerDetailAction::activate:
            return s.enable();
        case CustomerDetailAction::deactivate:
            return s.disable();
        case CustomerDetailAction::remove:
            return s.delete_();
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new action has no label.
    return {};
}

std::vector<CustomerOverviewRow> customerOverviewRows(const CustomerEntity& customer,
                                                      const std::vector<CustomFieldEntity>& customFields) {
    const auto s = erp_module::ErpTexts::current();
    std::vector<CustomerOverviewRow> rows;
    // Rows without text are dropped here, so callers hand over optional values without testing
    // them first.
    const auto add = [&rows](const QString& label, const std::optional<std::string>& value,
                             bool navigates = false) {
        if (customerDetailFilled(value)) rows.push_back({label, core_module::textOrEmpty(value), navigates});
    };
    add(s.email_t(), customer.email);
    if (customerDetailFilled(customer.contactPhone))  // its "+" and digits in order in Arabic too
        rows.push_back(
            {s.phone_number(), core_module::leftToRightRun(core_module::textOrEmpty(customer.contactPhone))});
    add(s.contact_person(), customer.contactName);
    // The map icon needs at least one filled part of the address; what fullAddress() returns does
    // not decide it.
    const bool anyAddressPart =
        customerDetailFilled(customer.address) || customerDetailFilled(customer.cityName) ||
        customerDetailFilled(customer.provinceName) || customerDetailFilled(customer.regionName) ||
        customerDetailFilled(customer.countryName);
    add(s.address(), customer.fullAddress(), anyAddressPart);
    add(s.price_tier(), customer.gradeData ? customer.gradeData->name : std::nullopt);
    const auto values = customer.userField.value_or(List<CustomFieldValueEntity>{});
    // Follows the order of the definitions, not of the stored values. A stored value whose field
    // is no longer defined is not shown, nor is an empty one.
    for (const auto& field : customFields) {
        const auto found =
            std::find_if(values.begin(), values.end(),
                         [&field](const CustomFieldValueEntity& value) { return value.key == field.field; });
        if (found != values.end() && !found->value.empty())
            rows.push_back({QString::fromStdString(field.fieldName), QString::fromStdString(found->value)});
    }
    add(s.notes(), customer.data);
    return rows;
}

CustomerDetailPage::CustomerDetailPage(int64_t id, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), bloc_(std::make_unique<CustomerDetailBloc>(id)) {
    setObjectName(QStringLiteral("CustomerDetailPage"));
    auto* content = new QWidget;
    auto* page = core_module::columnLayout(content, {}, 0);
    QList<QWidget*> barActions;
    if (customerDetailPermission().customerEdit) {
        // The tap handler holds a guarded pointer and not the bare page, so a tap handled after
        // the page has gone does nothing.
        QPointer<CustomerDetailPage> self(this);
        edit_ = new core_module::PavuActionIcon(QStringLiteral("images/ic_eidt.svg"),
                                                {.padding = kErpBarIconPadding, .onTap = [self] {
                                                     if (self) self->editCustomer();
                                                 }});
        edit_->setObjectName(QStringLiteral("customerDetailEdit"));
        // The name goes to the tap area inside the icon, as that is what the user triggers.
        if (auto* area = edit_->findChild<zu_devora_zar::SingleGestureDetector*>())
            area->setAccessibleName(erp_module::ErpTexts::current().edit());
        barActions << edit_;
    }
    page->addWidget(new core_module::PavuAppBar(
        {.title = erp_module::ErpTexts::current().customer_details_t(), .actions = barActions}));
    // Holds only the loading page for now; render adds the failure page and the content the first
    // time each is needed.
    stack_ = new QStackedWidget;
    auto* loading = new core_module::LoadingIndicator;
    loading->setFixedSize(40, 40);
    loading_ = new QWidget;
    auto* loadingBox = new QVBoxLayout(loading_);
    loadingBox->addWidget(loading, 0, Qt::AlignHCenter | Qt::AlignTop);
    stack_->addWidget(loading_);
    page->addWidget(stack_, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    // the visit reads where the salesman is
    if (customerDetailPermission().crmAppVssAdd) {
        auto tracking = LocationUtils::startTracking();
        (void)tracking;
    }
    // Made before the first render, since the call action built there reads phone_ when it is
    // tapped.
    phone_ = std::make_unique<CustomerDetailPhone>(bloc_.get());
    // The current state is drawn by hand, and the listener takes over for the states that follow.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const CustomerDetailState& state) { render(state); });
}

CustomerDetailPage::~CustomerDetailPage() {
    // The listener holds a bare pointer to the page, so it is cancelled first; a state sent while
    // the bloc closes then cannot reach a page that is being destroyed.
    states_.cancel();
    bloc_->close();
}

void CustomerDetailPage::render(const CustomerDetailState& state) {
    // Everything the last header and overview left behind is forgotten first, as buildHeader and
    // buildOverview fill it again and a loading or failed page shows none of it. Without the
    // clearing, figures_ would grow with each state: three entries after the first, six after the
    // second.
    visit_ = nullptr;
    call_ = nullptr;
    newSales_ = nullptr;
    more_ = nullptr;
    avatar_ = nullptr;
    menu_.clear();
    overviewRows_.clear();
    figures_.clear();
    if (state.pageState == CustomerDetailPageState::loading) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    // A state without a customer is treated like an error, so everything after this branch may
    // rely on having one.
    if (state.pageState == CustomerDetailPageState::error || !state.customer) {
        if (!failed_) {
            failed_ =
                new core_module::ListEmptyView({.text = erp_module::ErpTexts::current().data_is_empty()});
            stack_->addWidget(failed_);
        }
        stack_->setCurrentWidget(failed_);
        return;
    }
    if (!content_) buildContent();
    // deleteLater leaves the removal to the event loop, so a handler of the old header that is
    // still running when the state arrives does not lose its widget.
    if (header_) header_->deleteLater();
    header_ = buildHeader(state);
    headerBox_->addWidget(header_);
    if (overview_) overview_->deleteLater();
    overview_ = buildOverview(state);
    // Index 0 places it above the stretch from buildContent, which keeps a short overview at the
    // top. overviewBox_ is set by now, as customerDetailTabs lists the overview for everyone.
    overviewBox_->insertWidget(0, overview_);
    stack_->setCurrentWidget(content_);
}

// The overview comes first and needs no permission, so the list is never empty and index 0 is
// valid. Positions depend on the permissions: with crmVisitrecordsSee but not sorSee, the visit
// tab is at index 1, not 2. Look a tab up by its kind, as selectTab does.
std::vector<CustomerDetailTab> customerDetailTabs(const service_module::OpenUserPermission& permission) {
    std::vector<CustomerDetailTab> tabs{CustomerDetailTab::overview};
    if (permission.sorSee) tabs.push_back(CustomerDetailTab::transactions);
    if (permission.crmVisitrecordsSee) tabs.push_back(CustomerDetailTab::visit);
    return tabs;
}

// Runs once, when the first customer arrives; render skips it as soon as content_ is set. The tabs
// therefore keep to the permissions of that moment, while the actions in the header are decided
// again at each render.
void CustomerDetailPage::buildContent() {
    const auto s = erp_module::ErpTexts::current();
    const auto& colors = core_module::R::color();
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("customerDetailContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(8);
    // An empty holder keeps the header's place above the tabs while render swaps the header inside
    // it.
    auto* headerHolder = new QWidget;
    headerBox_ = new QVBoxLayout(headerHolder);
    headerBox_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(headerHolder);

    tabKinds_ = customerDetailTabs(customerDetailPermission());
    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("customerDetailTabs"));
    tabs_->setAccessibleName(s.customer_details_t());
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setDrawBase(false);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 8px 12px; min-height: 24px; border: none; border-bottom: 3px "
                       "solid transparent; }"
                       "QTabBar::tab:selected { font-weight: bold; border-bottom: 3px solid %1; }")
            .arg(colors.theme.name()));
    pages_ = new QStackedWidget;
    // One index serves tabKinds_, tabs_ and pages_, so each case must add exactly one tab and one
    // page. A case that added only one of them would shift all pages after it.
    for (const auto kind : tabKinds_) {
        switch (kind) {
            case CustomerDetailTab::overview: {
                tabs_->addTab(s.overview());
                auto* overviewHolder = new QWidget;
                overviewBox_ = new QVBoxLayout(overviewHolder);
                overviewBox_->setContentsMargins(0, 0, 0, 20);
                overviewBox_->addStretch(1);
                pages_->addWidget(
                    core_module::transparentScroll(QStringLiteral("customerOverviewScroll"), overviewHolder));
                break;
            }
            case CustomerDetailTab::transactions:
                tabs_->addTab(s.transactions());
                // Without a factory in the options an empty widget takes the place, which keeps
                // the pages in step with the tabs.
                transactions_ = options_.transactions ? options_.transactions(*bloc_) : new QWidget;
                pages_->addWidget(transactions_);
                break;
            case CustomerDetailTab::visit: {
                tabs_->addTab(s.visit());
                // Left empty here; showTab puts the visit records in when the tab is chosen.
                auto* visitHolder = new QWidget;
                visitBox_ = new QVBoxLayout(visitHolder);
                visitBox_->setContentsMargins(0, 0, 0, 0);
                pages_->addWidget(visitHolder);
                break;
            }
        }
    }
    // as wide as the page: the tabs start at the left and scroll only when they outgrow it
    column->addWidget(tabs_);
    column->addWidget(pages_, 1);
    // Connected only after the tabs are in: QTabBar reports a current tab as soon as the first is
    // added, when the other pages do not exist yet. That first report is missed on purpose, so
    // showTab(0) is called by hand below.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { showTab(index); });
    stack_->addWidget(content_);
    showTab(0);
}

void CustomerDetailPage::showTab(int index) {
    // QTabBar reports -1 when it has no current tab; the upper bound protects the lookup in
    // tabKinds_.
    if (index < 0 || index >= int(tabKinds_.size())) return;
    const auto& colors = core_module::R::color();
    // The style sheet gives no text colour for the tabs, so the chosen one is coloured here and
    // the others are set back.
    for (int i = 0; i < tabs_->count(); ++i)
        tabs_->setTabTextColor(i, i == index ? colors.theme : colors.text2);
    // the visit records start again from their first page each time their tab shows
    if (visitTab_) {
        // Deleted at once, which also takes it out of visitBox_. The records thus exist only while
        // their tab is chosen, and at most one set is in the layout.
        delete visitTab_;
        visitTab_ = nullptr;
    }
    if (tabKinds_[std::size_t(index)] == CustomerDetailTab::visit) {
        visitTab_ = new CustomerVisit(bloc_->customerId());
        visitBox_->addWidget(visitTab_);
    }
    pages_->setCurrentIndex(index);
}

// A tab the user may not see is not in tabKinds_, and the call then does nothing. Otherwise the
// change reaches showTab through currentChanged, which is not sent when the tab is already the
// current one, so its visit records are not loaded again.
void CustomerDetailPage::selectTab(CustomerDetailTab tab) {
    for (std::size_t i = 0; i < tabKinds_.size(); ++i)
        if (tabKinds_[i] == tab) tabs_->setCurrentIndex(int(i));
}

QWidget* CustomerDetailPage::buildHeader(const CustomerDetailState& state) {
    const auto s = erp_module::ErpTexts::current();
    const auto& style = core_module::R::style();
    // Read without a test, because render gets here only with a customer present.
    const auto& customer = *state.customer;
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("customerDetailHeader"));
    auto* column = core_module::columnLayout(header, {}, 12);
    column->addWidget(buildAvatar(customer), 0, Qt::AlignHCenter);
    nameText_ = QString::fromStdString(customer.name.value_or(""));
    column->addWidget(customerDetailLabel(nameText_, style.bodyLarge.withSize(18)));

    column->addWidget(buildActions(customer));

    const QString symbol = customerDetailCurrency(customer);
    // The formatter gets a view into the caller's text, which lives until the call returns. An
    // absent amount is handed on as absent, so the formatter decides how it looks.
    const auto amount = [](const std::optional<std::string>& value) {
        return core_module::MoneyFormatter::format(
            value ? std::optional<std::string_view>(*value) : std::nullopt, {.digitsFlag = true});
    };
    figures_.emplace_back(s.receivables(), amount(customer.balance));
    // The credit figure appears only when the state has customerCredit set, so the row holds two
    // or three figures. The sales amount keeps its place even before its statistics have come.
    if (state.customerCredit) figures_.emplace_back(s.available_credit(), amount(customer.availableQuota));
    figures_.emplace_back(
        s.sales_amount(),
        amount(state.stat ? std::optional<std::string>(state.stat->orderAmt) : std::nullopt));
    std::vector<StatisticsText*> texts;
    // The symbol goes on a second line of the label: with "€" the label reads "Label", a line
    // break and "(€)". With an empty symbol the label stands alone, without brackets. figures_
    // itself keeps the plain labels.
    for (const auto& [label, value] : figures_)
        texts.push_back(new StatisticsText(
            symbol.isEmpty() ? label : label + QStringLiteral("\n(") + symbol + QLatin1Char(')'), value));
    auto* figures = StatisticsText::row(texts);
    column->addSpacing(12);  // 24 below the actions
    column->addWidget(
        new core_module::PavuCard(figures, {.padding = QMargins(8, 12, 8, 12), .borderRadius = 8}));
    return header;
}

QWidget* CustomerDetailPage::buildAvatar(const CustomerEntity& customer) {
    // Without a picture the loader gets an empty address together with the placeholder, and the
    // tap below is not set, so there is nothing to preview.
    const auto picture = customerDetailAvatar(customer);
    QWidget* image = core_module::ImageUtils::networkImage(
        picture.value_or(QString()), {.radius = 38,
                                      .fit = core_module::ImageFit::cover,
                                      .height = 76,
                                      .size = core_module::ImageSize::medium,
                                      .placeholder = QStringLiteral("images/ic_def_avator.svg"),
                                      .width = 76});
    auto* ring = new QWidget;
    ring->setObjectName(QStringLiteral("customerDetailAvatarRing"));
    // The sizes belong together: a picture of 76 with a margin of 2 on each side makes 80. The
    // radii, 38 and 40, are half of each, which keeps both round; change one number and the others
    // must follow.
    ring->setFixedSize(80, 80);
    // The selector names the ring, so the border does not spread to the picture inside it.
    ring->setStyleSheet(
        QStringLiteral("#customerDetailAvatarRing { border: 2px solid %1; border-radius: 40px; }")
            .arg(core_module::R::color().dividerGray.name()));
    auto* centre = new QVBoxLayout(ring);
    centre->setContentsMargins(2, 2, 2, 2);
    centre->addWidget(image);
    avatar_ = new zu_devora_zar::SingleGestureDetector;
    avatar_->setObjectName(QStringLiteral("customerDetailAvatar"));
    avatar_->setAccessibleName(erp_module::ErpTexts::current().photo());
    avatar_->setChild(ring);
    // The address is copied into the handler, as the tap comes long after this method has
    // returned.
    if (picture) avatar_->setOnTap([picture] { core_module::PavuImagePreview(0, {*picture}).show(); });
    return avatar_;
}

void CustomerDetailPage::editCustomer() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // The edit icon sits in the bar while the customer is still loading, so a tap can come before
    // there is one to edit.
    if (!navigator || !bloc_->state().customer) return;
    auto pushed = navigator->push(customerEditorRoute(bloc_->state().customer));
    (void)pushed;
}

// The flag picks the icon as well as the behaviour, so a disabled action also looks disabled. The
// tap does not wait for the visit; visitOf reports its own failures.
QWidget* CustomerDetailPage::buildVisitControl(bool enabled) {
    visit_ = customerDetailIconLabel(QStringLiteral("customerDetailVisit"),
                                     enabled ? QStringLiteral("images/ic_cooperate.svg")
                                             : QStringLiteral("images/ic_cooperate_disabled.svg"),
                                     erp_module::ErpTexts::current().visit(), enabled, [this] {
                                         auto visiting = visit();
                                         (void)visiting;
                                     });
    return visit_;
}

QCoro::Task<> CustomerDetailPage::visit() {
    // The steps run in a coroutine whose parameter is a guarded pointer, so after a wait it can
    // find out that the page has gone instead of using a dead one.
    return visitOf(this);
}

// Finds out which visit to open: permission first, then the arrive status, then either a rule for
// a new visit or the task under way. A failed request, an absent status and an empty rule list
// each end in a toast, and a refused permission in the dialog that leads to the settings.
QCoro::Task<> CustomerDetailPage::visitOf(QPointer<CustomerDetailPage> self) {
    auto asking = ensureLocationPermission();
    const bool permitted = co_await std::move(asking);
    if (!self) co_return;
    if (!permitted) {
        auto explaining = customerDetailAskForSettings();
        co_await std::move(explaining);
        co_return;
    }
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    // Copied out of the page as text, so the later steps, including the one behind the timer, need
    // no page to know the customer.
    const QString customerId = QString::number(self->bloc_->customerId());
    TaskStatusReq request;
    request.comBuyerId = customerId.toStdString();
    request.mainTaskId = 0;
    request.mainTaskRuleId = 0;
    request.salesmanId = zq_json_kit::Json(self->bloc_->salesmanId().toStdString());
    auto statusRequest = getArriveStatus(*api, std::move(request));
    const auto answer = co_await std::move(statusRequest);
    if (!self) co_return;
    const auto s = erp_module::ErpTexts::current();
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    // A request that succeeded can still bring no status; it is answered like an empty list of
    // rules.
    if (!answer.right()) {
        core_module::showToast(s.there_has_not_any_task_now());
        co_return;
    }
    // Refers into the answer, which is kept for as long as this coroutine runs, so it stays valid
    // over the wait for a chosen rule.
    const TaskStatusResp& status = *answer.right();
    if (status.arriveStatus == kCustomerDetailNoTaskYet) {
        const auto rules = status.mainTaskRuleEnableList.value_or(List<MainTaskRuleEnableListVO>{});
        if (rules.empty()) {
            core_module::showToast(s.there_has_not_any_task_now());
            co_return;
        }
        // A single rule leaves nothing to choose, so the visit opens at once. The empty task id
        // says that no task exists yet; only the rule is named.
        if (rules.size() == 1) {
            customerDetailPushVisit(customerId, QString(), QString::number(rules.front().id));
            co_return;
        }
        // Without a chooser in the options the bottom sheet is used. Its callback comes after this
        // coroutine has ended, so it captures a copy of the customer's id and nothing of the page.
        if (!self->options_.chooseRule) {
            std::vector<BottomDialogTemp> entries;
            for (const auto& rule : rules)
                entries.push_back(
                    {.text = QString::fromStdString(rule.ruleName.value_or("")), .code = rule.id});
            SingleChooseWithVariableHeightDialog::show(
                s.task_t(), std::move(entries), [customerId](const BottomDialogTemp& chosen) {
                    // the sheet closes the top route after this: the visit opens once the sheet is gone
                    const QString ruleId = QString::number(chosen.code);
                    // The timer is tied to the application and not to the page, so the visit opens
                    // even if the page is gone by then. The rule's id was copied before, as the
                    // chosen entry is only lent to the callback.
                    QTimer::singleShot(0, qApp, [customerId, ruleId] {
                        customerDetailPushVisit(customerId, QString(), ruleId);
                    });
                });
            co_return;
        }
        auto choosing = self->options_.chooseRule(rules);
        const auto chosen = co_await std::move(choosing);
        // No choice ends the visit quietly, without a toast.
        if (!self || !chosen) co_return;
        customerDetailPushVisit(customerId, QString(), QString::number(*chosen));
        co_return;
    }
    // a visit under way is resumed
    const auto& task = status.jdeVisitTaskVO;
    // Here both ids come from the task. A status without a task, or a task without one of them,
    // gives an empty text in its place.
    customerDetailPushVisit(customerId, customerDetailIdText(task ? task->id : std::nullopt),
                            customerDetailIdText(task ? task->mainTaskRuleId : std::nullopt));
}

QWidget* CustomerDetailPage::buildActions(const CustomerEntity& customer) {
    const auto s = erp_module::ErpTexts::current();
    const auto permission = customerDetailPermission();
    // A visit or a new sale needs a customer that is both active and approved. An active one with
    // audit status 0 fails this, as does one without a state, and its actions are then shown
    // disabled.
    const bool trading = customer.state.value_or(false) && customer.auditStatus == 1;
    QPointer<CustomerDetailPage> self(this);
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("customerDetailActions"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    // spread evenly: the same stretch around every item
    row->addStretch(1);
    // The icon and the enabled flag follow the number known now, while the number to call is read
    // through phone_ later.
    call_ = customerDetailIconLabel(QStringLiteral("customerDetailCall"),
                                    customerDetailFilled(customer.contactPhone)
                                        ? QStringLiteral("images/ic_phone.svg")
                                        : QStringLiteral("images/ic_phone_disabled.svg"),
                                    s.call(), customerDetailFilled(customer.contactPhone), [self] {
                                        if (!self) return;
                                        auto calling = confirmCallCustomer(*self->phone_);
                                        (void)calling;
                                    });
    row->addWidget(call_);
    row->addStretch(1);
    // A missing permission leaves the action out altogether, while a customer that is not trading
    // only disables it. Each action brings its own stretch, so the spacing stays even however many
    // there are.
    if (permission.crmAppVssAdd) {
        row->addWidget(buildVisitControl(trading));
        row->addStretch(1);
    }
    if (permission.sorAdd) {
        newSales_ = customerDetailIconLabel(
            QStringLiteral("customerDetailNewSales"),
            trading ? QStringLiteral("images/ic_notebook.svg")
                    : QStringLiteral("images/ic_notebook_disabled.svg"),
            s.new_sales(), trading, [self] {
                // Tested at the tap and not when the action is built: the page may have gone, the
                // options may hold no handler, and the state may have no customer at that moment.
                // The handler then gets the customer as it is now.
                if (!self || !self->options_.newSales || !self->bloc_->state().customer) return;
                self->options_.newSales(*self->bloc_->state().customer);
            });
        row->addWidget(newSales_);
        row->addStretch(1);
    }
    // Kept in a member because buildMenu reads it later, when the popup opens.
    menu_ = customerDetailMenu(customer, permission);
    if (!menu_.empty()) {
        auto* look = new IconLabel({.icon = QStringLiteral("images/ic_solid_more.svg"), .label = s.more()});
        // The label only draws. Mouse events pass through it to the popup around it, which opens
        // the menu; otherwise the label would take the taps itself.
        look->setAttribute(Qt::WA_TransparentForMouseEvents);
        more_ = new core_module::CustomPopup(
            look, {.contentBuilder = [self](core_module::CustomPopup::Close close) -> QWidget* {
                       // The builder must return a widget, so an empty one is given once the page
                       // has gone.
                       return self ? self->buildMenu(std::move(close)) : new QWidget;
                   },
                   .contentWidth = 160});
        more_->setObjectName(QStringLiteral("customerDetailMore"));
        more_->setAccessibleName(s.more());
        row->addWidget(more_);
        row->addStretch(1);
    }
    return actions;
}

QWidget* CustomerDetailPage::buildMenu(std::function<QCoro::Task<>()> close) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("customerDetailMenu"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 4, 12, 4);
    column->setSpacing(0);
    QPointer<CustomerDetailPage> self(this);
    for (const auto action : menu_) {
        const QString label = customerDetailActionLabel(action);
        auto* text = new core_module::TextView(label, core_module::R::style().bodyMedium);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* entry = new zu_devora_zar::SingleGestureDetector;
        entry->setChild(text);
        entry->setAccessibleName(label);
        entry->setFixedHeight(core_module::kMinTouchTarget);
        // Each handler holds its own copy of the action and of close, because a render may clear
        // menu_ while the popup is still open.
        entry->setOnTap([self, close, action] {
            auto closing = close();
            (void)closing;  // fades out by itself
            // Closing has begun by now but is not awaited, so the action starts while the menu is
            // still fading. It is tested here because the page may go while the menu is open.
            if (!self) return;
            auto acting = self->act(action);
            (void)acting;
        });
        column->addWidget(entry);
    }
    return card;
}

QCoro::Task<> CustomerDetailPage::act(CustomerDetailAction action) {
    switch (action) {
        // Both directions send the same event, which does not say which one was tapped. The same
        // holds for activate and deactivate below.
        case CustomerDetailAction::approve:
        case CustomerDetailAction::revokeApproval:
            bloc_->add(CustomerApprovedEvent{});
            break;
        case CustomerDetailAction::activate:
        case CustomerDetailAction::deactivate:
            bloc_->add(CustomerEnableEvent{});
            break;
        case CustomerDetailAction::remove:
            // Only the removal has something to wait for, namely the user's confirmation.
            return removeOf(this);
    }
    // The other actions are done once their event is added, so the caller gets a task that has
    // nothing left to do. The lambda captures nothing, so it does not matter that it is gone after
    // this line.
    return []() -> QCoro::Task<> { co_return; }();
}

QCoro::Task<> CustomerDetailPage::removeOf(QPointer<CustomerDetailPage> self) {
    const auto s = erp_module::ErpTexts::current();
    core_module::PavuConfirmDialog dialog{.title = s.tip(), .content = s.tip_delete_customer()};
    const auto answered = co_await dialog.show();
    // Only a clear yes deletes. A refusal and a dialog that ends without an answer both stop here,
    // as does a page closed during the wait.
    if (!self || answered != std::optional<bool>(true)) co_return;
    self->bloc_->add(CustomerDeleteEvent{self->bloc_->customerId()});
}

QWidget* CustomerDetailPage::buildOverview(const CustomerDetailState& state) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    // Kept in a member beside the widgets; render empties it before each new state.
    overviewRows_ = customerOverviewRows(*state.customer, state.customFields);
    // With no row to show, a notice takes the card's place. render treats both alike, since each
    // is returned as the one overview widget.
    if (overviewRows_.empty()) {
        auto* empty =
            new core_module::ListEmptyView({.text = erp_module::ErpTexts::current().data_is_empty()});
        empty->setObjectName(QStringLiteral("customerOverviewEmpty"));
        return empty;
    }
    auto* overview = new QWidget;
    overview->setObjectName(QStringLiteral("customerOverview"));
    // The selector names the card, so its background and corners do not spread to the widgets
    // inside it.
    overview->setStyleSheet(QStringLiteral("#customerOverview { background: white; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(overview);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(10);
    // A copy for the map taps: the state is only lent for this call, while a tap comes later.
    const CustomerEntity customer = *state.customer;
    for (const auto& row : overviewRows_) {
        auto* line = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* label = new core_module::TextView(row.label, style.bodySmall.withColor(colors.text3));
        auto* value = new core_module::TextView(row.value, style.bodyMedium.withColor(colors.text1));
        // Label and value are two widgets, so the value's accessible name joins them: "Label:
        // value" makes sense when it is read out alone.
        value->setAccessibleName(row.label + QStringLiteral(": ") + row.value);
        texts->addWidget(label);
        texts->addWidget(value);
        line->addLayout(texts, 1);
        if (row.navigates) {
            auto* icon = new zu_devora_zar::SingleGestureDetector;
            icon->setObjectName(QStringLiteral("customerOverviewNavigate"));
            icon->setChild(new core_module::AssetImage(QStringLiteral("images/ic_nav.svg"), {18, 18}));
            icon->setAccessibleName(row.label);
            // Becomes null when a later render has replaced this overview, so the tap does not
            // hand on a dead widget.
            QPointer<QWidget> context(overview);
            icon->setOnTap([context, customer] {
                const auto part = [](const std::optional<std::string>& text) {
                    return core_module::textOrEmpty(text);
                };
                // The title is made of address, city and province with a blank between them: "Main
                // St 1", "Springfield" and "North" give "Main St 1 Springfield North". An absent
                // part counts as an empty text.
                const QString title = part(customer.address) + QLatin1Char(' ') + part(customer.cityName) +
                                      QLatin1Char(' ') + part(customer.provinceName);
                // An absent coordinate stays absent and does not become an empty text, so the two
                // remain different for openGoogleMap.
                const auto coordinate = [](const std::optional<std::string>& text) {
                    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
                };
                auto opening = LocationUtils::openGoogleMap(context, coordinate(customer.locationLat),
                                                            coordinate(customer.locationLng), title);
                (void)opening;
            });
            // The icon measures only 18 by 18, so it is put into a slot made for touch targets.
            line->addWidget(new core_module::TouchTargetSlot(icon), 0, Qt::AlignVCenter);
        }
        column->addLayout(line);
    }
    return overview;
}

}  // namespace erp_module
