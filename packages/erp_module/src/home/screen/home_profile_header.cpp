/*
 * Shows the user's picture, name and company, and turns taps into two callbacks. The constructor
 * builds the row once with empty texts, and render fills it from a HomeState as often as needed.
 * The number of companies seen by render decides both whether the swap icon shows and whether a
 * company tap does anything. The picture is the one part that is rebuilt, and only when its
 * address changes.
 */
#include "erp_module/src/home/screen/home_profile_header.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/home/bloc/home_state.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kAvatarSize = 48;

// Returns a new widget that the caller has to place in a layout. The radius is half the side, 48 /
// 2 = 24, which makes a network picture round; an empty address gets the placeholder with no
// request.
QWidget* homeAvatarPicture(const QString& url) {
    const QString placeholder = QStringLiteral("images/ic_def_avator.svg");
    if (url.isEmpty()) return new core_module::AssetImage(placeholder, QSizeF(kAvatarSize, kAvatarSize));
    return core_module::ImageUtils::networkImage(url, {.radius = kAvatarSize / 2.0,
                                                       .fit = core_module::ImageFit::cover,
                                                       .height = kAvatarSize,
                                                       .placeholder = placeholder,
                                                       .width = kAvatarSize});
}

}  // namespace

HomeProfileHeader::HomeProfileHeader(std::function<void()> onAvatarTap, std::function<void()> onCompanyTap,
                                     QWidget* parent)
    : QWidget(parent),
      onCompanyTap_(std::move(onCompanyTap)),
      avatar_(new zu_devora_zar::SingleGestureDetector),
      company_(new zu_devora_zar::SingleGestureDetector) {
    setObjectName(QStringLiteral("homeProfileHeader"));
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);

    // This box stays while render swaps the picture inside it, so the tap area keeps the same
    // child.
    auto* avatarBox = new QWidget;
    avatarBox->setFixedSize(kAvatarSize, kAvatarSize);
    new QVBoxLayout(avatarBox);
    avatarBox->layout()->setContentsMargins(0, 0, 0, 0);
    avatar_->setObjectName(QStringLiteral("homeAvatar"));
    avatar_->setChild(avatarBox);
    avatar_->setOnTap(std::move(onAvatarTap));
    row->addWidget(avatar_);

    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* name = new core_module::TextView(QString(), style.bodyLarge.bold().withSize(18));
    name->setMaxLines(1);
    nameText_ = name;
    column->addWidget(name);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* company = new core_module::TextView(QString(), style.bodyMedium.withColor(colors.text2));
    company->setMaxLines(1);
    companyText_ = company;
    line->addWidget(company, 1);
    swap_ = new core_module::AssetImage(QStringLiteral("images/swap.svg"), QSizeF(16, 16), colors.text2);
    // Hidden until render has seen at least two companies.
    swap_->hide();
    line->addWidget(swap_);
    column->addLayout(line);
    company_->setObjectName(QStringLiteral("homeCompany"));
    company_->setChild(texts);
    // canSwitch_ is read at tap time, because the company list only arrives with render. An empty
    // callback is skipped too.
    company_->setOnTap([this] {
        if (canSwitch_ && onCompanyTap_) onCompanyTap_();
    });
    row->addWidget(company_, 1);
}

void HomeProfileHeader::render(const HomeState& state) {
    // The members are held as plain QWidget pointers; the casts hold because the constructor
    // assigns only TextViews to them.
    auto* name = static_cast<core_module::TextView*>(nameText_);
    auto* company = static_cast<core_module::TextView*>(companyText_);
    name->setText(state.userName);
    company->setText(state.companyName);
    canSwitch_ = state.companyList.size() > 1;
    swap_->setVisible(canSwitch_);
    avatar_->setAccessibleName(state.userName);
    company_->setAccessibleName(state.companyName);
    // The first test makes the first render create a picture even for an empty address, which
    // would equal the initial avatarUrl_. Later renders with the same address keep the widget and
    // do not load it again.
    if (!picture_ || avatarUrl_ != state.avatar) {
        avatarUrl_ = state.avatar;
        auto* box = avatar_->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (picture_) picture_->deleteLater();
        picture_ = homeAvatarPicture(state.avatar);
        if (box && box->layout()) box->layout()->addWidget(picture_);
    }
}

QString HomeProfileHeader::userName() const {
    return static_cast<core_module::TextView*>(nameText_)->text();
}

QString HomeProfileHeader::companyName() const {
    return static_cast<core_module::TextView*>(companyText_)->text();
}

bool HomeProfileHeader::showsSwitch() const {
    return canSwitch_;
}

// The gradient spans the current height: at 80 pixels the second colour is reached at 56, and the
// last 24 fade into the page's gray.
void HomeProfileHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto& colors = core_module::R::color();
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, colors.theme3);
    gradient.setColorAt(0.7, colors.theme8);
    gradient.setColorAt(1, colors.backgroundGray);
    painter.fillRect(rect(), gradient);
}

}  // namespace erp_module
