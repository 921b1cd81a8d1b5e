// Small controls that take a finger's square of taps while they are drawn at their own size.
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/paginator/paginator_button.h"
#include "tests/support/layout_wait.h"

#include <gtest/gtest.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace core_module;

namespace {

// An icon button beside a text in a card, as a goods tile holds its stock button.
struct TouchCard {
    QWidget card;
    QLabel* text = nullptr;
    QToolButton* button = nullptr;
    TouchTargetSlot* slot = nullptr;
    int presses = 0;

    explicit TouchCard(QMargins margins) {
        auto* row = new QHBoxLayout(&card);
        row->setContentsMargins(margins);
        text = new QLabel(QStringLiteral("KSh 120/btl"));
        row->addWidget(text, 1);
        button = new QToolButton;
        button->setIconSize(QSize(20, 20));
        button->setFixedSize(28, 27);
        QObject::connect(button, &QToolButton::clicked, [this] { ++presses; });
        slot = new TouchTargetSlot(button);
        row->addWidget(slot);
        card.resize(300, 27 + margins.top() + margins.bottom());
        card.show();
    }
};

TEST(TouchTargetSlot, TheControlTakesAFingersSquareCentredOnItsPlaceWhileTheLayoutKeepsItsSize) {
    TouchCard c(QMargins(8, 8, 8, 8));
    ASSERT_TRUE(pavu_test::settleLayout(c.card));
    EXPECT_EQ(c.slot->size(), QSize(28, 27));  // the layout's share, as before
    EXPECT_EQ(c.button->size(), QSize(kMinTouchTarget, kMinTouchTarget));
    EXPECT_EQ(c.button->parentWidget(), &c.card);
    EXPECT_LE((c.button->geometry().center() - c.slot->geometry().center()).manhattanLength(), 1);
    EXPECT_TRUE(c.card.rect().contains(c.button->geometry()));
    EXPECT_EQ(c.text->width(), 300 - 16 - 28 - c.card.layout()->spacing());

    // a tap just beside the icon, outside the drawn button, reaches it
    const QPoint beside = c.slot->geometry().topLeft() - QPoint(3, 3);
    ASSERT_EQ(c.card.childAt(beside), c.button);
    QTest::mouseClick(c.button, Qt::LeftButton, {}, c.button->mapFrom(&c.card, beside));
    EXPECT_EQ(c.presses, 1);

    // it moves with its place and goes and comes with it
    c.card.resize(400, c.card.height());
    ASSERT_TRUE(pavu_test::settleLayout(c.card));
    EXPECT_LE((c.button->geometry().center() - c.slot->geometry().center()).manhattanLength(), 1);
    c.slot->hide();
    EXPECT_FALSE(c.button->isVisible());
    c.slot->show();
    EXPECT_TRUE(c.button->isVisible());
}

TEST(TouchTargetSlot, NearTheEdgeTheSquareStaysInsideTheParentAndTheControlGoesWithTheSlot) {
    auto* c = new TouchCard(QMargins(0, 0, 0, 0));
    ASSERT_TRUE(pavu_test::settleLayout(c->card));
    EXPECT_EQ(c->button->height(), kMinTouchTarget);
    // the card is 27 high: the square cannot fit upright, it keeps the card's top
    EXPECT_EQ(c->button->geometry().right(), c->card.rect().right());
    QPointer<QToolButton> button = c->button;
    delete c->slot;
    EXPECT_TRUE(button.isNull());
    delete c;
}

TEST(TouchTargetButtonBox, APageSquareIsDrawnAtItsSizeAndTappedOnAFingersSquare) {
    int taps = 0;
    PaginatorButton button(new QLabel(QStringLiteral("3")),
                           {.onPressed = [&] { ++taps; }, .size = 32, .throttle = false});
    button.show();
    ASSERT_TRUE(pavu_test::settleLayout(button));
    EXPECT_EQ(button.size(), QSize(kMinTouchTarget, kMinTouchTarget));
    EXPECT_EQ(button.padding(), QMargins());  // the ring is no padding of the content
    // a tap in the ring around the drawn square counts
    QTest::mouseClick(button.gestureDetector(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(taps, 1);
}

}  // namespace
