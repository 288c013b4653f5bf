#pragma once
#include <string>

// Opens a link in a new tab of the browser: a page's way of handing a link to the system.
bool WebOpenLink(const std::string& url);
