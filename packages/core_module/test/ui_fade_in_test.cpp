/*
 * Runs fadeIn on a plain widget and follows its opacity effect from a partly transparent start
 * until the widget has no effect left.
 */
#include "core_module/src/ui/animation/fade_in.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QWidget>

using namespace core_module;

namespace {

QGraphicsOpacityEffect* fadeInEffectOf(const QWidget& widget) {
    return qobject_cast<QGraphicsOpacityEffect*>(widget.graphicsEffect());
}

}  // namespace

TEST(FadeInTest, StartsTransparentAndDropsTheEffectOnceFullyShown) {
    QWidget page;
    fadeIn(&page, 20);
    // QPointer turns null when the effect is destroyed, so the last check can tell deletion from
    // mere detachment.
    QPointer<QGraphicsOpacityEffect> effect = fadeInEffectOf(page);
    ASSERT_TRUE(effect);
    EXPECT_LT(effect->opacity(), 1.0);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page.graphicsEffect() == nullptr; }));
    EXPECT_FALSE(effect);  // deleted with its animation, not left behind
}
