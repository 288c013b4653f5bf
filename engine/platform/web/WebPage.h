#pragma once
#include <string>

#include <glm/glm.hpp>

// What the game reads of the page it runs in.
namespace WebPage {
// The address's query, without its '?': the options of this run.
std::string QueryString();
// The page's visible area in CSS pixels: the window's size in points.
glm::ivec2 ViewportSize();
}  // namespace WebPage
