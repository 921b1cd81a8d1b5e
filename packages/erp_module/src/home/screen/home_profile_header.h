#pragma once

#include <QWidget>

#include <functional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

struct HomeState;

// The top of the ERP home: the user's picture, name and company over the theme's gradient. The
// avatar tap opens the account; the name and company tap switches company, with two or more.
class HomeProfileHeader : public QWidget {
    Q_OBJECT
public:
    HomeProfileHeader(std::function<void()> onAvatarTap, std::function<void()> onCompanyTap,
                      QWidget* parent = nullptr);

    void render(const HomeState& state);
    zu_devora_zar::SingleGestureDetector* avatarArea() const { return avatar_; }
    zu_devora_zar::SingleGestureDetector* companyArea() const { return company_; }
    QString userName() const;
    QString companyName() const;
    bool showsSwitch() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onCompanyTap_;
    zu_devora_zar::SingleGestureDetector* avatar_;
    zu_devora_zar::SingleGestureDetector* company_;
    QWidget* picture_ = nullptr;
    QString avatarUrl_;
    QWidget* swap_ = nullptr;
    QWidget* nameText_ = nullptr;
    QWidget* companyText_ = nullptr;
    bool canSwitch_ = false;
};

}  // namespace erp_module
