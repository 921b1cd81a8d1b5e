/*
 * Builds the card once with empty lines and a placeholder image, then fills it through setTexts().
 * The text lines are updated in place, while the head image is thrown away and made anew, and only
 * when the logo differs. Taps are taken by one detector around the card, with the lines and the
 * image letting the mouse through to it.
 */
#include "user_module/src/presentation/account/account_profile_card.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "user_module/generated/l10n/user_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr int kAccountAvatarSide = 56;
constexpr QRgb kAccountCardGrey = 0xFF667085;

}  // namespace

AccountProfileCard::AccountProfileCard(std::function<void()> onTap, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    tapArea_ = new zu_devora_zar::SingleGestureDetector;
    tapArea_->setThrottle(false);
    // the page it opens, in the language in use
    tapArea_->setAccessibleName(UserTexts::current().my_profile());
    tapArea_->setCursor(Qt::PointingHandCursor);
    tapArea_->setOnTap(std::move(onTap));
    outer->addWidget(tapArea_);

    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("accountProfileCard"), 8);
    core_module::dropShadow(*card, QColor(0, 0, 0, 20), QPointF(0, 2), 12);
    auto* row = core_module::rowLayout(card, {16, 24, 16, 24}, 0);
    avatarHolder_ = new QWidget;
    avatarHolder_->setFixedSize(kAccountAvatarSide, kAccountAvatarSide);
    // The layout installs itself on the holder; renderAvatar() reaches it through layout().
    new QVBoxLayout(avatarHolder_);
    avatarHolder_->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(avatarHolder_);
    row->addSpacing(14);

    const auto& style = core_module::R::style();
    const auto grey = style.bodyMedium.withColor(QColor::fromRgba(kAccountCardGrey));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    name_ = new core_module::TextView(QString(), style.titleMedium.bold());
    mail_ = new core_module::TextView(QString(), grey);
    company_ = new core_module::TextView(QString(), grey);
    for (auto* line : {name_, mail_, company_}) {
        line->setMaxLines(1);
        // Without this the label could take the click itself instead of leaving it to the tap
        // area.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(line);
    }
    row->addLayout(column, 1);
    row->addSpacing(14);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(18, 18)));
    tapArea_->setChild(card);
    // texts_ is still empty here, so this shows the placeholder and avatarImage_ is set from
    // construction on.
    renderAvatar();
}

void AccountProfileCard::setTexts(const Texts& texts) {
    if (texts == texts_ && avatarImage_) return;
    // Compared before texts_ is overwritten, or the two would always be equal. If only the mail
    // changes, this is false and the image is not loaded again.
    const bool logoChanged = texts.logo != texts_.logo;
    texts_ = texts;
    name_->setText(texts_.userName);
    mail_->setText(texts_.email);
    // A missing company leaves an empty line; the label itself stays in the column.
    company_->setText(texts_.companyName.value_or(QString()));
    if (logoChanged) renderAvatar();
}

QStringList AccountProfileCard::lines() const {
    return {name_->text(), mail_->text(), company_->text()};
}

// Replaces the head image according to texts_.logo. Deleting the old widget also takes it out of
// the holder's layout, so the holder never has two; on the first call the pointer is null and the
// delete does nothing.
void AccountProfileCard::renderAvatar() {
    delete avatarImage_;
    const QString placeholder = QStringLiteral("images/ic_def_avator.svg");
    // No logo and an empty logo both get the placeholder. A radius of half the side, 56 / 2 = 28,
    // makes the network image round.
    if (texts_.logo && !texts_.logo->isEmpty())
        avatarImage_ =
            core_module::ImageUtils::networkImage(*texts_.logo, {.radius = kAccountAvatarSide / 2.0,
                                                                 .fit = core_module::ImageFit::cover,
                                                                 .height = kAccountAvatarSide,
                                                                 .placeholder = placeholder,
                                                                 .width = kAccountAvatarSide});
    else
        avatarImage_ =
            new core_module::AssetImage(placeholder, QSizeF(kAccountAvatarSide, kAccountAvatarSide));
    avatarImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    avatarHolder_->layout()->addWidget(avatarImage_);
}

}  // namespace user_module
