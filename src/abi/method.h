#pragma once

namespace tidewell {

// An operation bound to its object, as two plain pointers. Unlike a std::function it can be
// compared and can cross a binary interface, which is what the animation timer and the thread bank
// need of a callback.
template <class... Args>
struct TMethod {
  void (*Code)(void* data, Args...) = nullptr;
  void* Data = nullptr;

  void operator()(Args... args) const { Code(Data, args...); }
  explicit operator bool() const { return Code != nullptr; }
  friend bool operator==(const TMethod&, const TMethod&) = default;
};

namespace detail {

template <auto Operation>
struct MethodBinder;

template <class Class, class... Args, void (Class::*Operation)(Args...)>
struct MethodBinder<Operation> {
  using Object = Class;
  static void Call(void* data, Args... args) { (static_cast<Class*>(data)->*Operation)(args...); }
  static TMethod<Args...> Bind(Class* object) { return {&Call, object}; }
};

}  // namespace detail

// MethodOf<&TKnob::Animate>(this). The same operation and object always give an equal method.
template <auto Operation>
auto MethodOf(typename detail::MethodBinder<Operation>::Object* object) {
  return detail::MethodBinder<Operation>::Bind(object);
}

}  // namespace tidewell
