#pragma once

// The kinds of ads the network serves; each has its own section in the sandbox profile.
enum class AdKind { Interstitial, Rewarded, AppOpen, Banner, MediumRectangle };

const char* AdKindName(AdKind kind);
