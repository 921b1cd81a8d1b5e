/*
 * Builds the phone home of the POS dashboard: a header with store switch, sync control and four
 * key figures, above panels of action tiles. State flows one way: the bloc's stream calls render,
 * which refreshes the header, the sync ring and the tiles, while taps go back as bloc events or as
 * routes pushed on the navigator. Both panels and their taps are driven by one tile table,
 * filtered by the user's permissions. Work that outlasts a tap runs in free coroutines that hold
 * the screen and the bloc weakly and check them again after each wait. The header has to be built
 * before the first render, which writes into its labels.
 */
#include "pos_module/src/screen/dashboard/pos_dashboard_mobile_layout.h"

#include "config_module/src/flavor.h"
#include "core_base/src/base/app_events.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_controls.h"
#include "pos_module/src/screen/dashboard/selector_store_bottom_sheet.h"
#include "pos_module/src/screen/member/member_route_args.h"
#include "pos_module/src/screen/operations/page/shift_handover_route_args.h"
#include "pos_module/src/screen/order_verification/order_verification_route_args.h"
#include "pos_module/src/screen/redemption/redemption_route_args.h"
#include "pos_module/src/ui/styled_label.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace pos_module {

namespace {

using core_module::DI;
using S = pos_module::PosTexts;

// These values are 0xAARRGGBB and are turned into colours with QColor::fromRgba, so the leading FF
// matters: without it the colour would be fully transparent.
constexpr QRgb kMobileHomeWhite = 0xFFFFFFFF;
constexpr QRgb kMobileHomeDarkText = 0xFF1F2329;
constexpr QRgb kMobileHomeGreyText = 0xFF646A73;
constexpr QRgb kMobileHomePage = 0xFFF5F6F7;
constexpr int kMobileHomeHeaderHeight = 280;

// One action tile of the home: its panel, page and permission, and whether closing the page
// reloads the key figures.
struct MobileHomeTileRow {
    // True puts the tile in the quick panel, false in the main one.
    bool quick;
    const char* route;
    QString (S::*label)() const;
    const char* icon;
    QRgb iconBackground;  // 0: a plain tile
    // Checked by posHomeTiles; a user without it doesn't get the tile at all, rather than a
    // disabled one.
    const char* permission;
    bool reload;
};

// Row order is display order: posHomeTiles walks the table from top to bottom and each panel keeps
// that order. The route also serves as the tile's key, so it must stay unique, because
// mobileHomeTileRow returns the first match.
const MobileHomeTileRow kMobileHomeTiles[] = {
    {true, "GoodsListRoute", &S::cashier_t, "images/ic_action_cashier.svg", 0, "posCashier_see", true},
    {true, "SuspendOrderRoute", &S::suspended_orders, "images/ic_action_suspended_orders.svg", 0,
     "posCashier_see", true},
    {true, "MemberListRoute", &S::member_t, "images/ic_action_member.svg", 0, "pos_member_view", true},
    {true, "PosRefundSelectRoute", &S::refund_t, "images/ic_action_refund.svg", 0, "posRefund_see", true},
    {false, "ShiftHandoverRoute", &S::shift_handover, "images/ic_handshake.svg", 0xFFE5F0FF,
     "ShiftHandover_see", false},
    {false, "PosOrderRoute", &S::order_record, "images/ic_action_order.svg", 0, "posOrders_see", true},
    {false, "ReceiptListRoute", &S::item_receive, "images/icon_item_received.svg", 0xFFEDFFF0, "transfer_see",
     false},
    {false, "InventoryReportRoute", &S::inventory, "images/ic_action_inventory.svg", 0, "stock_see", true},
    {false, "OrderVerificationRoute", &S::order_verification, "images/ic_order_verification.svg", 0,
     "OrderChannel_see", false},
    {false, "RedemptionRoute", &S::redemption, "images/ic_action_redemption.svg", 0, "posRedemption_see",
     false},
};

// Null for a route outside the table, such as AccountRoute, which the header opens without a tile;
// callers have to check.
const MobileHomeTileRow* mobileHomeTileRow(const QString& route) {
    for (const auto& row : kMobileHomeTiles)
        if (route == QLatin1String(row.route)) return &row;
    return nullptr;
}

void mobileHomeLog(const QString& line) {
    core_module::app_log::info(line);
}

// Taken from the steady clock, so changing the device's time can neither stretch nor shorten the
// exit window of onPopInvoked. The value is only good for differences, not as a time of day.
std::chrono::milliseconds mobileHomeNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// Turns a count that arrives as text into a whole number by cutting the fraction towards zero: "
// 12.9 " gives "12" and "-3.9" gives "-3". Empty or non-numeric text gives "0".
QString mobileHomeCount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return QStringLiteral("0");
    return QString::number(static_cast<qint64>(std::trunc(value)));
}

