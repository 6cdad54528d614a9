// A reference to a callable, so that a walk can be compiled once for all of its users.
#pragma once

#include <type_traits>

namespace zem {

template <class Signature>
class FunctionRef;

// It does not own the callable: use it only as a parameter.
template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
 public:
  template <class Callable>
  FunctionRef(const Callable& callable) : call_{invoke<Callable>} {
    if constexpr (std::is_function_v<Callable>) {
      target_ = reinterpret_cast<const void*>(&callable);
    } else {
      target_ = &callable;
    }
  }

  Result operator()(Args... args) const { return call_(target_, args...); }

 private:
  template <class Callable>
  static Result invoke(const void* target, Args... args) {
    return (*reinterpret_cast<const Callable*>(const_cast<void*>(target)))(args...);
  }

  Result (*call_)(const void*, Args...);
  const void* target_;
};

}  // namespace zem
