/*
 * Tests the plug-in framework inside this process, with a fake host that records messages, hints
 * and texts in the order they arrive. Most tests build one or more BarePlugs, drive them through
 * host messages, the pointer or the application's idle call, and compare what the host received.
 * The application and the progress hook are shared by the instances of a thread, so many tests ask
 * which instance speaks for the others and what remains when it goes. Tests that change this
 * shared state put it back, or set it up anew before they start. The last test uses the real
 * plug-in class for the menus that its instances share.
 */
#include "plugin/native_plug.h"

#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "core/base/progress_hook.h"
#include "core/base/scope_guard.h"
#include "core/dsp/value_text.h"
#include "editor/synth_res_module.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/menus.h"
#include "platform/gui/pointer.h"
#include "plugin/test_plug.h"
#include "support/fake_host.h"
#include "support/message_pump.h"

namespace tidewell {
namespace {

using Hint = FakeHost::Hint;
using Message = FakeHost::Message;

struct Blank : TControl {
  void Paint() override {}
};

// The least that makes a plug-in of the framework. Its editor is a form with one control.
class BarePlug final : public TNativeNolvoPlug {
 public:
  BarePlug(FakeHost& host, int tag) : TNativeNolvoPlug(tag, host) {
    // Static because Info keeps only the address, which must stay valid after the constructor.
    static constexpr TPlugInfo kInfo{.LongName = "Größe"};
    Info = &kInfo;
    editorForm_ = std::make_unique<TCustomForm>();
    // Editors stand side by side: tag 1 begins at 200 and tag 2 at 400, each 100 wide, so the
    // pointer is over one of them at a time.
    editorForm_->SetBounds(200 * tag, 100, 100, 100);
    Knob = &editorForm_->Add<Blank>();
    Knob->SetParent(editorForm_.get());
    Knob->SetBounds(0, 0, 50, 50);
    // The host is to get the part after the bar, such as \"^bKnob 2\" for tag 2.
    Knob->Hint = L"short|^bKnob " + std::to_wstring(tag);
  }

  TCustomForm& Form() const { return *editorForm_; }
  // The message tells the framework that the editor is open or closed; the form itself is shown or
  // hidden separately. A test can therefore send the message alone.
  void Show(bool shown) {
    OnHostMessage(PLUGMSG_ShowEditor, 0, shown);
    editorForm_->SetVisible(shown);
  }
  // Ten pixels into the knob both ways, as the form's top is at 100.
  void PointAtKnob() const { SetCursorPos(200 * static_cast<int>(Tag) + 10, 110); }

  void EditorTimerTick() override { ++Ticks; }
  void PersistState(IStream*, std::int32_t) noexcept override {}
  void QueryName(std::int32_t, std::int32_t, std::int32_t, char*) noexcept override {}
  std::int32_t AccessParameter(std::int32_t, std::int32_t, TParamAccessFlags) noexcept override {
    return 0;
  }
  void RenderEffect(const TStereoFrame32*, TStereoFrame32*, std::int32_t) noexcept override {}