// The route object a tile pushes, with the arguments the table gives its page.
core_module::PageRouteInfo mobileHomeRoute(const QString& name) {
    if (name == QLatin1String("MemberListRoute"))
        return core_module::PageRouteInfo(name, std::make_shared<const MemberListRouteArgs>());
    if (name == QLatin1String("ShiftHandoverRoute")) {
        // Filled in while still mutable, then moved into the pointer to const that the route
        // takes.
        auto args = std::make_shared<ShiftHandoverRouteArgs>();
        args->forceDesktop = false;
        return core_module::PageRouteInfo(name,
                                          std::shared_ptr<const core_module::RouteArgs>(std::move(args)));
    }
    if (name == QLatin1String("OrderVerificationRoute")) {
        auto args = std::make_shared<OrderVerificationRouteArgs>();
        args->showAllStatus = false;
        return core_module::PageRouteInfo(name,
                                          std::shared_ptr<const core_module::RouteArgs>(std::move(args)));
    }
    if (name == QLatin1String("RedemptionRoute"))
        return core_module::PageRouteInfo(name, std::make_shared<const RedemptionRouteArgs>());
    // Every other route is pushed by name alone, without an arguments object.
    return core_module::PageRouteInfo(name);
}

// A route the application router has no page for would show an empty page with no way back.
bool mobileHomeHasPage(core_module::AppNavigator& navigator, const QString& name) {
    // The cast gives null when the navigator runs on another kind of router. Its pages can't be
    // looked up here, so the page is taken to exist and the push goes ahead.
    auto* router = dynamic_cast<core_module::AppRouter*>(&navigator.router());
    return !router || router->declarationOf(name) != nullptr;
}

// Pushes a page, waits until it is closed and then, if asked, requests fresh key figures. The
// parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first suspension. The bloc is held weakly, so an open page
// doesn't keep it alive.
QCoro::Task<> mobileHomeOpen(std::shared_ptr<core_module::AppNavigator> navigator,
                             std::weak_ptr<PosDashboardBloc> bloc, QString name, bool reload) {
    if (!navigator) co_return;
    if (!mobileHomeHasPage(*navigator, name)) {
        mobileHomeLog(QStringLiteral("no page for ") + name + QStringLiteral(" yet"));
        co_return;
    }
    auto opening = navigator->push(mobileHomeRoute(name));
    co_await std::move(opening);
    if (!reload) co_return;
    // The page may have stayed open for long, so the bloc can be gone or closed by now; then the
    // reload is dropped.
    if (const auto open = bloc.lock(); open && !open->isClosed()) open->add(PosDashboardStatEvent{});
}

// Lets the user choose a store, asks for confirmation if there are suspended carts, and only then
// tells the bloc. Dismissing either step leaves the store as it is. The chooser is copied into the
// coroutine, so it stays valid even if the layout and its options are destroyed meanwhile.
QCoro::Task<> mobileHomeSwitchStore(QPointer<QWidget> screen,
                                    std::function<QCoro::Task<std::optional<OpenStore>>()> chooseStore,
                                    std::weak_ptr<PosDashboardBloc> bloc) {
    auto choosing = chooseStore();
    const std::optional<OpenStore> chosen = co_await std::move(choosing);
    // The QPointer turns null when the layout is destroyed while the chooser is open. An empty
    // result means that no store was picked.
    if (!screen || !chosen) co_return;
    const auto carts = DI::tryGet<CartDataManager>();
    // Without a registered cart manager, or with no suspended carts, the switch goes ahead without
    // a question.
    if (carts && !carts->suspendedCarts().empty()) {
        // named, not a temporary: GCC 12 destroys temporaries of a co_await expression twice
        const core_module::PavuConfirmDialog dialog{.content =
                                                        S::current().tip_switch_store_suspended_order()};
        auto asking = dialog.show(screen->window());
        const std::optional<bool> confirmed = co_await std::move(asking);
        // The screen is checked a second time because the dialog was another wait. A dialog closed
        // without an answer yields no value and counts as a refusal.
        if (!screen || !confirmed.value_or(false)) co_return;
    }
    if (const auto open = bloc.lock(); open && !open->isClosed())
        open->add(PosDashboardStoreChangedEvent{*chosen});
}

