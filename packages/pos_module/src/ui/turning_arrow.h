#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace pos_module {

// A packaged arrow icon drawn turned by a fraction of a full turn; turnTo animates to a new one.
class TurningArrow : public QWidget {
    Q_OBJECT
public:
    TurningArrow(QString path, qreal side, qreal turn, int durationMs, QColor color,
                 QWidget* parent = nullptr);

    void turnTo(qreal turn);
    qreal targetTurn() const { return target_; }
    QSize sizeHint() const override { return QSize(int(side_), int(side_)); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    qreal side_;
    qreal turn_;
    qreal target_;
    QColor color_;
    QVariantAnimation* animation_;
};

}  // namespace pos_module
