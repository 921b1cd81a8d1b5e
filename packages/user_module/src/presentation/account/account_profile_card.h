#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {
class TextView;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace user_module {

// The account page's card of the signed-in user: the round head image, the name in bold, the
// mail and the company in grey, and an arrow; the whole card is one tap target.
class AccountProfileCard : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString userName;
        QString email;
        std::optional<QString> companyName;
        std::optional<QString> logo;
        bool operator==(const Texts&) const = default;
    };

    explicit AccountProfileCard(std::function<void()> onTap, QWidget* parent = nullptr);

    // Rebuilds only when a text changed.
    void setTexts(const Texts& texts);
    const Texts& texts() const { return texts_; }
    zu_devora_zar::SingleGestureDetector* tapArea() const { return tapArea_; }
    QWidget* avatarImage() const { return avatarImage_; }
    // The three lines in the order shown.
    QStringList lines() const;

private:
    void renderAvatar();

    Texts texts_;
    zu_devora_zar::SingleGestureDetector* tapArea_;
    QWidget* avatarHolder_;
    QWidget* avatarImage_ = nullptr;
    core_module::TextView* name_;
    core_module::TextView* mail_;
    core_module::TextView* company_;
};

}  // namespace user_module