// Sends a message to the sync worker if one is registered and does nothing otherwise. The bool
// reply is ignored, so callers can't tell whether the worker acted on it.
template <class Message>
void mobileHomeTellSyncWorker(Message message) {
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) return;
    auto sending = worker->sendMessage<bool>(std::move(message));  // not waited for
    (void)sending;
}

QLabel* mobileHomeText(const QString& text, int pixelSize, QRgb color, bool bold = false) {
    return styledLabel(text, {.pixelSize = pixelSize, .bold = bold, .color = QColor::fromRgba(color)});
}

QColor mobileHomeTheme(const QWidget& context) {
    return core_module::colorsOf(context)->theme;
}

// The header: the theme colour, the picture over it when the assets carry one.
class MobileHomeHeader : public QWidget {
public:
    // If the picture can't be loaded the pixmap stays null, and paintEvent leaves just the
    // gradient.
    explicit MobileHomeHeader(QColor theme, const QString& picture) : theme_(std::move(theme)) {
        setObjectName(QStringLiteral("mobileHomeHeader"));
        picture_.load(QDir(core_module::ImageUtils::assetFolder()).filePath(picture));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, theme_);
        gradient.setColorAt(1, theme_.lighter(160));
        painter.fillRect(rect(), gradient);
        if (!picture_.isNull()) painter.drawPixmap(rect(), picture_);  // stretched to fill
    }

private:
    QColor theme_;
    QPixmap picture_;
};

// A label above a value on a card tinted with the theme colour.
class MobileHomeTopStaticCard : public QFrame {
public:
    MobileHomeTopStaticCard(const QString& label, QLabel* value, const QColor& theme) {
        setObjectName(QStringLiteral("topStaticCard"));
        QColor tint = theme;
        // The alpha has to survive into the style sheet, hence the HexArgb name below: 0.35
        // becomes the leading pair 59 in #59rrggbb. The plain RGB name would make the card opaque.
        tint.setAlphaF(0.35);
        setStyleSheet(QStringLiteral("#topStaticCard { background: %1; border-radius: 8px; }")
                          .arg(tint.name(QColor::HexArgb)));
        auto* column = core_module::columnLayout(this, {12, 10, 12, 10}, 4);
        column->addWidget(mobileHomeText(label, 13, kMobileHomeWhite));
        column->addWidget(value);
    }
};

// The icon and the label on a white card; a tap anywhere on it runs the callback. With a
// background colour the icon sits on a rounded box of it.
zu_devora_zar::SingleGestureDetector* mobileHomePanelAction(const MobileHomeTileRow& row,
                                                            std::function<void()> onTap) {
    // The table stores a pointer to a member function of the texts, called here on the current
    // ones, so the label follows the language in use when the tile is built.
    const QString label = (S::current().*row.label)();
    auto* tile = new zu_devora_zar::SingleGestureDetector;
    tile->setObjectName(QString::fromLatin1(row.route));
    tile->setAccessibleName(label);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("panelAction"));
    // The id selector keeps the white background and the rounding on this frame; a bare
    // declaration would cascade to the icon box and the label too.
    card->setStyleSheet(QStringLiteral("#panelAction { background: white; border-radius: 8px; }"));
    auto* column = core_module::columnLayout(card, {8, 12, 8, 12}, 6);
    // every icon sits in a box of the same size, so the labels of a row line up
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("panelActionIcon"));
    // Zero means no box colour; the frame is still added with the same margins.
    if (row.iconBackground)
        box->setStyleSheet(QStringLiteral("#panelActionIcon { background: %1; border-radius: 10px; }")
                               .arg(QColor::fromRgba(row.iconBackground).name(QColor::HexArgb)));
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(8, 8, 8, 8);
    boxLayout->addWidget(new core_module::AssetImage(QString::fromLatin1(row.icon), {28, 28}));
    column->addWidget(box, 0, Qt::AlignHCenter);
    auto* text = mobileHomeText(label, 13, kMobileHomeDarkText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    tile->setChild(card);
    tile->setOnTap(std::move(onTap));
    return tile;
}

