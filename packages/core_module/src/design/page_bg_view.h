#pragma once

#include <QLinearGradient>
#include <QWidget>

#include <optional>

namespace core_module {

// The background of a page: light grey, with a band at the top that fades from the scheme's
// accent tint into the grey. The child fills the whole area over it.
class PageBgView : public QWidget {
    Q_OBJECT
public:
    // `gradient` in band coordinates (0..1 both ways) replaces the scheme's one.
    explicit PageBgView(QWidget* child, std::optional<QLinearGradient> gradient = std::nullopt,
                        QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    // Height of the top band: top padding + toolbar height + 60.
    static qreal bandHeight();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* child_;
    std::optional<QLinearGradient> gradient_;
};

}  // namespace core_module
