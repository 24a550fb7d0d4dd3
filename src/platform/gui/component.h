#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tidewell {

class TComponent;

using TNotifyEvent = std::function<void(TComponent& sender)>;

// Calls an event's handler, if it has one. The handler is copied first, so it may replace itself or
// destroy the component that holds it.
template <class... Params, class... Args>
void Fire(const std::function<void(Params...)>& event, Args&&... args) {
  if (const auto handler = event) handler(std::forward<Args>(args)...);
}

// A pointer to a component that turns null when the component's destruction begins. Any handler may
// destroy its sender, or the whole editor, so code that goes on after an event watches itself:
//
//   const Weak alive(this);
//   Fire(OnChange, *this);
//   if (alive) Invalidate();
template <class T>
class Weak {
 public:
  constexpr Weak() = default;
  Weak(T* component) : component_(component) {
    if (component) life_ = component->life_;
  }

  T* get() const { return life_.expired() ? nullptr : component_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* component_ = nullptr;
  std::weak_ptr<void> life_;
};

// A node of an ownership tree. A component is made by its owner's Add() and dies with it, or stands
// alone as a value or in a std::unique_ptr.
class TComponent {
 public:
  TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  virtual ~TComponent();

  template <class T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  TComponent& Adopt(std::unique_ptr<TComponent> component);
  std::unique_ptr<TComponent> Disown(TComponent& component);

  // Has the owner destroy this component. One without an owner is left alone.
  void Free();

  // Destroys what this component owns, the youngest first. A class whose own members serve the
  // handlers of its components calls this from its destructor, while those members still exist.
  void DestroyComponents();

  TComponent* Owner() const { return owner_; }
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
  TComponent* FindComponent(std::wstring_view name) const;

  // Runs `build` as a loading phase. This component and all that it adds meanwhile are loading, so
  // they put off layout and animation; then each of them gets Loaded(), this one last.
  void Load(const std::function<void()>& build);
  bool IsLoading() const { return loading_; }
  bool IsDestroying() const { return !life_; }

  // `watcher` is told through Notification() when this component goes.
  void FreeNotification(TComponent& watcher);
  void RemoveFreeNotification(TComponent& watcher);

  std::wstring Name;
  std::intptr_t Tag = 0;

 protected:
  virtual void Loaded() {}

  // `gone` may be half destroyed: it is good for its address only.
  virtual void Notification(TComponent& /*gone*/) {}

  // Marks this component and all it owns as going, ends the weak pointers to them and tells their
  // watchers. An owner does it before the first destructor runs; doing it again is harmless.
  void Destroying();

 private:
  template <class T>
  friend class Weak;

  void FinishLoading();

  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
  std::vector<Weak<TComponent>> watchers_;
  std::shared_ptr<void> life_ = std::make_shared<char>();
  bool loading_ = false;
};

// A list that is safe to walk while handlers add and destroy its members.
template <class Range>
auto Snapshot(const Range& components) {
  std::vector<Weak<std::remove_reference_t<decltype(**components.begin())>>> snapshot;
  snapshot.reserve(components.size());
  for (const auto& component : components) snapshot.emplace_back(std::to_address(component));
  return snapshot;
}

}  // namespace tidewell
