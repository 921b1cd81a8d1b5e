#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/screen/state_fields.h"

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
    PAVU_STATE(SettingState);
    PAVU_FIELD(std::optional<QString>, headImg);
    PAVU_FIELD(std::optional<QString>, userName);
    PAVU_FIELD(std::optional<QString>, mail);
    PAVU_FIELD(std::optional<int>, loginMethod);  // 1 e-mail, 2 phone
    PAVU_FIELD(std::optional<QString>, phone);
    PAVU_FIELD(std::optional<QString>, version);
    PAVU_FIELD(std::optional<QString>, registerDate);

    // "SettingState(headImg: null, userName: ..., registerDate: null)"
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
