/*
 * Holds the clips and plays them through one audio source, behind a switch kept in the settings
 * store. Waking fills in the default before the first frame reads it, so the read finds a value.
 */
#include "game/feedback/SoundManager.h"

#include "game/core/StoreKeys.h"
#include "game/feedback/SoundClips.h"

void SoundManager::OnWake() {
    engine::SettingsStore& store = engine::Engine::Get().GetStore();
    // A stored 0 is the player's choice, so only a missing key is filled in.
    if (!store.HasKey(StoreKeys::c_SwitchSon)) {
        store.SetInt(StoreKeys::c_SwitchSon, 1);
    }
    menu = SoundClips::Menu();
    gameOver = SoundClips::GameOver();
    m_levelPassed = SoundClips::LevelPassed();
    m_StepPassed = SoundClips::StepPassed();
    grounded = SoundClips::Grounded();
    m_BumperHitted = SoundClips::BumperHitted();
    m_BumperDestoyed = SoundClips::BumperDestoyed();
    m_BallCollected = SoundClips::BallCollected();
    m_BallReleased = SoundClips::BallReleased();
    m_BallTeleported = SoundClips::BallTeleported();
}

void SoundManager::OnFirstFrame() {
    SourceSound = GetComponent<engine::AudioSource>();
    refreshIsMute();
}

void SoundManager::SwitchOnOff() {
    isOn = !isOn;
    // Stored at once, so a later refreshIsMute in another scene reads back the same state.
    engine::Engine::Get().GetStore().SetInt(StoreKeys::c_SwitchSon, isOn ? 1 : 0);
}

void SoundManager::refreshIsMute() {
    isOn = engine::Engine::Get().GetStore().GetInt(StoreKeys::c_SwitchSon, 1) == 1;
}

void SoundManager::Play(const engine::AudioClip& clip) {
    if (!isOn) {
        return;
    }
    // A play from another object's first frame can come before this manager's own.
    if (SourceSound.IsEmpty()) {
        SourceSound = GetComponent<engine::AudioSource>();
    }
    // The object may carry no audio source at all, so the lookup above can still leave this null.
    if (engine::AudioSource* source = SourceSound.Get()) {
        source->PlayOneShot(clip);
    }
}
