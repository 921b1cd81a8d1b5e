/*
 * Paints the empty-cart panel from a flat list of text pieces instead of child widgets. The
 * constructor fills the list once, place() gives each piece a left-to-right rectangle on every
 * resize, and paintEvent and paintedTexts both read those rectangles through shownRect, which
 * mirrors them for right-to-left screens. The height sums in contentHeight and the steps in
 * place() describe the same layout and have to change together.
 */
#include "pos_module/src/screen/cashier/view/cart_keyboard_shortcuts_view.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace pos_module {

namespace {

constexpr int kMargin = 16;
constexpr int kGap = 12;
constexpr QSize kPicture{120, 120};
constexpr int kBoxBorder = 1;
constexpr QMargins kBoxPadding{16, 12, 16, 12};
constexpr int kRowGap = 8;
constexpr int kHalvesGap = 12;
constexpr int kKeysGap = 4;
// inside its 1 px border: 2 px above and below, 6 px and half an "x" before the key, 10 px after,
// where the bordered label it replaces placed its text
constexpr QMargins kKeyPadding{10, 3, 11, 3};

std::vector<CartKeyboardShortcutsView::Shortcut> cartShortcuts() {
    const auto s = pos_module::PosTexts::current();
    const QString ctrl = QStringLiteral("CTRL");
    return {
        {s.increase_qty(), {ctrl, QStringLiteral("\"+\"")}},
        {s.decrease_qty(), {ctrl, QStringLiteral("\"-\"")}},
        {s.delete_products(), {ctrl, QStringLiteral("D")}},
        {s.check_out(), {ctrl, QStringLiteral("ENTER")}},
        {s.go_back(), {QStringLiteral("ESC")}},
        {s.print_receipt(), {ctrl, QStringLiteral("P")}},
        {s.add_customer(), {ctrl, QStringLiteral("M")}},
        {s.sales_person_t(), {ctrl, QStringLiteral("E")}},
    };
}

// A text's size as a label showing it asks for.
QSize textSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).size();
}

