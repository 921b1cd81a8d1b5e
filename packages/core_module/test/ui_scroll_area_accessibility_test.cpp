// A scroll area read through the accessibility interface while its scroll bars come and go.
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "tests/support/layout_wait.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace core_module;

namespace {

class ScrollAreaAccessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installAccessibleControls(); }

    void SetUp() override {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        for (int i = 0; i < 40; ++i) column->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(200, 120);
        area.show();
        ASSERT_TRUE(pavu_test::settleLayout(area));
        ASSERT_TRUE(area.verticalScrollBar()->isVisible());
        iface = QAccessible::queryAccessibleInterface(&area);
        ASSERT_NE(iface, nullptr);
    }

    QScrollArea area;
    QAccessibleInterface* iface = nullptr;
};

TEST_F(ScrollAreaAccessibility, ListsTheViewportThenTheShownScrollBarAndFindsEachAgain) {
    EXPECT_EQ(iface->role(), QAccessible::Client);
    ASSERT_EQ(iface->childCount(), 2);
    EXPECT_EQ(iface->child(0)->object(), area.viewport());
    EXPECT_EQ(iface->child(1)->object(), area.verticalScrollBar()->parentWidget());
    for (int i = 0; i < iface->childCount(); ++i) EXPECT_EQ(iface->indexOfChild(iface->child(i)), i);
    // the viewport's side leads back here, at its index
    QAccessibleInterface* viewport = QAccessible::queryAccessibleInterface(area.viewport());
    ASSERT_NE(viewport->parent(), nullptr);
    EXPECT_EQ(viewport->parent()->object(), &area);
    const QPoint inside = area.viewport()->mapToGlobal(QPoint(5, 5));
    ASSERT_NE(iface->childAt(inside.x(), inside.y()), nullptr);
    EXPECT_EQ(iface->childAt(inside.x(), inside.y())->object(), area.viewport());
}

TEST_F(ScrollAreaAccessibility, AReaderThatCountedTheScrollBarGetsNoneOnceItIsGone) {
    const int counted = iface->childCount();
    ASSERT_EQ(counted, 2);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ASSERT_TRUE(pavu_test::settleLayout(area));
    ASSERT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(iface->childCount(), 1);
    for (const int index : {counted - 1, counted, -1, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(iface->child(index), nullptr);
    }
    EXPECT_EQ(iface->child(0)->object(), area.viewport());
}

}  // namespace
