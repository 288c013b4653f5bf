#pragma once
#include <string>

#include <glm/glm.hpp>

// What the game reads of the page it runs in.
namespace WebPage {
// The address's query, without its '?': the options of this run.
std::string QueryString();
// The page's visible area in CSS pixels: the window's size in points.
glm::ivec2 ViewportSize();
// A run that returned (a scenario played, options refused) leaves its exit code on the page
// (Module.exitCode) and covers the canvas with the line that the game has closed.
void RunEnded(int exitCode);
}  // namespace WebPage
