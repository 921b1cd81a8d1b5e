/*
 * Draws a member's profile from two blocs: a header with identity, points, balance due and
 * cumulative amount, and under it a tab bar over a stack of record views. Member states go through
 * render, which rebuilds the tab views when the points switch changes, then the header, then the
 * tab bar. The header and the bar compare what they last showed with the new values, so an
 * unrelated state leaves their widgets alone. The coupon bloc only touches the tab bar, through
 * its total. Taps never switch a tab themselves: they add an event and wait for the state it
 * brings.
 */
#include "pos_module/src/screen/member_profile/view/member_profile_view.h"

#include "core_base/src/helper/app_date_format.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/member/bloc/member_bloc.h"
#include "pos_module/src/screen/member/coupon/member_coupon_bloc.h"
#include "pos_module/src/screen/member/mask_phone_number.h"
#include "pos_module/src/screen/member_balance_payment/page/member_balance_payment_page.h"
#include "pos_module/src/screen/member_balance_payment/view/member_balance_due_card.h"
#include "pos_module/src/screen/member_profile/view/member_coupon_table_view.h"
#include "pos_module/src/screen/member_profile/view/member_header_link.h"
#include "pos_module/src/screen/member_profile/view/member_order_record_view.h"
#include "pos_module/src/screen/member_profile/view/member_point_record_view.h"
#include "pos_module/src/screen/pos_dashboard_tab_index.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/member_avatar.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "pos_module/src/ui/promotion_scroll_area.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

// A minimum, not a fixed height: a value may wrap to four lines and its row grows with it.
constexpr int kMemberProfileRowHeight = 36;
constexpr int kMemberProfileLabelWidth = 200;
constexpr int kMemberProfileTabBarHeight = 40;  // a finger's height
constexpr const char* kMemberProfileViewNone = "--";

// The selected tab's text with its bar under it.
class MemberProfileTabLabel : public QWidget {
public:
    // The selection is fixed at construction, so a change of tab needs new labels, which
    // renderTabs makes. The bottom margin of 3 keeps the text clear of the bar, which is 2 high.
    MemberProfileTabLabel(const QString& text, bool selected, QWidget* parent = nullptr)
        : QWidget(parent), selected_(selected) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 0, 12, 3);
        auto style = selected ? R::style().bodyMedium.bold().withColor(R::color().theme)
                              : R::style().bodyMedium.withColor(R::color().text2);
        column->addWidget(new TextView(text, style), 0, Qt::AlignCenter);
        setFixedHeight(kMemberProfileTabBarHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!selected_) return;
        QPainter p(this);
        // The bar spans the text area between the side margins: on a label 100 wide and 40 high it
        // runs from x 12 to 88 and from y 38 to 40.
        p.fillRect(QRectF(12, height() - 2, width() - 24, 2), R::color().theme);
    }

private:
    bool selected_;
};

// An empty text counts as missing here, unlike in memberProfileViewAbsentOrNone.
QString memberProfileViewOrNone(const std::optional<std::string>& text) {
    return text && !text->empty() ? QString::fromStdString(*text)
                                  : QString::fromLatin1(kMemberProfileViewNone);
}

// Only an absent value becomes "--"; a stored empty text stays blank.
QString memberProfileViewAbsentOrNone(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString::fromLatin1(kMemberProfileViewNone);
}

// The date pattern comes from the configuration, and withTime extends that same pattern with the
// time of day, so both kinds of date follow one format.
QString memberProfileViewDate(const std::optional<std::string>& text, bool withTime) {
    if (!text) return QString::fromLatin1(kMemberProfileViewNone);
    const QString& date = config_module::Config::symbol().dateTimeFormat;
    const QString pattern = withTime ? core_module::withTimeOfDay(date) : date;
    return formatDateTextWith(QString::fromStdString(*text), pattern);
}

