/*
 * Runs one blocking GET on a worker thread and turns its outcome into a result: either ok with the
 * body, or an error text naming the address.
 */
#include "engine/platform/web/WebTextFetch.h"

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cmath>
#include <cstring>

HttpFetchResult WebTextFetch(const std::string& url, double timeoutSeconds, size_t maxBytes) {
    HttpFetchResult result;
    if (emscripten_is_main_browser_thread()) {
        result.error = "'" + url + "' can't be fetched from the page's own thread";
        return result;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Synchronous, so the status and data can be read as soon as the call returns.
    attr.attributes =
        EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    // At least 1 ms, since 0 means no timeout to the browser: 0.0004 s becomes 1, 2.5 s becomes
    // 2500.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, std::ceil(timeoutSeconds * 1000.0)));
    const char* headers[] = {"Accept", "application/json", nullptr};
    attr.requestHeaders = headers;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        result.error = "'" + url + "': the browser refused the request";
        return result;
    }
    result.status = fetch->status;
    if (fetch->status == 0) {
        result.error = "'" + url + "': no answer (the browser's fetch failed or timed out)";
    } else if (fetch->status != 200) {
        // Other success codes, such as 204, count as failures too.
        result.error = "'" + url + "' answered HTTP " + std::to_string(fetch->status);
    } else if (fetch->numBytes > maxBytes) {
        result.error = "'" + url + "': the answer is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        result.ok = true;
        // Copied here because closing the fetch frees its data.
        result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    return result;
}
