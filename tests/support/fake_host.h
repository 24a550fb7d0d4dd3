#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "abi/plugin.h"

namespace tidewell {

// A host that writes down all that it is told. Several instances may share it.
class FakeHost final : public TPlugHost {
 public:
  struct Message {
    std::int64_t Tag;
    int Id;
    std::int64_t Index = 0;
    std::int64_t Value = 0;

    bool operator==(const Message&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Message& message) {
      return out << message.Tag << ": " << message.Id << '(' << message.Index << ", "
                 << message.Value << ')';
    }
  };
  struct Edit {
    std::int64_t Tag;
    int Index;
    int Value;
    bool operator==(const Edit&) const = default;
  };
  using Hint = std::pair<std::int64_t, std::string>;  // the tag and the text

  std::int64_t HostMessage(std::int64_t tag, THostMessage id, std::int64_t index,
                           std::int64_t value) override {
    Messages.push_back({tag, id, index, value});
    if (OnMessage) OnMessage(Messages.back());
    if (id == HOSTMSG_Text) Texts.emplace_back(reinterpret_cast<const char*>(value));
    if (id == HOSTMSG_GetMenuItem && value < std::ssize(MenuItems)) {
      return reinterpret_cast<std::int64_t>(&MenuItems[value]);
    }
    return Answers[id];
  }
  void ParamEdited(std::int64_t tag, std::int32_t index, std::int32_t value) override {
    Edits.push_back({tag, index, value});
    if (OnEdit) OnEdit(Edits.back());
  }
  void ShowHostHint(std::int64_t tag, const char* text) override {
    Hints.emplace_back(tag, text);
    if (OnHint) OnHint(Hints.back());
  }
  void LockProcessing() override {
    Processing.lock();
    if (LockDepth++ == 0) ++OuterLocks;
  }
  void UnlockProcessing() override {
    --LockDepth;
    Processing.unlock();
  }

  std::string LastHint() const { return Hints.empty() ? "" : Hints.back().second; }

  // What it answers, and what a test does in the middle of a call.
  std::map<int, std::int64_t> Answers;
  std::vector<THostMenuItem> MenuItems;
  std::function<void(Message)> OnMessage;
  std::function<void(Edit)> OnEdit;
  std::function<void(Hint)> OnHint;

  // What it has seen.
  std::vector<Message> Messages;
  std::vector<Edit> Edits;
  std::vector<Hint> Hints;
  std::vector<std::string> Texts;
  int LockDepth = 0;
  int OuterLocks = 0;

  std::recursive_mutex Processing;  // to be held around RenderEffect
};

}  // namespace tidewell
