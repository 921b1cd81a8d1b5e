#pragma once

#include <QWidget>

namespace core_module {
class TextView;
}

namespace pos_module {

// The notice that opens the price-changed and points-changed dialogs: a red-tinted rounded box
// with the warning mark and "Notes" in a row, and the dialog's message under them.
class ChangeNoticeView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 8;

    explicit ChangeNoticeView(const QString& message, QWidget* parent = nullptr);

    static QColor tint();
    core_module::TextView* message() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    core_module::TextView* message_ = nullptr;
};

}  // namespace pos_module
