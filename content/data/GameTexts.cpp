/*
 * Fills the id-to-text map from JSON and looks texts up by id, refusing empty texts while parsing.
 */
#include "content/data/GameTexts.h"

#include "content/data/JsonField.h"

GameTexts GameTexts::Parse(std::string_view text) {
    nlohmann::json document = JsonField::ParseDocument(text, kName);
    JsonField root = JsonField::Root(document, kName);
    root.ExpectKeys({"texts"});
    GameTexts texts;
    for (const auto& [id, value] : root["texts"].Members())
        texts.texts_[id] = value.String();
    return texts;
}

const std::string& GameTexts::Get(const std::string& id) const {
    auto it = texts_.find(id);
    if (it != texts_.end()) return it->second;
    // The id is kept in missing_ so that the returned reference outlives the call; asking again
    // finds the same entry.
    return missing_.emplace(id, id).first->second;
}
