#pragma once

#include <QWidget>

#include <optional>

namespace core_module {

class TWElevatedButton;

namespace detail {
// The common frame: white, top corners rounded 8, at most five sixths of the window height;
// title bar, then the content taking what is left, then the footer.
class SheetFrame : public QWidget {
    Q_OBJECT
public:
    QWidget* content() const { return content_; }
    QWidget* footer() const { return footer_; }
    QWidget* titleBar() const { return titleBar_; }
    // Five sixths of the height of the window the sheet is shown in.
    int heightLimit() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    SheetFrame(QWidget* titleBar, QWidget* content, QWidget* footer, QWidget* parent);
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followWindow();

    QWidget* titleBar_;
    QWidget* content_;
    QWidget* footer_;
    QWidget* watchedWindow_ = nullptr;
};
}  // namespace detail

// The standard bottom-sheet frame: CommonDialogHeader with the close button at the right, the
// content, and an optional footer (typically Cancel and Confirm). The close button pops the
// sheet without result.
class BottomSheetBox : public detail::SheetFrame {
    Q_OBJECT
public:
    BottomSheetBox(QWidget* child, QString title, QWidget* footer = nullptr, QWidget* parent = nullptr);
};

// A variant whose title bar has the close button on the left and an action button on the right.
class BottomSheetBox2 : public detail::SheetFrame {
    Q_OBJECT
public:
    BottomSheetBox2(QWidget* child, QString title, TWElevatedButton* action = nullptr,
                    QWidget* parent = nullptr);
};

}  // namespace core_module
