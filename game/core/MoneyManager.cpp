/*
 * Holds the coin balance, read from the store on first use (-1 means not read yet), written back
 * on each change and then announced by SetMoney.
 */
#include "game/core/MoneyManager.h"

#include "game/core/SavedCounter.h"
#include "game/core/StoreKeys.h"

int MoneyManager::Money() {
    if (m_Money == -1) {
        m_Money = SavedCounter::Read(StoreKeys::c_Money);
    }
    return m_Money;
}

void MoneyManager::Money(int value) {
    m_Money = value;
    engine::Engine::Get().GetStore().SetInt(StoreKeys::c_Money, value);
}

int MoneyManager::CumulatedMoney() const {
    return SavedCounter::Read(StoreKeys::c_TotalMoney);
}

void MoneyManager::CumulatedMoney(int value) {
    engine::Engine::Get().GetStore().SetInt(StoreKeys::c_TotalMoney, value);
}

void MoneyManager::SetMoney(int _Value, bool _IsDisplay, bool _SaveCumulatedMoney) {
    // Must run before the old balance is replaced: going from 100 to 130 adds 30 to the running
    // total, while a drop adds nothing.
    if (_SaveCumulatedMoney && Money() < _Value) {
        CumulatedMoney(CumulatedMoney() + (_Value - Money()));
    }
    Money(_Value);
    OnMoneyChanged.Raise(Money());
    if (_IsDisplay) {
        OnDisplayMoneyChanged.Raise(Money());
    }
}
