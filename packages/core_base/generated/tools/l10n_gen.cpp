// Build-time generator of the message getters and the compiled-in message tables.
//
//   core_base_l10n_gen OUT_DIR messages_en.json [messages_<locale>.json ...]
//
// Writes OUT_DIR/core_base/generated/l10n/s_getters.inc (getter declarations of S),
// OUT_DIR/s_getters.cpp (their bodies, English texts taken from messages_en.json) and
// OUT_DIR/message_tables.cpp (every table file as bytes). A table that is not a flat
// JSON object of texts in strictly ascending key order stops the build.

#include "core_base/generated/intl/message_table_reader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using core_module::intl::MessageRow;

namespace {

struct Table {
    std::string locale;
    std::string bytes;
    std::vector<MessageRow> rows;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "l10n_gen: %s\n", message.c_str());
    std::exit(1);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps the file's time stamp when nothing changed, so dependants are not rebuilt.
void writeIfChanged(const fs::path& path, const std::string& content) {
    std::error_code ec;
    if (fs::exists(path, ec) && readFile(path) == content) return;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) fail("cannot write " + path.string());
}

Table loadTable(const fs::path& path) {
    static const std::regex kName("messages_([a-z]{2,3})\\.json");
    std::smatch m;
    const std::string file = path.filename().string();
    if (!std::regex_match(file, m, kName)) fail(path.string() + ": file name is not messages_<locale>.json");
    Table table{m[1].str(), readFile(path), {}};
    auto read = core_module::intl::readMessageTable(table.bytes);
    if (read.error) fail(path.string() + ": " + *read.error);
    if (auto order = core_module::intl::checkTableOrder(read.rows)) fail(path.string() + ": " + *order);
    static const std::regex kKey("[A-Za-z][A-Za-z0-9_]*");
    for (const auto& row : read.rows)
        if (!std::regex_match(row.first, kKey))
            fail(path.string() + ": key \"" + row.first + "\" is not an identifier");
    table.rows = std::move(read.rows);
    return table;
}

// Keys that cannot be C++ names as they stand, and names S already uses.
std::string getterName(const std::string& key) {
    static const std::set<std::string> kTaken{
        "alignas",
        "alignof",
        "and",
        "and_eq",
        "asm",
        "auto",
        "bitand",
        "bitor",
        "bool",
        "break",
        "case",
        "catch",
        "char",
        "char8_t",
        "char16_t",
        "char32_t",
        "class",
        "compl",
        "concept",
        "const",
        "consteval",
        "constexpr",
        "constinit",
        "const_cast",
        "continue",
        "co_await",
        "co_return",
        "co_yield",
        "decltype",
        "default",
        "delete",
        "do",
        "double",
        "dynamic_cast",
        "else",
        "enum",
        "explicit",
        "export",
        "extern",
        "false",
        "float",
        "for",
        "friend",
        "goto",
        "if",
        "inline",
        "int",
        "long",
        "mutable",
        "namespace",
        "new",
        "noexcept",
        "not",
        "not_eq",
        "nullptr",
        "operator",
        "or",
        "or_eq",
        "private",
        "protected",
        "public",
        "register",
        "reinterpret_cast",
        "requires",
        "return",
        "short",
        "signed",
        "sizeof",
        "static",
        "static_assert",
        "static_cast",
        "struct",
        "switch",
        "template",
        "this",
        "thread_local",
        "throw",
        "true",
        "try",
        "typedef",
        "typeid",
        "typename",
        "union",
        "unsigned",
        "using",
        "virtual",
        "void",
        "volatile",
        "wchar_t",
        "while",
        "xor",
        "xor_eq",
        // Qt and C library macros
        "emit",
        "signals",
        "slots",
        "foreach",
        "forever",
        "assert",
        "errno",
        "stdin",
        "stdout",
        "stderr",
        // members of S
        "S",
        "load",
        "current",
        "of",
        "maybeOf",
    };
    return kTaken.count(key) ? key + "_" : key;
}

// A UTF-16 literal body; everything outside printable ASCII as a universal character
// name, so the generated source does not depend on the compiler's input charset.
std::string cppLiteral(const std::string& utf8) {
    std::string out;
    char buf[16];
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1f;
            len = 2;
        } else if ((c >> 4) == 0xe) {
            cp = c & 0x0f;
            len = 3;
        } else {
            cp = c & 0x07;
            len = 4;
        }
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        i += len;
        if (cp == '"')
            out += "\\\"";
        else if (cp == '\\')
            out += "\\\\";
        else if (cp == '\n')
            out += "\\n";
        else if (cp == '\t')
            out += "\\t";
        else if (cp >= 0x20 && cp < 0x7f)
            out += char(cp);
        else if (cp <= 0xffff) {
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(cp));
            out += buf;
        } else {
            std::snprintf(buf, sizeof buf, "\\U%08x", unsigned(cp));
            out += buf;
        }
    }
    return out;
}

const char* kHeader =
    "// Generated from core_base/generated/intl/messages_*.json at build time. Do not edit.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) fail("usage: core_base_l10n_gen OUT_DIR messages_en.json [messages_<locale>.json ...]");
    const fs::path outDir = argv[1];
    std::vector<Table> tables;
    for (int i = 2; i < argc; ++i) tables.push_back(loadTable(argv[i]));
    const Table* english = nullptr;
    for (const auto& t : tables)
        if (t.locale == "en") english = &t;
    if (!english) fail("messages_en.json is missing: the getters are made from it");

    std::ostringstream decl;
    decl << kHeader << "// Inside class S: one getter per key of the English table.\n";
    std::ostringstream defs;
    defs << kHeader << "#include \"core_base/generated/l10n/l10n.h\"\n\n"
         << "#include \"core_base/generated/intl/message_lookup.h\"\n\n"
         << "namespace core_module {\n\n";
    for (const auto& [key, text] : english->rows) {
        const auto name = getterName(key);
        decl << "QString " << name << "() const;\n";
        defs << "QString S::" << name << "() const { return intl::message(QStringLiteral(\""
             << cppLiteral(text) << "\"), \"" << key << "\"); }\n";
    }
    defs << "\n}  // namespace core_module\n";

    std::ostringstream data;
    data << kHeader << "#include \"core_base/generated/intl/messages_all.h\"\n\n"
         << "namespace core_module::intl::detail {\n\nnamespace {\n";
    for (const auto& t : tables) {
        data << "const unsigned char kTable_" << t.locale << "[] = {";
        for (std::size_t i = 0; i < t.bytes.size(); ++i) {
            if (i % 24 == 0) data << "\n";
            data << unsigned(static_cast<unsigned char>(t.bytes[i])) << ",";
        }
        data << "\n};\n";
    }
    data << "}  // namespace\n\nstd::optional<std::string_view> embeddedTable(std::string_view locale) {\n";
    for (const auto& t : tables)
        data << "    if (locale == \"" << t.locale
             << "\") return std::string_view(reinterpret_cast<const char*>(kTable_" << t.locale
             << "), sizeof kTable_" << t.locale << ");\n";
    data << "    return std::nullopt;\n}\n\n}  // namespace core_module::intl::detail\n";

    writeIfChanged(outDir / "core_base/generated/l10n/s_getters.inc", decl.str());
    writeIfChanged(outDir / "s_getters.cpp", defs.str());
    writeIfChanged(outDir / "message_tables.cpp", data.str());
    return 0;
}
