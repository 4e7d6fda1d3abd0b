#pragma once

#include "engine/core/Check.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// A first-in first-out queue over a ring that keeps its memory: once it has held its most,
// pushing and popping allocate nothing (a std::deque allocates a block every few pushes and
// frees one every few pops). It doubles when full, keeping the order. Iterates oldest first.
template <class T>
class RingQueue {
public:
    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = T;

        Iterator() = default;
        Iterator(const RingQueue* queue, std::size_t index)
            : m_Queue(queue)
            , m_Index(index) {}
        const T& operator*() const { return (*m_Queue)[m_Index]; }
        const T* operator->() const { return &(*m_Queue)[m_Index]; }
        Iterator& operator++() {
            ++m_Index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_Index;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_Index == other.m_Index; }

    private:
        const RingQueue* m_Queue = nullptr;
        std::size_t m_Index = 0;
    };

    bool empty() const { return m_Size == 0; }
    std::size_t size() const { return m_Size; }

    // The i-th oldest element.
    const T& operator[](std::size_t i) const {
        CASCADE_CHECK(i < m_Size, "an index below size()");
        return *m_Slots[(m_First + i) % m_Slots.size()];
    }
    T& front() {
        CASCADE_CHECK(m_Size > 0, "front() of a queue that holds an element");
        return *m_Slots[m_First];
    }
    const T& front() const { return (*this)[0]; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (m_Size == m_Slots.size()) {
            Grow();
        }
        std::optional<T>& slot = m_Slots[(m_First + m_Size) % m_Slots.size()];
        slot.emplace(std::forward<Args>(args)...);
        ++m_Size;
        return *slot;
    }
    void push_back(T value) { emplace_back(std::move(value)); }
    void pop_front() {
        CASCADE_CHECK(m_Size > 0, "pop_front() of a queue that holds an element");
        m_Slots[m_First].reset();
        m_First = (m_First + 1) % m_Slots.size();
        --m_Size;
    }
    // Empties the queue; its memory stays.
    void clear() {
        while (!empty()) {
            pop_front();
        }
        m_First = 0;
    }

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, m_Size}; }

private:
    void Grow() {
        std::vector<std::optional<T>> slots(m_Slots.empty() ? 16 : 2 * m_Slots.size());
        for (std::size_t i = 0; i < m_Size; ++i) {
            slots[i] = std::move(m_Slots[(m_First + i) % m_Slots.size()]);
        }
        m_Slots.swap(slots);
        m_First = 0;
    }

    std::vector<std::optional<T>> m_Slots; // the ring; its size is the capacity
    std::size_t m_First = 0;               // the oldest element's slot
    std::size_t m_Size = 0;
};

} // namespace engine
