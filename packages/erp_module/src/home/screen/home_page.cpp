/*
 * Builds the ERP home tab and ties it to a bloc the page owns. Input becomes events added to the
 * bloc (date choices, refreshes, a company change), and states from its stream go through render
 * to the header, the ranking and the cards. F5, a pull on the scroll viewport and the document
 * follower all end in refresh. With noPermission the ranking and the cards are not built, so their
 * pointers stay null and render skips them. Teardown stops the callbacks into the page before it
 * closes the bloc.
 */
#include "erp_module/src/home/screen/home_page.h"

#include "config_module/src/flavor.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "erp_module/src/home/bloc/home_bloc.h"
#include "erp_module/src/home/screen/home_customer_rank.h"
#include "erp_module/src/home/screen/home_profile_header.h"
#include "erp_module/src/home/screen/home_statistic_cards.h"
#include "erp_module/src/sales_document/frame/document_change_follower.h"
#include "service_module/src/user/user_open_service.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace erp_module {

HomeNoPermission::HomeNoPermission(QWidget* parent) : QWidget(parent) {
    const erp_module::ErpTexts s;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(64, 60, 64, 0);
    column->setSpacing(0);
    auto* square = new QWidget;
    square->setFixedSize(48, 48);
    square->setObjectName(QStringLiteral("homeNoPermissionSquare"));
    square->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background on the square itself; a bare property would also apply
    // to the icon inside.
    square->setStyleSheet(
        QStringLiteral("#homeNoPermissionSquare { background: #FEE4E2; border-radius: 8px; }"));
    auto* squareLayout = new QVBoxLayout(square);
    squareLayout->setContentsMargins(0, 0, 0, 0);
    squareLayout->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_warnning.svg"), QSizeF(26, 26)), 0,
        Qt::AlignCenter);
    column->addWidget(square, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* title = new core_module::TextView(s.no_permission(), core_module::R::style().bodyLarge.bold());
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(8);
    auto* tip = new core_module::TextView(
        s.no_permission_tip(), core_module::R::style().bodyMedium.withColor(core_module::R::color().text2));
    tip->setAlignment(Qt::AlignHCenter);
    column->addWidget(tip);
    // Takes the height left over, so the notice stays at the top instead of spreading out.
    column->addStretch(1);
}

HomePage::HomePage(bool noPermission, QWidget* parent)
    : QWidget(parent), noPermission_(noPermission), bloc_(std::make_unique<HomeBloc>()) {
    setObjectName(QStringLiteral("HomePage"));
    auto* frame = new QWidget;
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new HomeProfileHeader(
        [] {
            // The navigator is looked up when the tap happens, so a tap with none registered does
            // nothing.
            if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
                auto opening = navigator->push(core_module::PageRouteInfo(QStringLiteral("AccountRoute")));
                (void)opening;
            }
        },
        [this] { showCompanyDialog(); });
    column->addWidget(header_);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("homeScroll"));
    // Lets the scroll area resize the body along with the viewport, so the cards follow the page's
    // width.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("homeBody"));
    body_->setStyleSheet(QStringLiteral("#homeBody { background: transparent; }"));
    auto* cards = new QVBoxLayout(body_);
    cards->setContentsMargins(16, 8, 16, 16);
    cards->setSpacing(8);
    if (noPermission_) {
        // The notice brings its own side margins of 64, so the margins meant for the cards are
        // dropped.
        cards->setContentsMargins(0, 0, 0, 0);
        cards->addWidget(new HomeNoPermission);
    } else {
        // This is a QObject and not a widget: the page is its parent, while the two columns it
        // supplies are adopted by the body's layout below.
        cards_ = new HomeStatisticCards(
            [this](int index) {
                // bloc() hands the bloc out, so it may be closed while the page still lives; the
                // page makes this check before each event it adds.
                if (!bloc_->isClosed()) bloc_->add(HomeSaleOverviewDateChangeEvent{index});
            },
            this);
        rank_ = new HomeCustomerRank([this](int index) {
            if (!bloc_->isClosed()) bloc_->add(HomeCustomerSaleRankDateChangeEvent{index});
        });
        cards->addWidget(cards_->upper());
        cards->addWidget(rank_);
        cards->addWidget(cards_->lower());
    }
    cards->addStretch(1);
    scroll_->setWidget(body_);
    // Keeps the viewport from filling itself with its palette colour, which would cover the page
    // background behind it.
    scroll_->viewport()->setAutoFillBackground(false);
    // The pull is read from the viewport's mouse events; a press that a card leaves unaccepted
    // travels up to it.
    scroll_->viewport()->installEventFilter(this);
    column->addWidget(scroll_, 1);
    if (config_module::F::appFlavor() != config_module::Flavor::prod) {
        debug_ = new QPushButton(QStringLiteral("debug"));
        debug_->setObjectName(QStringLiteral("homeDebug"));
        debug_->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
        connect(debug_, &QPushButton::clicked, this, [] {
            if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
                auto opening = navigator->pushName(QStringLiteral("/debug"));
                (void)opening;
            }
        });
        // below the cards, at the right; never over one of them
        column->addWidget(debug_, 0, Qt::AlignRight);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::PageBgView(frame));

    // the whole window's: nothing on the page takes the keyboard's focus, and a hidden page hears no keys
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, [this] { refresh(); });
    // Draws the state the bloc already holds, then follows the stream. The header has to exist by
    // now, because render uses it unchecked.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const HomeState& state) { render(state); });
    // the cards follow the day: asked again when shown after a document changed
    documents_ = new DocumentChangeFollower(
        this, [this] { refresh(); }, DocumentChangeFollower::WhileShown::askAtOnce);
}

