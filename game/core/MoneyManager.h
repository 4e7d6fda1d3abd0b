#pragma once

#include "engine/core/Event.h"
#include "game/core/SingletonMB.h"

#include <string_view>

// The coin total, cached after its first read, and the coins earned over all time.
class MoneyManager : public SingletonMB<MoneyManager> {
public:
    engine::Event<int> OnDisplayMoneyChanged; // the new total, when a change is to be shown
    engine::Event<int> OnMoneyChanged;        // the new total, on every SetMoney

    int Money();
    void Money(int value);
    // Read from the store every time (not cached).
    int CumulatedMoney() const;
    void CumulatedMoney(int value);

    // Sets the total; with `_SaveCumulatedMoney` a gain is also added to the all-time coins.
    void SetMoney(int _Value, bool _IsDisplay = true, bool _SaveCumulatedMoney = false);

    // The inline coin sprite that follows every coin amount shown to the player.
    static std::string_view GetMoneySymbol() { return "<sprite=\"coin\" index=0 color=FFCC00 >"; }

private:
    int m_Money = -1; // -1: not read yet
};
