// The AI analysis event stream: the bytes cut into pieces as the network may deliver them (the
// first byte chooses the piece size), decoded into lines and each line read as an event.
#include "fuzz/fuzz_input.h"
#include "pos_module/src/screen/chart_dashboard/ai_stream_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = data[0] % 16 + 1;
    const auto text = pavu_fuzz::textOf(data + 1, size - 1);
    pos_module::AiStreamLineReader reader;
    const auto readLines = [](const pos_module::AiStreamLineReader::Lines& lines) {
        for (const auto& line : lines.lines) (void)pos_module::parseAiStreamLine(line);
    };
    for (std::size_t at = 0; at < text.size(); at += piece) {
        const auto part = text.substr(at, piece);
        readLines(reader.feed(QByteArray(part.data(), qsizetype(part.size()))));
    }
    readLines(reader.finish());
    return 0;
}
