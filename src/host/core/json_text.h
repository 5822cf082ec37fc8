// Reading JSON that comes from outside the program (level data, the player record, settings,
// input scripts): nesting is bounded before the parser builds anything, so a hostile file can
// never exhaust the stack of the code that walks, prints or frees the value; and values are
// quoted cut short in messages.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace host::json {

// Arrays and objects nested deeper than this are refused. Level data needs about 2 levels
// per level of objects (64 at most) plus a few for fields; nothing else comes near it.
constexpr int kMaxNesting = 256;

// Empty when no array or object in text is nested deeper than maxNesting, else a message such
// as "nested deeper than 256 levels at line 1, column 258". Linear; strings are skipped.
[[nodiscard]] std::string nestingProblem(std::string_view text, int maxNesting = kMaxNesting);

// The parser's message without the library's "[json.exception.parse_error.101] " tag.
[[nodiscard]] std::string parseMessage(const std::exception& e);

// Parses text into out; on failure returns false with error set ("nested deeper than ...",
// or the parser's message: "parse error at line 1, column 2: ..."). Never throws.
template <class Json>
[[nodiscard]] bool parseBounded(std::string_view text, Json& out, std::string& error,
                                int maxNesting = kMaxNesting) {
    error = nestingProblem(text, maxNesting);
    if (!error.empty()) return false;
    try {
        out = Json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = parseMessage(e);
        return false;
    }
}

// A short quote of a value for messages: its compact text, at most maxBytes long (cut on a
// character boundary and marked with "..."). Safe on values of any size and depth.
[[nodiscard]] std::string quote(const nlohmann::json& value, std::size_t maxBytes = 40);
[[nodiscard]] std::string quote(const nlohmann::ordered_json& value, std::size_t maxBytes = 40);
// A text (a name or key from a file) as a JSON string, cut short the same way.
[[nodiscard]] std::string quoteText(std::string_view text, std::size_t maxBytes = 80);

}  // namespace host::json