// Looks up what a map keyed by member id holds for the member. No member, a member without an id,
// no entry and an entry whose optional is empty all give nullopt, so a caller cannot tell them
// apart and supplies one default for them all. The values of the map must be optionals, since the
// return type unwraps their value_type.
template <class Map>
auto memberProfileEntry(const Map& map, const std::optional<data_module::MemberEntity>& member)
    -> std::optional<typename Map::mapped_type::value_type> {
    if (!member || !member->id) return std::nullopt;
    const auto found = map.find(*member->id);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

// Taking the flag as a pointer to member lets one function read any boolean permission. Without a
// user service the answer is no.
bool memberProfileViewAllows(bool service_module::OpenUserPermission::*flag) {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().*flag;
}

// Title above, amount below, with an optional action beside the amount; a null button leaves the
// amount alone on its line. The card belongs to the given parent.
QWidget* memberProfileCardColumn(const QString& title, const QString& value, const QColor& ink,
                                 QWidget* button, QWidget* parent) {
    auto* card = new QWidget(parent);
    auto* column = core_module::columnLayout(card, {}, 4);
    column->addWidget(new TextView(title, R::style().bodyMedium.withColor(R::color().text2)));
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* shown = new TextView(value, R::style().titleLarge.bold().withColor(ink));
    // an amount never wraps inside itself, and the action beside it keeps its word
    shown->setMinimumWidth(shown->sizeHint().width());
    line->addWidget(shown);
    if (button) {
        button->setMinimumWidth(button->sizeHint().width());
        line->addWidget(button);
    }
    // Takes up the spare width, so amount and button stay together at the left.
    line->addStretch(1);
    column->addLayout(line);
    return card;
}

QWidget* memberProfileSmallButton(const QString& text, std::function<void()> onTap) {
    auto* label = new TextView(text, R::style().labelMedium.withColor(R::color().whiteText));
    auto* button = new core_module::TWElevatedButton(label, {.onTap = std::move(onTap),
                                                             .padding = QMargins(10, 0, 10, 0),
                                                             .height = 40,
                                                             .color = R::color().theme});
    button->setAccessibleName(text);
    return button;
}

}  // namespace

// ---- cards ----

MemberPointBalanceCard::MemberPointBalanceCard(QString points, std::function<void()> onRedeem,
                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MemberPointBalanceCard"));
    const auto s = pos_module::PosTexts::current();
    // An empty callback means no button at all, which is how the header leaves redemption out for
    // a user who may not see it. The test must come before the callback is moved away.
    if (onRedeem) redeem_ = memberProfileSmallButton(s.redeem(), std::move(onRedeem));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memberProfileCardColumn(s.point_balance(), points, R::color().theme, redeem_, this));
}

MemberCumulativeAmountCard::MemberCumulativeAmountCard(QString amount, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MemberCumulativeAmountCard"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memberProfileCardColumn(pos_module::PosTexts::current().cumulative_amount(), amount,
                                              R::color().theme, nullptr, this));
}

// ---- rules ----

