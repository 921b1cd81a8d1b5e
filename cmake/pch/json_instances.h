// The JSON types every package uses, compiled once (json_instances.cpp) instead of in every
// translation unit that calls them: the shared precompiled headers include this file, and each
// target that takes one links pavu_json_instances. Only whole classes whose every member compiles
// for these arguments can be listed (a non-const json iterator cannot). The readers are those of
// a parse from a std::string and from a string_view or character pointer.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The prefix decides what each line means: empty, it defines the instantiation; with extern, it
// only declares it. Keeping both uses on one list stops them drifting apart, since a type declared
// extern but defined nowhere can fail at link time. Types come in pairs, for json with sorted keys
// and ordered_json with insertion order, so a new entry usually needs its twin. Template arguments
// must match exactly: the map entry with std::less<> does not cover a map using
// std::less<std::string>. Every line but the last must end in a backslash.
#define PAVU_JSON_INSTANCES(prefix)                                                                        \
    prefix template class nlohmann::basic_json<>;                                                          \
    prefix template class nlohmann::basic_json<nlohmann::ordered_map>;                                     \
    prefix template class nlohmann::detail::iter_impl<const nlohmann::json>;                               \
    prefix template class nlohmann::detail::iter_impl<const nlohmann::ordered_json>;                       \
    prefix template class nlohmann::detail::serializer<nlohmann::json>;                                    \
    prefix template class nlohmann::detail::serializer<nlohmann::ordered_json>;                            \
    prefix template class nlohmann::detail::json_sax_dom_parser<nlohmann::json>;                           \
    prefix template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;                   \
    prefix template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>;                  \
    prefix template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;          \
    prefix template class nlohmann::detail::json_ref<nlohmann::json>;                                      \
    prefix template class nlohmann::detail::json_ref<nlohmann::ordered_json>;                              \
    prefix template class nlohmann::detail::lexer<nlohmann::json,                                          \
                                                  nlohmann::detail::iterator_input_adapter<const char*>>;  \
    prefix template class nlohmann::detail::parser<nlohmann::json,                                         \
                                                   nlohmann::detail::iterator_input_adapter<const char*>>; \
    prefix template class nlohmann::detail::lexer<                                                         \
        nlohmann::json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;            \
    prefix template class nlohmann::detail::parser<                                                        \
        nlohmann::json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;            \
    prefix template class nlohmann::detail::lexer<nlohmann::ordered_json,                                  \
                                                  nlohmann::detail::iterator_input_adapter<const char*>>;  \
    prefix template class nlohmann::detail::parser<nlohmann::ordered_json,                                 \
                                                   nlohmann::detail::iterator_input_adapter<const char*>>; \
    prefix template class nlohmann::detail::lexer<                                                         \
        nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;    \
    prefix template class nlohmann::detail::parser<                                                        \
        nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;    \
    prefix template class std::vector<nlohmann::json>;                                                     \
    prefix template class std::vector<nlohmann::ordered_json>;                                             \
    prefix template class std::map<std::string, nlohmann::json, std::less<>>;                              \
    prefix template class nlohmann::ordered_map<std::string, nlohmann::ordered_json>;

#ifndef PAVU_JSON_INSTANCES_DEFINED_HERE
PAVU_JSON_INSTANCES(extern)
#endif
