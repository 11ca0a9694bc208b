#pragma once
// The C++20 coroutine library, wherever the standard library keeps it. The browser build's libc++ 13 has it
// only as <experimental/coroutine>; clang 14 accepts it there when the names are also visible in std.
// Include this instead of <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
