#pragma once

// How the last fetch of remote values went; Pending before the first one has finished.
enum class FetchStatus { Success, Failure, Pending };

const char* FetchStatusName(FetchStatus status);
