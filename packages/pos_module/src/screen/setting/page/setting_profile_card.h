#pragma once

#include "pos_module/src/screen/setting/page/setting_cubit.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace core_module {
class TextView;
}

namespace pos_module {

// The rounded initials badge of the profile card: the first two characters of the name in white
// on blue (colour index 1) or yellow (0).
class SettingInitialsBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 64;

    SettingInitialsBadge(int colorIndex, QWidget* parent = nullptr);

    void setName(const QString& name);
    const QString& initials() const { return initials_; }
    QColor boxColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int colorIndex_;
    QString initials_;
};

// The signed-in user's card at the top of the settings page: avatar, name, contact line and the
// rows of phone, version and register date. Renders each state of the cubit.
class SettingProfileCard : public QWidget {
    Q_OBJECT
public:
    SettingProfileCard(std::shared_ptr<SettingCubit> cubit, int badgeColorIndex, QWidget* parent = nullptr);
    ~SettingProfileCard() override;

    SettingInitialsBadge* badge() const { return badge_; }
    // The picture's view; null while the badge shows.
    QWidget* picture() const { return picture_; }
    QString nameText() const;
    QString contactText() const;
    QString phoneRowText() const;
    QString versionRowText() const;
    QString registerDateRowText() const;

private:
    void render(const SettingState& state);
    void renderAvatar(const std::optional<QString>& headImg);

    std::shared_ptr<SettingCubit> cubit_;
    core_module::StreamSubscription subscription_;
    QWidget* avatarBox_ = nullptr;
    SettingInitialsBadge* badge_ = nullptr;
    QWidget* picture_ = nullptr;
    QString pictureUrl_;
    core_module::TextView* name_ = nullptr;
    core_module::TextView* contact_ = nullptr;
    core_module::TextView* phoneRow_ = nullptr;
    core_module::TextView* versionRow_ = nullptr;
    core_module::TextView* registerDateRow_ = nullptr;
};

// The texts the card shows for a state.
QString settingContactText(const SettingState& state);
QString settingPhoneRowText(const SettingState& state);
QString settingRegisterDateText(const SettingState& state);

}  // namespace pos_module