// The state listener and the follower both call into this page, so they go first. The bloc is
// freed after this body, and the remaining child widgets later still, in QWidget's destructor.
HomePage::~HomePage() {
    states_.cancel();
    delete documents_;  // hears no change while the page goes
    bloc_->close();
}

void HomePage::render(const HomeState& state) {
    header_->render(state);
    if (rank_) rank_->render(state);
    if (cards_) cards_->render(state);
}

void HomePage::refresh() {
    if (bloc_->isClosed()) return;
    // The flag is true only while add runs: code called from within add sees isRefreshing() as
    // true, later callers see false.
    refreshing_ = true;
    bloc_->add(HomeRefreshEvent{});
    refreshing_ = false;  // the indicator does not wait for the answers
}

void HomePage::showCompanyDialog() {
    const auto screens = core_module::DI::tryGet<service_module::UserUIService>();
    if (!screens) return;
    // The page may be gone when a company is picked. The QPointer is null by then and is tested
    // before bloc_ is touched. The picked value is not used here; the event carries nothing.
    screens->showSelectCompanyDialog([this, page = QPointer<HomePage>(this)](const QString&) {
        if (page && !bloc_->isClosed()) bloc_->add(HomeUpdateCompanyEvent{});
    });
}

// Follows a pull through press, move and release. Events are only watched and go on to the
// viewport, so ordinary scrolling keeps working.
bool HomePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != scroll_->viewport()) return QWidget::eventFilter(watched, event);
    // a drag that starts with the cards at their top and goes down past kPullDistance
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Only a left press at scroll value 0 starts a pull. Otherwise pullFrom_ stays empty and a
        // drag begun further down cannot refresh.
        if (press->button() == Qt::LeftButton && scroll_->verticalScrollBar()->value() == 0)
            pullFrom_ = press->position();
    } else if (event->type() == QEvent::MouseMove && pullFrom_) {
        // The indicator follows the drag both ways: pressed at y 20, it is off at 80 (60 is not
        // above 60), on at 81, and off again when the pointer goes back up.
        refreshing_ = static_cast<QMouseEvent*>(event)->position().y() - pullFrom_->y() > kPullDistance;
    } else if (event->type() == QEvent::MouseButtonRelease && pullFrom_) {
        // Measured before the reset below, which discards the starting point.
        const bool pulled = static_cast<QMouseEvent*>(event)->position().y() - pullFrom_->y() > kPullDistance;
        pullFrom_.reset();
        refreshing_ = false;
        if (pulled) refresh();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace erp_module
