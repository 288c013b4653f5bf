#pragma once
#include <cstddef>
#include <string>

#include "engine/services/HttpTextFetcher.h"

// A small text document through the browser's own fetch: the browser checks https certificates and
// follows redirects by its rules (it never lets an https page fall back to http). Blocking, so it is
// for a worker thread, as on the desktop; from the page's own thread it says so and fetches nothing.
HttpFetchResult WebTextFetch(const std::string& url, double timeoutSeconds, size_t maxBytes);
