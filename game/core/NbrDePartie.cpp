#include "game/core/NbrDePartie.h"

#include "engine/core/Engine.h"
#include "game/core/StoreKeys.h"

void NbrDePartie::Add() {
    engine::SettingsStore& store = engine::Engine::Get().GetStore();
    store.SetInt(StoreKeys::c_NbrPartie, store.GetInt(StoreKeys::c_NbrPartie, 0) + 1);
}

int NbrDePartie::Get() {
    return engine::Engine::Get().GetStore().GetInt(StoreKeys::c_NbrPartie, 0);
}
