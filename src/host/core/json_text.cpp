/*
 * Bounds the depth of JSON input and the length of JSON quoted in messages. nestingProblem scans
 * raw characters without recursion, so it can run ahead of a parser. Both quote overloads write
 * through emit, which stops soon after the limit, and then trim with cut. quoteText does the same
 * for a single string and also serves emit for object keys.
 */
#include "host/core/json_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace host::json {

std::string nestingProblem(std::string_view text, int maxNesting) {
    int depth = 0, line = 1;
    std::size_t lineStart = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '\n':
                ++line;
                lineStart = i + 1;
                break;
            case '[':
            case '{':
                if (++depth > maxNesting)
                    return fmt::format("nested deeper than {} levels at line {}, column {}",
                                       maxNesting, line, i - lineStart + 1);
                break;
            case ']':
            case '}':
                // A stray closing bracket must not take the depth below zero, or later openings
                // would be undercounted.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return {};
}

std::string parseMessage(const std::exception& e) {
    std::string what = e.what();
    // The library's messages start with a tag such as "[json.exception.parse_error.101] ", which
    // is removed. Text without that start is returned whole.
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != what.npos)
        what = what.substr(close + 2);
    return what;
}

namespace {

// Compact text of v, stopping soon after limit bytes; each level of nesting adds a byte, so
// the recursion is no deeper than the limit.
template <class Json>
void emit(const Json& v, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    if (v.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& e : v) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            emit(e, out, limit);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            // The size is at most limit before the comma and limit + 1 after it, so this unsigned
            // difference is at least 1 and cannot wrap.
            out += quoteText(it.key(), limit + 2 - out.size());
            out += ':';
            emit(it.value(), out, limit);
        }
        out += '}';
    } else {
        // The replace handler substitutes invalid UTF-8, where the default would throw while an
        // error message is being built.
        out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::string cut(std::string text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // With a maximum of 10, a text of 12 ASCII bytes keeps 7 and gains three dots. Below 3 the
    // dots alone exceed the maximum.
    std::size_t keep = maxBytes > 3 ? maxBytes - 3 : 0;
    // Never split a UTF-8 sequence.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    text.resize(keep);
    return text + "...";
}

}  // namespace

std::string quote(const nlohmann::json& value, std::size_t maxBytes) {
    std::string out;
    emit(value, out, maxBytes);
    return cut(std::move(out), maxBytes);
}

std::string quote(const nlohmann::ordered_json& value, std::size_t maxBytes) {
    std::string out;
    emit(value, out, maxBytes);
    return cut(std::move(out), maxBytes);
}

std::string quoteText(std::string_view text, std::size_t maxBytes) {
    // Escape only what can be kept, so a huge text costs no more than its quote.
    std::size_t keep = std::min(text.size(), maxBytes + 1);
    while (keep < text.size() && keep > 0 &&
           (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    // For 50 plain letters and a maximum of 10, 11 letters are quoted into 13 bytes; cut then
    // leaves the opening quote, six letters and the dots.
    std::string out = nlohmann::json(std::string(text.substr(0, keep)))
                          .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return cut(std::move(out), maxBytes);
}

}  // namespace host::json