std::vector<MemberInfoRow> memberInfoRows(const MemberState& state) {
    // No selected member means no rows, and the information tab shows its empty view for that.
    if (!state.selectedMember) return {};
    const auto& m = *state.selectedMember;
    const auto s = pos_module::PosTexts::current();
    std::vector<MemberInfoRow> rows;
    rows.push_back({s.customer_no(), memberProfileViewAbsentOrNone(m.number)});
    rows.push_back({s.member_name(), QString::fromStdString(m.name)});
    // The number is masked before it enters the row, so the table never holds it in full.
    rows.push_back({s.phone_number(), maskPhoneNumber(QString::fromStdString(m.phone))});
    rows.push_back({s.email_t(), memberProfileViewOrNone(m.email)});
    // 0 is male and 1 is female; anything else shows "--".
    const QString gender = m.gender == 0   ? s.male()
                           : m.gender == 1 ? s.female()
                                           : QString::fromLatin1(kMemberProfileViewNone);
    rows.push_back({s.gender(), gender});
    rows.push_back({s.member_birthday(), memberProfileViewDate(m.birthday, false)});
    rows.push_back({s.register_from(), memberProfileViewAbsentOrNone(m.userName)});
    rows.push_back({s.register_Date(), memberProfileViewDate(m.registerDate, true)});
    rows.push_back({s.last_purchase_time(), memberProfileViewDate(m.lastOrderTime, true)});
    rows.push_back({s.country(), memberProfileViewAbsentOrNone(m.countryName)});
    rows.push_back({s.address(), memberProfileViewOrNone(m.homeAddress)});
    // The level row exists only while points are shown, so the table has 15 rows with points and
    // 14 without. It is also the only row that carries an icon, and a member without a level gets
    // the row with "--" and no icon.
    if (state.showMemberPoint) {
        const auto level = memberProfileEntry(state.memberLevels, state.selectedMember);
        if (level)
            rows.push_back({s.membership_card_level(), QString::fromStdString(level->levelName),
                            QString::fromStdString(level->levelIcon)});
        else
            rows.push_back({s.membership_card_level(), QString::fromLatin1(kMemberProfileViewNone)});
    }
    rows.push_back({s.register_shop(), memberProfileViewAbsentOrNone(m.storeName)});
    rows.push_back({s.vat_no(), memberProfileViewOrNone(m.vatNo)});
    QStringList tags;
    if (const auto found = memberProfileEntry(state.memberTags, state.selectedMember))
        for (const auto& tag : *found) tags << QString::fromStdString(tag.tagName);
    // Tags "A" and "B" read "A/B". Testing the joined text covers both a member without an entry
    // and one with an empty list.
    const QString joined = tags.join(u'/');
    rows.push_back({s.tag_t(), joined.isEmpty() ? QString::fromLatin1(kMemberProfileViewNone) : joined});
    return rows;
}

// True only with a selected member, the permission and an amount strictly above zero: "12.50" can
// be paid, "0.00" and "-5" cannot. A missing entry counts as "0", so a member without an id is
// never payable, which agrees with the check in pay.
bool memberCanPayBalance(const MemberState& state, bool mayPayBalance) {
    if (!state.selectedMember || !mayPayBalance) return false;
    const auto due = memberProfileEntry(state.memberBalanceDues, state.selectedMember);
    return core_module::compare(core_module::parseDecimalOrZero(due.value_or("0")), core_module::Decimal{}) >
           0;
}

// Maps the bloc's status to a position in the tab bar and the stack, so it must keep the order
// used by buildTabViews and renderTabs. With points the order is information, orders, points,
// coupons (0 to 3); without them coupons move up to 2. A member on the coupon tab therefore stays
// there when points are switched off, as 3 becomes 2.
int memberProfileTabIndex(const MemberState& state) {
    switch (state.status) {
        case MemberTabStatus::info:
            return 0;
        case MemberTabStatus::record:
            return 1;
        case MemberTabStatus::pointRecord:
            // The point tab does not exist while points are off, so this status falls back to the
            // information tab.
            return state.showMemberPoint ? 2 : 0;
        case MemberTabStatus::coupon:
            return state.showMemberPoint ? 3 : 2;
    }
    return 0;
}

// ---- information tab ----

MemberProfileTableView::MemberProfileTableView(MemberBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    setObjectName(QStringLiteral("MemberProfileTableView"));
    content_ = new QVBoxLayout(this);
    content_->setContentsMargins(0, 0, 0, 0);
    // Needs content_ in place, because render adds its widgets to that layout.
    states_ = renderBlocStates(this, bloc_, &MemberProfileTableView::render);
}

MemberProfileTableView::~MemberProfileTableView() {
    // Ends the subscription before the members go, so no later state is rendered into a view being
    // destroyed.
    states_.cancel();
}

