#pragma once

#include "engine/core/Check.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

// Identity of a live engine object: a slot and the generation the slot had when the object
// took it. A destroyed object's slot moves to the next generation, so old ids stop matching.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never live: the null id

    friend constexpr bool operator==(ObjectId, ObjectId) = default;
    explicit constexpr operator bool() const { return generation != 0; }
};

// Base of everything a handle can point at (objects and their components).
//
// An Object registers itself when constructed and unregisters when destroyed; `Handle<T>`
// finds it again only while it lives. Objects are neither copied nor moved: their address is
// their identity for the engine.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_Id; }

    // The live object behind an id, or null once it is destroyed.
    static Object* Find(ObjectId id);

private:
    ObjectId m_Id;
};

// A weak reference to an engine object: reads empty (null) once the object is destroyed.
//
// Cheap to copy and safe to keep anywhere, including after the scene that held the object
// is gone. Use it for every reference that can outlive its target.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object)
        : m_Id(object ? object->Id() : ObjectId{}) {}
    Handle(const T& object)
        : m_Id(object.Id()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : Handle(other.Get()) {}

    T* Get() const { return m_Id ? static_cast<T*>(Object::Find(m_Id)) : nullptr; }
    // Only on a handle whose object lives: test it (or use Get()) where it may have died.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = Get();
        CASCADE_CHECK(object, "a handle to a live object: test the handle before using it");
        return *object;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    ObjectId Id() const { return m_Id; }
    void Reset() { m_Id = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.m_Id == b.m_Id; }

private:
    ObjectId m_Id;
};

} // namespace engine
