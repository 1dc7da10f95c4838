#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace Orvane::Engine {

class RoutineScheduler;
namespace detail {
struct RoutineTask;
// Where routine frames live: a frame that ends is kept for the next routine of its size, so
// starting routines during play allocates nothing once each kind has run (RoutineFramePool.cpp).
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

// A timed routine: a C++20 coroutine that waits between its steps with `co_await` on one of
// the Wait:: awaitables or on another Routine (which then runs nested; the outer one waits).
// Created suspended; Component::StartRoutine runs it up to its first wait.
class Routine {
 public:
  struct promise_type;
  using Handle = Coro::coroutine_handle<promise_type>;

  // A routine that ends hands control back to the one that awaited it, if any, through its
  // scheduler (see await_suspend below).
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineTask* task = nullptr;
    Coro::coroutine_handle<> continuation;
    std::exception_ptr exception;

    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    Coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle handle) : m_Handle(handle) {}
  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(m_Handle); }
  bool IsDone() const { return !m_Handle || m_Handle.done(); }
  Handle GetHandle() const { return m_Handle; }

  // Awaiting a routine runs it nested: it starts at once and the awaiting routine resumes
  // in the same frame it ends. An error inside it passes to the awaiting routine. Control
  // passes between the two through the scheduler's resume loop rather than by symmetric
  // transfer, whose tail calls WebAssembly cannot make without its tail-call extension.
  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Handle parent) noexcept;
  void await_resume() const;

 private:
  void Reset() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  Handle m_Handle;
};

// Identifies a started routine; stays valid to test after it ended.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsValid() const { return generation != 0; }
  // True while the routine has not ended.
  bool IsRunning() const;
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace Orvane::Engine