// A title and its tiles in two columns.
QWidget* mobileHomePanelCard(const QString& name, const QString& title, const std::vector<QWidget*>& tiles) {
    // Fills the grid row by row: tile 0 goes to row 0, column 0, tile 1 beside it, and tile 2 to
    // row 1, column 0. The equal stretches below keep both columns the same width, even when the
    // last row holds a single tile.
    auto* panel = new QWidget;
    panel->setObjectName(name);
    auto* column = core_module::columnLayout(panel, {16, 8, 16, 8}, 8);
    column->addWidget(mobileHomeText(title, 16, kMobileHomeDarkText, true));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        grid->addWidget(tiles[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    return panel;
}

// The sync ring: the fraction drawn as an arc that moves to a new value over 150 ms, the whole
// percentage in its centre.
class MobileHomeRingProgress : public QWidget {
public:
    // Starts with the arc already at the given fraction; there is no animation from zero when the
    // ring appears in the middle of a sync.
    explicit MobileHomeRingProgress(double fraction) : shown_(fraction), target_(fraction) {
        setObjectName(QStringLiteral("syncRing"));
        setFixedSize(36, 36);
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(150);
        QObject::connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            shown_ = value.toDouble();
            update();
        });
        updateName();
    }

    void setFraction(double fraction) {
        // render runs for every state, so the same fraction often comes again. Returning here
        // keeps a running animation from being restarted with its full duration.
        if (fraction == target_) return;
        target_ = fraction;
        animation_->stop();
        // Starts from what is on screen, not from the previous target, so a new value arriving
        // halfway doesn't make the arc jump. With the arc at 0.25 on its way to 0.3, a new 0.5
        // animates from 0.25 to 0.5.
        animation_->setStartValue(shown_);
        animation_->setEndValue(fraction);
        animation_->start();
        updateName();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the 3 pixel pen, which is drawn centred on the outline and
        // would otherwise be cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        painter.setPen(QPen(QColor(255, 255, 255, 80), 3));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 90 * 16 puts the beginning at the top, and the negative span runs clockwise:
        // 0.25 gives -1440, a quarter turn. The clamp keeps the span within one full circle.
        painter.drawArc(box, 90 * 16, -static_cast<int>(std::clamp(shown_, 0.0, 1.0) * 360 * 16));
        QFont font = painter.font();
        font.setPixelSize(9);
        painter.setFont(font);
        // The text uses the target, so the number changes at once while the arc is still catching
        // up.
        painter.drawText(rect(), Qt::AlignCenter, ringProgressText(target_ * 100));
    }

private:
    void updateName() { setAccessibleName(ringProgressText(target_ * 100)); }

    // The fraction the arc shows at this moment; the animation moves it towards target_.
    double shown_;
    double target_;
    QVariantAnimation* animation_ = nullptr;
};

}  // namespace

// Makes display texts from the statistics. Without any, a default entity goes through the same
// formatting, so the header needs no separate empty case.
PosHomeFigures posHomeFigures(const std::optional<PosHomeStatEntity>& stat) {
    const PosHomeStatEntity figures = stat.value_or(PosHomeStatEntity{});
    return {.orderNums = mobileHomeCount(figures.orderCount),
            .totalAmount = core_module::MoneyFormatter::format(figures.totalAmount),
            .members = mobileHomeCount(figures.memberCount),
            .refundedNums = mobileHomeCount(figures.refundCount)};
}

// Picks the header picture by comparing the theme, alpha included, with the first two base
// colours. Any other theme gets the third picture, and the size checks let a shorter colour list
// fall through to it as well.
QString posHomeHeaderPicture(const QColor& theme) {
    const auto& bases = core_module::R::baseThemeColors();
    if (!bases.empty() && theme.rgba() == bases[0]->theme.rgba())
        return QStringLiteral("images/pos_home_bg.png");
    if (bases.size() > 1 && theme.rgba() == bases[1]->theme.rgba())
        return QStringLiteral("images/pos_home_bg2.png");
    return QStringLiteral("images/pos_home_bg3.png");
}

