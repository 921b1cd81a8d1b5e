#pragma once

#include "core_module/src/design/dimens.h"

#include <QLinearGradient>
#include <QWidget>

#include <memory>
#include <optional>

class QPainter;

namespace core_module {

// Text in one of the design's styles, wrapped to at most `maxLines` (0: no limit) and ending
// in an ellipsis when cut. With a gradient the glyphs are painted with it instead of the colour.
// A text longer than kMostShownCharacters is shown cut there with an ellipsis: no label shows
// more, and laying out megabytes would hold the window. The lines of a width are laid out once
// for the text, style and line limit, however often the layout and the painting ask; the lines
// painted keep their shapes until a text, font, width or direction paints other ones.
class TextView : public QWidget {
    Q_OBJECT
public:
    static constexpr qsizetype kMostShownCharacters = 10000;

    TextView(QString text, TextStyle style, QWidget* parent = nullptr);
    ~TextView() override;

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setStyle(const TextStyle& style);
    const TextStyle& style() const { return style_; }
    void setMaxLines(int maxLines);
    int maxLines() const { return maxLines_; }
    void setAlignment(Qt::Alignment alignment);
    // Laid over the text's own box, from its top-left corner.
    void setGradient(std::optional<QLinearGradient> gradient);
    const std::optional<QLinearGradient>& gradient() const { return gradient_; }

    // The lines shown at `width`, the last one with its ellipsis when the text was cut.
    QStringList visibleLines(int width) const;
    bool isElided(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // How many times lines were laid out since construction (the size hint's widths included).
    int layoutCount() const { return layoutCount_; }
    // How many times painted lines were shaped since construction.
    int shapeCount() const { return shapeCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct ShapedLines;
    QStringList layOut(int width) const;
    void forgetLines();
    void takeStyleFont();
    const ShapedLines* shapedFor(const QStringList& lines, const QPainter& painter, qreal lineHeight);

    QString text_;
    QString shown_;  // the text as laid out: line breaks as separators, cut past the most shown
    TextStyle style_;
    QFont font_;  // the style's
    qreal lineHeight_ = 0;
    int maxLines_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QLinearGradient> gradient_;
    mutable QList<std::pair<int, QStringList>> linesByWidth_;  // the latest few widths
    mutable std::optional<qreal> widest_;                      // of the shown lines, for the size hint
    mutable int layoutCount_ = 0;
    std::unique_ptr<ShapedLines> shaped_;  // the lines painted last
    int shapeCount_ = 0;
};

}  // namespace core_module
