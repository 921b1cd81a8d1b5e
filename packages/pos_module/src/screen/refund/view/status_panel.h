#pragma once

#include <QColor>
#include <QWidget>

namespace pos_module {

// A rounded full-width box with a title (up to four lines) over a grey message (up to six lines),
// the state summary of the made-to-order preparation view.
class StatusPanel : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString objectName;
        int height = 0;  // 0: as its text needs
        int verticalPadding = 12;
        QColor background;
        QColor titleColor;
        QString title;
        QString message;
    };

    explicit StatusPanel(Params params, QWidget* parent = nullptr);

    const QString& title() const { return params_.title; }
    const QString& message() const { return params_.message; }
    const QColor& background() const { return params_.background; }
    const QColor& titleColor() const { return params_.titleColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Params params_;
};

}  // namespace pos_module
