#include "engine/services/SandboxAdKindProfile.h"

// The built-in sandbox keeps to the plainest behaviour: every ad fills a second after it is asked for,
// plays five seconds and pays a rewarded video's reward at its end. The game's tuning of each kind
// (fill rates, latencies, failures) is the shipped profile file's, not this.
SandboxAdKindProfile SandboxAdKindProfile::BuiltIn(AdKind kind) {
    SandboxAdKindProfile p;
    if (kind == AdKind::Rewarded) p.rewardAtSeconds = p.adSeconds;
    return p;
}
