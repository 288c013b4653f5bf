#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// One value of a content file, with the file's name and its JSON path, read with clear errors: every
// accessor either returns a value of the expected shape or throws a DataError that says where it is
// and what was expected ("levels.json: levels[3].checkPoints[2].position: expected an array of 3
// numbers, got [1,2]"). A field may stand for a key that is absent; reading it reports it missing.
// The document must outlive the fields read from it.
class JsonField {
public:
    JsonField(const nlohmann::json* value, std::string file, std::string path);

    // The whole document; a syntax error names the line and column.
    static nlohmann::json ParseDocument(std::string_view text, const std::string& file);
    static JsonField Root(const nlohmann::json& document, const std::string& file);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    bool present() const { return value_ != nullptr; }

    // --- objects
    // The value under key (absent is allowed here; reading it then reports it missing).
    JsonField operator[](std::string_view key) const;
    bool Has(std::string_view key) const;
    // An object whose keys are all among `known`; a misspelt key is an error rather than ignored.
    void ExpectKeys(std::initializer_list<std::string_view> known) const;
    std::vector<std::pair<std::string, JsonField>> Members() const;

    // --- arrays
    // The elements of an array of at least minCount (and at most maxCount) entries.
    std::vector<JsonField> Elements(size_t minCount = 0, size_t maxCount = SIZE_MAX) const;

    // --- values
    bool Bool() const;
    int Int(int min, int max) const;
    float Number(float min, float max) const;
    std::string String() const;  // not empty
    std::string OneOf(std::initializer_list<std::string_view> names) const;
    glm::vec3 Vec3() const;
    glm::vec3 Vec3(float min, float max) const;  // every component in range
    glm::vec4 HexColor() const;
    glm::vec4 Rgba() const;  // [r, g, b, a], each from 0 to 1

    // The value, or `fallback` when the key is absent.
    bool BoolOr(bool fallback) const { return present() ? Bool() : fallback; }
    float NumberOr(float fallback, float min, float max) const {
        return present() ? Number(min, max) : fallback;
    }

    // Throws the DataError for this field.
    [[noreturn]] void Fail(const std::string& problem) const;
    // What the field holds, for an error: a long text is cut short, a long array only counted.
    std::string Describe() const;

private:
    [[noreturn]] void Expected(const std::string& what) const;
    const nlohmann::json& Value(const std::string& what) const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};
