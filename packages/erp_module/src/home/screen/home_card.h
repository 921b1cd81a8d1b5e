#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// The text of a period choice of the home cards (0 Today ... 8 Last 365 Days).
QString homeDateChoiceText(int index);

// A card's period: the choice's text in grey and a down arrow; a tap lists the nine choices
// below it, aligned with its end, and a choice reports its position.
class HomeDateButton : public QWidget {
    Q_OBJECT
public:
    // `cardTitle` tells the buttons of the cards apart to assistive tools.
    HomeDateButton(const QString& cardTitle, int index, std::function<void(int)> onChanged,
                   QWidget* parent = nullptr);
    ~HomeDateButton() override;

    int index() const { return index_; }
    zu_devora_zar::SingleGestureDetector* tapArea() const { return tap_; }
    // The open list of choices (one tap area per choice, in order), or null.
    QWidget* menu() const { return menu_; }
    std::vector<zu_devora_zar::SingleGestureDetector*> menuChoices() const;
    void openMenu();
    void closeMenu();

private:
    int index_;
    std::function<void(int)> onChanged_;
    zu_devora_zar::SingleGestureDetector* tap_;
    QPointer<QWidget> menu_;
};

// The white frame of a home statistic: the title in bold at the top left, the date button (if
// any) at the top right, the body 8 below.
class HomeCard : public QWidget {
    Q_OBJECT
public:
    HomeCard(const QString& title, HomeDateButton* dateButton, QWidget* child, QWidget* parent = nullptr);
};

}  // namespace erp_module