// Splits the permitted routes over the two panels in table order. Both lists are empty if nothing
// is permitted, which renderTiles shows as the no-permission message.
PosHomeTiles posHomeTiles(const service_module::OpenUserPermission& permission) {
    PosHomeTiles tiles;
    for (const auto& row : kMobileHomeTiles) {
        if (!permission.has(QString::fromLatin1(row.permission))) continue;
        (row.quick ? tiles.quickActions : tiles.mainActions) << QString::fromLatin1(row.route);
    }
    return tiles;
}

// Fills the options that were not given, builds the fixed parts, then subscribes and shows the
// current state. The order matters: render writes into widgets that buildHeader creates, and
// renderTiles adds to panels_.
PosDashboardMobileLayout::PosDashboardMobileLayout(PosDashboardMobileLayoutOptions options, QWidget* parent)
    : AppLifeCycleObserverMixin(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("PosDashboardMobileLayout"));
    // Given options win over the DI container. tryGet may still leave a pointer null, so the
    // methods below check bloc, navigator and user before use.
    if (!options_.bloc) options_.bloc = DI::tryGet<PosDashboardBloc>();
    if (!options_.navigator) options_.navigator = DI::tryGet<core_module::AppNavigator>();
    if (!options_.user) options_.user = DI::tryGet<service_module::UserOpenService>();
    if (!options_.chooseStore) options_.chooseStore = &SelectorStoreBottomSheet::show;
    if (!options_.clock) options_.clock = &mobileHomeNow;
    if (!options_.toast) options_.toast = [](const QString& text) { core_module::showToast(text); };
    // A child widget doesn't paint its own background by default; without this the palette colour
    // set below would have no effect.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kMobileHomePage));
    setPalette(palette);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("mobileHomeScroll"));
    // Makes the content follow the width of the viewport, so with the horizontal bar off the tiles
    // are laid out to fit it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("mobileHomeContent"));
    auto* column = core_module::columnLayout(content, {0, 0, 0, 16}, 8);
    column->addWidget(buildHeader());
    // A layout of its own for the panels: renderTiles can take them out and append new ones while
    // the header stays above and the stretch below.
    panels_ = new QVBoxLayout;
    panels_->setSpacing(8);
    column->addLayout(panels_);
    column->addStretch(1);
    scroll->setWidget(content);
    whole->addWidget(scroll);

    // The debug button is created in every flavour except prod.
    if (config_module::F::appFlavor() != config_module::Flavor::prod) {
        debug_ = new QPushButton(QStringLiteral("debug"), this);
        debug_->setObjectName(QStringLiteral("debug"));
        debug_->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
        connect(debug_, &QPushButton::clicked, this, [this] {
            if (!options_.navigator) return;
            auto opening = options_.navigator->pushName(QStringLiteral("/debug"));
            (void)opening;
        });
        // below the scrolled home, never over a tile
        whole->addWidget(debug_, 0, Qt::AlignRight);
    }

    // Drawn once without the bloc, so a layout that has none still shows its tiles or the
    // no-permission message.
    renderTiles();
    if (options_.bloc) {
        states_ = options_.bloc->stream().listen(
            [this, alive = std::weak_ptr<bool>(alive_)](const PosDashboardState& state) {
                if (alive.lock()) render(state);
            });
        // Shows the present state right away instead of waiting for the next change on the stream.
        render(options_.bloc->state());
    }
    initState();
}

PosDashboardMobileLayout::~PosDashboardMobileLayout() {
    *alive_ = false;
    // Cancelled in the destructor's body, while the member widgets that render writes to still
    // exist.
    states_.cancel();
    disposeLifeCycleListener();
}

