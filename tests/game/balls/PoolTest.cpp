/*
 * Checks how a pool files, lends and takes back instances, using a minimal component that raises
 * an event when its state changes. A test first builds a host and a pool of a chosen size, then
 * drives it from two sides: asking the pool for an instance, or setting a state on the instance
 * itself. The pool follows the second path through the event, moving the instance between three
 * per-state lists and keeping a stack of free indexes. A shared check compares those lists with
 * each instance's own index and state after the moves.
 */
#include "game/balls/Pool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/balls/PoolStateManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using Orrery::Experimental::Pool;
using Orrery::Experimental::Poolable;
using Orrery::Experimental::PoolObjectState;
using Orrery::Experimental::PoolStateManager;

namespace {

// The smallest pooled component: a state, an index, and a count of the times it was hidden.
class Token : public engine::Behaviour, public Poolable<Token> {
public:
    State PoolObjectState() const override { return m_State; }
    // The new state is stored before the event goes out, so a handler that reads the state back
    // sees the new one, with the old one passed alongside. Setting the current state again raises
    // nothing, which keeps a double give-back from reaching the pool twice.
    void PoolObjectState(State state) override {
        const State old = m_State;
        m_State = state;
        if (state != old) {
            m_Changed.Raise(*this, state, old);
        }
    }
    StateChanged::Token AddPoolObjectStateChanged(const engine::Object& owner,
                                                  StateChanged::Handler handler) override {
        return m_Changed.Add(owner, std::move(handler));
    }
    void RemovePoolObjectStateChanged(StateChanged::Token token) override {
        m_Changed.Remove(token);
    }
    Token& PooledObject() override { return *this; }
    int Index() const override { return m_Index; }
    void Index(int index) override { m_Index = index; }

    int m_Hidden = 0;

protected:
    void OnDisabled() override { ++m_Hidden; }

private:
    // A new token starts out free, and its index stays -1, which is no valid slot, until the pool
    // files it.
    State m_State = State::ReadyToEnable;
    int m_Index = -1;
    StateChanged m_Changed;
};

engine::Template TokenTemplate() {
    return engine::Template("Token", [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create("Token", parent);
        object.AddComponent<Token>();
        return object;
    });
}

class PoolTest : public ::testing::Test {
protected:
    // Call this first in a test: the pool and host pointers are null until then. The host is made
    // while the scene loads, and the pool only afterwards, because it is created through that
    // host.
    void Make(int size) {
        m_World.LoadScene("pool", [this](engine::Scene& scene) {
            m_Host = &scene.CreateObject("Host").AddComponent<PoolStateManager>();
        });
        m_Pool = m_Host->CreatePool<Token>(TokenTemplate(), size);
    }

    // The slot must be filled: a list holds null at the index of an instance that is in another
    // state, and only the range is checked here.
    Token& Slot(const std::vector<Poolable<Token>*>& list, int index) {
        return list.at(static_cast<std::size_t>(index))->PooledObject();
    }

    // Every instance sits in exactly one list, at its own index, under its state's list.
    void ExpectSlotsConsistent() {
        const std::size_t n = m_Pool->ReadyToEnableObjects().size();
        ASSERT_EQ(m_Pool->ReadyToDisableObjects().size(), n);
        ASSERT_EQ(m_Pool->EnabledObjects().size(), n);
        // The order must follow the numeric values of the states, because the loop compares its
        // counter with the state cast to int: Enabled 0, ReadyToDisable 1, ReadyToEnable 2.
        const std::vector<Poolable<Token>*>* lists[3] = {&m_Pool->EnabledObjects(),
                                                         &m_Pool->ReadyToDisableObjects(),
                                                         &m_Pool->ReadyToEnableObjects()};
        for (std::size_t i = 0; i < n; ++i) {
            int filled = 0;
            for (int state = 0; state < 3; ++state) {
                if (Poolable<Token>* object = (*lists[state])[i]) {
                    ++filled;
                    EXPECT_EQ(object->Index(), static_cast<int>(i));
                    EXPECT_EQ(static_cast<int>(object->PoolObjectState()), state);
                }
            }
            EXPECT_EQ(filled, 1) << "slot " << i;
        }
    }

