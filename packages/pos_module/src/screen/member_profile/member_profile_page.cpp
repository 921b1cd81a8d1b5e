/*
 * Shows one member's details in a body that is built afresh whenever its data changes. The
 * constructor starts two server loads and a coupon refresh; a successful load stores its part of
 * figures_ and calls rebuild, which replaces the body through buildHeader, buildFigures and
 * buildFields. These also record each shown text by label in shownValues_, which valueOf reads
 * back. Each coroutine that changes the page after a wait first copies alive_ and stops if the
 * destructor has cleared it. Editing and, by default, paying push another page and act on the
 * result it returns.
 */
#include "pos_module/src/screen/member_profile/member_profile_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/format_amount_text.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/registered_repositories.h"
#include "pos_module/src/screen/member/coupon/member_coupon_bloc.h"
#include "pos_module/src/screen/member/editor/member_editor_state_mixin.h"
#include "pos_module/src/screen/member/mask_phone_number.h"
#include "pos_module/src/screen/member/member_route_args.h"
#include "pos_module/src/screen/member/page/member_editor_page.h"
#include "pos_module/src/screen/member/page/member_editor_route_args.h"
#include "pos_module/src/screen/member_balance_payment/page/member_balance_payment_page.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/member_avatar.h"
#include "pos_module/src/ui/icon_text_content.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::MemberEntity;

// Stands in for an empty text and for points that have not been loaded.
constexpr const char* kMemberProfileNone = "--";

QWidget* buildMemberProfileRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<MemberProfileRouteArgs>(route, MemberProfileRouteArgs::kHasDefault);
    return new MemberProfilePage({.member = args->member});
}

// Takes the permission as a pointer to member, so one helper serves each flag. Without a
// registered user service the answer is no.
bool memberProfileAllows(bool service_module::OpenUserPermission::*flag) {
    const auto users = DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().*flag;
}

// Whether the application's router declares the route (pages still to come are not).
bool memberProfileDeclared(const core_module::AppNavigator& navigator, const QString& name) {
    // A router of another type gives null here and counts as not declaring the route.
    auto* router = dynamic_cast<core_module::AppRouter*>(&navigator.router());
    return router && router->declarationOf(name);
}

QString memberProfileOrNone(const QString& text) {
    return text.isEmpty() ? QString::fromLatin1(kMemberProfileNone) : text;
}

// The payment used when the caller supplies none. It yields true only if the pushed page returns a
// value that converts to true; an undeclared route, or a page closed without a result, counts as
// not settled, and the caller then skips its reload.
QCoro::Task<bool> memberProfileDefaultPay(int64_t memberId) {
    const auto navigator = DI::tryGet<core_module::AppNavigator>();
    if (!navigator || !memberProfileDeclared(*navigator, QStringLiteral("MemberBalancePaymentRoute")))
        co_return false;
    auto paying = navigator->push(memberBalancePaymentRoute(memberId));
    const auto result = co_await std::move(paying);
    co_return result && result->toBool();
}

}  // namespace

// memberInfo_ copies from params_, not from params, which has already been moved from. It is the
// page's own working copy, which an edit replaces.
MemberProfilePage::MemberProfilePage(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), memberInfo_(params_.member) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("MemberProfilePage"));
    // Filled in once here, so payBalance can call it without a check.
    if (!params_.payBalance) params_.payBalance = &memberProfileDefaultPay;
    couponBloc_ = std::make_unique<MemberCouponBloc>();
    // Compares the count as text with what the coupon card shows: at "3" a state with total 3 is
    // ignored, and one with 4 rebuilds. This relies on buildFigures writing the total with the
    // same QString::number under the same label.
    coupons_ = couponBloc_->stream().listen([this](const MemberCouponState& state) {
        // only the count shows here: rebuild when it changed
        if (valueOf(pos_module::PosTexts::current().coupon_t()) != QString::number(state.total)) rebuild();
    });

    auto* layout = core_module::columnLayout(this, {}, 0);
    auto* editContent = iconTextContent(QStringLiteral("images/edit.svg"), s.edit());
    edit_ = new core_module::TWOutlineButton(editContent, {.onTap =
                                                               [this] {
                                                                   auto editing = editMember();
                                                                   (void)editing;
                                                               },
                                                           .height = core_module::kMinTouchTarget,
                                                           .color = QColor(0xF2, 0xF4, 0xF7),
                                                           .borderColor = QColor(Qt::transparent)});
    edit_->setAccessibleName(s.edit());
    layout->addWidget(new core_module::PavuPosAppbar(
        {.title = s.member_details(), .actions = QList<QWidget*>{edit_}}, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    // content_ must exist before the loads below start, because their answers end in rebuild,
    // which adds the body to it.
    content_ = new QVBoxLayout(holder);
    content_->setContentsMargins(12, 12, 12, 12);
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);

    // the figures load together and are applied only while the page is there
    auto amount = loadAmount();
    (void)amount;
    auto points = loadPoints();
    (void)points;
    const auto config = DI::tryGet<POSRemoteConfigManager>();
    // Read once, so the layout keeps its form for the life of the page. Without a config manager
    // points are off.
    pointsEnabled_ = config && config->pointsConfig().pointsEnabled;
    // A member without an id has nothing to ask the server for; the two loads above return at once
    // in that case too.
    if (memberInfo_.id) couponBloc_->add(MemberCouponRefreshEvent{*memberInfo_.id});
    // Draws the first body from the default figures, without waiting for any answer.
    rebuild();
}