void MemberProfileTableView::render(const MemberState& state) {
    auto rows = memberInfoRows(state);
    // The bloc sends states for many reasons besides this table. When the rows are the same and
    // the empty view is present exactly when there are none, the widgets stay, and with them the
    // scroll position.
    if (rendered_ && rows == shown_ && (empty_ != nullptr) == rows.empty()) return;
    rendered_ = true;
    shown_ = std::move(rows);
    // At most one of the two is set. It is hidden first because deleteLater acts only back in the
    // event loop, and until then the old view would share the layout with the new one. The
    // pointers are cleared because the comparison above reads empty_.
    for (QWidget** shown : {&body_, &empty_}) {
        if (!*shown) continue;
        (*shown)->hide();
        (*shown)->deleteLater();
        *shown = nullptr;
    }
    if (shown_.empty()) {
        empty_ = new core_module::ListEmptyView({.text = pos_module::PosTexts::current().empty_data()});
        content_->addWidget(empty_, 1, Qt::AlignCenter);
        return;
    }
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("memberProfileTable"));
    table->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the border on the table itself; a bare rule would reach
    // the child widgets as well.
    table->setStyleSheet(
        QStringLiteral("#memberProfileTable { border: 1px solid #EBEEF5; border-radius: 6px; }"));
    // The margin of 1 keeps the rows and dividers off the border line.
    auto* column = core_module::columnLayout(table, {1, 1, 1, 1}, 0);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const auto& row = shown_[i];
        // Dividers go between rows only: 14 rows get 13 lines.
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: #EBEEF5;"));
            column->addWidget(divider);
        }
        auto* line = new QWidget;
        line->setMinimumHeight(kMemberProfileRowHeight);
        auto* cells = core_module::rowLayout(line, {}, 0);
        auto* label = new TextView(row.label, R::style().bodyMedium.withColor(R::color().text2));
        // One fixed width for all labels makes the vertical dividers of the separate row widgets
        // line up.
        label->setFixedWidth(kMemberProfileLabelWidth);
        label->setContentsMargins(12, 0, 12, 0);
        cells->addWidget(label);
        auto* divider = new QFrame;
        divider->setFixedWidth(1);
        divider->setStyleSheet(QStringLiteral("background: #EBEEF5;"));
        cells->addWidget(divider);
        auto* valueBox = core_module::rowLayout(nullptr, {12, 6, 12, 6}, 8);
        if (row.levelIcon)
            valueBox->addWidget(
                core_module::ImageUtils::networkImage(*row.levelIcon, {.height = 18, .width = 18}));
        auto* value = new TextView(row.value, R::style().bodyMedium);
        value->setMaxLines(4);
        valueBox->addWidget(value, 1);
        cells->addLayout(valueBox, 1);
        column->addWidget(line);
    }
    // Aligned to the top, so a few rows in a tall window are not stretched over its height.
    auto* scroll =
        detail::makePromotionScrollArea(core_module::topAligned(table), QStringLiteral("memberProfileRows"));
    // Keeps the outer scroll area rather than the table, so the next render takes both away
    // together.
    body_ = scroll;
    content_->addWidget(scroll, 1);
}

// ---- profile ----

