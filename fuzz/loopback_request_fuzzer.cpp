// The sign-in listener's request head as a browser (or any local process) sends it.
#include "fuzz/fuzz_input.h"
#include "user_module/src/helper/loopback/loopback_http_server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = pavu_fuzz::textOf(data, size);
    const auto request =
        user_module::parseLoopbackRequestHead(QByteArray(text.data(), qsizetype(text.size())));
    if (request) (void)request->param(QStringLiteral("code"));
    return 0;
}
