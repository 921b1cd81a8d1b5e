#pragma once

#include "core_module/src/design/dimens.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextLayout;

namespace pos_module {

// One run of a caption: its text, its style and whether a click on it reports it.
struct RichTextSpan {
    QString text;
    core_module::TextStyle style;
    bool isLink = false;
    bool underline = false;
    bool operator==(const RichTextSpan&) const = default;
};

// Link texts with their styles, in the order they are tried at each place of the caption.
using LinkStyles = std::vector<std::pair<QString, core_module::TextStyle>>;

enum class TextOverflow { clip, ellipsis };

// The caption cut into spans: every place where a link text occurs literally gets that link's
// style (and is a link when `tappable`); the rest keeps the base style.
std::vector<RichTextSpan> linkedSpans(const core_module::TextStyle& base, const QString& text,
                                      const LinkStyles& links, bool tappable);

// Plain-text spans laid out with their own styles, wrapped to at most maxLines (0: no limit) and
// ended with an ellipsis when cut. A click on a link span calls onLink with its text. A leading
// control, when set, sits at the start of the first line and the text flows after it.
class LinkedRichText : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<RichTextSpan> spans;
        int maxLines = 0;
        TextOverflow overflow = TextOverflow::clip;
        std::function<void(const QString&)> onLink;
    };

    explicit LinkedRichText(Params params, QWidget* parent = nullptr);
    ~LinkedRichText() override;

    void setSpans(std::vector<RichTextSpan> spans);
    const std::vector<RichTextSpan>& spans() const { return params_.spans; }
    QString text() const;
    // Replaces the leading control (the widget becomes a child; nullptr removes it).
    void setLeading(QWidget* leading);
    QWidget* leading() const { return leading_; }
    // The span under a point, or -1.
    int spanAt(const QPointF& point) const;
    // Lines shown at the current width, and whether the text was cut.
    int visibleLineCount() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    // A text that fits on one line with room to spare takes the line's height, measured once.
    int heightForWidth(int width) const override;
    // The height from laying the text out at the width, without that shortcut.
    int laidHeight(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Laid;
    struct OneLine {
        qreal natural = 0;  // the width of the whole text and the leading control
        qreal width = -1;   // -1: the text breaks its lines itself
        int height = 0;
    };
    const Laid& laidOut(int width) const;
    const OneLine& oneLine() const;
    void invalidate();
    void nameAfterText();

    Params params_;
    QString textName_;
    QPointer<QWidget> leading_;
    mutable std::unique_ptr<Laid> laid_;
    static constexpr size_t kHeightCacheSize = 4;
    mutable std::vector<std::pair<int, int>> heights_;  // width, height
    mutable std::optional<OneLine> oneLine_;
    int pressedSpan_ = -1;
};

// The caption with its link texts styled; a click on one calls onLink when it is given.
LinkedRichText* linkedRichText(const core_module::TextStyle& style, const QString& text,
                               const LinkStyles& links, std::optional<int> maxLines = std::nullopt,
                               std::function<void(const QString&)> onLink = nullptr,
                               std::optional<TextOverflow> overflow = std::nullopt);

}  // namespace pos_module
