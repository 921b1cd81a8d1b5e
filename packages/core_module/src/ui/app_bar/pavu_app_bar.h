#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace core_module {

class TextView;

// The title bar of the pages: 56 high (plus the top inset), a back button while there is a
// page to go back to, the title centred (at most 230 wide) or after the back button, and the
// actions at the right edge.
class PavuAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCenteredTitleMaxWidth = 230;

    struct Params {
        std::optional<QString> title;
        QWidget* titleWidget = nullptr;
        bool centerTitle = true;
        std::optional<QString> backIcon;  // default "images/back.svg"
        QWidget* leading = nullptr;
        std::optional<QList<QWidget*>> actions;
        std::optional<QLinearGradient> titleGradient;
        QColor backgroundColor = Qt::transparent;
    };

    explicit PavuAppBar(Params params, QWidget* parent = nullptr);

    // Decided once, when the bar is first shown.
    bool canPop() const { return canPop_.value_or(false); }
    QWidget* backControl() const { return back_; }
    QWidget* titleControl() const { return title_; }
    QWidget* actionRow() const { return actions_; }
    QString backIcon() const { return backIcon_; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUp();
    void place();

    bool centerTitle_;
    QString backIcon_;
    QColor background_;
    QPointer<QWidget> leading_;
    QPointer<QWidget> back_;
    QPointer<QWidget> title_;
    QPointer<QWidget> actions_;
    std::optional<bool> canPop_;
};

// The fixed variant of the cashier screens: title after the back button, white by default.
class PavuPosAppbar : public PavuAppBar {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> title;
        QWidget* titleWidget = nullptr;
        std::optional<QList<QWidget*>> actions;
        QColor backgroundColor = Qt::white;
    };

    explicit PavuPosAppbar(Params params, QWidget* parent = nullptr);
};

}  // namespace core_module
