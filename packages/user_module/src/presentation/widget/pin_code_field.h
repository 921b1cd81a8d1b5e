#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QVariantAnimation;

namespace user_module {

// The six-box code field of the recovery: digits only, shown, 24-point bold digits in 46 by 46
// rounded boxes, the box being filled outlined in the theme colour, new digits fading in. It has
// no paste prompt; a pasted text keeps its digits.
class PinCodeField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLength = 6;
    static constexpr int kBoxSize = 46;
    static constexpr int kFadeMs = 200;

    explicit PinCodeField(QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // Keeps the digits of `text`, at most six.
    void setText(const QString& text);
    // Typed or pasted text at the end.
    void insert(const QString& typed);
    void backspace();
    // How far the digit at `index` has faded in, 0 to 1.
    qreal opacityAt(int index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void apply(QString next);

    QString text_;
    QVector<qreal> opacity_ = QVector<qreal>(kLength, 1.0);
};

// The digits of `text`, at most six.
QString pinCodeDigits(const QString& text);

}  // namespace user_module
