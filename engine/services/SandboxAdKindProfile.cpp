#include "engine/services/SandboxAdKindProfile.h"

// The built-in sandbox: ads are usually there, arrive within a few seconds and now and then fail, as a
// real network's do. The shipped profile file holds the same values.
SandboxAdKindProfile SandboxAdKindProfile::DefaultFor(AdKind kind) {
    SandboxAdKindProfile p;
    p.loadErrors = {{{3, "No fill."}, 3.0}, {{2, "Network error."}, 1.0}};
    switch (kind) {
        case AdKind::Interstitial:
            p.fillRate = 0.9;
            p.latencySeconds = 1.0;
            p.latencySpreadSeconds = 1.5;
            p.showFailureRate = 0.02;
            p.adSeconds = 5.0;
            p.closeButtonSeconds = 5.0;
            p.clickProbability = 0.02;
            p.valueMicros = 4000;
            break;
        case AdKind::Rewarded:
            p.fillRate = 0.85;
            p.latencySeconds = 1.5;
            p.latencySpreadSeconds = 2.0;
            p.showFailureRate = 0.02;
            p.adSeconds = 15.0;
            p.closeButtonSeconds = 15.0;
            p.rewardAtSeconds = 15.0;
            p.clickProbability = 0.02;
            p.valueMicros = 12000;
            break;
        case AdKind::AppOpen:
            p.fillRate = 0.8;
            p.latencySeconds = 1.0;
            p.latencySpreadSeconds = 2.0;
            p.showFailureRate = 0.02;
            p.adSeconds = 5.0;
            p.closeButtonSeconds = 3.0;
            p.clickProbability = 0.02;
            p.expirySeconds = 4 * 3600.0;
            p.valueMicros = 3000;
            break;
        case AdKind::Banner:
            p.fillRate = 0.95;
            p.latencySeconds = 0.8;
            p.latencySpreadSeconds = 1.0;
            p.clickProbability = 0.01;
            p.valueMicros = 300;
            break;
        case AdKind::MediumRectangle:
            p.fillRate = 0.9;
            p.latencySeconds = 1.0;
            p.latencySpreadSeconds = 1.0;
            p.clickProbability = 0.01;
            p.valueMicros = 800;
            break;
    }
    return p;
}
