#pragma once

#include <memory>

#include "engine/plugin_registrar.h"

namespace engine {
class MethodCall;
class MethodResult;
}  // namespace engine

namespace system_monitor {

// Answers processor, memory and disk questions on the "system_monitor" channel. It holds nothing:
// the figures are read when asked, from the platform's backend.
class SysmeterPlugin final : public engine::Plugin {
public:
    SysmeterPlugin() = default;
    ~SysmeterPlugin() override = default;

    // Answers exactly once, before it returns.
    void HandleMethodCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);
};

}  // namespace system_monitor
