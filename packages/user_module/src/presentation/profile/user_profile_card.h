#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace core_module {
class AbsFilePicker;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace user_module {

// The signed-in user's card: head image, name, mail and company, read once from UserOpenService
// when made. A tap on the head image picks a picture from the album, uploads it and makes it the
// user's head image on the server and in UserManager's information.
class UserProfileCard : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The album source; null: the file picker's own.
        std::shared_ptr<core_module::AbsFilePicker> albumPicker;
    };

    UserProfileCard(QWidget* parent = nullptr);
    explicit UserProfileCard(Options options, QWidget* parent = nullptr);

    const QString& userName() const { return userName_; }
    const QString& email() const { return email_; }
    const QString& companyName() const { return companyName_; }
    const QString& logo() const { return logo_; }
    zu_devora_zar::SingleGestureDetector* avatar() const { return avatar_; }
    // The picture now shown: the network image, or the default avatar.
    QWidget* avatarImage() const { return avatarImage_; }

    // The avatar's tap; completes when the change ended (or was given up).
    static QCoro::Task<> pickImage(QPointer<UserProfileCard> self);

private:
    void renderAvatar();

    Options options_;
    QString userName_;
    QString email_;
    QString companyName_;
    QString logo_;
    zu_devora_zar::SingleGestureDetector* avatar_;
    QWidget* avatarImage_ = nullptr;
};

}  // namespace user_module
