// A scroll area read through the accessibility interface while its scroll bars come and go.
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "tests/support/layout_wait.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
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

namespace {

// Tab passes over a nameless scroll area to the controls in it; a named one is a stop of its own.
TEST(ScrollSurfaces, ANamelessScrollAreaTakesNoFocusANamedOneKeepsIt) {
    installAccessibleControls();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* plain = new QScrollArea;
    auto* field = new QLineEdit;
    plain->setWidget(field);
    auto* named = new QScrollArea;
    named->setAccessibleName(QStringLiteral("Receipt preview"));
    column->addWidget(plain);
    column->addWidget(named);
    window.show();
    ASSERT_TRUE(pavu_test::settleLayout(window));
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(named->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(plain)->state().focusable);
}

}  // namespace

namespace {

// A reader hears a scroll bar as what it scrolls, and moves it through its value.
TEST(ScrollBarAccessibility, ANamelessBarIsNamedByItsAreaAndMovesByItsValue) {
    installAccessibleControls();
    QWidget window;
    window.setAccessibleName(QStringLiteral("PavuPOS"));
    auto* area = new QScrollArea(&window);
    area->setAccessibleName(QStringLiteral("Customers"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (int i = 0; i < 40; ++i) column->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->resize(200, 120);
    window.resize(200, 120);
    window.show();
    ASSERT_TRUE(pavu_test::settleLayout(window));
    QScrollBar* bar = area->verticalScrollBar();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::ScrollBar);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Customers"));
    // a nameless area's bar is named by its first text
    area->setAccessibleName(QString());
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Row 0"));
    ASSERT_NE(node->valueInterface(), nullptr);
    EXPECT_EQ(node->valueInterface()->maximumValue().toInt(), bar->maximum());
    node->valueInterface()->setCurrentValue(bar->maximum());
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setAccessibleName(QStringLiteral("Rows"));
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Rows"));
}

}  // namespace
