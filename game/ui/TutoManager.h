#pragma once

#include "engine/core/Object.h"
#include "game/core/SingletonMB.h"

class TutoView;

// Shows the tutorial hint in the menu and hides it when the game starts.
class TutoManager : public SingletonMB<TutoManager> {
public:
    // The hint view; taken when the manager wakes.
    engine::Handle<TutoView> m_tutoView;

    void StartTuto();
    void StopTuto();

protected:
    void OnWake() override;
};
