/*
 * Shows the applications of the login state as a column of tappable cards, or a warning block when
 * there are none. render compares the state's list with the one last drawn and rebuilds the cards
 * only when it differs, so other state changes leave them in place. A tap sends the card's
 * application to the bloc straight away, with no choice to confirm.
 */
#include "user_module/src/presentation/view/login_step/login_application_view.h"

#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "user_module/generated/l10n/user_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace user_module {

namespace {

QWidget* loginApplicationNoPermission(QWidget* parent) {
    const user_module::UserTexts s = user_module::UserTexts::current();
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    // centred by stretches, not the layout's alignment, so the tip wraps to the height it needs
    column->addStretch();
    auto* square = new QWidget(block);
    square->setFixedSize(64, 64);
    square->setObjectName(QStringLiteral("loginWarningSquare"));
    square->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the rule to the square itself, so the icon inside does not
    // take on the background.
    square->setStyleSheet(QStringLiteral("#loginWarningSquare { background: #FFF1F0; border-radius: 8px; }"));
    auto* squareLayout = new QVBoxLayout(square);
    squareLayout->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_warnning.svg"), QSizeF(32, 32)), 0,
        Qt::AlignCenter);
    column->addWidget(square, 0, Qt::AlignHCenter);
    auto* title = new QLabel(s.no_permission(), block);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* tip = new QLabel(s.no_permission_tip(), block);
    tip->setWordWrap(true);
    tip->setAlignment(Qt::AlignCenter);
    column->addWidget(tip);
    column->addStretch();
    return block;
}

QWidget* loginApplicationCard(const data_module::ApplicationEntity& application) {
    auto* card = new QWidget;
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    core_module::NetworkImageOptions logo;
    logo.width = 40;
    logo.height = 40;
    logo.radius = 8;
    row->addWidget(
        core_module::ImageUtils::networkImage(QString::fromStdString(application.logoImage), logo));
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(QString::fromStdString(application.name));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    texts->addWidget(name);
    auto* description = new QLabel(QString::fromStdString(application.description));
    core_module::setTextColor(*description, core_module::colorsOf(*card)->text2);
    texts->addWidget(description);
    // The labels get the card as their parent when their layout joins the row here. The stretch
    // gives the texts all spare width, which pushes the arrow to the right edge.
    row->addLayout(texts, 1);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(24, 24)));
    core_module::styleWhiteCard(*card, QStringLiteral("loginApplicationCard"), 8);
    return card;
}

}  // namespace

LoginApplicationView::LoginApplicationView(LoginStepBloc& bloc, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      noPermission_(loginApplicationNoPermission(this)),
      list_(new QWidget(this)) {
    auto* column = new QVBoxLayout(this);
    column->addWidget(noPermission_);
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setSpacing(12);
    column->addWidget(list_);
    column->addStretch();
    // render adds cards to listLayout_, so the layout has to exist before this first call.
    render(bloc_.state());
    listenLoginStates(this, bloc_, [this](const LoginState& state) { render(state); });
}

void LoginApplicationView::render(const LoginState& state) {
    // shown_ starts empty, so a first state without applications would already count as drawn.
    // rendered_ lets that state through once, so that the empty list is hidden and only the block
    // stays visible.
    if (rendered_ && state.applications == shown_) return;
    rendered_ = true;
    shown_ = state.applications;
    for (auto* card : cards_) {
        // Deletion waits for the event loop, so the old cards are hidden at once to keep them from
        // being laid out beside the new ones.
        card->hide();
        card->deleteLater();  // the tapped card may be among them
    }
    cards_.clear();
    noPermission_->setVisible(shown_.empty());
    list_->setVisible(!shown_.empty());
    for (const auto& application : shown_) {
        // The handler keeps its own copy of the application, because the elements of shown_ are
        // replaced with the next list while an old card may still exist.
        auto* tapArea = core_module::namedTapArea(
            loginApplicationCard(application), QString::fromStdString(application.name),
            [this, application] { bloc_.add(LoginDidSelectedApplication{application}); }, list_);
        listLayout_->addWidget(tapArea);
        cards_.push_back(tapArea);
    }
}

}  // namespace user_module
