#pragma once
#include <functional>

struct GameData;
class DailyReward;
class GameObject;

// Fills the menu's daily reward panel: the seven days as cards (coins on days 1 to 6, a plane on day
// 7), the claim button and the close button, with the calendar that paints them. `panel` is the
// menu's (hidden) panel object; `close` is what its close button does.
class DailyRewardPanelBuilder {
public:
    static DailyReward* Build(GameObject* panel, const GameData& data, std::function<void()> close);
};
