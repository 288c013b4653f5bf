#include "engine/services/HttpTextFetcher.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/services/HttpUrl.h"

#ifdef H24_HAVE_HTTPLIB
#include <httplib.h>
#elif defined(__EMSCRIPTEN__)
#include "engine/platform/web/WebTextFetch.h"  // the browser's own fetch
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Plain http could be read and changed on the way (the ad unit ids among the values); only a server on
// this machine may use it, whether it is the address asked for or one a redirect leads to.
std::optional<std::string> PlainHttpRefusal(const HttpUrl& url, const std::string& written) {
    if (url.scheme != "http" || HttpTextFetcher::IsLoopbackHost(url.host)) return std::nullopt;
    return "'" + written +
           "' is refused: plain http is accepted only from this machine (127.0.0.1, ::1 or localhost); use "
           "https";
}

#ifdef H24_HAVE_HTTPLIB

// What the fetching thread and the thread waiting for it share. The fetching thread may outlive the
// wait (a deadline passed, the game is closing): it then finishes on its own, touching only this.
struct Exchange {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    HttpFetchResult result;
    httplib::Client* client = nullptr;  // the hop under way, to be stopped from the waiting thread
    std::atomic<bool> abandoned = false;
};

std::string Seconds(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

// `url` is `address` as Get parsed and checked it; the address stays for the messages.
HttpFetchResult FetchHops(Exchange& exchange, std::string address, std::optional<HttpUrl> url,
                          Clock::time_point deadline, size_t maxBytes, int maxRedirects) {
    HttpFetchResult result;
    std::string why;
    for (int hop = 0;; ++hop) {
        // Each wait of the client is cut to what is left of the whole fetch's time, and a little more: the
        // waiting thread's deadline comes first and names the reason.
        const double left =
            std::max(0.001, std::chrono::duration<double>(deadline - Clock::now()).count()) + 0.25;
        const auto seconds = static_cast<time_t>(std::floor(left));
        const auto micros = static_cast<time_t>((left - std::floor(left)) * 1e6);
        httplib::Client client(url->Origin());
        client.set_connection_timeout(seconds, micros);
        client.set_read_timeout(seconds, micros);
        client.set_write_timeout(seconds, micros);
        client.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        client.enable_server_certificate_verification(true);
#endif
        {
            std::lock_guard lock(exchange.mutex);
            if (exchange.abandoned) return result;
            exchange.client = &client;
        }
        std::string body;
        bool tooBig = false;
        auto answer = client.Get(url->target, httplib::Headers{{"Accept", "application/json"}},
                                 [&](const char* data, size_t length) {
                                     if (body.size() + length > maxBytes) {
                                         tooBig = true;
                                         return false;
                                     }
                                     body.append(data, length);
                                     return !exchange.abandoned;
                                 });
        {
            std::lock_guard lock(exchange.mutex);
            exchange.client = nullptr;
        }
        if (!answer) {
            result.error = "'" + url->Origin() + url->target + "': " +
                           (tooBig ? "the answer is larger than " + std::to_string(maxBytes) + " bytes"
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
            if (std::optional<std::string> refusal = PlainHttpRefusal(*next, location)) {
                result.error = "a redirect from '" + address + "' to " + *refusal;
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
}

#endif

}  // namespace

bool HttpTextFetcher::IsLoopbackHost(const std::string& host) {
    // 127.0.0.0/8 written as an address, not a name that merely starts with "127.".
    const bool ipv4Loopback = host.starts_with("127.") && std::ranges::all_of(host, [](char c) {
                                  return (c >= '0' && c <= '9') || c == '.';
                              });
    // HttpUrl keeps the brackets of an IPv6 host, so the literal is compared with them.
    return ipv4Loopback || host == "localhost" || host == "[::1]";
}

bool HttpTextFetcher::Available() {
#if defined(H24_HAVE_HTTPLIB) || defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}

HttpFetchResult HttpTextFetcher::Get(const std::string& address, double timeoutSeconds,
                                     const std::atomic<bool>* stop, size_t maxBytes, int maxRedirects) {
    HttpFetchResult result;
    std::string why;
    auto url = HttpUrl::Parse(address, &why);
    if (!url) {
        result.error = "'" + address + "' is refused: " + why;
        return result;
    }
    if (std::optional<std::string> refusal = PlainHttpRefusal(*url, address)) {
        result.error = *refusal;
        return result;
    }
#if !defined(H24_HAVE_HTTPLIB) && defined(__EMSCRIPTEN__)
    (void)stop;
    (void)maxRedirects;
    return WebTextFetch(url->Origin() + url->target, timeoutSeconds, maxBytes);
#elif !defined(H24_HAVE_HTTPLIB)
    (void)timeoutSeconds;
    (void)stop;
    (void)maxBytes;
    (void)maxRedirects;
    result.error = "this build has no HTTP client, so '" + address + "' cannot be fetched";
    return result;
#else
    // The client's own timeouts bound each wait, not the whole: a server that sends a byte of its headers
    // at a time never trips them. So the exchange runs on a thread of its own, and this one waits for it
    // until the deadline, or until told to stop.
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(timeoutSeconds));
    auto exchange = std::make_shared<Exchange>();
    std::thread fetching([exchange, address, parsed = *url, deadline, maxBytes, maxRedirects] {
        HttpFetchResult outcome = FetchHops(*exchange, address, parsed, deadline, maxBytes, maxRedirects);
        std::lock_guard lock(exchange->mutex);
        exchange->result = std::move(outcome);
        exchange->done = true;
        exchange->finished.notify_all();
    });
    std::unique_lock lock(exchange->mutex);
    for (;;) {
        if (exchange->done) {
            lock.unlock();
            fetching.join();
            return std::move(exchange->result);
        }
        const bool stopped = stop && stop->load();
        if (stopped || Clock::now() >= deadline) {
            exchange->abandoned = true;
            // Shuts the connection under way; a thread still connecting or resolving the name ends on its
            // own, within the deadline, and nobody waits for it.
            if (exchange->client) exchange->client->stop();
            lock.unlock();
            fetching.detach();
            result.error = "'" + address + "': " +
                           (stopped ? std::string("the fetch was stopped before an answer came")
                                    : "no answer within " + Seconds(timeoutSeconds));
            return result;
        }
        exchange->finished.wait_until(lock, std::min(deadline, Clock::now() + std::chrono::milliseconds(50)));
    }
#endif
}
