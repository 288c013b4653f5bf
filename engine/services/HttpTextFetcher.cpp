#include "engine/services/HttpTextFetcher.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/services/HttpUrl.h"

#ifdef H24_HAVE_HTTPLIB
#include <httplib.h>
#elif defined(__EMSCRIPTEN__)
#include "engine/platform/web/WebTextFetch.h"  // the browser's own fetch
#endif

bool HttpTextFetcher::IsLoopbackHost(const std::string& host) {
    // 127.0.0.0/8 written as an address, not a name that merely starts with "127.".
    const bool ipv4Loopback = host.starts_with("127.") && std::ranges::all_of(host, [](char c) {
                                  return (c >= '0' && c <= '9') || c == '.';
                              });
    return ipv4Loopback || host == "localhost" || host == "[::1]";
}

bool HttpTextFetcher::Available() {
#if defined(H24_HAVE_HTTPLIB) || defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}

HttpFetchResult HttpTextFetcher::Get(const std::string& address, double timeoutSeconds, size_t maxBytes,
                                     int maxRedirects) {
    HttpFetchResult result;
    std::string why;
    auto url = HttpUrl::Parse(address, &why);
    if (!url) {
        result.error = "'" + address + "' is refused: " + why;
        return result;
    }
    if (url->scheme == "http" && !IsLoopbackHost(url->host)) {
        // Plain http could be read and changed on the way (the ad unit ids among the values); only a
        // server on this machine may use it.
        result.error = "'" + address +
                       "' is refused: plain http is accepted only from this machine "
                       "(127.0.0.1, ::1 or localhost); use https";
        return result;
    }
#if !defined(H24_HAVE_HTTPLIB) && defined(__EMSCRIPTEN__)
    (void)maxRedirects;
    return WebTextFetch(url->Origin() + url->target, timeoutSeconds, maxBytes);
#elif !defined(H24_HAVE_HTTPLIB)
    (void)timeoutSeconds;
    (void)maxBytes;
    (void)maxRedirects;
    result.error = "this build has no HTTP client, so '" + address + "' cannot be fetched";
    return result;
#else
    const auto whole = std::chrono::duration<double>(timeoutSeconds);
    const time_t seconds = static_cast<time_t>(std::floor(timeoutSeconds));
    const time_t micros = static_cast<time_t>((timeoutSeconds - std::floor(timeoutSeconds)) * 1e6);
    // A server that answers a byte at a time never trips the read timeout; this bounds the whole exchange.
    const auto deadline = std::chrono::steady_clock::now() + 4 * whole;
    for (int hop = 0;; ++hop) {
        httplib::Client client(url->Origin());
        client.set_connection_timeout(seconds, micros);
        client.set_read_timeout(seconds, micros);
        client.set_write_timeout(seconds, micros);
        client.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        client.enable_server_certificate_verification(true);
#endif
        std::string body;
        bool tooBig = false, tooSlow = false;
        auto answer = client.Get(url->target, httplib::Headers{{"Accept", "application/json"}},
                                 [&](const char* data, size_t length) {
                                     if (body.size() + length > maxBytes) {
                                         tooBig = true;
                                         return false;
                                     }
                                     if (std::chrono::steady_clock::now() > deadline) {
                                         tooSlow = true;
                                         return false;
                                     }
                                     body.append(data, length);
                                     return true;
                                 });
        if (!answer) {
            result.error = "'" + url->Origin() + url->target + "': " +
                           (tooBig    ? "the answer is larger than " + std::to_string(maxBytes) + " bytes"
                            : tooSlow ? std::string("the answer took too long")
                                      : "no answer (" + httplib::to_string(answer.error()) + ")");
            return result;
        }
        result.status = answer->status;
        const int s = answer->status;
        if (s == 301 || s == 302 || s == 303 || s == 307 || s == 308) {
            if (hop >= maxRedirects) {
                result.error =
                    "more than " + std::to_string(maxRedirects) + " redirects from '" + address + "'";
                return result;
            }
            const std::string location = answer->get_header_value("Location");
            auto next = url->Resolve(location, &why);
            if (!next) {
                result.error = "a redirect to '" + location + "' is refused: " + why;
                return result;
            }
            if (next->scheme != url->scheme) {
                result.error = "a redirect from " + url->scheme + " to " + next->scheme + " ('" + location +
                               "') is refused";
                return result;
            }
            url = next;
            continue;
        }
        if (s != 200) {
            result.error = "'" + url->Origin() + url->target + "' answered HTTP " + std::to_string(s);
            return result;
        }
        result.ok = true;
        result.body = std::move(body);
        return result;
    }
#endif
}
