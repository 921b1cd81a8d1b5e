// The download's range headers: the task's Range header and the server's Content-Range answers.
#include "fuzz/fuzz_input.h"
#include "zq_download_kit/src/range_headers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = pavu_fuzz::textOf(data, size);
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    (void)zq_download_kit::parseRange(QString::fromUtf8(bytes));
    (void)zq_download_kit::parseContentRange(bytes);
    (void)zq_download_kit::unsatisfiedRangeTotal(bytes);
    return 0;
}