    // Declared before the pool so that it is destroyed after it: the pool goes while its host and
    // instances still exist.
    test::TestWorld m_World;
    PoolStateManager* m_Host = nullptr;
    std::unique_ptr<Pool<Token>> m_Pool;
};

TEST_F(PoolTest, NewPoolParksEveryInstanceWithTheLastOnTop) {
    Make(3);
    // The free indexes work as a stack whose top is the back of the vector, so index 2 is the next
    // one out.
    EXPECT_EQ(m_Pool->AvailablePoolObjectIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_Pool->NbLockInstance(), 0);
    for (int i = 0; i < 3; ++i) {
        Token& token = Slot(m_Pool->ReadyToEnableObjects(), i);
        EXPECT_FALSE(token.GetGameObject().IsActiveSelf());
        EXPECT_EQ(token.GetTransform().GetParent(), &m_Host->GetTransform());
    }
    ExpectSlotsConsistent();
}

TEST_F(PoolTest, CreatePoolableHandsOutTheTopIndexShownAndPlaced) {
    Make(3);
    Token& token = m_Pool->CreatePoolable({1.0f, 2.0f, 0.0f});
    EXPECT_EQ(token.Index(), 2);
    EXPECT_EQ(token.PoolObjectState(), PoolObjectState::Enabled);
    EXPECT_TRUE(token.GetGameObject().IsActiveSelf());
    EXPECT_EQ(token.GetTransform().GetPosition(), (engine::Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(m_Pool->NbLockInstance(), 1);
    EXPECT_EQ(m_Pool->AvailablePoolObjectIndexes(), (std::vector<int>{0, 1}));
    ExpectSlotsConsistent();
}

TEST_F(PoolTest, GivenBackInstanceIsParkedOnceAndHandedOutNext) {
    Make(3);
    Token& token = m_Pool->CreatePoolable({5.0f, 0.0f, 0.0f});
    // Detached from the host, so that the parent check below can only pass if giving the token
    // back attaches it again.
    token.GetTransform().SetParent(nullptr);

    token.PoolObjectState(PoolObjectState::ReadyToEnable);
    // A repeat of the current state. If it were filed again, index 2 would stand twice in the free
    // list and the token could be lent to two users.
    token.PoolObjectState(PoolObjectState::ReadyToEnable);

    EXPECT_EQ(m_Pool->AvailablePoolObjectIndexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_Pool->NbLockInstance(), 0);
    EXPECT_FALSE(token.GetGameObject().IsActiveSelf());
    EXPECT_EQ(token.GetTransform().GetParent(), &m_Host->GetTransform());
    EXPECT_EQ(token.GetTransform().GetPosition().x, 5.0f) << "parked where it was";
    EXPECT_EQ(&m_Pool->CreatePoolable({}), &token);
    ExpectSlotsConsistent();
}

TEST_F(PoolTest, ReadyToDisableStaysShownAndIsEnabledWithoutBeingHidden) {
    Make(3);
    Token& token = m_Pool->CreatePoolable({});
    // Taken as a baseline because hides from before this point may already be counted; only the
    // difference matters.
    const int hiddenBefore = token.m_Hidden;

    token.PoolObjectState(PoolObjectState::ReadyToDisable);
    EXPECT_TRUE(token.GetGameObject().IsActiveSelf());
    // An instance waiting to be disabled is still shown but already counts as free.
    EXPECT_EQ(m_Pool->NbLockInstance(), 0);

    EXPECT_EQ(&m_Pool->CreatePoolable({}), &token);
    EXPECT_EQ(token.PoolObjectState(), PoolObjectState::Enabled);
    EXPECT_EQ(token.m_Hidden, hiddenBefore);
    ExpectSlotsConsistent();
}

TEST_F(PoolTest, EmptyPoolGrowsByOneOnRequest) {
    Make(0);
    EXPECT_EQ(m_Pool->NbLockInstance(), 0);
    Token& token = m_Pool->CreatePoolable({});
    EXPECT_EQ(token.Index(), 0);
    EXPECT_EQ(token.PoolObjectState(), PoolObjectState::Enabled);
    EXPECT_TRUE(token.GetGameObject().IsActiveSelf());
    EXPECT_EQ(m_Pool->NbLockInstance(), 1);
    // The first token is still enabled, so no index is free and the pool must make another
    // instance.
    EXPECT_EQ(&m_Pool->CreatePoolable({}) == &token, false) << "a second request grows again";
    EXPECT_EQ(m_Pool->NbLockInstance(), 2);
    ExpectSlotsConsistent();
}

TEST_F(PoolTest, SlotsStayConsistentThroughEveryTransition) {
    Make(4);
    using S = PoolObjectState;
    Token& a = m_Pool->CreatePoolable({});
    Token& b = m_Pool->CreatePoolable({});
    // Both tokens start enabled, so two are locked. Freeing a leaves 1, and its move from one free
    // state to the other keeps it at 1; freeing b gives 0, which neither its move between free
    // states nor the repeat changes. Moves between free states must not add the index a second
    // time.
    const struct {
        Token* token;
        S state;
        int locked;
    } steps[] = {
        {&a, S::ReadyToDisable, 1}, {&a, S::ReadyToEnable, 1},  {&b, S::ReadyToEnable, 0},
        {&b, S::ReadyToDisable, 0}, {&b, S::ReadyToDisable, 0},
    };
    for (const auto& step : steps) {
        step.token->PoolObjectState(step.state);
        EXPECT_EQ(m_Pool->NbLockInstance(), step.locked);
        ExpectSlotsConsistent();
    }
    // Four free instances, four distinct ones handed out.
    std::vector<Token*> out;
    for (int i = 0; i < 4; ++i) {
        out.push_back(&m_Pool->CreatePoolable({}));
    }
    // std::unique only finds equal neighbours, so the pointers are sorted first; it returns the
    // end only if no token was handed out twice.
    std::sort(out.begin(), out.end());
    EXPECT_EQ(std::unique(out.begin(), out.end()), out.end());
    EXPECT_EQ(m_Pool->NbLockInstance(), 4);
}

TEST_F(PoolTest, InstanceEnabledByItsUserIsNoLongerFree) {
    Make(2);
    Token& parked = Slot(m_Pool->ReadyToEnableObjects(), 1);
    // Index 1 is on top of the free stack, and enabling the token directly bypasses the pool's own
    // hand-out. The index must still leave the stack, so the next request gets index 0 and the one
    // after that grows the pool.
    parked.PoolObjectState(PoolObjectState::Enabled);

    EXPECT_EQ(m_Pool->NbLockInstance(), 1);
    EXPECT_NE(&m_Pool->CreatePoolable({}), &parked);
    EXPECT_NE(&m_Pool->CreatePoolable({}), &parked) << "grows rather than hand it out twice";
    ExpectSlotsConsistent();
}

// Checked in every build: an instance filed under a slot that is not its own would be handed
// out twice, or never again.
using PoolDeathTest = PoolTest;

TEST_F(PoolDeathTest, AnInstanceChangesStateOnlyFromItsOwnSlot) {
    // The threadsafe style runs the test again from its start in a fresh process for each death
    // check, instead of continuing from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Make(2);
    Token& token = m_Pool->CreatePoolable({0.0f, 0.0f, 0.0f});
    const int own = token.Index();
    // The token holds index 1, so this claims slot 0: within range, but that slot of the Enabled
    // list does not hold this token.
    token.Index(1 - own);
    EXPECT_DEATH(token.PoolObjectState(PoolObjectState::ReadyToEnable),
                 "expected an instance of this pool, filed under the state it leaves");
    token.Index(2); // the first slot past the pool's two
    EXPECT_DEATH(token.PoolObjectState(PoolObjectState::ReadyToEnable),
                 "expected an instance of this pool");
    // The fatal changes ran in child processes, so here the token is still enabled in its own
    // slot; with its index restored, it can be given back normally.
    token.Index(own);
    token.PoolObjectState(PoolObjectState::ReadyToEnable);
    EXPECT_EQ(m_Pool->ReadyToEnableObjects()[static_cast<std::size_t>(own)], &token);
}

} // namespace
