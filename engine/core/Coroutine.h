#pragma once

// The C++20 coroutine library under one name, Coro: the standard's <coroutine> where the
// library has it, else the Coroutines TS's <experimental/coroutine> (libc++ 13, as the web
// build's Emscripten ships, whose clang takes either).
#if __has_include(<coroutine>)
#include <coroutine>
namespace Orvane::Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace Orvane::Engine::Coro
#else
#include <experimental/coroutine>
namespace Orvane::Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace Orvane::Engine::Coro
#endif
