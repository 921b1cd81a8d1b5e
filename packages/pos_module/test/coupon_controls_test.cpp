#include "pos_module/src/screen/settlement/view/coupon_card.h"
#include "pos_module/src/screen/settlement/view/coupon_card_text.h"
#include "pos_module/src/screen/settlement/view/coupon_selection_dialog.h"
#include "pos_module/test/pos_test_support.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/painter/painters.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>

using namespace pos_module;
using data_module::OrderCoupon;

namespace {

// The screen width the cards and the dialog read, for one test.
class ScopedScreen {
public:
    explicit ScopedScreen(qreal width) : previous_(core_module::R::dimen()) {
        auto d = previous_;
        d.screenWidth = width;
        d.screenHeight = 800;
        core_module::R::setDimen(d);
    }
    ~ScopedScreen() { core_module::R::setDimen(previous_); }

private:
    core_module::Dimen previous_;
};

OrderCoupon coupon(std::optional<int64_t> id, int64_t type, std::optional<std::string> amount) {
    OrderCoupon c;
    c.couponId = id;
    c.couponName = "Coupon " + std::to_string(id.value_or(0));
    c.couponType = type;
    c.deductionAmount = std::move(amount);
    return c;
}

data_module::CouponDateTime localDate(int y, int m, int d) {
    return {.microsecondsSinceEpoch = QDateTime(QDate(y, m, d), QTime(10, 0)).toMSecsSinceEpoch() * 1000};
}

QString toastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

}  // namespace

TEST(CouponCardText, StubValidityThresholdAndScope) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    struct Stub {
        int64_t type;
        std::optional<std::string> amount;
        const char* text;
    };
    const Stub stubs[] = {
        {2, "10.50", "10.5% OFF"}, {2, std::nullopt, "0% OFF"}, {2, "20", "20% OFF"},
        {4, "10.50", "KSh10.50"},  {6, "1500", "KSh1,500.00"},  {4, std::nullopt, "KSh0.00"},
    };
    for (const auto& s : stubs) {
        SCOPED_TRACE(s.text);
        const auto c = coupon(1, s.type, s.amount);
        EXPECT_EQ(couponStubValue(c) + couponStubSuffix(c), s.text);
    }
    EXPECT_EQ(couponCardColors(coupon(1, 4, "1")).coupon, QColor::fromRgba(0xFF008F1Au));
    EXPECT_EQ(couponCardColors(coupon(1, 4, "1")).tint, QColor::fromRgba(0xFFE5F4E8u));
    EXPECT_EQ(couponCardColors(coupon(1, 6, "1")).coupon, QColor::fromRgba(0xFFFE7E5Fu));
    EXPECT_EQ(couponCardColors(coupon(1, 2, "1")).tint, QColor::fromRgba(0xFFFFEFEBu));

    auto dated = coupon(1, 4, "1");
    dated.validStartTime = localDate(2024, 3, 5);
    EXPECT_EQ(couponValidityText(dated), "");  // a start without an end
    dated.validEndTime = localDate(2024, 4, 30);
    EXPECT_EQ(couponValidityText(dated), "05/03/2024 - 30/04/2024");
    dated.validStartTime.reset();
    EXPECT_EQ(couponValidityText(dated), "Valid until 30/04/2024");

    auto threshold = coupon(1, 6, "1");
    EXPECT_EQ(couponThresholdText(threshold), "");
    threshold.thresholdAmount = "0";
    EXPECT_EQ(couponThresholdText(threshold), "");
    threshold.thresholdAmount = "2500";
    EXPECT_EQ(couponThresholdText(threshold), "Available over KSh2,500.00");

    struct Scope {
        std::optional<int64_t> type;
        const char* name;
        bool expandable;
        const char* detail;
    };
    const Scope scopes[] = {{1, "Specific Products", true, "Milk, Bread"},
                            {2, "Specific Categories", true, "Dairy"},
                            {0, "All Products", false, ""},
                            {3, "All Products", true, ""},
                            {std::nullopt, "All Products", true, ""}};
    for (const auto& s : scopes) {
        SCOPED_TRACE(s.name);
        auto c = coupon(1, 4, "1");
        c.itemScopeType = s.type;
        c.items = {{.goodsName = "Milk"}, {.goodsName = "Bread"}, {.goodsName = "Milk"}};
        c.categories = {{.categoryName = "Dairy"}, {.categoryName = "Dairy"}};
        EXPECT_EQ(couponScopeName(c), s.name);
        EXPECT_EQ(couponScopeExpandable(c), s.expandable);
        EXPECT_EQ(couponScopeDetail(c), s.detail);
    }
}

