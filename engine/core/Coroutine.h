#pragma once

// The one place that provides the coroutine support library. g++ 12 has <coroutine>. libc++ 13
// (the web build's) has only <experimental/coroutine>, which clang 14 accepts with a warning
// that it is going away, and refuses next to the standard names: so there the few standard
// names the compiler needs are defined here, over clang's coroutine builtins. Use
// engine::coro::* everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine::coro::detail {
template <class Result, class = void>
struct PromiseOf {};
template <class Result>
struct PromiseOf<Result, std::void_t<typename Result::promise_type>> {
    using promise_type = typename Result::promise_type;
};
} // namespace engine::coro::detail

namespace std {

template <class Result, class... Arguments>
struct coroutine_traits : engine::coro::detail::PromiseOf<Result> {};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.m_Frame = address;
        return handle;
    }
    constexpr void* address() const noexcept { return m_Frame; }
    constexpr explicit operator bool() const noexcept { return m_Frame != nullptr; }
    bool done() const { return __builtin_coro_done(m_Frame); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(m_Frame); }
    void destroy() const { __builtin_coro_destroy(m_Frame); }
    friend constexpr bool operator==(coroutine_handle a, coroutine_handle b) noexcept {
        return a.m_Frame == b.m_Frame;
    }

protected:
    void* m_Frame = nullptr;
};

template <class Promise>
struct coroutine_handle : coroutine_handle<> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle handle;
        handle.m_Frame = address;
        return handle;
    }
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle handle;
        handle.m_Frame = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return handle;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(m_Frame, alignof(Promise), false));
    }
};

struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

} // namespace std
#endif

namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
