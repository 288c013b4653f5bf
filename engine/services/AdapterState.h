#pragma once

// Whether a mediation adapter finished starting when the ad network reported itself initialised.
enum class AdapterState { NotReady, Ready };
