/*
 * Keeps one process-wide record of the app side's messenger, entry arguments and data folder.
 * Install copies the three from an entry context, the getters read them back, and Reset restores
 * the defaults: a null messenger, no arguments and an empty folder.
 */
#include "engine/app_binding.h"

#include "engine/app_entry.h"

namespace engine {

namespace {
struct BindingState {
    BinaryMessenger* messenger = nullptr;
    std::vector<std::string> arguments;
    std::string data_folder;
};
BindingState& state() {
    static BindingState instance;
    return instance;
}
}  // namespace

void AppBinding::Install(const AppEntryContext& context) {
    state().messenger = context.messenger;
    state().arguments = context.arguments;
    state().data_folder = context.data_folder;
}

void AppBinding::Reset() {
    state() = BindingState{};
}

BinaryMessenger* AppBinding::messenger() {
    return state().messenger;
}
const std::vector<std::string>& AppBinding::entryArguments() {
    return state().arguments;
}
const std::string& AppBinding::dataFolder() {
    return state().data_folder;
}

}  // namespace engine
