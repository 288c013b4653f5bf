#pragma once
#include <optional>
#include <string_view>

// How the campaign's player treats the game's rewarded videos. Default plays as the campaign always has
// (a plane trial when no plane can be had); Thrifty never watches a video and replays levels for coins
// instead; Watcher watches every video it is offered: the doubled level reward, the coin store when a
// plane costs more than it holds, and a plane trial when it still cannot buy one.
enum class CampaignPersona { Default, Thrifty, Watcher };

std::optional<CampaignPersona> CampaignPersonaNamed(std::string_view name);
const char* CampaignPersonaName(CampaignPersona persona);
