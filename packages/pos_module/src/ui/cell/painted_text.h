#pragma once

#include "pos_module/src/ui/cell/linked_rich_text.h"

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace pos_module {

// Text a cell paints itself, without a widget of its own: runs in their styles, wrapped to at most
// `maxLines` (0: no limit) and ended with an ellipsis where cut; the first line may start after an
// indent (a tag in front of the text). A text is shaped once: a text that fits on one line is
// measured and drawn by its runs shaped on one line; the lines of the latest widths are kept,
// however often the layout and the painting ask.
class PaintedText {
public:
    PaintedText();
    PaintedText(QString text, const core_module::TextStyle& style, int maxLines = 0);
    ~PaintedText();
    PaintedText(PaintedText&&) noexcept;
    PaintedText& operator=(PaintedText&&) noexcept;

    void setText(QString text, const core_module::TextStyle& style);
    void setSpans(std::vector<RichTextSpan> spans);
    const std::vector<RichTextSpan>& spans() const { return spans_; }
    QString text() const;
    bool isEmpty() const;
    void setMaxLines(int maxLines);
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }

    // The width of the whole text on one line.
    qreal naturalWidth() const;
    int heightAt(int width, int indent = 0) const;
    int lineCountAt(int width, int indent = 0) const;
    // Drawn in the box from its top, each line aligned within the box's width.
    void paint(QPainter& painter, const QRect& box, int indent = 0) const;

private:
    struct Laid;
    const Laid& laidAt(int width, int indent) const;
    void forget();

    std::vector<RichTextSpan> spans_;
    int maxLines_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    mutable std::vector<std::unique_ptr<Laid>> laid_;         // the latest few widths
    mutable std::vector<std::unique_ptr<QTextLayout>> runs_;  // one per span, on one line
    mutable qreal natural_ = -1;
};

}  // namespace pos_module
