#pragma once

#include <QWidget>

class QVariantAnimation;

namespace core_module {

// The ring spinner: CirclePaint turning one full turn per `duration` milliseconds.
class CustomLoading : public QWidget {
    Q_OBJECT
public:
    CustomLoading(qreal size, int duration, qreal strokeWidth, QWidget* parent = nullptr);

    qreal turn() const;  // 0..1 of the current turn

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal strokeWidth_;
    QVariantAnimation* controller_;
};

}  // namespace core_module