void strokeRoundedRect(QPainter& painter, const QRect& rect, const QColor& color, qreal radius) {
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1 px pen is centred on its path, so the path is moved in by half a pixel; the line then
    // fills the outermost pixel row of rect instead of straddling its edge.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace

CartKeyboardShortcutsView::CartKeyboardShortcutsView(QWidget* parent)
    : QWidget(parent),
      shortcuts_(cartShortcuts()),
      text_(core_module::R::style().bodyMedium.font()),
      title_(core_module::R::style().bodyMedium.bold().font()),
      key_(core_module::R::style().bodySmall.bold().font()) {
    const auto s = pos_module::PosTexts::current();
    // The order is relied on elsewhere: sizeHint and place() take piece 0 as the empty-cart text
    // and piece 1 as the title, and from piece 2 on each label opens a row that its keys and plus
    // signs follow. CTRL and D, for example, become label, key, plus, key.
    pieces_.push_back({Kind::emptyCart, s.empty_shopping_cart(), {}});
    pieces_.push_back({Kind::title, s.keyboard_shortcuts(), {}});
    for (const auto& shortcut : shortcuts_) {
        pieces_.push_back({Kind::label, shortcut.label + QStringLiteral(":"), {}});
        for (int i = 0; i < shortcut.keys.size(); ++i) {
            if (i > 0) pieces_.push_back({Kind::plus, QStringLiteral("+"), {}});
            pieces_.push_back({Kind::key, shortcut.keys[i], {}});
        }
    }
    place();
}

int CartKeyboardShortcutsView::rowHeight() const {
    return std::max(QFontMetrics(text_).height(),
                    QFontMetrics(key_).height() + kKeyPadding.top() + kKeyPadding.bottom());
}

int CartKeyboardShortcutsView::contentHeight() const {
    const int rows = int(shortcuts_.size());
    // Each row brings its own gap above it, the first one included, as place() does. With the
    // eight shortcuts the fixed part is 2 + 12 + 8 * 8 + 12 = 90 px, to which the title and eight
    // row heights are added.
    const int box = 2 * kBoxBorder + kBoxPadding.top() + QFontMetrics(title_).height() +
                    rows * (kRowGap + rowHeight()) + kBoxPadding.bottom();
    return kPicture.height() + kGap + QFontMetrics(text_).height() + kGap + box;
}

QSize CartKeyboardShortcutsView::sizeHint() const {
    // the rows' halves share what the box has and ask for nothing
    const int box = 2 * kBoxBorder + kBoxPadding.left() +
                    std::max(textSize(title_, pieces_[1].text).width(), kHalvesGap) + kBoxPadding.right();
    const int width = std::max({kPicture.width(), textSize(text_, pieces_[0].text).width(), box});
    return {2 * kMargin + width, 2 * kMargin + contentHeight()};
}

// Left to right; a right-to-left screen shows it mirrored.
void CartKeyboardShortcutsView::place() {
    const int width = this->width() - 2 * kMargin;
    // Spare height is split evenly above and below. With a height of 600 and a content height of
    // 400, y is 16 + (600 - 32 - 400) / 2 = 100. When the content does not fit, y stays at the
    // margin and the overflow is at the bottom.
    int y = kMargin + std::max(0, height() - 2 * kMargin - contentHeight()) / 2;
    picture_ = QRect(QPoint(kMargin + (width - kPicture.width()) / 2, y), kPicture);
    y += kPicture.height() + kGap;
    const int textHeight = QFontMetrics(text_).height();
    pieces_[0].rect = QRect(kMargin, y, width, textHeight);
    y += textHeight + kGap;

    const int top = y;
    const int left = kMargin + kBoxBorder + kBoxPadding.left();
    const int inner = width - 2 * kBoxBorder - kBoxPadding.left() - kBoxPadding.right();
    y += kBoxBorder + kBoxPadding.top();
    const int titleHeight = QFontMetrics(title_).height();
    pieces_[1].rect = QRect(left, y, inner, titleHeight);
    y += titleHeight;
    const int row = rowHeight();
    // For a widget 400 px wide, width is 368, inner 334 and left 33, so each half is 161 and the
    // keys start at 33 + 161 + 12 = 206. The clamp keeps the halves from turning negative in a
    // very narrow widget.
    const int half = std::max(0, inner - kHalvesGap) / 2;
    const int keysLeft = left + half + kHalvesGap;
    int x = keysLeft;
    for (auto piece = pieces_.begin() + 2; piece != pieces_.end(); ++piece) {
        switch (piece->kind) {
            case Kind::label:
                y += kRowGap;
                piece->rect = QRect(left, y, half, row);
                x = keysLeft;
                break;
            case Kind::plus:
            case Kind::key: {
                QSize size = textSize(piece->kind == Kind::key ? key_ : text_, piece->text);
                // Only the width grows by the padding, since the box takes the full row height,
                // which already allows for it. A key text 30 px wide gets a box of 30 + 10 + 11 =
                // 51 px, and the next piece starts 4 px after it.
                if (piece->kind == Kind::key) size += QSize(kKeyPadding.left() + kKeyPadding.right(), 0);
                piece->rect = QRect(x, y, size.width(), row);
                x += size.width() + kKeysGap;
                break;
            }
            case Kind::emptyCart:
            case Kind::title:
                break;
        }
        // y stays at the top of the row while its pieces are placed and moves down only after the
        // last one, which is recognised by the next piece being a label or the list ending.
        if (piece + 1 == pieces_.end() || (piece + 1)->kind == Kind::label) y += row;
    }
    keysClip_ = QRect(keysLeft, top, half, y - top);
    box_ = QRect(kMargin, top, width, y + kBoxPadding.bottom() + kBoxBorder - top);
}

QRect CartKeyboardShortcutsView::shownRect(const QRect& rect) const {
    // In a 400 px wide widget a label at x 33 with width 161 moves to 400 - 33 - 161 = 206 right
    // to left, exactly where the keys' half was.
    return QStyle::visualRect(layoutDirection(), this->rect(), rect);
}

std::vector<core_module::PaintedTexts::Text> CartKeyboardShortcutsView::paintedTexts() const {
    std::vector<Text> texts;
    texts.reserve(pieces_.size());
    for (const auto& piece : pieces_) texts.push_back({piece.text, shownRect(piece.rect)});
    return texts;
}

void CartKeyboardShortcutsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void CartKeyboardShortcutsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The stored rectangles do not depend on the direction, so a repaint is enough and place() is
    // not needed.
    if (event->type() == QEvent::LayoutDirectionChange) update();
}

void CartKeyboardShortcutsView::paintEvent(QPaintEvent*) {
    using core_module::R;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    strokeRoundedRect(painter, rect(), R::color().dividerGray, 8);
    core_module::AssetImage::paint(painter, QStringLiteral("images/empty_cart.svg"), shownRect(picture_));
    strokeRoundedRect(painter, shownRect(box_), R::color().dividerGray, 8);

    // the texts keep their alignments right to left, as the labels they replace did
    for (const auto& piece : pieces_) {
        QRect at = shownRect(piece.rect);
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        QColor color = R::color().text2;
        painter.setFont(text_);
        // The painter keeps its state between pieces, so the clip set for a key is lifted here;
        // otherwise the next row's label would be cut off by it.
        painter.setClipping(false);
        switch (piece.kind) {
            case Kind::emptyCart:
                alignment = Qt::AlignCenter;
                color = R::color().text3;
                break;
            case Kind::title:
                alignment = Qt::AlignCenter;
                painter.setFont(title_);
                break;
            case Kind::label:
                alignment = Qt::AlignRight | Qt::AlignVCenter;
                break;
            case Kind::plus:
                painter.setClipRect(shownRect(keysClip_));
                break;
            case Kind::key:
                painter.setClipRect(shownRect(keysClip_));
                // The box is stroked before the padding is taken off, as the text then needs only
                // the inner rectangle.
                strokeRoundedRect(painter, at, R::color().moduleGray, 4);
                at = at.marginsRemoved(kKeyPadding);
                color = R::color().text1;
                painter.setFont(key_);
                break;
        }
        painter.setPen(color);
        painter.drawText(at, int(alignment), piece.text);
    }
}

}  // namespace pos_module