MemberProfileView::MemberProfileView(MemberBloc& bloc, MemberCouponBloc& couponBloc, Options options,
                                     QWidget* parent)
    : QWidget(parent), bloc_(bloc), couponBloc_(couponBloc), options_(std::move(options)) {
    setObjectName(QStringLiteral("MemberProfileView"));
    auto* column = core_module::columnLayout(this, {}, 8);

    auto* headerCard = new RoundedFill(R::color().backgroundWhite, 8, this);
    header_ = core_module::rowLayout(headerCard, {16, 12, 16, 12}, 16);
    column->addWidget(headerCard);

    auto* tabsCard = new RoundedFill(R::color().backgroundWhite, 8, this);
    auto* tabsColumn = core_module::columnLayout(tabsCard, {16, 8, 16, 16}, 8);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    auto* tabHolder = new QWidget;
    tabRow_ = core_module::rowLayout(tabHolder, {}, 4);
    // This stretch stays the last item and pushes the tabs to the left; renderTabs inserts them in
    // front of it.
    tabRow_->addStretch(1);
    // The tabs scroll when the window is too narrow for them, while the edit link stays outside
    // the scroll area and so in view.
    auto* tabScroll = detail::makePromotionScrollArea(tabHolder, QStringLiteral("memberProfileTabs"));
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll->setFixedHeight(kMemberProfileTabBarHeight + 4);
    bar->addWidget(tabScroll, 1);

    const auto s = pos_module::PosTexts::current();
    // beside the tabs, as high as they are
    edit_ = memberHeaderLink(QStringLiteral("images/edit.svg"), s.edit(), [this] {
        if (options_.onEdit) options_.onEdit();
    });
    bar->addWidget(edit_);
    tabsColumn->addLayout(bar);
    stack_ = new QStackedLayout;
    tabsColumn->addLayout(stack_, 1);
    column->addWidget(tabsCard, 1);

    // The guarded pointer turns null when the view is destroyed, so a state delivered after that
    // is dropped instead of reaching a dead object.
    QPointer<MemberProfileView> self(this);
    states_ = bloc_.stream().listen([self](const MemberState& state) {
        if (self) self->render(state);
    });
    // The total comes from the coupon bloc, but which tab is current still comes from the member
    // bloc, so its state is passed on.
    couponStates_ = couponBloc_.stream().listen([self](const MemberCouponState& state) {
        // only the coupon tab's text follows the coupon total
        if (self && state.total != self->shownCouponTotal_) self->renderTabs(self->bloc_.state(), false);
    });
    // Draws the state the bloc already has, without waiting for the next one. It has to follow the
    // construction above, since it uses header_, tabRow_, stack_ and edit_.
    render(bloc_.state());
}

MemberProfileView::~MemberProfileView() {
    // Both subscriptions end here, as the two blocs are held by reference and are not this view's
    // to close.
    states_.cancel();
    couponStates_.cancel();
}

// A callback in the options replaces the user's permission entirely. It is asked at each call, and
// its answer is part of the header key, so a changed permission shows with the next member state.
bool MemberProfileView::mayPayBalance() const {
    return options_.mayPayBalance
               ? options_.mayPayBalance()
               : memberProfileViewAllows(&service_module::OpenUserPermission::posMemberPayBalance);
}

bool MemberProfileView::maySeeRedemption() const {
    return options_.maySeeRedemption
               ? options_.maySeeRedemption()
               : memberProfileViewAllows(&service_module::OpenUserPermission::posRedemptionSee);
}

// Null as well when there is no balance card yet, since qobject_cast passes null through.
QWidget* MemberProfileView::payButton() const {
    auto* card = qobject_cast<MemberBalanceDueCard*>(balanceCard_);
    return card ? card->payButton() : nullptr;
}

// Read back from the tab widgets, so it reports what the bar holds now, coupon total included.
QStringList MemberProfileView::tabTexts() const {
    QStringList texts;
    for (QWidget* tab : tabs_) texts << tab->accessibleName();
    return texts;
}

