#include "pos_module/src/screen/cashier/view/cart_keyboard_shortcuts_view.h"

#include "pos_module/src/screen/cashier/view/shortcut_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {

namespace {

struct CartShortcut {
    QString label;
    QStringList keys;
};

std::vector<CartShortcut> cartShortcuts() {
    const auto s = pos_module::PosTexts::current();
    const QString ctrl = QStringLiteral("CTRL");
    return {
        {s.increase_qty(), {ctrl, QStringLiteral("\"+\"")}},
        {s.decrease_qty(), {ctrl, QStringLiteral("\"-\"")}},
        {s.delete_products(), {ctrl, QStringLiteral("D")}},
        {s.check_out(), {ctrl, QStringLiteral("ENTER")}},
        {s.go_back(), {QStringLiteral("ESC")}},
        {s.print_receipt(), {ctrl, QStringLiteral("P")}},
    };
}

}  // namespace

CartKeyboardShortcutsView::CartKeyboardShortcutsView(QWidget* parent) : QWidget(parent) {
    using core_module::R;
    const auto s = pos_module::PosTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addStretch(1);

    auto* picture = new core_module::AssetImage(QStringLiteral("images/empty_cart.svg"), QSizeF(120, 120));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto* empty = new QLabel(s.empty_shopping_cart(), this);
    empty->setAlignment(Qt::AlignCenter);
    R::style().bodyMedium.withColor(R::color().text3).applyTo(*empty);
    column->addWidget(empty);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("shortcutBox"));
    box->setStyleSheet(QStringLiteral("QFrame#shortcutBox { border: 1px solid %1; border-radius: 8px; }")
                           .arg(R::color().dividerGray.name()));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(16, 12, 16, 12);
    boxColumn->setSpacing(8);
    auto* title = new QLabel(s.keyboard_shortcuts(), box);
    title->setAlignment(Qt::AlignCenter);
    R::style().bodyMedium.bold().withColor(R::color().text2).applyTo(*title);
    boxColumn->addWidget(title);
    for (auto& shortcut : cartShortcuts()) {
        auto* row = new ShortcutRow(shortcut.label, std::move(shortcut.keys), box);
        rows_.push_back(row);
        boxColumn->addWidget(row);
    }
    column->addWidget(box);
    column->addStretch(1);
}

void CartKeyboardShortcutsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(core_module::R::color().dividerGray, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

}  // namespace pos_module
