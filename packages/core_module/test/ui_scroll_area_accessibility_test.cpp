// A scroll area read through the accessibility interface while its scroll bars come and go.
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "tests/support/layout_wait.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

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

namespace {

// A row of the list: a plain box holding a tap area, as the pages build their rows.
QWidget* scrollA11yRow(int i, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("row%1").arg(i));
    auto* line = new QVBoxLayout(row);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(new QLabel(QStringLiteral("Row %1").arg(i)));
    tap->setAccessibleName(QStringLiteral("Row %1").arg(i));
    tap->setOnTap([] {});
    line->addWidget(tap);
    return row;
}

TEST(ScrollAreaShown, RowsScrolledOutOfTheAreaReadAsNotShownAndComeBackWhenScrolledIn) {
    installAccessibleControls();
    QScrollArea area;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (int i = 0; i < 40; ++i) column->addWidget(scrollA11yRow(i, content));
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.resize(200, 120);
    area.show();
    ASSERT_TRUE(pavu_test::settleLayout(area));
    const auto stateOf = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(content->findChild<QWidget*>(QString::fromLatin1(name)))
            ->state();
    };
    const auto tapOf = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(content->findChild<QWidget*>(QString::fromLatin1(name))
                                                         ->findChild<zu_devora_zar::SingleGestureDetector*>())
            ->state();
    };
    EXPECT_FALSE(stateOf("row0").invisible);
    EXPECT_FALSE(tapOf("row0").invisible);
    EXPECT_TRUE(stateOf("row39").invisible);
    EXPECT_TRUE(stateOf("row39").offscreen);
    EXPECT_TRUE(tapOf("row39").invisible);

    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    ASSERT_TRUE(pavu_test::settleLayout(area));
    EXPECT_TRUE(stateOf("row0").invisible);
    EXPECT_FALSE(stateOf("row39").invisible);
    EXPECT_FALSE(tapOf("row39").invisible);
    // the area itself and what is on it are shown
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&area)->state().invisible);
}

}  // namespace
