#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/screen/member/editor/member_editor_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace core_module {
class PavuFilePickerController;
}
namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

class GoodsRepository;

// The member editor's state holder (the desktop dialog's and the narrow-screen page's): loads the
// levels, countries and credit settings, takes field changes and saves the member into the local
// enterprise database through the sync worker. Its owner closes it.
class MemberEditorBloc : public core_module::BaseBloc<MemberEditorEvent, MemberEditorState> {
public:
    static constexpr int kMaxNameLength = 100;

    // None adds a new member of the current store.
    explicit MemberEditorBloc(std::optional<data_module::MemberEntity> member = std::nullopt);
    ~MemberEditorBloc() override;

    bool isEdit() const { return isEdit_; }
    // The profile picture: at most one, compressed, kept for the upload cache until the save.
    const std::shared_ptr<core_module::PavuFilePickerController>& pictureController() const {
        return pictureController_;
    }
    // The points a new member earns; none until (or unless) the rule was read.
    std::optional<int64_t> newMemberPoints() const { return newMemberPoints_; }
    // Whether a save runs now; a submit meanwhile is ignored.
    bool isSaving() const { return saving_; }

    // Called once per successful save with its result (the dialog closes with it).
    void setOnSaved(std::function<void(const MemberEditorResult&)> onSaved) { onSaved_ = std::move(onSaved); }

    // The e-mail rule of the save: one or more allowed characters, "@", letters or digits, ".",
    // letters; the text may go on after that.
    static bool isEmailAccepted(const std::string& email);
    // A KRA PIN: A or P, nine digits, one upper-case letter.
    static bool isKraPin(const std::string& taxId);

private:
    QCoro::Task<> init(const MemberEditorInitEvent& event);
    void modify(const MemberEditorModifyEvent& event);
    QCoro::Task<> submit(const MemberEditorSubmitEvent& event);
    QCoro::Task<> save(bool toOrder);
    QCoro::Task<> loadNewMemberRule();
    QCoro::Task<bool> isKenyanCompany();
    // Queues the picked picture under the saved row's id and records the first path as its head.
    QCoro::Task<std::optional<std::string>> storePicture(int64_t localId);

    bool isEdit_ = false;
    bool saving_ = false;
    std::optional<int64_t> newMemberPoints_;
    std::shared_ptr<core_module::PavuFilePickerController> pictureController_;
    std::shared_ptr<GoodsRepository> goodsRepository_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    std::function<void(const MemberEditorResult&)> onSaved_;
    // Cleared when the bloc goes, so that a reply arriving later touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pos_module
