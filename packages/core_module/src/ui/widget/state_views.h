#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {

// A failed page: "Oops!", what went wrong, a picture and a Retry button.
class ErrorRetryWidget : public QWidget {
    Q_OBJECT
public:
    explicit ErrorRetryWidget(std::function<void()> onRetry, QWidget* parent = nullptr);
    QWidget* retryButton() const { return retry_; }

private:
    std::function<void()> onRetry_;
    QWidget* retry_;
};

// An empty list: a picture, the message and, when a button text is given, a button.
class ListEmptyView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> text;  // default: "No Product" in the current language
        std::optional<QString> buttonText;
        std::function<void()> onButtonTap;
        int gap = 64;
    };

    explicit ListEmptyView(Params params, QWidget* parent = nullptr);
    QWidget* button() const { return button_; }
    QString text() const { return text_; }

private:
    std::function<void()> onButtonTap_;
    QWidget* button_ = nullptr;
    QString text_;
};

}  // namespace core_module