TEST(CouponCard, ScopeToggleLoadingAndOverride) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    auto c = coupon(1, 4, "100");
    c.itemScopeType = 1;
    c.items = {{.goodsName = "Milk"}, {.goodsName = "Bread"}};
    int toggles = 0;
    CouponCard card({.coupon = c, .showSelectionMark = false, .ticketRatio = 1.6335, .onToggleScope = [&] {
                         ++toggles;
                     }});
    EXPECT_FALSE(card.showsSelectionMark());
    ASSERT_TRUE(card.hasScopeArrow());
    EXPECT_EQ(card.scopeArrowTurn(), 0.0);
    card.scopeRow()->tap();
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(card.isExpanded());
    EXPECT_EQ(card.scopeArrowTurn(), 0.25);
    EXPECT_EQ(card.scopeDetailText(), "Milk, Bread");
    card.update({.coupon = c, .showSelectionMark = false, .ticketRatio = 1.6335, .loading = true});
    EXPECT_TRUE(card.isExpanded());  // new inputs keep the flag
    EXPECT_TRUE(card.showsScopeLoading());
    card.update({.coupon = c, .ticketRatio = 1.6335, .scopeDetail = QString("Whole store")});
    EXPECT_EQ(card.scopeDetailText(), "Whole store");
    c.itemScopeType = 0;
    CouponCard flat({.coupon = c});
    EXPECT_FALSE(flat.hasScopeArrow());
    EXPECT_EQ(flat.scopeRow(), nullptr);
    EXPECT_TRUE(flat.ticketTexts().contains("Scope: All Products"));
    EXPECT_EQ(CouponCard({.coupon = coupon(1, 2, "10.50")}).stubText(), "10.5% OFF");
    auto nameless = coupon(1, 4, "5");
    nameless.couponName.reset();
    EXPECT_EQ(CouponCard({.coupon = nameless}).ticketTexts().first(), "--");
}

TEST(CouponCard, TicketPixelsAtBothScreenWidths) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    for (const qreal screen : {400.0, 1024.0}) {
        for (const int64_t type : {int64_t{4}, int64_t{6}}) {
            SCOPED_TRACE(std::to_string(screen) + " type " + std::to_string(type));
            ScopedScreen scoped(screen);
            const auto colors = couponCardColors(coupon(1, type, "1"));
            CouponCard card({.coupon = coupon(1, type, "50"), .showSelectionMark = false});
            card.resize(420, CouponCard::kTicketHeight);
            // four device pixels per point, so that 1-wide strokes cover whole pixels
            constexpr int kScale = 4;
            QImage image(card.size() * kScale, QImage::Format_ARGB32);
            image.setDevicePixelRatio(kScale);
            image.fill(Qt::transparent);
            card.render(&image);
            const auto at = [&](qreal px, qreal py) {
                return image.pixelColor(int(px * kScale), int(py * kScale));
            };
            const qreal notch = screen >= 650 ? 10 : 8;
            EXPECT_EQ(card.ticketPainter().notchRadius, notch);
            const qreal w = card.width(), h = card.height();
            const qreal x = card.ticketPainter().dividerX(w);
            EXPECT_NEAR(x, w * 2.2532 / 3.2532, 0.01);
            EXPECT_EQ(at(x / 2, h - 6), colors.tint) << "main part";
            EXPECT_EQ(at(w - 12, h - 12), colors.coupon) << "stub";
            EXPECT_EQ(at(x, 2), QColor(Qt::white)) << "top notch";
            EXPECT_EQ(at(x + notch - 3, h - 2), QColor(Qt::white)) << "bottom notch";
            EXPECT_EQ(at(x + notch + 3, h - 6), colors.coupon) << "beyond the notch";
            // the top edge of the main part: dashes of 4 in the coupon colour, gaps of 4 in the tint
            int dash = 0, gap = 0;
            for (int i = 16 * kScale; i < (x - 16) * kScale; ++i) {
                const QColor c = image.pixelColor(i, 0);
                dash += c == colors.coupon;
                gap += c == colors.tint;
            }
            EXPECT_GT(dash, 20 * kScale);
            EXPECT_NEAR(double(dash) / (dash + gap), 0.5, 0.1);
            // the divider: white dashes over the stub's edge
            int white = 0, other = 0;
            for (int i = 16 * kScale; i < (h - 16) * kScale; ++i) {
                const QColor c = image.pixelColor(int(x * kScale), i);
                (c == QColor(Qt::white) ? white : other) += 1;
            }
            EXPECT_GT(white, 8 * kScale);
            EXPECT_GT(other, 8 * kScale);
        }
    }
}