MemberProfilePage::~MemberProfilePage() {
    *alive_ = false;
    // Cancelled before the bloc closes, so no coupon state can rebuild a page that is being
    // destroyed.
    coupons_.cancel();
    couponBloc_->close();
}

// True only above zero: "12.50" gives true, while "0.00" and "-3" give false. Text that is not a
// number is read as zero, so it offers no payment.
bool MemberProfilePage::hasBalanceToPay(const std::string& balanceDue) {
    return core_module::compare(core_module::parseDecimalOrZero(balanceDue), core_module::Decimal{}) > 0;
}

// Gives the text last drawn under a label, or an empty string if the current body has no such
// label.
QString MemberProfilePage::valueOf(const QString& label) const {
    const auto found = shownValues_.find(label);
    return found == shownValues_.end() ? QString() : found->second;
}

bool MemberProfilePage::hasArrow(const QString& label) const {
    return arrows_.contains(label);
}

// Fetches the cumulative amount on its own, so it can appear before or after the points figures. A
// failed answer returns without a rebuild and leaves the amount shown so far.
QCoro::Task<> MemberProfilePage::loadAmount() {
    if (!memberInfo_.id) co_return;
    // Keeps the flag reachable after the wait, when the page itself may be gone.
    const auto alive = alive_;
    ++loadsRunning_;
    const auto repository = registeredMemberRepository();
    auto request = repository->getMemberSaleActualAmount({*memberInfo_.id});
    const auto answer = co_await std::move(request);
    // Must come before loadsRunning_ is touched, since that counter is a member of the page.
    if (!*alive) co_return;
    // Lowered ahead of the error check, so a failed load does not stay counted as running.
    --loadsRunning_;
    if (answer.isLeft()) co_return;
    const auto& amounts = answer.right();
    // One id was asked for, so only the first row matters. A missing list, an empty list and an
    // empty amount all become "0".
    figures_.cumulativeAmount =
        amounts && !amounts->empty() && !amounts->front().actual.empty() ? amounts->front().actual : "0";
    rebuild();
}

// Fetches level, points, tags and balance due in one request; the balance due decides whether the
// pay button appears.
QCoro::Task<> MemberProfilePage::loadPoints() {
    if (!memberInfo_.id) co_return;
    const auto alive = alive_;
    ++loadsRunning_;
    // The repository is a local of the coroutine, so it stays alive across the wait below.
    MemberRepository repository(DI::tryGet<zq_http_kit::ApiService>());
    auto request = repository.loadMemberPointAccounts({*memberInfo_.id});
    const auto answer = co_await std::move(request);
    if (!*alive) co_return;
    --loadsRunning_;
    if (answer.isLeft()) co_return;
    const auto& accounts = answer.right();
    // One id was sent, so the first account supplies all four figures; a missing balance due
    // becomes "0".
    if (accounts && !accounts->empty()) {
        const auto& first = accounts->front();
        figures_.memberLevel = first.memberLevel;
        figures_.pointAccount = first.pointAccount;
        figures_.tags = first.tag;
        figures_.balanceDue = first.balanceDue.value_or("0");
    } else {
        // A successful answer without accounts clears the old figures, unlike a failed one, which
        // keeps them.
        figures_.memberLevel.reset();
        figures_.pointAccount.reset();
        figures_.tags.reset();
        figures_.balanceDue = "0";
    }
    rebuild();
}

