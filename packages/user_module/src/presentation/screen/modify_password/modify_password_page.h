#pragma once

#include <QWidget>

#include <memory>

namespace core_module {
class ResponsiveWrapper;
}

namespace user_module {

class ModifyPasswordBloc;
class ModifyPasswordForm;

inline constexpr const char* kModifyPasswordRouteName = "ModifyPasswordRoute";
inline constexpr const char* kModifyPasswordPath = "/modifyPassword";

// The change-password page: owns its ModifyPasswordBloc from the start, which the fields of its
// layouts feed.
class ModifyPasswordPage : public QWidget {
    Q_OBJECT
public:
    explicit ModifyPasswordPage(QWidget* parent = nullptr);
    ~ModifyPasswordPage() override;

    ModifyPasswordBloc& bloc() const { return *bloc_; }
    core_module::ResponsiveWrapper* wrapper() const { return wrapper_; }
    // The form of the layout shown (the desktop one).
    ModifyPasswordForm* form() const;

private:
    std::unique_ptr<ModifyPasswordBloc> bloc_;
    core_module::ResponsiveWrapper* wrapper_ = nullptr;
};

}  // namespace user_module
