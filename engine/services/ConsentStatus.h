#pragma once

// Where the player stands on consent, as the consent SDK reports it.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

const char* ConsentStatusName(ConsentStatus status);