// Builds the header once and keeps pointers to the parts that change later. The theme colour is
// read here and handed to the gradient, the picture choice and the figure cards.
QWidget* PosDashboardMobileLayout::buildHeader() {
    const auto s = S::current();
    const QColor theme = mobileHomeTheme(*this);
    headerPicture_ = posHomeHeaderPicture(theme);
    header_ = new MobileHomeHeader(theme, headerPicture_);
    header_->setMinimumHeight(kMobileHomeHeaderHeight);
    auto* column = core_module::columnLayout(header_, {0, 0, 0, 16}, 8);

    auto* switcher = new zu_devora_zar::SingleGestureDetector;
    switcher->setObjectName(QStringLiteral("storeSwitch"));
    auto* switchBox = new QWidget;
    auto* switchRow = core_module::rowLayout(switchBox, {}, 4);
    storeName_ = mobileHomeText(QString(), 17, kMobileHomeWhite, true);
    storeName_->setObjectName(QStringLiteral("storeName"));
    // The same 40 pixels are the lower limit for cutting the name in render.
    storeName_->setMinimumWidth(40);
    storeArrow_ = new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), {16, 16},
                                              QColor::fromRgba(kMobileHomeWhite));
    switchRow->addWidget(storeName_, 1);
    switchRow->addWidget(storeArrow_);
    switcher->setChild(switchBox);
    switcher->setMinimumHeight(core_module::kMinTouchTarget);
    switcher->setOnTap([this] { selectStore(); });
    storeSwitch_ = switcher;

    // Holds the sync button and, during a sync, the ring in its place. renderSync swaps the two
    // inside this holder, so the account button beside it isn't involved.
    syncHolder_ = new QWidget;
    syncHolder_->setObjectName(QStringLiteral("syncControl"));
    auto* syncRow = new QHBoxLayout(syncHolder_);
    syncRow->setContentsMargins(0, 0, 0, 0);
    auto* sync = new zu_devora_zar::SingleGestureDetector;
    sync->setObjectName(QStringLiteral("syncData"));
    sync->setAccessibleName(s.sync_data());
    sync->setChild(new core_module::AssetImage(QStringLiteral("images/cloud.svg"), {24, 24},
                                               QColor::fromRgba(kMobileHomeWhite)));
    sync->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    sync->setOnTap([this] { syncData(); });
    syncButton_ = sync;
    syncRow->addWidget(sync);

    auto* account = new zu_devora_zar::SingleGestureDetector;
    account->setObjectName(QStringLiteral("account"));
    account->setAccessibleName(s.account_t());
    account->setChild(new core_module::AssetImage(QStringLiteral("images/setting.svg"), {24, 24},
                                                  QColor::fromRgba(kMobileHomeWhite)));
    account->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    account->setOnTap([this] { toSetting(); });

    auto* actions = new QWidget;
    auto* actionRow = core_module::rowLayout(actions, {0, 0, 8, 0}, 0);
    actionRow->addWidget(syncHolder_);
    actionRow->addWidget(account);
    // The bar is transparent so that the gradient and picture painted by the header show through
    // behind it.
    column->addWidget(new core_module::PavuPosAppbar(
        {.titleWidget = switcher, .actions = QList<QWidget*>{actions}, .backgroundColor = Qt::transparent}));
    auto* report = core_module::columnLayout(nullptr, {16, 0, 16, 0}, 10);
    report->addWidget(mobileHomeText(s.daily_report(), 18, kMobileHomeWhite, true));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    // The order of these labels fixes the meaning of figureValues_: orders, amount, members,
    // refunds. render writes and shownFigures reads by the same positions, so a change here has to
    // be made in all three.
    const QString labels[] = {s.order_quantity(), s.store_total_amount(), s.members_t(),
                              s.refunded_quantity()};
    for (int i = 0; i < 4; ++i) {
        auto* value = mobileHomeText(QStringLiteral("0"), 20, kMobileHomeWhite, true);
        figureValues_.push_back(value);
        grid->addWidget(new MobileHomeTopStaticCard(labels[i], value, theme), i / 2, i % 2);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    report->addLayout(grid);
    column->addLayout(report);
    return header_;
}

