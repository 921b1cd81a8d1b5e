#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QWidget>

#include <exception>
#include <functional>

namespace zu_devora_zar {

// A filled button that runs an asynchronous operation and stays busy (half transparent,
// spinner instead of the label, taps ignored) until that operation has ended, however it ended.
class AsyncButton : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
    Q_PROPERTY(QString text READ text)
public:
    using Operation = std::function<QCoro::Task<>()>;
    using ErrorSink = std::function<void(std::exception_ptr)>;

    AsyncButton(Operation onPressed, QString text, QWidget* parent = nullptr);

    void setTextColor(const QColor& color);
    void setFontSize(qreal size);
    void setBorderRadius(qreal radius);
    void setHeight(int height);

    bool isLoading() const { return loading_; }
    const QString& text() const { return text_; }
    // A tap, as a click would give it (ignored while busy); for assistive technology.
    Q_INVOKABLE void press();

    // The button does not handle a failure of its operation: it goes to the application's
    // path for uncaught errors, installed here at start (a warning line until then).
    static void setUncaughtErrorSink(ErrorSink sink);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QCoro::Task<> handlePress();

    Operation onPressed_;
    QString text_;
    QColor textColor_ = Qt::white;
    qreal fontSize_ = 14;
    qreal borderRadius_ = 8;
    int height_ = 50;
    bool loading_ = false;
    bool pressed_ = false;
    int spinnerTimer_ = 0;
    int spinnerStep_ = 0;
};

}  // namespace zu_devora_zar
