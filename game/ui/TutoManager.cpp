/*
 * Passes tutorial requests on to the TutoView taken on waking, and hides the hint when OnGameStart
 * fires.
 */
#include "game/ui/TutoManager.h"

#include "game/control/GeneralManager.h"
#include "game/ui/TutoView.h"

void TutoManager::OnWake() {
    GeneralManager::Instance()->OnGameStart.Add(*this, [this] { StopTuto(); });
    m_tutoView = TutoView::Instance();
}

void TutoManager::StartTuto() {
    m_tutoView->Show();
}

void TutoManager::StopTuto() {
    m_tutoView->StopTuto();
}
