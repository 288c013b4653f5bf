/*
 * Loads a scenario script whole, parses it and puts the path before each "LINE: ..." error, so
 * failure to open the file comes back as an error too.
 */
#include "app/ScenarioFile.h"

#include <fstream>
#include <sstream>

ScenarioScript ReadScenarioFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    ScenarioScript script;
    if (!in) {
        script.errors.push_back(path + ": can't read the scenario script");
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = ScenarioScript::Parse(text.str());
    for (std::string& error : script.errors)
        error = path + ":" + error;
    return script;
}
