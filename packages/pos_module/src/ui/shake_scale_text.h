#pragma once

#include "core_module/src/design/dimens.h"

#include <QString>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace pos_module {

// A text that grows, shrinks back and settles once when it first shows, to draw the eye to it.
// A new text keeps the animation where it is.
class ShakeScaleText : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "text")
    Q_PROPERTY(QString text READ text)
public:
    struct Params {
        QString text;
        core_module::TextStyle style;
        std::chrono::milliseconds duration{1000};
    };

    explicit ShakeScaleText(Params params, QWidget* parent = nullptr);
    ~ShakeScaleText() override;

    // The scale at a point of the eased progress 0..1: 0.8 to 1.8 over the first 40 %, 1.8 to 0.9
    // over the next 30 %, then from 0.8 again to 1.0.
    static qreal scaleAt(qreal progress);

    void setText(const QString& text);
    const QString& text() const { return params_.text; }
    QVariantAnimation* animation() const { return animation_; }
    qreal scale() const;

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Params params_;
    QVariantAnimation* animation_;
    bool started_ = false;
};

}  // namespace pos_module
