/*
 * Draws a cart header row: a label with a name, cut to two lines, beside a delete button on a
 * rounded background. The layout step cuts the plain text at the label's current width, then turns
 * it into rich text with a coloured label and a bold name. It runs on construction, on a changed
 * name and on each resize, because the cut depends on the width. Two factories at the end build
 * the member and salesperson rows, whose names are set later.
 */
#include "pos_module/src/screen/cashier/desk/cart_header_row.h"

#include "core_module/src/design/r.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextLayout>

#include <utility>
#include <vector>

namespace pos_module {

namespace {

constexpr int kCartHeaderRowPadding = 8;
constexpr int kCartHeaderRowTouchSize = 40;  // the row and its delete as high as a finger

// The text cut after two lines of `width`, the second ending in an ellipsis when cut.
QString cartHeaderTwoLines(const QString& text, const QFont& font, int width) {
    // Without a width there is nothing to wrap against, so the text stays whole.
    if (width <= 0) return text;
    QTextLayout layout(text, font);
    layout.beginLayout();
    int lines = 0;
    int secondStart = 0;
    bool more = false;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        ++lines;
        if (lines == 2) secondStart = line.textStart();
        // A third line proves that the text is too long; its content does not matter, so the
        // layout stops here.
        if (lines == 3) {
            more = true;
            break;
        }
    }
    layout.endLayout();
    if (!more) return text;
    const QFontMetrics metrics(font);
    // Everything from the start of the second line is elided as one piece. If that line starts at
    // character 20, the first 20 characters stay and the rest is shortened to one width.
    return text.left(secondStart) + metrics.elidedText(text.mid(secondStart), Qt::ElideRight, width);
}

// A rich text lays out its whole document on each height asked, and every layout of the cart asks:
// the heights of the shown text and font are kept for the last few widths.
class CartHeaderText : public QLabel {
public:
    // Answers from the kept heights while text and font are unchanged; a change of either empties
    // them, since the old heights no longer apply.
    int heightForWidth(int width) const override {
        if (text() != measuredText_ || font() != measuredFont_) {
            heights_.clear();
            measuredText_ = text();
            measuredFont_ = font();
        }
        for (const auto& [known, height] : heights_)
            if (known == width) return height;
        const int height = QLabel::heightForWidth(width);
        // The list is in order of insertion, so a fifth width pushes out the one measured first.
        if (heights_.size() == kWidthsKept) heights_.erase(heights_.begin());
        heights_.emplace_back(width, height);
        return height;
    }

private:
    static constexpr std::size_t kWidthsKept = 4;
    // Mutable because heightForWidth is const yet has to update what it remembers.
    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable std::vector<std::pair<int, int>> heights_;
};

}  // namespace

CartHeaderRow::CartHeaderRow(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    using core_module::R;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kCartHeaderRowPadding, 0, kCartHeaderRowPadding, 0);
    row->setSpacing(8);
    text_ = new CartHeaderText;
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::RichText);
    // Ignoring the horizontal size hint keeps a long name from widening the row; the text takes
    // the width it is given.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tap_ = new zu_devora_zar::SingleGestureDetector;
    tap_->setChild(text_);
    tap_->setOnTap(params_.onTap);
    tap_->setMinimumHeight(kCartHeaderRowTouchSize);
    row->addWidget(tap_, 1);
    delete_ = new zu_devora_zar::SingleGestureDetector;
    delete_->setChild(new CellIcon(QStringLiteral("images/trash.svg"), QSizeF(20, 20), R::color().deleteRed));
    delete_->setOnTap(params_.onDelete);
    delete_->setFixedSize(kCartHeaderRowTouchSize, kCartHeaderRowTouchSize);
    // The label is part of the spoken name, so the delete buttons of different rows can be told
    // apart.
    delete_->setAccessibleName(pos_module::PosTexts::current().delete_() + QLatin1Char(' ') + params_.label);
    row->addWidget(delete_, 0, Qt::AlignVCenter);
    layoutText();
}

void CartHeaderRow::setName(const QString& name) {
    // An unchanged name skips the new cut and the relayout that setting the text brings.
    if (name == params_.name) return;
    params_.name = name;
    layoutText();
}

QString CartHeaderRow::shownText() const {
    return shown_;
}

void CartHeaderRow::layoutText() {
    using core_module::R;
    const QString plain = params_.label + QStringLiteral(": ") + params_.name;
    // The whole text is measured in bold although the label is shown in normal weight, which
    // normally errs towards cutting early rather than spilling into a third line.
    QFont bold = text_->font();
    bold.setBold(true);
    shown_ = cartHeaderTwoLines(plain, bold, text_->width());
    // The 2 covers ": ". A label "Name" gives 6, so the head is "Name: " and the tail is the name.
    const int labelLength = int(params_.label.size()) + 2;
    // Escaping comes after the cut, so no entity such as &amp; is split and characters like < in a
    // name show as text. If the cut falls inside the label, the tail is empty.
    const QString head = shown_.left(labelLength).toHtmlEscaped();
    const QString tail = shown_.mid(labelLength).toHtmlEscaped();
    text_->setText(QStringLiteral("<span style=\"color:%1\">%2</span><b>%3</b>")
                       .arg(R::color().text2.name(), head, tail));
    // The accessible name keeps the full text, even where the shown one is cut.
    tap_->setAccessibleName(plain);
}

void CartHeaderRow::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, params_.background, 6);
}

void CartHeaderRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutText();
}

CartHeaderRow* makeCartMemberRow(std::function<void()> onTap, std::function<void()> onDelete) {
    // The row is made without a parent, so the caller has to give it one or delete it.
    auto* row = new CartHeaderRow({.label = pos_module::PosTexts::current().name_t(),
                                   .background = core_module::R::color().theme8,
                                   .onTap = std::move(onTap),
                                   .onDelete = std::move(onDelete)});
    row->setObjectName(QStringLiteral("memberRow"));
    return row;
}

CartHeaderRow* makeCartSalesPersonRow(std::function<void()> onTap, std::function<void()> onDelete) {
    auto* row = new CartHeaderRow({.label = pos_module::PosTexts::current().sale_person(),
                                   .background = core_module::R::color().backgroundGray,
                                   .onTap = std::move(onTap),
                                   .onDelete = std::move(onDelete)});
    row->setObjectName(QStringLiteral("salesPersonRow"));
    return row;
}

}  // namespace pos_module
