#pragma once
#include <string>

#include "engine/services/RemoteValuesLoader.h"

// Remote values as the text of an outside answer (what a recording keeps), and back. Text that is not
// such an answer (a damaged recording) reads as a failed fetch saying so.
class RemoteValuesAnswer {
public:
    static std::string Write(const RemoteValuesResult& result);
    static RemoteValuesResult Read(const std::string& answer);
};
