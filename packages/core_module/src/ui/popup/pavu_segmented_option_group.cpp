/*
 * Draws a rounded grey bar with one child widget per option and passes taps out through
 * onSelected. A tap changes nothing here: the owner answers with setState, which stores the choice
 * and then refreshes the label and look of the segments. Labels are worked out again on each
 * setState, because a label builder may read the picks of other sections. The segments get their
 * geometry from resizeEvent, which splits the width between them while the height stays fixed.
 */
#include "core_module/src/ui/popup/pavu_segmented_option_group.h"

#include "core_module/src/design/r.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace core_module {

namespace {

// One option of the bar: paints itself chosen or not, and reports a tap that ends on it.
class OptionSegment : public QWidget {
public:
    OptionSegment(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

    void setState(QString label, bool chosen) {
        label_ = std::move(label);
        chosen_ = chosen;
        setAccessibleName(label_);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal radius = R::radius().radius8;
        if (chosen_) {
            // the shadow: text1 at alpha 15, offset (2, 2), blurred 4 (a few fading rings)
            for (int i = 4; i >= 1; --i) {
                QPainterPath ring;
                ring.addRoundedRect(
                    QRectF(rect()).translated(2, 2).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0),
                    radius + i / 2.0, radius + i / 2.0);
                // With integer division the alphas for i = 4, 3, 2, 1 are 4, 4, 6 and 8. Each ring
                // is a whole filled shape, drawn from the largest inwards, so the tints add up and
                // the shadow is darkest near the box.
                p.fillPath(ring, QColor(0x10, 0x18, 0x28, 15 / (i + 1) + 1));
            }
            QPainterPath box;
            box.addRoundedRect(QRectF(rect()), radius, radius);
            p.fillPath(box, Qt::white);
        }
        const TextStyle style = chosen_ ? R::style().bodySmall.withColor(R::color().text1).bold()
                                        : R::style().bodySmall.withColor(R::color().text3);
        p.setFont(style.font());
        p.setPen(style.color);
        // Measured with the font set just above, since the bold chosen style is wider. The centred
        // text keeps 4 pixels free on each side.
        const QString text = QFontMetrics(p.font()).elidedText(label_, Qt::ElideRight, width() - 8);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt sends the release to the pressed widget even when the pointer has left it, so the
        // position check drops a tap that is dragged off.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
            onTap_();
    }

private:
    std::function<void()> onTap_;
    QString label_;
    bool chosen_ = false;
};

}  // namespace

PavuSegmentedOptionGroup::PavuSegmentedOptionGroup(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kSegmentHeight + 2 * kPadding);
    for (int i = 0; i < params_.options.size(); ++i) {
        // Segment i stands for option i. The options never change after construction, so the
        // captured index stays valid.
        segments_.append(new OptionSegment(
            [this, i] {
                if (params_.onSelected) params_.onSelected(params_.options[i].value);
            },
            this));
    }
    setState(params_.selected, params_.values);
}

void PavuSegmentedOptionGroup::setState(std::optional<QVariant> selected, PavuSortFilterValues values) {
    params_.selected = std::move(selected);
    params_.values = std::move(values);
    // Runs after both fields are stored, because labelOf and isChosen read them from params_.
    for (int i = 0; i < segments_.size(); ++i)
        static_cast<OptionSegment*>(segments_[i])->setState(labelOf(i), isChosen(i));
}

bool PavuSegmentedOptionGroup::isChosen(int index) const {
    // An empty selection matches no option. An index out of range is compared as a default option
    // instead of failing.
    return params_.selected && params_.options.value(index).value == *params_.selected;
}

QString PavuSegmentedOptionGroup::labelOf(int index) const {
    return params_.options.value(index).labelFor(params_.values);
}

QSize PavuSegmentedOptionGroup::sizeHint() const {
    return {int(params_.options.size()) * 80 + 2 * kPadding, kSegmentHeight + 2 * kPadding};
}

void PavuSegmentedOptionGroup::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSegments();
}

void PavuSegmentedOptionGroup::layoutSegments() {
    // Without segments the share below would divide by zero.
    if (segments_.isEmpty()) return;
    const qreal share = qreal(width() - 2 * kPadding) / segments_.size();
    for (int i = 0; i < segments_.size(); ++i) {
        // Both edges are rounded from the running total, so neighbours meet without gaps. Four
        // segments in a width of 110 have a share of 25.5 and become 25, 26, 25 and 26 wide.
        const int left = kPadding + int(share * i);
        const int right = kPadding + int(share * (i + 1));
        segments_[i]->setGeometry(left, kPadding, right - left, kSegmentHeight);
    }
}

void PavuSegmentedOptionGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(rect()), R::radius().radius8, R::radius().radius8);
    p.fillPath(bar, R::color().backgroundGray);
}

}  // namespace core_module
