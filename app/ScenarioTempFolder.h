#pragma once
#include <filesystem>
#include <memory>
#include <string>

// A fresh folder for one scenario run's settings, log and analytics, removed with everything in it when
// the run ends; memory-backed where the machine has /dev/shm and TMPDIR names no other place.
class ScenarioTempFolder {
public:
    static std::unique_ptr<ScenarioTempFolder> Make(std::string* error);
    ~ScenarioTempFolder();
    ScenarioTempFolder(const ScenarioTempFolder&) = delete;
    ScenarioTempFolder& operator=(const ScenarioTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScenarioTempFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};