// Replaces the whole body and leaves the app bar and the scroll area in place. The lookups and
// widget pointers are reset first because they describe the old body; the build methods below fill
// them again.
void MemberProfilePage::rebuild() {
    shownValues_.clear();
    arrows_.clear();
    // buildFigures hands pay_ to the balance card even when it made no button, so a pointer left
    // from the old body would put the old button in the new card.
    pay_ = nullptr;
    pointCard_ = nullptr;
    couponCard_ = nullptr;
    avatar_ = nullptr;
    if (body_) {
        content_->removeWidget(body_);
        body_->hide();
        // Deferred, so that code still running inside a widget of the old body can return before
        // it is destroyed.
        body_->deleteLater();
    }
    body_ = new QWidget;
    auto* column = core_module::columnLayout(body_, {}, 12);
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("memberProfileCard"), 8);
    auto* cardColumn = core_module::columnLayout(card, {12, 12, 12, 12}, 12);
    cardColumn->addWidget(buildHeader());
    cardColumn->addWidget(buildFigures());
    column->addWidget(card);
    column->addWidget(buildFields());
    // Keeps the cards at the top when they are shorter than the window.
    column->addStretch(1);
    content_->addWidget(body_);
}

QWidget* MemberProfilePage::buildHeader() {
    const auto s = pos_module::PosTexts::current();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("memberProfileHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the style to this widget; a bare background rule would spread to the
    // texts inside.
    header->setStyleSheet(
        QStringLiteral("#memberProfileHeader { background: #F5F6F7; border-radius: 8px; }"));
    auto* row = core_module::rowLayout(header, {12, 12, 12, 12}, 12);
    avatar_ = new MemberAvatar(
        memberInfo_, 70,
        MemberAvatarLook{.placeholder = QStringLiteral("images/ic_def_avator.svg"), .radius = 40});
    row->addWidget(avatar_);
    auto* texts = new QVBoxLayout;
    const QString name = QString::fromStdString(memberInfo_.name);
    auto* nameText =
        new core_module::TextView(memberProfileOrNone(name), core_module::R::style().titleMedium);
    nameText->setMaxLines(2);
    // The full name stays readable here when the two lines cut it off.
    nameText->setToolTip(name);
    texts->addWidget(nameText);
    // With points off the cumulative amount sits under the name; with points on buildFigures gives
    // it a card instead, so it shows in one place only.
    if (!pointsEnabled_) {
        const QString amount = currencyText(figures_.cumulativeAmount);
        texts->addWidget(new core_module::TextView(s.cumulative_amount(), core_module::R::style().bodySmall));
        texts->addWidget(new core_module::TextView(amount, core_module::R::style().bodyMedium));
        // Recorded by hand, as this text does not go through figureCard.
        shownValues_[s.cumulative_amount()] = amount;
    }
    row->addLayout(texts, 1);
    return header;
}

// Builds a card with the label and optional arrow above, the value and an optional extra widget
// below. With a tap handler the returned widget is the tap area around the card, otherwise the
// card itself, so callers should treat the result as a plain QWidget.
QWidget* MemberProfilePage::figureCard(const QString& label, const QString& value, bool arrow,
                                       std::function<void()> onTap, QWidget* extra) {
    // Labels are the keys, so two entries with the same text would share one value and the later
    // one would win.
    shownValues_[label] = value;
    if (arrow) arrows_.insert(label);
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("memberProfileFigure"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#memberProfileFigure { background: #F5F6F7; border-radius: 8px; }"));
    card->setAccessibleName(label);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    auto* top = new QHBoxLayout;
    top->addWidget(new core_module::TextView(label, core_module::R::style().bodySmall), 1);
    if (arrow) top->addWidget(new CellIcon(QStringLiteral("images/arrow_right.svg"), {14, 14}));
    column->addLayout(top);
    auto* bottom = new QHBoxLayout;
    auto* shown = new core_module::TextView(value, core_module::R::style().titleMedium);
    // an amount never wraps inside itself, and the action beside it keeps its word
    shown->setMinimumWidth(shown->sizeHint().width());
    bottom->addWidget(shown, 1);
    if (extra) {
        extra->setMinimumWidth(extra->sizeHint().width());
        bottom->addWidget(extra);
    }
    column->addLayout(bottom);
    if (!onTap) return card;
    auto* tap = core_module::namedTapArea(card, label, std::move(onTap));
    return tap;
}

QWidget* MemberProfilePage::buildFigures() {
    const auto s = pos_module::PosTexts::current();
    auto* figures = new QWidget;
    auto* column = core_module::columnLayout(figures, {}, 8);
    if (pointsEnabled_) {
        auto* row = new QHBoxLayout;
        row->addWidget(
            figureCard(s.cumulative_amount(), formatAmountText(figures_.cumulativeAmount), false, {}));
        // One flag drives both the arrow and the tap, so the card looks tappable only when it is.
        const bool redeem = memberProfileAllows(&service_module::OpenUserPermission::posRedemptionSee);
        // An account with no points shows "0"; only a missing account shows "--".
        const QString points = figures_.pointAccount ? QString::number(figures_.pointAccount->availablePoints)
                                                     : QString::fromLatin1(kMemberProfileNone);
        pointCard_ = figureCard(
            s.point_balance(), points, redeem,
            redeem ? std::function<void()>([this] { openRedemption(); }) : std::function<void()>());
        row->addWidget(pointCard_);
        column->addLayout(row);
    }
    auto* row = new QHBoxLayout;
    // The total comes from the bloc's current state, so a rebuild caused by another load also
    // shows the latest count.
    couponCard_ = figureCard(s.coupon_t(), QString::number(couponBloc_->state().total), true,
                             [this] { openCoupons(); });
    row->addWidget(couponCard_);
    // Both tests must pass: with the permission and a due of "25" the button is made, with "0" it
    // is not and pay_ stays null.
    if (memberProfileAllows(&service_module::OpenUserPermission::posMemberPayBalance) &&
        hasBalanceToPay(figures_.balanceDue)) {
        auto* payText = new core_module::TextView(s.pay_t(), core_module::R::style().bodyMedium);
        pay_ = new core_module::TWOutlineButton(payText, {.onTap =
                                                              [this] {
                                                                  auto paying = payBalance();
                                                                  (void)paying;
                                                              },
                                                          .padding = QMargins(12, 0, 12, 0),
                                                          .height = 40});
        pay_->setAccessibleName(s.pay_t());
    }
    // The card itself has no tap; only the button inside it acts.
    row->addWidget(figureCard(s.balance_due(), formatAmountText(figures_.balanceDue), false, {}, pay_));
    column->addLayout(row);
    return figures;
}

QWidget* MemberProfilePage::buildFields() {
    const auto s = pos_module::PosTexts::current();
    const auto& m = memberInfo_;
    QString gender;
    // An unset gender stays empty and shows as "--"; 0 is shown as male and any other value as
    // female.
    if (m.gender) gender = *m.gender == 0 ? s.male() : s.female();
    // Two tags "A" and "B" are shown as "A/B"; without tags the text is empty.
    QStringList tags;
    if (figures_.tags)
        for (const auto& tag : *figures_.tags) tags << QString::fromStdString(tag.tagName);
    // The array order is the order on screen. Values may be left empty here, since the loop below
    // swaps them for the placeholder.
    const struct {
        QString label;
        const char* icon;
        QString value;
    } rows[] = {
        {s.customer_no(), "images/ic_number1234.png", core_module::textOrEmpty(m.number)},
        {s.member_name(), "images/account_user.svg", QString::fromStdString(m.name)},
        {s.phone_number(), "images/ic_profile_phone.svg", maskPhoneNumber(QString::fromStdString(m.phone))},
        {s.email_t(), "images/ic_email.svg", core_module::textOrEmpty(m.email)},
        {s.vat_no(), "images/ic_vat.svg", core_module::textOrEmpty(m.vatNo)},
        {s.gender(), "images/ic_gender.svg", gender},
        {s.birthday(), "images/calendar_blank.svg",
         formatDateTextWith(core_module::textOrEmpty(m.birthday),
                            MemberEditorStateMixin::companyDatePattern())},
        {s.country(), "images/globe.svg", core_module::textOrEmpty(m.countryName)},
        {s.address(), "images/ic_location_green.svg", core_module::textOrEmpty(m.homeAddress)},
        {s.membership_card_level(), "images/ic_customer_level.svg",
         figures_.memberLevel ? QString::fromStdString(figures_.memberLevel->levelName) : QString()},
        {s.tag_t(), "images/ic_member_level.svg", tags.join(QLatin1Char('/'))},
    };
    auto* fields = new QWidget;
    auto* column = core_module::columnLayout(fields, {}, 8);
    for (const auto& field : rows) {
        const QString value = memberProfileOrNone(field.value);
        shownValues_[field.label] = value;
        auto* row = new QWidget;
        core_module::styleWhiteCard(*row, QStringLiteral("memberProfileField"), 8);
        row->setAccessibleName(field.label);
        auto* line = core_module::rowLayout(row, {12, 12, 12, 12}, 8);
        line->addWidget(new CellIcon(QString::fromLatin1(field.icon), {18, 18}));
        // A copy of the shared style, so the bold weight affects these labels alone.
        auto label = core_module::R::style().bodyMedium;
        label.fontWeight = 700;
        line->addWidget(new core_module::TextView(field.label, label));
        auto* valueText = new core_module::TextView(value, core_module::R::style().bodyMedium);
        valueText->setMaxLines(2);
        valueText->setAlignment(Qt::AlignRight);
        line->addWidget(valueText, 1);
        column->addWidget(row);
    }
    return fields;
}

// Edits a fresh copy where possible: a member with a dbID is read again first, and if nothing is
// found the copy the page holds is used. memberInfo_ itself changes only after the editor returns
// a result.
QCoro::Task<> MemberProfilePage::editMember() {
    const auto alive = alive_;
    MemberEntity member = memberInfo_;
    if (memberInfo_.dbID) {
        MemberRepository repository(DI::tryGet<zq_http_kit::ApiService>());
        auto reading = repository.getMemberById(*memberInfo_.dbID);
        const auto stored = co_await std::move(reading);
        // Checked after this wait as well as the next one, because the page can close during
        // either.
        if (!*alive) co_return;
        if (stored) member = *stored;
    }
    const auto navigator = DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    MemberEditorRouteArgs args;
    args.member = member;
    auto editing = navigator->push(core_module::PageRouteInfo(
        QStringLiteral("MemberEditorRoute"), std::make_shared<const MemberEditorRouteArgs>(args)));
    const auto result = co_await std::move(editing);
    // Leaving the editor without a result, or with a value of another type, keeps the member as
    // shown.
    if (!*alive || !result || !result->canConvert<MemberEditorResult>()) co_return;
    // the server figures stay as they are
    memberInfo_ = qvariant_cast<MemberEditorResult>(*result).member;
    rebuild();
}

// Pays through params_.payBalance, then loads the figures again if the balance was settled. The
// pay button goes away by itself once the new balance due is not above zero.
QCoro::Task<> MemberProfilePage::payBalance() {
    if (!memberInfo_.id) co_return;
    const auto alive = alive_;
    // Called while the page is surely there; the id is passed by itself, so the payment needs
    // nothing else from the page.
    auto paying = params_.payBalance(*memberInfo_.id);
    const bool settled = co_await std::move(paying);
    if (!*alive || !settled) co_return;
    // The two loads run side by side and each rebuilds on its own answer, so the figures may
    // change one after the other.
    auto amount = loadAmount();
    (void)amount;
    auto points = loadPoints();
    (void)points;
}

void MemberProfilePage::openCoupons() {
    const auto navigator = DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    MemberCouponListRouteArgs args;
    args.memberId = memberInfo_.id.value_or(0);
    auto opening = navigator->push(core_module::PageRouteInfo(
        QStringLiteral("MemberCouponListRoute"), std::make_shared<const MemberCouponListRouteArgs>(args)));
    (void)opening;
}

// A handler given in the params takes over completely. Otherwise the route is pushed only if the
// router declares it, and the tap does nothing if it does not.
void MemberProfilePage::openRedemption() {
    if (params_.openRedemption) return params_.openRedemption(memberInfo_);
    const auto navigator = DI::tryGet<core_module::AppNavigator>();
    if (!navigator || !memberProfileDeclared(*navigator, QStringLiteral("RedemptionRoute"))) return;
    auto opening = navigator->push(core_module::PageRouteInfo(QStringLiteral("RedemptionRoute")));
    (void)opening;
}

// Ties the route name to the builder, which takes the member from the route's arguments.
core_module::RouteDeclaration memberProfileRouteDeclaration() {
    return {.name = QStringLiteral("MemberProfileRoute"), .builder = &buildMemberProfileRoutePage};
}

}  // namespace pos_module
