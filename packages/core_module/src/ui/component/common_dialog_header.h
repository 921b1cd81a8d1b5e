#pragma once

#include <QWidget>

#include <functional>

namespace core_module {

class TextView;

// The 56-high title bar of dialogs and sheets: centred bold title (kept 48 clear of each side),
// an optional close button and a divider under it. It closes nothing itself.
class CommonDialogHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    struct Params {
        std::function<void()> onClose;
        bool showClose = true;
        int closeRight = 16;
    };

    CommonDialogHeader(QString title, Params params, QWidget* parent = nullptr);

    TextView* titleView() const { return title_; }
    // The close button reads "Close <title>": for a dialog whose foot has a Close of its own.
    void nameCloseByTitle();
    QWidget* closeButton() const { return close_; }
    QSize sizeHint() const override { return {400, kHeight + 1}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onClose_;
    int closeRight_;
    TextView* title_;
    QWidget* close_ = nullptr;
};

// The side of the grey square close box of dialog and sheet title bars: a finger's reach.
inline constexpr int kDialogCloseSize = 40;

// The grey close box of dialog and sheet title bars, tapped through the tap guard.
QWidget* makeDialogCloseButton(const QString& icon, std::function<void()> onTap, QWidget* parent = nullptr);

}  // namespace core_module
