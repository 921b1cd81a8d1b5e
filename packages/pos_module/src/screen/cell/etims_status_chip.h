#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace pos_module {

// The tax-authority push status of an order as a pill: 1 yet to be pushed (grey), 2 completed
// (green), 3 failed (white on red), any other value pending (amber); the last three with an icon
// when asked.
class EtimsStatusChip : public QWidget {
    Q_OBJECT
public:
    explicit EtimsStatusChip(std::optional<int64_t> status, bool showIcon = true, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // Empty when none is shown.
    const QString& iconName() const { return icon_; }

private:
    QString text_;
    QString icon_;
};

}  // namespace pos_module
