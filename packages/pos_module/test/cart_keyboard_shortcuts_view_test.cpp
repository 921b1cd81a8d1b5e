#include "pos_module/src/screen/cashier/view/cart_keyboard_shortcuts_view.h"
#include "pos_module/src/screen/cashier/view/shortcut_row.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using pos_module::CartKeyboardShortcutsView;
using pos_module::KeyBadge;
using pos_module::ShortcutRow;

TEST(CartKeyboardShortcutsView, ListsTheSixShortcutsInOrderWithTheirKeys) {
    CartKeyboardShortcutsView view;
    struct Expected {
        const char* label;
        QStringList keys;
    };
    const Expected expected[] = {
        {"Increase QTY", {"CTRL", "\"+\""}},
        {"Decrease QTY", {"CTRL", "\"-\""}},
        {"Delete Products", {"CTRL", "D"}},
        {"Check Out", {"CTRL", "ENTER"}},
        {"Go Back", {"ESC"}},
        {"Print Receipt", {"CTRL", "P"}},
    };
    ASSERT_EQ(view.rows().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].label);
        const ShortcutRow* row = view.rows()[i];
        EXPECT_EQ(row->label(), expected[i].label);
        EXPECT_EQ(row->keys(), expected[i].keys);
        QStringList badges;
        for (const auto* badge : row->findChildren<KeyBadge*>()) badges << badge->key();
        EXPECT_EQ(badges, expected[i].keys);
        int pluses = 0;
        for (const auto* label : row->findChildren<QLabel*>())
            if (label->text() == "+") ++pluses;
        EXPECT_EQ(pluses, expected[i].keys.size() - 1);
        const bool hasLabel = std::ranges::any_of(row->findChildren<QLabel*>(), [&](const QLabel* label) {
            return label->text() == QString(expected[i].label) + ":";
        });
        EXPECT_TRUE(hasLabel);
    }
}

TEST(CartKeyboardShortcutsView, ShowsTheEmptyCartTextsAndFitsThePanelWithoutScrolling) {
    CartKeyboardShortcutsView view;
    QStringList texts;
    for (const auto* label : view.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Empty Shopping Cart"));
    EXPECT_TRUE(texts.contains("Keyboard Shortcuts"));
    EXPECT_TRUE(view.findChildren<QAbstractScrollArea*>().isEmpty());

    // a panel of the desk layout's height: everything shows at once, the box spans the width
    view.resize(420, 640);
    view.show();
    QCoreApplication::processEvents();
    EXPECT_LE(view.sizeHint().height(), 640);
    for (const auto* row : view.rows()) {
        EXPECT_TRUE(row->isVisible());
        EXPECT_LE(row->mapTo(&view, QPoint(0, row->height())).y(), view.height());
    }
    const auto* box = view.rows().front()->parentWidget();
    EXPECT_GE(box->width(), view.width() - 32);
}
