/*
 * Draws the user's card and turns a SettingState into its texts. The constructor builds all views
 * empty and then subscribes to the cubit; from there on render is the one place that fills them,
 * rewriting every text for each state. The avatar box holds the initials badge permanently and a
 * network picture only while there is an address for one, and just one of the two is visible. The
 * free functions choose the text or the placeholder for the contact, phone and date lines.
 */
#include "pos_module/src/screen/setting/page/setting_profile_card.h"

#include "config_module/src/config.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/member/mask_phone_number.h"
#include "pos_module/src/ui/bloc_state_rendering.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {

namespace {

const QString kSettingNoValue = QStringLiteral("--");

// Returns the value's view, still empty, so that the card can keep it and fill it in render. The
// row's widgets get their parent when the row joins a layout that is already installed on a
// widget.
core_module::TextView* addSettingInfoRow(QVBoxLayout* rows, const QString& label) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new core_module::TextView(
        label, core_module::R::style().bodySmall.withColor(core_module::R::color().text2)));
    row->addStretch(1);
    auto* value = new core_module::TextView(QString(), core_module::R::style().bodySmall);
    row->addWidget(value);
    rows->addLayout(row);
    return value;
}

}  // namespace

SettingInitialsBadge::SettingInitialsBadge(int colorIndex, QWidget* parent)
    : QWidget(parent), colorIndex_(colorIndex) {
    setFixedSize(kSide, kSide);
}

void SettingInitialsBadge::setName(const QString& name) {
    // Names shorter than two characters are kept whole: "Alice" gives "Al", "B" gives "B", and an
    // empty name leaves the box without letters.
    initials_ = name.left(2);
    setAccessibleName(initials_);
    update();
}

QColor SettingInitialsBadge::boxColor() const {
    // Any index other than 1 falls to yellow, so an unexpected value still gives a colour.
    return colorIndex_ == 1 ? core_module::R::color().blue4 : core_module::R::color().yellow100;
}

void SettingInitialsBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(boxColor());
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    const auto style = core_module::R::style().titleLarge.bold().withColor(Qt::white);
    p.setFont(style.font());
    p.setPen(style.color);
    p.drawText(rect(), Qt::AlignCenter, initials_);
}

QString settingContactText(const SettingState& state) {
    // An absent login method does not equal 1, so it takes the phone branch like method 2. With
    // method 1 and no mail the result is "--", even if a phone is known.
    if (state.loginMethod == 1) return state.mail.value_or(kSettingNoValue);
    return state.phone ? maskPhoneNumber(*state.phone) : kSettingNoValue;
}

QString settingPhoneRowText(const SettingState& state) {
    // Without a phone the row stays blank, while the contact line shows "--" for the same state.
    return state.phone ? maskPhoneNumber(*state.phone) : QString();
}

QString settingRegisterDateText(const SettingState& state) {
    if (!state.registerDate) return kSettingNoValue;
    // The stored text is reformatted with the configured date and time pattern at each call.
    return formatDateTextWith(*state.registerDate, config_module::Config::symbol().dateTimeFormat);
}

SettingProfileCard::SettingProfileCard(std::shared_ptr<SettingCubit> cubit, int badgeColorIndex,
                                       QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
    setObjectName(QStringLiteral("settingProfileCard"));
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 8);

    avatarBox_ = new QWidget;
    avatarBox_->setFixedSize(SettingInitialsBadge::kSide, SettingInitialsBadge::kSide);
    auto* avatarLayout = new QVBoxLayout(avatarBox_);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    badge_ = new SettingInitialsBadge(badgeColorIndex);
    avatarLayout->addWidget(badge_);
    column->addWidget(avatarBox_, 0, Qt::AlignHCenter);

    name_ = new core_module::TextView(QString(), core_module::R::style().titleMedium.bold());
    column->addWidget(name_, 0, Qt::AlignHCenter);
    contact_ = new core_module::TextView(
        QString(), core_module::R::style().bodySmall.withColor(core_module::R::color().text2));
    column->addWidget(contact_, 0, Qt::AlignHCenter);

    auto* rowsBox = new QWidget;
    auto* rows = core_module::columnLayout(rowsBox, {}, 8);
    phoneRow_ = addSettingInfoRow(rows, s.phone_number());
    versionRow_ = addSettingInfoRow(rows, s.current_version_t());
    registerDateRow_ = addSettingInfoRow(rows, s.register_Date());
    column->addWidget(new core_module::PavuCard(
        rowsBox, {.padding = QMargins(12, 10, 12, 10), .color = core_module::R::color().formGray}));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16)}));

    // Subscribing comes last because render writes to the badge and all the text views, which must
    // exist by then.
    subscription_ = renderBlocStates(this, *cubit_, &SettingProfileCard::render);
}

SettingProfileCard::~SettingProfileCard() {
    // Cancelled before the child widgets are destroyed, so that no state can reach render while
    // they are going. The shared cubit_ is still held at this point.
    subscription_.cancel();
}

QString SettingProfileCard::nameText() const {
    return name_->text();
}
QString SettingProfileCard::contactText() const {
    return contact_->text();
}
QString SettingProfileCard::phoneRowText() const {
    return phoneRow_->text();
}
QString SettingProfileCard::versionRowText() const {
    return versionRow_->text();
}
QString SettingProfileCard::registerDateRowText() const {
    return registerDateRow_->text();
}

void SettingProfileCard::render(const SettingState& state) {
    renderAvatar(state.headImg);
    // An absent name clears the initials, whereas the name line below shows "--".
    badge_->setName(state.userName.value_or(QString()));
    name_->setText(state.userName.value_or(kSettingNoValue));
    contact_->setText(settingContactText(state));
    phoneRow_->setText(settingPhoneRowText(state));
    versionRow_->setText(state.version.value_or(kSettingNoValue));
    registerDateRow_->setText(settingRegisterDateText(state));
}

void SettingProfileCard::renderAvatar(const std::optional<QString>& headImg) {
    const QString url = headImg.value_or(QString());
    // Skips the work when nothing changed, so a new state with the same address does not load the
    // picture again. An absent and an empty address count as the same: in a first state without
    // one, both addresses are empty and picture_ is null, so the badge simply stays.
    if (url == pictureUrl_ && (picture_ != nullptr) == !url.isEmpty()) return;
    pictureUrl_ = url;
    // Deleting the widget also takes it out of the avatar box's layout; on the first picture this
    // is a delete of null, which does nothing.
    delete picture_;
    picture_ = nullptr;
    // The badge is hidden, not removed: a hidden widget takes no room in the layout, and it can
    // return when the address goes away.
    badge_->setVisible(url.isEmpty());
    if (url.isEmpty()) return;
    constexpr int side = SettingInitialsBadge::kSide;
    // A radius of half the side, 32 for 64, makes the square picture a circle.
    picture_ = core_module::ImageUtils::networkImage(
        url, {.radius = side / 2.0, .fit = core_module::ImageFit::cover, .height = side, .width = side});
    avatarBox_->layout()->addWidget(picture_);
}

}  // namespace pos_module
