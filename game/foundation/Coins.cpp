/*
 * Adds coin amounts with clamping at the int limits and updates the stored balance through that
 * same addition.
 */
#include "game/foundation/Coins.h"

#include <limits>

#include "engine/store/Prefs.h"
#include "game/foundation/PrefKeys.h"

int Coins::Add(int balance, int amount) {
    int sum = 0;
    if (!__builtin_add_overflow(balance, amount, &sum)) return sum;
    // A sum can only overflow in the direction of amount's sign, so 2147483600 + 100 gives
    // 2147483647.
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int Coins::Pay(int amount) {
    const int balance = Add(Prefs::GetInt(PrefKeys::Cash), amount);
    Prefs::SetInt(PrefKeys::Cash, balance);
    return balance;
}
