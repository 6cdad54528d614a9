// The bitwise operators, for words of any width.
#pragma once

namespace zem {

struct And {
  template <class T>
  T operator()(T a, T b) const {
    return static_cast<T>(a & b);
  }
};

struct Or {
  template <class T>
  T operator()(T a, T b) const {
    return static_cast<T>(a | b);
  }
};

struct Xor {
  template <class T>
  T operator()(T a, T b) const {
    return static_cast<T>(a ^ b);
  }
};

struct AndNot {
  template <class T>
  T operator()(T a, T b) const {
    return static_cast<T>(a & ~b);
  }
};

}  // namespace zem
