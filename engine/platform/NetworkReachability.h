#pragma once

// How the device reaches the internet, as the phone reports it.
enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

const char* NetworkReachabilityName(NetworkReachability reachability);