TEST(CouponSelectionDialog, TabsMarksOpacityAndConfirmation) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    ScopedScreen scoped(1024);
    std::vector<int64_t> confirmed;
    int cancels = 0;
    CouponSelectionDialog::Params params{
        .availableCoupons = {coupon(1, 4, "10"), coupon(2, 2, "15"), coupon(std::nullopt, 6, "5")},
        .unavailableCoupons = {coupon(2, 6, "30")},
        .connectedNetwork = true,
        .onConfirm = [&](int64_t id) { confirmed.push_back(id); },
        .onCancel = [&] { ++cancels; }};
    CouponSelectionDialog dialog(params);
    EXPECT_EQ(dialog.width(), CouponSelectionDialog::kWidth);
    EXPECT_EQ(dialog.height(), 600);
    ASSERT_EQ(dialog.cards().size(), 3u);
    EXPECT_TRUE(dialog.cards()[0]->showsSelectionMark());
    EXPECT_FALSE(dialog.cards()[2]->showsSelectionMark());  // no id: never selectable
    EXPECT_EQ(dialog.cards()[2]->drawnOpacity(), 0.4);
    dialog.confirm();
    EXPECT_EQ(toastText(), "Please select coupon");
    dialog.cards()[1]->ticket()->tap();
    EXPECT_EQ(dialog.selectedId(), 2);
    dialog.cards()[2]->ticket()->tap();  // disabled
    EXPECT_EQ(dialog.selectedId(), 2);

    static_cast<zu_devora_zar::SingleGestureDetector*>(
        dialog.tabButton(CouponSelectionDialog::Tab::unavailable))
        ->tap();
    ASSERT_EQ(dialog.cards().size(), 1u);
    EXPECT_FALSE(dialog.cards()[0]->showsSelectionMark());  // same id as the chosen one, still no mark
    EXPECT_EQ(dialog.cards()[0]->drawnOpacity(), 0.4);
    dialog.showTab(CouponSelectionDialog::Tab::available);
    EXPECT_EQ(dialog.selectedId(), 2);
    EXPECT_EQ(dialog.cards()[0]->drawnOpacity(), 1.0);

    params.connectedNetwork = false;
    dialog.update(params);
    for (auto* card : dialog.cards()) {
        EXPECT_EQ(card->drawnOpacity(), 0.4);
        EXPECT_FALSE(card->showsSelectionMark());
    }
    dialog.confirm();
    EXPECT_EQ(toastText(), "No network, please try again later");
    EXPECT_TRUE(confirmed.empty());
    params.connectedNetwork = true;
    dialog.update(params);
    dialog.confirm();
    EXPECT_EQ(confirmed, std::vector<int64_t>{2});
    static_cast<zu_devora_zar::SingleGestureDetector*>(dialog.closeButton())->tap();
    EXPECT_EQ(cancels, 1);
}

TEST(CouponSelectionDialog, EmptyListsConfirmTheCouponAppliedBefore) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    std::vector<int64_t> confirmed;
    CouponSelectionDialog dialog(
        {.selectedCouponId = 9, .onConfirm = [&](int64_t id) { confirmed.push_back(id); }});
    EXPECT_TRUE(dialog.showsEmptyView());
    dialog.showTab(CouponSelectionDialog::Tab::unavailable);
    EXPECT_TRUE(dialog.showsEmptyView());
    dialog.confirm();
    EXPECT_EQ(confirmed, std::vector<int64_t>{9});
}

TEST(CouponSelectionDialog, CardsKeepTheirScopeFlagWhenTheListReorders) {
    pos_module::testing::ScopedSymbol symbol(pos_module::testing::kenyanShillings());
    auto first = coupon(1, 4, "10");
    auto second = coupon(2, 4, "20");
    first.itemScopeType = 1;
    CouponSelectionDialog::Params params{.availableCoupons = {first, second}};
    CouponSelectionDialog dialog(params);
    dialog.cards()[0]->scopeRow()->tap();
    ASSERT_TRUE(dialog.cards()[0]->isExpanded());
    params.availableCoupons = {second, first};
    dialog.update(params);
    EXPECT_FALSE(dialog.cards()[0]->isExpanded());
    EXPECT_TRUE(dialog.cards()[1]->isExpanded());
}
