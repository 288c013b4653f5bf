#pragma once

// The player's coins, stored under "Cash". Every payment saturates: a balance near the integer limit
// plus a reward stays at the limit instead of wrapping to a debt.
class Coins {
public:
    static int Add(int balance, int amount);  // saturating at both ends
    static int Pay(int amount);               // adds to the stored balance, returns the new one
};
