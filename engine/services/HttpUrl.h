#pragma once
#include <optional>
#include <string>

// An http or https address split into what the HTTP client needs. Anything else (other schemes, user
// names and passwords, spaces or control characters, a bad port) is refused with the reason.
struct HttpUrl {
    std::string scheme;  // "http" or "https"
    std::string host;    // as written; an IPv6 address keeps its brackets
    int port = 80;
    std::string target = "/";  // path and query

    std::string Origin() const;  // scheme://host:port
    static std::optional<HttpUrl> Parse(const std::string& text, std::string* error = nullptr);
    // A redirect's Location, absolute or from the root of this address.
    std::optional<HttpUrl> Resolve(const std::string& location, std::string* error = nullptr) const;
};
