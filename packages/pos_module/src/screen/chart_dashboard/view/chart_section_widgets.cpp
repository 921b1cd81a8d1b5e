/*
 * Builds the small widgets that chart sections share, and a text view that renders growing
 * markdown piece by piece. In the field chooser, a tap in the popup's dialog changes the dialog's
 * selection, redraws its rows, then starts closing the popup and passes the new selection on. The
 * markdown view splits its text into a settled part, whose blocks stay in the document, and a tail
 * that is taken out and rendered again when the text grows. Its height follows from its width, so
 * each change of text, margins or size asks the layout to measure again.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_palette.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pos_module {

using core_module::R;

namespace {

// fromRgba reads 0xAARRGGBB and keeps the alpha, so the leading FF makes this grey (208, 213, 221)
// fully opaque.
const QColor kChartWidgetsBorder = QColor::fromRgba(0xFFD0D5DDu);

}  // namespace

ChartTitleSection::ChartTitleSection(QString iconPath, QString title, QWidget* parent)
    : QWidget(parent), iconPath_(std::move(iconPath)), title_(std::move(title)) {
    auto* row = core_module::rowLayout(this, {}, 8);
    // Reads the member, as the initializer list has already moved from the parameter; the same
    // holds for the title below.
    auto* icon = new core_module::AssetImage(iconPath_, QSizeF(24, 24), R::color().text1);
    auto* square = new core_module::PavuCard(
        icon, {.padding = QMargins(4, 4, 4, 4), .color = kChartPaleGrey, .borderRadius = 6});
    row->addWidget(square);
    auto* text = new core_module::TextView(title_, R::style().bodyLarge.bold());
    text->setObjectName(QStringLiteral("chartSectionTitle"));
    row->addWidget(text);
    row->addStretch(1);
}

QWidget* chartOutlinedBox(QWidget* content, QWidget* parent) {
    auto* box = new core_module::PavuCard(content,
                                          {.padding = QMargins(12, 0, 12, 0),
                                           .color = Qt::white,
                                           .borderRadius = 8,
                                           .border = core_module::BoxBorder{kChartWidgetsBorder, 0.5}},
                                          parent);
    // The padding has no vertical part: the fixed height alone decides how tall the box is.
    box->setFixedHeight(40);
    return box;
}

namespace {

QWidget* chartIconAndText(const QString& icon, const QString& text) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 8);
    row->addWidget(new core_module::AssetImage(icon, QSizeF(18, 18), kChartGrey));
    row->addWidget(new core_module::TextView(text, R::style().bodyMedium.withColor(kChartGrey)));
    return content;
}

}  // namespace

// Only draws the button. In the chooser below, the CustomPopup it is handed to does the opening.
ChartAddFieldButton::ChartAddFieldButton(QString label, QWidget* parent)
    : QWidget(parent), label_(std::move(label)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chartOutlinedBox(chartIconAndText(QStringLiteral("images/add.svg"), label_)));
}

// selected_ copies from params_, not from the moved-from parameter, which relies on params_ being
// declared before it. One tap area is made per option, so an index means the same entry in rows_
// and in params_.options.
ChartFilterDialog::ChartFilterDialog(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), selected_(params_.chosen) {
    auto* column = core_module::columnLayout(this, {}, 8);
    column->addWidget(new core_module::TextView(params_.title, R::style().bodyMedium.bold()));
    for (int i = 0; i < static_cast<int>(params_.options.size()); ++i) {
        auto* tapArea = new zu_devora_zar::SingleGestureDetector;
        tapArea->setObjectName(QStringLiteral("chartFilterOption"));
        tapArea->setAccessibleName(params_.options[i].label);
        // Captures the index by value, since the loop variable is gone by the time of a tap.
        tapArea->setOnTap([this, i] { toggle(i); });
        column->addWidget(tapArea);
        rows_.push_back(tapArea);
    }
    // The tap areas have no content until this first pass.
    refreshRows();
}

bool ChartFilterDialog::isChecked(int index) const {
    if (index < 0 || index >= static_cast<int>(params_.options.size())) return false;
    return std::find(selected_.begin(), selected_.end(), params_.options[index].value) != selected_.end();
}

bool ChartFilterDialog::tapOption(int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return false;
    // The cast holds because the constructor puts nothing but SingleGestureDetector objects in
    // rows_.
    return static_cast<zu_devora_zar::SingleGestureDetector*>(rows_[index])->tap();
}

// Expects an index within the options; tapOption and the constructor's loop both keep to that
// range.
void ChartFilterDialog::toggle(int index) {
    const int value = params_.options[index].value;
    const auto found = std::find(selected_.begin(), selected_.end(), value);
    if (found != selected_.end()) {
        selected_.erase(found);
    } else {
        // A newly ticked value goes last, so the selection is in order of ticking, not of the
        // options: {1, 3} with 2 ticked becomes {1, 3, 2}.
        selected_.push_back(value);
    }
    refreshRows();
    // Stays the last step: the chooser's handler starts closing the popup that holds this dialog.
    // It gets a copy, so the receiver's list does not depend on selected_.
    if (params_.onChanged) params_.onChanged(std::vector<int>(selected_));
}

// Gives each tap area new content for its current state; the tap areas and their handlers stay as
// they are.
void ChartFilterDialog::refreshRows() {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        auto* tapArea = static_cast<zu_devora_zar::SingleGestureDetector*>(rows_[i]);
        auto* content = new QWidget;
        auto* row = core_module::rowLayout(content, {}, 8);
        const bool checked = isChecked(i);
        auto* box = checked
                        ? new core_module::AssetImage(QStringLiteral("images/ic_checkbox_checked.svg"),
                                                      QSizeF(18, 18), R::colorThemeExtension().colors->theme)
                        : new core_module::AssetImage(QStringLiteral("images/ic_checkbox_unable.svg"),
                                                      QSizeF(18, 18));
        box->setObjectName(checked ? QStringLiteral("chartFilterChecked")
                                   : QStringLiteral("chartFilterUnchecked"));
        row->addWidget(box);
        row->addWidget(
            new core_module::TextView(params_.options[i].label, R::style().bodyMedium.withColor(kChartGrey)),
            1);
        tapArea->setChild(content);
    }
}

ChartFieldChooser::ChartFieldChooser(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new ChartAddFieldButton(params_.buttonLabel);
    popup_ = new core_module::CustomPopup(
        button,
        {.contentBuilder = [this](core_module::CustomPopup::Close close) -> QWidget* {
             // Closing starts on the first change, so one opening of the popup yields one toggled
             // option. The list is taken by value and moved on to the owner's handler.
             auto onChanged = [this, close](std::vector<int> chosen) {
                 auto closing = close();
                 (void)closing;
                 if (params_.onChanged) params_.onChanged(std::move(chosen));
             };
             // params_ is read through the captured this when the builder runs, so the dialog
             // shows the values held at that moment.
             auto* dialog = new ChartFilterDialog({.title = params_.title,
                                                   .chosen = params_.chosen,
                                                   .options = params_.options,
                                                   .onChanged = onChanged});
             dialog->setObjectName(QStringLiteral("chartFilterDialog"));
             return dialog;
         },
         .showArrow = false,
         .contentWidth = 200,
         .contentPadding = QMargins(12, 8, 12, 8),
         .contentRadius = 8,
         .alignCenter = true},
        this);
    popup_->setAccessibleName(params_.buttonLabel);
    layout->addWidget(popup_);
}

ChartFilterDialog* ChartFieldChooser::dialog() const {
    auto* panel = popup_->state()->panel();
    // Null when there is no panel, or when the panel holds no dialog.
    return panel ? panel->findChild<ChartFilterDialog*>() : nullptr;
}

ChartMarkdownView::ChartMarkdownView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLayoutDirection(Qt::LeftToRight);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    // Without Qt's default margin, the document's height is that of the text alone, and
    // setTextMargins decides the space around it.
    document()->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask for heightForWidth only when the policy says so. With both scroll bars off, text
    // beyond the given height would be out of view.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {

// A line so begun may continue the block before a blank line (a loose list, a quote, indented code).
bool chartMarkdownMayJoin(QChar first) {
    return first == u' ' || first == u'\t' || first == u'-' || first == u'*' || first == u'+' ||
           first == u'>' || first.isDigit();
}

// Three or more of one of - * _ and spaces alone.
bool chartMarkdownRuleLine(QStringView line) {
    const auto trimmed = line.trimmed();
    if (trimmed.isEmpty() || (trimmed.front() != u'-' && trimmed.front() != u'*' && trimmed.front() != u'_'))
        return false;
    // The marks must all equal the first one: "- - -" counts three and is a rule, "--" is too
    // short, and "-*-" fails at the star.
    int marks = 0;
    for (const QChar c : trimmed) {
        if (c == trimmed.front()) {
            ++marks;
        } else if (c != u' ' && c != u'\t') {
            return false;
        }
    }
    return marks >= 3;
}

bool chartMarkdownFenceLine(QStringView line) {
    // Trimming lets an indented fence count, and testing only the start lets an opening fence
    // carry a language name.
    const auto trimmed = line.trimmed();
    return trimmed.startsWith(u"```") || trimmed.startsWith(u"~~~");
}

// The end of the last blank line of `text` after `from` that no later text can undo: the part
// before it holds whole fences, and the line after it is known and starts no list item, quote or
// indented line (those may continue a loose list or code). `from` when there is none.
qsizetype chartMarkdownSettledEnd(const QString& text, qsizetype from) {
    qsizetype settled = from;
    // May start as false because a settled part holds whole fences, so a scan never begins inside
    // one.
    bool inFence = false;
    qsizetype lineStart = from;
    bool previousBlank = false;
    bool afterRule = false;  // a rule that ends a piece loses its format when the next is put after it
    while (lineStart < text.size()) {
        const auto lineEnd = text.indexOf(u'\n', lineStart);
        if (lineEnd < 0) {
            // The last line has no newline yet, but its first character is enough. In "A\n\nB" the
            // blank line precedes B at 3, so 3 is returned; "A\n\n" alone settles nothing, as what
            // follows is unknown.
            if (previousBlank && !afterRule && !inFence && !chartMarkdownMayJoin(text.at(lineStart)))
                settled = lineStart;
            break;
        }
        const QStringView line(text.constData() + lineStart, lineEnd - lineStart);
        const bool blank = line.trimmed().isEmpty();
        if (previousBlank && !afterRule && !blank && !inFence && !chartMarkdownMayJoin(line.front()))
            settled = lineStart;
        // Toggled after the check above, so an opening fence that follows a blank line can itself
        // begin a new piece.
        if (chartMarkdownFenceLine(line)) inFence = !inFence;
        // Blank lines leave the flag alone: in "---\n\nB\n\nC" the rule still holds back a split
        // at B, while B clears it and C can settle.
        if (!blank) afterRule = chartMarkdownRuleLine(line);
        // A blank line inside a fence is code, not a gap between blocks.
        previousBlank = blank && !inFence;
        lineStart = lineEnd + 1;
    }
    return settled;
}

}  // namespace

void ChartMarkdownView::setMarkdownText(const QString& text) {
    if (text == text_) return;
    // With nothing settled there are no blocks to keep, so even a continuation renders whole.
    const bool grows = settledEnd_ > 0 && text.startsWith(text_);
    text_ = text;
    if (!grows) {
        // a text that is no continuation renders whole; its settled part is found again
        document()->clear();
        settledEnd_ = 0;
        tailPosition_ = -1;
    } else {
        removeTail();
    }
    // Scans from the old settled end only. When "A\n\nB" grows to "A\n\nB C", the end stays at 3,
    // the block of A is kept and just "B C" is parsed again.
    const auto settled = chartMarkdownSettledEnd(text_, settledEnd_);
    bool appended = true;
    if (settled > settledEnd_) {
        appended = appendMarkdown(text_.mid(settledEnd_, settled - settledEnd_)).has_value();
        settledEnd_ = settled;
    }
    if (appended && settledEnd_ < text_.size()) {
        const auto tail = appendMarkdown(text_.mid(settledEnd_));
        appended = tail.has_value();
        // Stays -1 when the tail shows nothing, which tells removeTail that there is nothing to
        // take out.
        tailPosition_ = tail.value_or(-1);
    }
    if (!appended) {
        // the next piece starts again from the blocks of the whole text
        document()->setMarkdown(text_);
        settledEnd_ = 0;
        tailPosition_ = 0;
    }
    updateGeometry();
}

// Returns the position where the new blocks start, -1 if the piece shows nothing, or no value if
// it cannot be added on its own and the whole text must be rendered.
std::optional<int> ChartMarkdownView::appendMarkdown(const QString& markdown) {
    auto* doc = document();
    if (doc->isEmpty()) {
        doc->setMarkdown(markdown);
        return 0;
    }
    QTextDocument blocks;
    // The piece is parsed in a document of its own, since setMarkdown on the shown one would
    // replace the settled blocks.
    blocks.setMarkdown(markdown);
    // an open fence alone shows nothing yet
    if (blocks.isEmpty() && blocks.begin().blockFormat().headingLevel() == 0 && !blocks.begin().textList())
        return -1;
    const auto from = blocks.begin();
    QTextCursor piece(&blocks);
    piece.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    // a piece opening in a list may belong to the list before it: the caller renders whole
    if (from.textList()) return std::nullopt;
    // any other first block joins the block it is put in, taking that block's format
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // The first position of the new block, so start - 1 is the end of the block before it;
    // removeTail relies on this.
    const int start = cursor.position();
    cursor.insertFragment(QTextDocumentFragment(piece));
    QTextCursor(doc->findBlock(start)).setBlockCharFormat(from.charFormat());
    // the copy drops the format of the first block and of empty ones (a rule): each is set again
    auto copied = doc->findBlock(start);
    // Walks both documents in step until either runs out; a list block keeps the format the
    // fragment gave it.
    for (auto block = from; block.isValid() && copied.isValid(); block = block.next(), copied = copied.next())
        if (!block.textList()) QTextCursor(copied).setBlockFormat(block.blockFormat());
    return start;
}

void ChartMarkdownView::removeTail() {
    if (tailPosition_ < 0) return;
    auto* doc = document();
    // A tail at 0 opens the document, so there is no earlier block to stop at.
    if (tailPosition_ == 0) {
        doc->clear();
    } else {
        QTextCursor cursor(doc);
        cursor.setPosition(tailPosition_ - 1);  // the end of the last settled block
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        // Starting one position early also removes the block break that appendMarkdown inserted.
        // With "A" settled and the tail at 2, the selection begins at 1 and leaves just "A", with
        // no empty block behind it.
        cursor.removeSelectedText();
    }
    tailPosition_ = -1;
}

void ChartMarkdownView::setTextMargins(const QMargins& margins) {
    setViewportMargins(margins);
    updateGeometry();
}

int ChartMarkdownView::heightForWidth(int width) const {
    auto* doc = document();
    const QMargins margins = viewportMargins();
    const qreal previous = doc->textWidth();
    // Kept at 1 or more, because Qt takes a text width of -1 as no wrapping. A width of 200 with
    // side margins of 10 each gives 180.
    const qreal wanted = std::max(1, width - margins.left() - margins.right());
    const int around = margins.top() + margins.bottom();
    // a new width lays the whole text out again, twice with the way back
    if (previous == wanted) return static_cast<int>(std::ceil(doc->size().height())) + around;
    doc->setTextWidth(wanted);
    const int height = static_cast<int>(std::ceil(doc->size().height()));
    // Measuring must not change what is shown, so the document goes back to the width it is
    // displayed at.
    doc->setTextWidth(previous);
    return height + around;
}

QSize ChartMarkdownView::sizeHint() const {
    // The floor of 100 keeps a very narrow widget from asking for an extreme height.
    const int width = std::max(this->width(), 100);
    return {width, heightForWidth(width)};
}

void ChartMarkdownView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // sizeHint depends on the current width, so a resize makes the earlier hint out of date.
    updateGeometry();
}

}  // namespace pos_module
