#pragma once

// The one place that includes the coroutine support library: libc++ 13 (the web build) has it
// only as <experimental/coroutine>, g++ 12 as <coroutine>. Use engine::coro::* everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
