/*
 * Logs the hooks that objects receive, in order, so a test can compare the sequence or count an
 * entry. The hooks go through Note into one journal, which Count searches for exact matches.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

// A behaviour that writes each hook it receives into a shared journal, as "name.Hook".
class Recorder : public Behaviour {
public:
    // Shared by all recorders and not cleared by this class, so entries outlast the objects that
    // wrote them.
    static inline std::vector<std::string> journal;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // An empty label falls back to the object's name.
    void Note(const std::string& hook) { journal.push_back((label.empty() ? name() : label) + "." + hook); }
    static int Count(const std::string& entry) {
        int n = 0;
        for (auto& e : journal)
            n += e == entry;
        return n;
    }
};
