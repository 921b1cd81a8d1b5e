#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>

class QPainter;

namespace pos_module {

// The small tag of a promotion kind: white fill, text and thin border in the kind's colour, an
// optional right arrow after the text, and `margin` outside.
class PromotionKindLabel : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString text;
        QColor color;
        bool showArrow = false;
        QMargins margin;
    };

    explicit PromotionKindLabel(Params params, QWidget* parent = nullptr);

    const QString& text() const { return params_.text; }
    QColor color() const { return params_.color; }
    bool showArrow() const { return params_.showArrow; }
    QMargins margin() const { return params_.margin; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The tag as the label draws it, for a cell that paints it in its own place.
    static QSize measure(const Params& params);
    static void paint(QPainter& painter, const QRect& rect, const Params& params);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Params params_;
};

struct KindLabelOptions {
    bool showArrow = false;
    QMargins margin;
};

// The kind labels that may show an arrow; each keeps its colour whatever the colour scheme.
class ArrowKindLabel : public PromotionKindLabel {
    Q_OBJECT
public:
    enum class Kind { bundle, addOn, gift };
    // What a kind shows, for a cell that paints it itself.
    static Params tag(Kind kind, KindLabelOptions options = {});

protected:
    ArrowKindLabel(Kind kind, KindLabelOptions options, QWidget* parent);
};

class BundleLabel : public ArrowKindLabel {
    Q_OBJECT
public:
    explicit BundleLabel(KindLabelOptions options = {}, QWidget* parent = nullptr)
        : ArrowKindLabel(Kind::bundle, options, parent) {}
};

class AddOnLabel : public ArrowKindLabel {
    Q_OBJECT
public:
    explicit AddOnLabel(KindLabelOptions options = {}, QWidget* parent = nullptr)
        : ArrowKindLabel(Kind::addOn, options, parent) {}
};

class GiftLabel : public ArrowKindLabel {
    Q_OBJECT
public:
    explicit GiftLabel(KindLabelOptions options = {}, QWidget* parent = nullptr)
        : ArrowKindLabel(Kind::gift, options, parent) {}
};

// Never shows an arrow.
class PreSaleLabel : public PromotionKindLabel {
    Q_OBJECT
public:
    explicit PreSaleLabel(QMargins margin = {}, QWidget* parent = nullptr);
};

// The "Zedo" source tag of reserved-stock rows.
class ZedoLabel : public PromotionKindLabel {
    Q_OBJECT
public:
    explicit ZedoLabel(QMargins margin = {}, QWidget* parent = nullptr);
};

}  // namespace pos_module
