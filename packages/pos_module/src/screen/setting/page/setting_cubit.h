#pragma once

#include "core_base/src/bloc/base_bloc.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace service_module {
class UserOpenService;
}
namespace zq_storage_kit {
class KVStorageService;
}

namespace pos_module {

// What the settings page's profile card shows; every field absent until the login method was read.
struct SettingState {
    std::optional<QString> headImg;
    std::optional<QString> userName;
    std::optional<QString> mail;
    std::optional<int> loginMethod;  // 1 e-mail, 2 phone
    std::optional<QString> phone;
    std::optional<QString> version;
    std::optional<QString> registerDate;

    bool operator==(const SettingState&) const = default;
    QString toString() const;
};

QString toText(const SettingState& state);

// The profile card's data: one state after the stored login method was read, nothing afterwards.
class SettingCubit : public core_module::BaseCubit<SettingState>,
                     public std::enable_shared_from_this<SettingCubit> {
public:
    struct Params {
        std::shared_ptr<service_module::UserOpenService> userOpenService;  // none: DI's
        std::shared_ptr<zq_storage_kit::KVStorageService> storage;         // none: DI's
        std::function<QString()> version;                                  // none: the application's
    };

    // Starts reading at once.
    static std::shared_ptr<SettingCubit> create(Params params = {});

    explicit SettingCubit(Params params);

private:
    QCoro::Task<> start();

    Params params_;
};

// The version name, "." and the build number, as recorded at start-up.
QString settingVersionText();

}  // namespace pos_module
