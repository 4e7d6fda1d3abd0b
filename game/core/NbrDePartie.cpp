/*
 * Counts started games in the settings store alone; with no cached copy, each call reads the saved
 * value again.
 */
#include "game/core/NbrDePartie.h"

#include "engine/runtime/Engine.h"
#include "game/core/SavedCounter.h"
#include "game/core/StoreKeys.h"

void NbrDePartie::Add() {
    engine::SettingsStore& store = engine::Engine::Get().GetStore();
    store.SetInt(StoreKeys::c_NbrPartie, SavedCounter::Read(StoreKeys::c_NbrPartie) + 1);
}

int NbrDePartie::Get() {
    return SavedCounter::Read(StoreKeys::c_NbrPartie);
}
