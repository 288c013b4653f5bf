/*
 * Splits an address into scheme, host, port and target, and puts the origin back together for the
 * client. Parse works from left to right and stops at the first rule broken, returning nothing
 * and, if the caller passed a string, the reason. Resolve sends a redirect's Location through
 * Parse as well, so both kinds of address obey the same rules.
 */
#include "engine/services/HttpUrl.h"

#include <algorithm>
#include <cctype>

namespace {
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
}  // namespace

std::string HttpUrl::Origin() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

std::optional<HttpUrl> HttpUrl::Parse(const std::string& text, std::string* error) {
    // Taken as unsigned char so that bytes from 0x80 up don't turn negative and get caught by the
    // control character test.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) {
        Fail(error, "the address holds spaces or control characters");
        return std::nullopt;
    }
    HttpUrl url;
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos) {
        Fail(error, "the address has no scheme (expected http:// or https://)");
        return std::nullopt;
    }
    url.scheme = text.substr(0, schemeEnd);
    std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (url.scheme != "http" && url.scheme != "https") {
        Fail(error, "only http and https addresses are allowed, not " + url.scheme);
        return std::nullopt;
    }
    url.port = url.scheme == "https" ? 443 : 80;
    const size_t authorityStart = schemeEnd + 3;
    // The host part ends at the first of these. If there is none, the length computed below is
    // still larger than what remains, and substr stops at the end of the text.
    const size_t authorityEnd = text.find_first_of("/?#", authorityStart);
    const std::string authority = text.substr(authorityStart, authorityEnd - authorityStart);
    if (authority.find('@') != std::string::npos) {
        Fail(error, "addresses with a user name or password are refused");
        return std::nullopt;
    }
    std::string portText;
    if (authority.starts_with("[")) {
        // The colons inside the brackets belong to the address, so a port is looked for only after
        // the closing one.
        const size_t close = authority.find(']');
        if (close == std::string::npos) {
            Fail(error, "the IPv6 host has no closing bracket");
            return std::nullopt;
        }
        url.host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                Fail(error, "unexpected text after the IPv6 host");
                return std::nullopt;
            }
            portText = authority.substr(close + 2);
        }
    } else {
        // Split at the first colon: "a:1:2" leaves "1:2" as the port, which the digit test
        // refuses.
        const size_t colon = authority.find(':');
        url.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    if (url.host.empty() || url.host == "[]") {
        Fail(error, "the address has no host");
        return std::nullopt;
    }
    // The second test catches "host:", where a colon promises a port that isn't there.
    if (!portText.empty() || authority.ends_with(":")) {
        // The order matters: stoi throws on text without digits and on numbers too large for an
        // int, so it runs only once the text is known to be one to five digits.
        if (portText.empty() || portText.size() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(portText) < 1 || std::stoi(portText) > 65535) {
            Fail(error, "the port must be a number from 1 to 65535");
            return std::nullopt;
        }
        url.port = std::stoi(portText);
    }
    if (authorityEnd != std::string::npos) {
        std::string rest = text.substr(authorityEnd);
        // "?a=1#top" becomes "/?a=1", and "#top" alone becomes "/": the target always starts with
        // a slash.
        rest = rest.substr(0, rest.find('#'));  // the fragment never goes to the server
        if (rest.empty()) rest = "/";
        if (rest.front() == '?') rest = "/" + rest;
        url.target = rest;
    }
    return url;
}

std::optional<HttpUrl> HttpUrl::Resolve(const std::string& location, std::string* error) const {
    if (location.starts_with("/") && !location.starts_with("//")) {
        HttpUrl next = *this;
        auto parsed = Parse(Origin() + location, error);
        if (!parsed) return std::nullopt;
        // Only the target is taken over; scheme, host and port stay those of this address.
        next.target = parsed->target;
        return next;
    }
    return Parse(location, error);
}
