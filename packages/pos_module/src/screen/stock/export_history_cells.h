#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include <functional>
#include <optional>

namespace pos_module {

// The colours of a task's status badge: its text on its background.
struct ExportStatusColors {
    QColor background;
    QColor text;
    bool operator==(const ExportStatusColors&) const = default;
};
// By status code ("1" to "4"); any other code, or none, takes the colour theme's.
ExportStatusColors exportStatusColors(const std::optional<std::string>& code);

// "Download" in the theme colour for a finished task: a press of the pointer (not its release)
// asks for the file. Any other task shows "--" in grey, and a press does nothing.
class ExportDownloadLink : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "button")
public:
    explicit ExportDownloadLink(bool downloadable, std::function<void()> onPress, QWidget* parent = nullptr);

    bool downloadable() const { return downloadable_; }
    Q_INVOKABLE void press();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool downloadable_;
    std::function<void()> onPress_;
};

// The status badge: the status name in its code's colours, at most two lines.
QWidget* exportStatusCell(const QString& value, const std::optional<std::string>& code);
// Plain text with its full value as a tooltip after 300 ms.
QWidget* exportTooltipTextCell(const QString& value);

}  // namespace pos_module
