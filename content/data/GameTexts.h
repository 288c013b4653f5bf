#pragma once
#include <map>
#include <string>
#include <string_view>

// The game's words from texts.json: messages, mission texts, HUD and panel labels, by id.
class GameTexts {
public:
    static constexpr const char* kName = "texts.json";

    // Bad data throws a DataError.
    static GameTexts Parse(std::string_view text);

    bool Has(const std::string& id) const { return texts_.count(id) != 0; }
    // The text, or the id itself when there is none, so a missing label shows up on screen.
    const std::string& Get(const std::string& id) const;
    size_t size() const { return texts_.size(); }

    void Set(const std::string& id, std::string text) { texts_[id] = std::move(text); }

private:
    std::map<std::string, std::string> texts_;
    mutable std::map<std::string, std::string> missing_;
};
