#include "platform/gui/component.h"

#include <algorithm>

namespace tidewell {

TComponent::~TComponent() {
  Destroying();
  DestroyComponents();
}

TComponent& TComponent::Adopt(std::unique_ptr<TComponent> component) {
  component->owner_ = this;
  component->loading_ = loading_;
  return *components_.emplace_back(std::move(component));
}

std::unique_ptr<TComponent> TComponent::Disown(TComponent& component) {
  const auto place = std::ranges::find(components_, &component, &std::unique_ptr<TComponent>::get);
  if (place == components_.end()) return nullptr;
  std::unique_ptr<TComponent> released = std::move(*place);
  components_.erase(place);
  released->owner_ = nullptr;
  return released;
}

void TComponent::Free() {
  if (!owner_) return;
  if (const auto self = owner_->Disown(*this)) Destroying();
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    const std::unique_ptr<TComponent> component = std::move(components_.back());
    components_.pop_back();
    component->Destroying();
  }
}

TComponent* TComponent::FindComponent(std::wstring_view name) const {
  const auto found = std::ranges::find(components_, name, &TComponent::Name);
  return found == components_.end() ? nullptr : found->get();
}

void TComponent::Load(const std::function<void()>& build) {
  loading_ = true;
  build();
  FinishLoading();
}

void TComponent::FinishLoading() {
  for (const auto& component : Snapshot(components_)) {
    if (component && component->loading_) component->FinishLoading();
  }
  loading_ = false;
  Loaded();
}

void TComponent::FreeNotification(TComponent& watcher) {
  RemoveFreeNotification(watcher);
  watchers_.emplace_back(&watcher);
}

void TComponent::RemoveFreeNotification(TComponent& watcher) {
  std::erase_if(watchers_, [&](const auto& known) { return !known || known == &watcher; });
}

void TComponent::Destroying() {
  if (IsDestroying()) return;
  life_.reset();
  for (const auto& watcher : std::exchange(watchers_, {})) {
    if (watcher) watcher->Notification(*this);
  }
  for (const auto& component : Snapshot(components_)) {
    if (component) component->Destroying();
  }
}

}  // namespace tidewell