// Brings the whole page in line with a state. It can run at any time and repeatedly: from the
// stream, after construction and on each resize.
void PosDashboardMobileLayout::render(const PosDashboardState& state) {
    // The 140 pixels are kept back from the page width for the rest of the bar: at 390 wide the
    // name gets 250. At 150 only 10 would remain, so the minimum of 40 applies. The tooltip and
    // the accessible name keep the uncut name.
    const QString name =
        storeName_->fontMetrics().elidedText(state.store.name, Qt::ElideRight, std::max(40, width() - 140));
    storeName_->setText(name);
    storeName_->setToolTip(state.store.name);
    storeSwitch_->setAccessibleName(state.store.name);
    // Shown under the same condition that selectStore demands, at least two stores, so the arrow
    // doesn't promise a choice that a tap wouldn't offer.
    storeArrow_->setVisible(state.stores.size() > 1);
    const PosHomeFigures figures = posHomeFigures(state.statData);
    const QString values[] = {figures.orderNums, figures.totalAmount, figures.members, figures.refundedNums};
    for (std::size_t i = 0; i < figureValues_.size(); ++i) figureValues_[i]->setText(values[i]);
    renderSync(state.syncProgress);
    renderTiles();  // the permissions may have changed with the user's data
}

// Treats progress from 0 up to but not including 1 as a running sync. So 0 shows a ring at 0
// percent, 0.4 moves it to 40, and 1 or a negative value removes it and brings the button back.
void PosDashboardMobileLayout::renderSync(double progress) {
    const bool syncing = progress >= 0 && progress < 1;
    syncButton_->setVisible(!syncing);
    if (!syncing) {
        // Deleting null is harmless, so idle states can come in any number. Destroying the widget
        // also takes it out of the holder's layout, and the reset pointer lets the next sync
        // create a new ring.
        delete syncRing_;
        syncRing_ = nullptr;
        return;
    }
    // The static cast holds because syncRing_ is assigned in this method alone, and only with this
    // type or null.
    if (auto* ring = static_cast<MobileHomeRingProgress*>(syncRing_)) {
        ring->setFraction(progress);
        return;
    }
    syncRing_ = new MobileHomeRingProgress(progress);
    syncHolder_->layout()->addWidget(syncRing_);
}

// Rebuilds the panels only when the set of permitted tiles differs from the one on screen. Usually
// nothing changes between two states, and an early return spares the tiles from being replaced on
// every sync step or resize.
void PosDashboardMobileLayout::renderTiles() {
    const auto permission =
        options_.user ? options_.user->permission() : service_module::OpenUserPermission{};
    const PosHomeTiles tiles = posHomeTiles(permission);
    // tilesBuilt_ covers the first call: for a user without permissions the new lists equal the
    // still empty tiles_, and without the flag the no-permission message would never be built.
    if (tilesBuilt_ && tiles == tiles_) return;
    tilesBuilt_ = true;
    tiles_ = tiles;
    // a tile of the old panels may be the caller: they go after this event
    for (QWidget* old : {quickPanel_, mainPanel_, noPermission_}) {
        if (!old) continue;
        // Hidden and taken out of the layout at once, because the deferred deletion happens later
        // and the old panel would otherwise show next to the new one.
        old->hide();
        panels_->removeWidget(old);
        old->deleteLater();
    }
    quickPanel_ = mainPanel_ = noPermission_ = nullptr;
    const auto s = S::current();
    // Each tile's callback copies its route name, since the list it comes from is gone long before
    // a tap. Names without a table row are skipped.
    const auto tilesOf = [this](const QStringList& routes) {
        std::vector<QWidget*> made;
        for (const QString& route : routes)
            if (const auto* row = mobileHomeTileRow(route))
                made.push_back(mobileHomePanelAction(*row, [this, route] { openTile(route); }));
        return made;
    };
    if (!tiles.quickActions.isEmpty()) {
        quickPanel_ = mobileHomePanelCard(QStringLiteral("quickActions"), s.quick_actions(),
                                          tilesOf(tiles.quickActions));
        panels_->addWidget(quickPanel_);
    }
    if (!tiles.mainActions.isEmpty()) {
        mainPanel_ =
            mobileHomePanelCard(QStringLiteral("mainActions"), s.main_actions(), tilesOf(tiles.mainActions));
        panels_->addWidget(mainPanel_);
    }
    // With at least one panel the page is complete; the message below is only for users who may
    // open none of the tiles.
    if (quickPanel_ || mainPanel_) return;
    noPermission_ = new QWidget;
    noPermission_->setObjectName(QStringLiteral("noPermission"));
    auto* column = core_module::columnLayout(noPermission_, {32, 24, 32, 24}, 12);
    column->addWidget(mobileHomeText(s.information_t(), 16, kMobileHomeDarkText, true), 0, Qt::AlignHCenter);
    column->addWidget(new core_module::AssetImage(QStringLiteral("images/pos_no_permission.png"), {120, 120}),
                      0, Qt::AlignHCenter);
    auto* tip = mobileHomeText(s.pos_no_permission_tip(), 14, kMobileHomeGreyText);
    tip->setAlignment(Qt::AlignCenter);
    tip->setWordWrap(true);
    column->addWidget(tip);
    panels_->addWidget(noPermission_);
}