  TControl* Knob;
  int Ticks = 0;
};

TEST(Framework, KeepsTheHostsAnswersAndHandsItsWindowsToTheApplication) {
  FakeHost host;
  host.OwnerWindow = GetDesktopWindow();
  // The application outlives the test and would keep the desktop as its window. Declared before
  // the plug-in, this runs after the plug-in is gone.
  const ScopeExit tidy([] { Application().Handle = nullptr; });
  // Must be in place before the plug-in is built, because its constructor asks these questions.
  host.Answers = {{HOSTMSG_GetMainWindow, 0x1234},
                  {HOSTMSG_GetPathManager, reinterpret_cast<std::int64_t>(&host)},
                  {HOSTMSG_GetInstanceText, reinterpret_cast<std::int64_t>("Spur ä")}};
  BarePlug plug(host, 1);
  plug.OnHostEvent(PLUGEVT_Stored, 9);

  EXPECT_EQ(Application().Handle, GetDesktopWindow());
  EXPECT_EQ(Application().MainFormHandle(), reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(plug.PathManager.Manager, &host);
  EXPECT_EQ(plug.InstanceText, L"Spur ä");
  EXPECT_EQ(plug.HostEvent1Value, 9);
  EXPECT_EQ(plug.DataFolderName(), L"Größe\\");

  // 160 of 128 is 125%, and 32 below the centre is half of the 64 on that side. 149 is 3 × 48 + 5,
  // shown as 3:05 with the remainder padded to two digits.
  plug.HintPercent(160, 128);
  plug.HintPan(-32);
  plug.HintSteps(149);
  EXPECT_EQ(host.Hints, (std::vector<Hint>{{1, "125%"}, {1, "50% left"}, {1, "3:05"}}));
}

TEST(Framework, AnInstanceJoinsTheListAfterMessage13AndTakesTheProgressAfterMessage46) {
  FakeHost host;
  // What the application's idle moment and a progress report send while the host answers.
  std::vector<std::pair<int, std::vector<std::pair<int, int>>>> reached;
  host.OnMessage = [&host, &reached](const Message& message) {
    // Only these two messages are looked into. What the probe sends has other ids, so it does not
    // set itself off again.
    if (message.Id != HOSTMSG_GetMainWindow && message.Id != HOSTMSG_GetPathManager) return;
    const std::size_t before = host.Messages.size();
    Application().Idle();
    // Empty while the first instance awaits its answer to message 46, which is why the first entry
    // below holds only the idle message.
    if (ProgressHook().Callback) ProgressHook().Callback(0, 0, 0);
    std::vector<std::pair<int, int>> sent;
    for (std::size_t i = before; i < host.Messages.size(); ++i) {
      sent.emplace_back(host.Messages[i].Id, host.Messages[i].Tag);
    }
    reached.emplace_back(message.Id, sent);
  };
  std::optional<BarePlug> first(std::in_place, host, 1);
  std::optional<BarePlug> second(std::in_place, host, 2);
  host.OnMessage = nullptr;

  using Reached = decltype(reached);
  // While the second instance is being built, the first goes on sending the idle message. Progress
  // is still the first's during message 46 and has passed to the second by message 71.
  EXPECT_EQ(reached, (Reached{{46, {{59, 1}}},
                              {71, {{59, 1}, {22, 1}}},
                              {46, {{59, 1}, {22, 1}}},
                              {71, {{59, 1}, {22, 2}}}}));
}

TEST(Framework, AnInstanceThatFailsToBeBuiltLeavesTheListAgain) {
  FakeHost host;
  const BarePlug resident(host, 1);
  host.OnMessage = [](const Message& message) {
    // Comes after the instance has joined the list and taken the progress hook, so both must be
    // undone although its own destructor never runs. The resident was built earlier and is not
    // affected.
    if (message.Id == HOSTMSG_GetInstanceText) throw std::bad_alloc();
  };
  EXPECT_THROW(BarePlug(host, 2), std::bad_alloc);
  host.OnMessage = nullptr;

  host.Messages.clear();
  Application().Idle();
  // Called without a check on purpose of the test: the hook must have gone back to the resident,
  // not been left empty.
  ProgressHook().Callback(0, 0, 0);
  std::vector<std::pair<int, std::int64_t>> sent;
  for (const Message& message : host.Messages) sent.emplace_back(message.Id, message.Tag);
  EXPECT_EQ(sent,
            (std::vector<std::pair<int, std::int64_t>>{{HOSTMSG_Idle, 1}, {HOSTMSG_Text, 1}}));
}

TEST(Framework, SideListsKnowTheirKindAndMessage) {
  FakeHost host;
  const BarePlug plug(host, 1);
  EXPECT_EQ(plug.SideInputs.Kind, TSideIOKind::Inputs);
  EXPECT_EQ(plug.SideInputs.Message, 72);
  EXPECT_EQ(plug.SideOutputs.Kind, TSideIOKind::Outputs);
  EXPECT_EQ(plug.SideOutputs.Message, 73);
  // A kind that is neither inputs nor outputs gets -1 for its message.
  EXPECT_EQ(TRegisteredSideIOList(nullptr, TSideIOKind{2}).Message, -1);
  EXPECT_TRUE(plug.SideInputs.Items.empty() && plug.SideOutputs.Items.empty());
}

// 5 becomes 1000000005 and keeps \"05\", while -5 becomes 999999995 and keeps \"95\". Asking for
// more digits than there are gives the whole number. The sum must be wider than an int: INT_MAX
// gives 3147483647 and so \"647\", where a wrapped sum would end in 649.
TEST(Framework, ZeroPadIntKeepsTheLastDigitsOfTheValuePlusABillion) {
  const struct {
    int Value;
    std::size_t Digits;
    const char* Text;
  } cases[] = {
      {5, 2, "05"},          {0, 2, "00"},        {148, 2, "48"},
      {-5, 2, "95"},         {-1, 3, "999"},      {7, 4, "0007"},
      {7, 12, "1000000007"}, {INT_MAX, 3, "647"}, {INT_MIN, 11, "-1147483648"},
  };
  for (const auto& [value, digits, text] : cases) {
    EXPECT_EQ(ZeroPadInt(value, digits), text) << value << " in " << digits;
  }
}

TEST(Framework, IdleAndProgressGoThroughALiveInstance) {
  FakeHost host;
  // Optionals let the instances go in any order: first the oldest and the newest, then the one
  // between.
  std::optional<BarePlug> plugs[3];
  for (int tag = 0; tag < 3; ++tag) plugs[tag].emplace(host, tag);
  const auto senders = [&host] {
    host.Messages.clear();
    Application().Idle();
    if (ProgressHook().Callback) ProgressHook().Callback(0, 0, 0);
    std::vector<std::pair<int, int>> sent;
    for (const Message& message : host.Messages) sent.emplace_back(message.Id, message.Tag);
    return sent;
  };

  // The oldest instance sends the idle message and the newest reports progress. Once both have
  // gone, the middle one does both.
  EXPECT_EQ(senders(), (std::vector<std::pair<int, int>>{{59, 0}, {22, 2}}));
  plugs[0].reset();
  plugs[2].reset();
  EXPECT_EQ(senders(), (std::vector<std::pair<int, int>>{{59, 1}, {22, 1}}));
  plugs[1].reset();
  EXPECT_TRUE(senders().empty());
}

TEST(Framework, ProgressIsALetterBeforeTheText) {
  FakeHost host;
  const BarePlug plug(host, 1);
  const ScopedValue text(ProgressHook().Text, L"Busy");
  // The letters run from a to u in twenty steps: 50 of 100 is the tenth step, k. Positions outside
  // the range are held to a and u. INT_MAX - 1 of INT_MAX rounds down to t and must not overflow
  // on the way. A maximum of 0 has no scale, so the text goes out without a letter.
  for (const auto& [position, max] :
       {std::pair{50, 100}, {-1, 9}, {10, 9}, {INT_MAX - 1, INT_MAX}, {5, 0}}) {
    ProgressHook().Callback(0, position, max);
  }
  EXPECT_EQ(host.Texts,
            (std::vector<std::string>{"^.kBusy", "^.aBusy", "^.uBusy", "^.tBusy", "Busy"}));
}

TEST(Framework, AnotherThreadHasAProgressHookOfItsOwn) {
  FakeHost host;
  const BarePlug plug(host, 1);
  // The hook is looked up inside the new thread, as each thread sees its own. Joining at once
  // keeps the check within the test.
  std::thread([] { EXPECT_FALSE(ProgressHook().Callback); }).join();
  EXPECT_TRUE(ProgressHook().Callback);
}

TEST(Framework, HostItemsReplaceThoseOfTheLastOpening) {
  FakeHost host;
  const BarePlug plug(host, 1);
  TMenuItem menu;
  // The separator marks where the host's part begins, so \"stale\" stands for an item left by an
  // earlier opening.
  for (const wchar_t* caption : {L"&Reset", L"-", L"stale"}) {
    TMenuItem& item = menu.Add<TMenuItem>();
    item.Caption = caption;
    menu.Insert(-1, item);
  }
  host.MenuItems = {{"Grau", HostMenuFlag::Disabled}, {"Gewählt", HostMenuFlag::Checked}};
  std::intptr_t clicked = -1;
  plug.FillHostMenuItems(menu, 37, 2, [&](TComponent& item) { clicked = item.Tag; });

  EXPECT_EQ(host.Messages.back(), (Message{1, 18, 37, 2}));
  // \"&Reset\" and the separator stay and \"stale\" goes, which leaves 2 + 2 items.
  ASSERT_EQ(menu.Count(), 4);
  EXPECT_FALSE(menu.Item(1).Visible);
  EXPECT_FALSE(menu.Item(2).Enabled || menu.Item(2).Checked());
  EXPECT_TRUE(menu.Item(3).Enabled && menu.Item(3).Checked());
  EXPECT_EQ(menu.Item(3).Caption, L"Gewählt");
  menu.Item(3).Click();
  // Tag holds the index in the host's list, 1 for its second item, and not the position 3 in the
  // menu.
  EXPECT_EQ(clicked, 1);
}

TEST(Framework, HintsFollowThePointerToTheRightInstance) {
  FakeHost host;
  BarePlug first(host, 1), second(host, 2);
  const auto hinted = [&host](const Hint& hint) {
    // Hints arrive while messages are pumped, so the test waits for one instead of looking at
    // once.
    return PumpUntil([&] { return !host.Hints.empty() && host.Hints.back() == hint; });
  };
  first.Show(true);
  second.Show(true);
  // A disabled control must still give its hint.
  second.Knob->SetEnabled(false);
  second.PointAtKnob();
  EXPECT_TRUE(hinted({2, "^bKnob 2"}));

  // While a control holds the capture, moving over another knob changes no hint, even though it is
  // the capturing knob itself. The new hint comes once the capture is released.
  SetCaptureControl(first.Knob);
  first.PointAtKnob();
  PumpFor(100);
  EXPECT_EQ(host.LastHint(), "^bKnob 2");
  SetCaptureControl(nullptr);
  EXPECT_TRUE(hinted({1, "^bKnob 1"}));

  // A control that the form does not own still counts when it sits in the editor's window.
  Blank guest;
  guest.SetParent(&second.Form());
  // No instance owns this control and no editor window is known yet, so the hint falls to instance
  // 1. After EditorHandle is set below, the window that holds the control leads to instance 2.
  Application().DirectHint(&guest, L"nobody's");
  EXPECT_EQ(host.Hints.back(), Hint(1, "nobody's"));
  second.EditorHandle = second.Form().Handle();
  Application().DirectHint(&guest, L"guest");
  EXPECT_EQ(host.Hints.back(), Hint(2, "guest"));
}

TEST(Framework, TicksAndTrackingEndWithTheLastShownEditor) {
  FakeHost host;
  BarePlug hidden(host, 1);
  hidden.Show(true);
  // Shown twice but hidden once below: repeated messages must not add up.
  hidden.Show(true);
  auto* const released = new BarePlug(host, 2);
  released->Show(true);
  EXPECT_TRUE(PumpUntil([&] { return hidden.Ticks > 0 && released->Ticks > 0; }));

  // Sends the message without hiding the form, so the pointer does land on a visible knob below.
  // An unchanged hint then means that tracking has stopped.
  hidden.OnHostMessage(PLUGMSG_ShowEditor, 0, 0);
  // The instance deletes itself here, which is why it was made with new and is not touched again.
  released->ReleaseInstance();
  hidden.Ticks = 0;
  hidden.Knob->Hint = L"unseen";
  hidden.PointAtKnob();
  PumpFor(100);
  EXPECT_EQ(hidden.Ticks, 0);
  EXPECT_NE(Application().Hint(), L"unseen");
}

TEST(Plugin, TheSharedMenusComeBeforeTheFirstInstanceAndStayUntilUnload) {
  FreeSynthResModule();  // as before the first instance of the process
  FakeHost host;
  bool menusFirst = false;
  host.OnMessage = [&menusFirst](const Message& message) {
    // Looked up while the message is being answered, as a check after construction could not tell
    // which came first.
    if (message.Id == HOSTMSG_BeginCreate) menusFirst = HasSynthResModule();
  };
  auto* const first = new TTestPlug(1, host);
  EXPECT_TRUE(menusFirst) << "made before the framework's first message";
  TSynthResModule* const menus = &SynthResModule();
  EXPECT_EQ(menus->FTypeMenu.Items().Count(), 8);
  first->ReleaseInstance();

  ASSERT_TRUE(HasSynthResModule());
  auto* const second = new TTestPlug(2, host);
  // The same address shows that the second instance found the menus and did not build them again.
  EXPECT_EQ(&SynthResModule(), menus);
  second->ReleaseInstance();
  EXPECT_EQ(&SynthResModule(), menus);
}

}  // namespace
}  // namespace tidewell
