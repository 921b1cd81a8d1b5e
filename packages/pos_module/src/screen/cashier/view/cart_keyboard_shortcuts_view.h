#pragma once

#include "core_module/src/ui/accessibility/painted_texts.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace pos_module {

// What the desktop cart panel shows in place of its lines while the cart is empty: the
// empty-cart picture and a reminder of the cashier's keyboard shortcuts, each in two equal halves
// (the label and ":" towards the middle, then its keys in pressing order in small bordered boxes,
// "+" between two). The keys themselves are handled by the dashboard. It paints all of it itself:
// hidden by the cart's first line, it is one widget to hide; a reader meets its texts in order.
class CartKeyboardShortcutsView : public QWidget, public core_module::PaintedTexts {
    Q_OBJECT
public:
    struct Shortcut {
        QString label;
        QStringList keys;
    };

    explicit CartKeyboardShortcutsView(QWidget* parent = nullptr);

    const std::vector<Shortcut>& shortcuts() const { return shortcuts_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    std::vector<Text> paintedTexts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Kind { emptyCart, title, label, plus, key };
    struct Piece {
        Kind kind;
        QString text;
        QRect rect;  // a key's: its box
    };

    void place();
    QRect shownRect(const QRect& rect) const;
    int contentHeight() const;
    int rowHeight() const;

    std::vector<Shortcut> shortcuts_;
    std::vector<Piece> pieces_;  // in reading order
    QRect picture_;
    QRect box_;
    QRect keysClip_;  // the keys' half of a row, across all rows
    QFont text_;
    QFont title_;
    QFont key_;
};

}  // namespace pos_module