// An index outside the bar gives null, negative ones included.
QWidget* MemberProfileView::tab(int index) const {
    return index >= 0 && index < static_cast<int>(tabs_.size()) ? tabs_[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

int MemberProfileView::currentTab() const {
    return stack_->currentIndex();
}

QWidget* MemberProfileView::currentTabView() const {
    return stack_->currentWidget();
}

void MemberProfileView::render(const MemberState& state) {
    // Must be worked out before buildTabViews, which overwrites shownPoints_. The views come
    // before the tabs because renderTabs ends by selecting a page of the stack, and that page has
    // to exist by then.
    const bool pointsChanged = shownPoints_ != state.showMemberPoint;
    if (pointsChanged) buildTabViews(state.showMemberPoint);
    renderHeader(state);
    renderTabs(state, pointsChanged);
    // Editing is offered only on the information tab and only with a member to edit.
    edit_->setVisible(state.selectedMember.has_value() && state.status == MemberTabStatus::info);
}

void MemberProfileView::renderHeader(const MemberState& state) {
    const auto& shownMember = state.selectedMember;
    const auto points = memberProfileEntry(state.memberPoints, shownMember);
    // Everything the header shows besides the member goes into one text to compare with the last.
    // The control character between the parts keeps neighbours from running together: "1" and "23"
    // differ from "12" and "3". The first part is empty when points are off but "0" when they are
    // on with nothing available, so the two cases differ as well.
    const QString key =
        QStringList{
            state.showMemberPoint ? QString::number(points ? points->availablePoints : 0) : QString(),
            QString::fromStdString(memberProfileEntry(state.memberBalanceDues, shownMember).value_or("0")),
            QString::fromStdString(state.amount), QString::number(mayPayBalance()),
            QString::number(maySeeRedemption())}
            .join(u'\x1f');
    // a state that changes nothing of the header keeps its controls
    if (key == shownHeader_ && shownMember == headerMember_ && header_->count() > 0) return;
    shownHeader_ = key;
    headerMember_ = shownMember;
    // takeAt hands over the layout item, which is deleted at once, but that does not delete its
    // widget. The widget goes by deleteLater, so a header button stays alive while its own tap
    // handler is still running.
    while (header_->count() > 0) {
        auto* item = header_->takeAt(0);
        if (auto* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const auto& member = state.selectedMember;
    auto* identity = new QWidget;
    auto* identityLine = core_module::rowLayout(identity, {}, 8);
    avatar_ = new MemberAvatar(member, 48);
    identityLine->addWidget(avatar_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Without a member the texts are empty, but the identity block is still added and the header
    // keeps its arrangement.
    name_ = new TextView(member ? QString::fromStdString(member->name) : QString(),
                         R::style().titleMedium.bold());
    name_->setMaxLines(2);
    phone_ = new TextView(member ? maskPhoneNumber(QString::fromStdString(member->phone)) : QString(),
                          R::style().bodyMedium.withColor(R::color().linkBlue));
    texts->addWidget(name_);
    texts->addWidget(phone_);
    identityLine->addLayout(texts, 1);
    header_->addWidget(identity, 1);

    // The old card is already on its way out, and with points off no new one takes its place, so
    // the pointer has to be cleared first.
    pointCard_ = nullptr;
    if (state.showMemberPoint) {
        const auto point = memberProfileEntry(state.memberPoints, member);
        std::function<void()> onRedeem;
        if (maySeeRedemption()) onRedeem = [this] { redeem(); };
        pointCard_ = new MemberPointBalanceCard(
            point ? QString::number(point->availablePoints) : QStringLiteral("0"), std::move(onRedeem));
        header_->addWidget(pointCard_, 1);
    }
    const auto due = memberProfileEntry(state.memberBalanceDues, member);
    std::function<void()> onPay;
    // The callback stays empty unless the user may pay and something is due; the card is handed
    // whichever results.
    if (memberCanPayBalance(state, mayPayBalance())) onPay = [this] { pay(); };
    balanceCard_ = new MemberBalanceDueCard(core_module::formatCurrency(due.value_or("0")), std::move(onPay));
    header_->addWidget(balanceCard_, 1);
    cumulativeCard_ = new MemberCumulativeAmountCard(currencyText(state.amount));
    // The alignment keeps this card at its own width on the right edge instead of filling its
    // share of the header.
    header_->addWidget(cumulativeCard_, 1, Qt::AlignRight);
}

// Replaces all pages of the stack, since the point page sits in the middle and moves the coupon
// page. The order here is the one memberProfileTabIndex counts by.
void MemberProfileView::buildTabViews(bool showMemberPoint) {
    shownPoints_ = showMemberPoint;
    for (QWidget* view : tabViews_) {
        // Taken out at once because the deletion comes later: old views left in the stack would
        // keep the low indexes, and selecting a tab would show one of them.
        stack_->removeWidget(view);
        view->deleteLater();
    }
    tabViews_.clear();
    pointRecords_ = nullptr;
    tabViews_.push_back(new MemberProfileTableView(bloc_));
    tabViews_.push_back(new MemberOrderRecordView(bloc_));
    if (showMemberPoint) {
        // An empty openPointOrder is fine, as the point record view then falls back to its own
        // dialog.
        pointRecords_ = new MemberPointRecordView(bloc_, options_.openPointOrder);
        tabViews_.push_back(pointRecords_);
    }
    tabViews_.push_back(new MemberCouponTableView(couponBloc_));
    for (QWidget* view : tabViews_) stack_->addWidget(view);
    // No tab has the index -1, so the next renderTabs cannot take the current page for the one
    // already shown.
    shownTab_ = -1;
}

// The index is the position in the bar, and the tap sends that same number to the bloc.
QWidget* MemberProfileView::buildTab(const QString& text, int index, bool selected) {
    auto* tap = core_module::namedTapArea(new MemberProfileTabLabel(text, selected), text,
                                          [this, index] { tapTab(index); });
    return tap;
}

void MemberProfileView::renderTabs(const MemberState& state, bool rebuild) {
    const int current = memberProfileTabIndex(state);
    const int64_t couponTotal = couponBloc_.state().total;
    // A coupon total going from 3 to 4 rebuilds the bar for its new text even though the tab stays
    // the same. rebuild forces it after the views were replaced.
    if (!rebuild && current == shownTab_ && couponTotal == shownCouponTotal_) return;
    shownTab_ = current;
    shownCouponTotal_ = couponTotal;
    // Hidden now and deleted later, because the rebuild may have been started by a tap on one of
    // these widgets.
    for (QWidget* tab : tabs_) {
        tabRow_->removeWidget(tab);
        tab->hide();
        tab->deleteLater();
    }
    tabs_.clear();
    const auto s = pos_module::PosTexts::current();
    QStringList texts{s.members_information(), s.order_record()};
    if (state.showMemberPoint) texts << s.point_record();
    texts << s.coupon_t() + QStringLiteral(" (") + QString::number(couponTotal) + QStringLiteral(")");
    for (int i = 0; i < texts.size(); ++i) {
        auto* tab = buildTab(texts[i], i, i == current);
        // Inserting at i keeps the tabs in order and ahead of the closing stretch.
        tabRow_->insertWidget(i, tab);
        tabs_.push_back(tab);
    }
    stack_->setCurrentIndex(current);
}

// Nothing on screen changes here; the bar and the stack follow when the bloc answers with a new
// status. A closed bloc ignores the tap.
void MemberProfileView::tapTab(int index) {
    if (!bloc_.isClosed()) bloc_.add(MemberChangeTabEvent{index});
}

void MemberProfileView::pay() {
    const auto& member = bloc_.state().selectedMember;
    if (!member || !member->id) return;
    // A callback in the options takes the place of the navigation below; both get only a member id
    // that is present.
    if (options_.onPay) return options_.onPay(*member->id);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushing = navigator->push(memberBalancePaymentRoute(*member->id));
    (void)pushing;  // the member views reload through MemberRefreshEvent
}

// Switches to the store operations tab, then announces the member in a delayed event. If there is
// no member, no such tab, no navigator or no tab router, it ends quietly without the event.
void MemberProfileView::redeem() {
    const auto member = bloc_.state().selectedMember;
    if (!member) return;
    const int index = posStoreOperationsTabIndex();
    if (index < 0) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    try {
        navigator->navigateToBottomTab(index);
    } catch (const core_module::NoTabRouterError&) {
        return;
    }
    // A repeated tap discards the timer still waiting and starts the delay again, with the member
    // selected at that tap.
    if (redeemTimer_) redeemTimer_->deleteLater();
    // As a child of this view the timer goes with it, so a profile closed during the delay fires
    // nothing.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // The member is captured by value: the event carries the one selected at the tap, even if the
    // selection changes before the timer runs out.
    connect(timer, &QTimer::timeout, this, [timer, member = *member] {
        timer->deleteLater();
        core_module::EventHub::fire(OpenRedemptionFromMemberEvent{member});
    });
    redeemTimer_ = timer;
    timer->start(kRedeemDelayMs);
}

}  // namespace pos_module
