/*
 * Builds a title bar whose children are placed by hand instead of by a layout. The constructor
 * prepares the title and the action row, while the back control waits for the first show, when
 * RouteHost is asked from the bar's place in the page. That step and later resizes end in place(),
 * which sets the side controls first and the title last.
 */
#include "core_module/src/ui/app_bar/pavu_app_bar.h"

#include "core_base/generated/l10n/l10n.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/gradient_text.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>

namespace core_module {

namespace {
constexpr int kBackBox = 48;  // the back button's tap area
}

PavuAppBar::PavuAppBar(Params params, QWidget* parent)
    : QWidget(parent),
      centerTitle_(params.centerTitle),
      backIcon_(params.backIcon.value_or(QStringLiteral("images/back.svg"))),
      background_(params.backgroundColor),
      leading_(params.leading) {
    setFixedHeight(static_cast<int>(R::dimen().toolbarHeight + R::dimen().topPadding));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (leading_) leading_->setParent(this);

    if (params.titleWidget) {
        title_ = params.titleWidget;
        title_->setParent(this);
    } else if (params.title) {
        const TextStyle style = R::style().titleSmall.withSize(18).bold();
        auto* text =
            new GradientText(*params.title, style, params.titleGradient,
                             centerTitle_ ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter, this);
        if (!params.titleGradient) text->setStyle(style);  // plain titles keep the style's own colour
        text->setMaxLines(2);
        title_ = text;
    }

    // An empty list leaves actions_ null, so place() lets the title run towards the right edge.
    if (params.actions && !params.actions->isEmpty()) {
        actions_ = new QWidget(this);
        auto* row = rowLayout(actions_, {}, 0);
        for (QWidget* action : *params.actions) row->addWidget(action);
    }
}

QSize PavuAppBar::sizeHint() const {
    return {400, static_cast<int>(R::dimen().toolbarHeight + R::dimen().topPadding)};
}

void PavuAppBar::showEvent(QShowEvent* event) {
    // canPop_ is empty until setUp() has run, so later shows neither ask RouteHost again nor build
    // a second back button.
    if (!canPop_) setUp();
    QWidget::showEvent(event);
}

void PavuAppBar::setUp() {
    canPop_ = RouteHost::canPop(this);
    // A given leading widget takes the place of the back button, even when there is no page to go
    // back to.
    if (leading_) {
        back_ = leading_;
    } else if (*canPop_) {
        auto* button = new zu_devora_zar::SingleGestureDetector(this);
        button->setThrottle(false);
        auto* box = new QWidget;
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->addWidget(new AssetImage(backIcon_, {24, 24}));
        button->setChild(box);
        button->setFixedSize(kBackBox, kBackBox);
        button->setOnTap([this] { RouteHost::pop(this); });
        button->setAccessibleName(S::current().back_t());
        // The bar is already being shown here, and a child added at that point stays hidden
        // without its own show().
        button->show();
        back_ = button;
    }
    // An earlier resize may have placed the title before back_ existed, so the places are worked
    // out again.
    place();
}

void PavuAppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void PavuAppBar::place() {
    const int top = static_cast<int>(R::dimen().topPadding);
    const int barHeight = height() - top;
    // Centres within the part below the top inset: in a bar 56 high with no inset, a control 48
    // high lands at y = 4.
    auto centreY = [&](int h) { return top + (barHeight - h) / 2; };

    int left = 0;
    if (back_) {
        const QSize s =
            back_->sizeHint().expandedTo(back_->minimumSize()).boundedTo(QSize(width(), barHeight));
        back_->setGeometry(0, centreY(s.height()), s.width(), s.height());
        left = s.width();
    }
    int right = width();
    if (actions_) {
        const QSize s = actions_->sizeHint();
        actions_->setGeometry(width() - s.width(), centreY(s.height()), s.width(), s.height());
        right = width() - s.width();
    }
    if (!title_) return;
    if (centerTitle_) {
        // Centred on the whole bar, without regard to the side controls. A title asking for 300 in
        // a bar 400 wide gets 230 and starts at 85.
        const int w = std::min({kCenteredTitleMaxWidth, width(), title_->sizeHint().width()});
        // The width has to be settled first, as a wrapping title's height depends on it.
        const int h = std::min(
            barHeight, title_->hasHeightForWidth() ? title_->heightForWidth(w) : title_->sizeHint().height());
        title_->setGeometry((width() - w) / 2, centreY(h), w, h);
    } else {
        const int start = back_ ? left : 16;
        // Leaves 8 free before the actions. In a bar 400 wide with a back control of 48 and
        // actions of 96, the title gets at most 304 - 48 - 8 = 248; the lower bound of 0 keeps a
        // crowded bar from giving a negative width.
        const int w = std::max(0, std::min(right - start - 8, title_->sizeHint().width()));
        const int h = std::min(
            barHeight, title_->hasHeightForWidth() ? title_->heightForWidth(w) : title_->sizeHint().height());
        title_->setGeometry(start, centreY(h), w, h);
    }
}

void PavuAppBar::paintEvent(QPaintEvent*) {
    if (background_.alpha() == 0) return;
    QPainter p(this);
    p.fillRect(rect(), background_);
}

// Fields not named here keep the base defaults: no leading widget and no gradient, so a text title
// shows in its style's own colour.
PavuPosAppbar::PavuPosAppbar(Params params, QWidget* parent)
    : PavuAppBar(
          PavuAppBar::Params{
              .title = std::move(params.title),
              .titleWidget = params.titleWidget,
              .centerTitle = false,
              .backIcon = QStringLiteral("images/ic_back.svg"),
              .actions = std::move(params.actions),
              .backgroundColor = params.backgroundColor,
          },
          parent) {}

}  // namespace core_module