// Reads the figures back from the labels as they are displayed. Before the header has filled all
// four, the result is empty instead of an index past the end.
PosHomeFigures PosDashboardMobileLayout::shownFigures() const {
    if (figureValues_.size() < 4) return {};
    return {.orderNums = figureValues_[0]->text(),
            .totalAmount = figureValues_[1]->text(),
            .members = figureValues_[2]->text(),
            .refundedNums = figureValues_[3]->text()};
}

// Does nothing with fewer than two stores, since there is nothing to switch to.
void PosDashboardMobileLayout::selectStore() {
    if (!options_.bloc || options_.bloc->state().stores.size() < 2) return;
    // The coroutine starts running at this call, and dropping the returned task doesn't cancel it.
    auto switching = mobileHomeSwitchStore(QPointer<QWidget>(this), options_.chooseStore, options_.bloc);
    (void)switching;  // runs on by itself
}

void PosDashboardMobileLayout::syncData() {
    if (options_.bloc && !options_.bloc->isClosed()) options_.bloc->add(PosDashboardSyncDataEvent{true});
}

// Opens the account page with reload off, so closing it doesn't request the key figures again.
void PosDashboardMobileLayout::toSetting() {
    auto opening = mobileHomeOpen(options_.navigator, options_.bloc, QStringLiteral("AccountRoute"), false);
    (void)opening;
}

// Looks the route up again to learn whether closing the page should reload the figures. A name
// outside the table is ignored, even if the router knows such a page.
void PosDashboardMobileLayout::openTile(const QString& routeName) {
    const auto* row = mobileHomeTileRow(routeName);
    if (!row) return;
    auto opening = mobileHomeOpen(options_.navigator, options_.bloc, routeName, row->reload);
    (void)opening;  // runs until the page is closed
}

// Asks for a second back press before leaving. The first press stores its time and shows a toast;
// another within kExitWindow fires the exit event. A press exactly at the end of the window still
// exits, while a later one counts as a first press again and restarts the window.
void PosDashboardMobileLayout::onPopInvoked(bool didPop) {
    // The pop has already happened, so there is nothing left to confirm.
    if (didPop) return;
    const auto now = options_.clock();
    if (!lastBackPress_ || now - *lastBackPress_ > kExitWindow) {
        lastBackPress_ = now;
        options_.toast(S::current().press_again_to_exit());
        return;
    }
    core_module::EventHub::fire(core_module::ExitAppEvent{});
}

// Tells the sync worker about the pause without waiting for a reply; onResumedLifeCycle sends the
// counterpart.
void PosDashboardMobileLayout::onPausedLifeCycle() {
    mobileHomeTellSyncWorker(data_module::ParseSchedulingSyncDataMessage{});
}

void PosDashboardMobileLayout::onResumedLifeCycle() {
    mobileHomeTellSyncWorker(data_module::ResumeSchedulingSyncDataMessage{});
}

void PosDashboardMobileLayout::showEvent(QShowEvent* event) {
    BasePageState::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show made by the application itself asks for new figures.
    if (!event->spontaneous() && options_.bloc && !options_.bloc->isClosed())
        options_.bloc->add(PosDashboardStatEvent{});
}

void PosDashboardMobileLayout::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Back) {
        BasePageState::keyPressEvent(event);
        return;
    }
    // Accepting the key keeps it from travelling on to the parent widgets, which could handle the
    // same press again.
    event->accept();
    onPopInvoked(false);
}

void PosDashboardMobileLayout::resizeEvent(QResizeEvent* event) {
    BasePageState::resizeEvent(event);
    // This runs the full render, but unchanged permissions make renderTiles return early, so
    // resizing doesn't rebuild the tiles.
    if (options_.bloc) render(options_.bloc->state());  // the store name is cut to the new width
}

}  // namespace pos_module
