#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace core_module {

// The tax-authority push status of an order as a pill: 1 yet to be pushed (grey, on the given
// background), 2 completed (green), 3 failed (white on red), any other value pending (amber); the
// last three upper-cased in the current locale and with an icon when asked.
class EtimsStatusChip : public QWidget {
    Q_OBJECT
public:
    explicit EtimsStatusChip(std::optional<int64_t> status, bool showIcon = true,
                             std::optional<QColor> backgroundColor = std::nullopt, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // Empty when none is shown.
    const QString& iconName() const { return icon_; }
    QColor textColor() const { return ink_; }
    QColor fillColor() const { return fill_; }

private:
    QString text_;
    QString icon_;
    QColor ink_;
    QColor fill_;
};

}  // namespace core_module
