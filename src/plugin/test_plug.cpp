/*
 * Joins the delay engine, the editor form and the host in one instance. Host calls arrive at the
 * overrides, which hand state, tempo, parameters and audio to the engine. The engine shows its
 * values through the setters that forward to the form, and the editor reaches the host through
 * ParamEdited and the menu calls. The base class and the engine are built before the constructor's
 * body makes the form.
 */
#include "plugin/test_plug.h"

#include <bit>

#include "core/base/win32.h"
#include <objidl.h>

#include "core/base/host_turn.h"
#include "editor/synth_editor_form.h"
#include "editor/synth_res_module.h"
#include "plugin/exception_barrier.h"

namespace tidewell {
namespace {

// LongName also names the data folder, through DataFolderName, so changing it changes where that
// folder is looked for.
constexpr TPlugInfo kInfo{.InterfaceVersion = 1,
                          .LongName = "Nolvo tidewell",
                          .ShortName = "Tidewell",
                          .Flags = 0x00400000,
                          .ParamCount = kParamCount};

// A stream may deliver in pieces.
bool ReadWhole(IStream& stream, std::span<std::byte> rest) {
  while (!rest.empty()) {
    ULONG count = 0;
    const HRESULT result = stream.Read(rest.data(), static_cast<ULONG>(rest.size()), &count);
    // A read of 0 bytes would otherwise repeat for ever, and a count above what was asked for
    // would break subspan. If 10 bytes are wanted and come as 6 and 4, rest shrinks from 10 to 4
    // to 0.
    if (FAILED(result) || count == 0 || count > rest.size()) return false;
    rest = rest.subspan(count);
  }
  return true;
}

}  // namespace

SharedMenusFirst::SharedMenusFirst() { CreateSynthResModule(); }

TTestPlug::TTestPlug(std::int64_t tag, TPlugHost& host) : TNativeNolvoPlug(tag, host) {
  Info = &kInfo;
  // EditorPlug is a private base, so the conversion has to be made here; make_unique has no access
  // to it.
  editorForm_ = std::make_unique<TSynthEditorForm>(static_cast<EditorPlug&>(*this));
  // The whole refresh, enable buttons too: the form leaves bank 1's button up, which would show
  // that running bank as off.
  engine_.RefreshEditor();
  // Sent last, when the engine and the form both stand.
  SendToHost(HOSTMSG_EndCreate, 0, 1);
}

void TTestPlug::ReleaseInstance() noexcept {
  // Nothing of this object may be used after the base call that follows, as it ends in deleting
  // the object.
  engine_.FreeSignalBuffers();
  TNativeNolvoPlug::ReleaseInstance();
}

std::int64_t TTestPlug::OnHostMessage(TPlugMessage id, std::int32_t index,
                                      std::int64_t value) noexcept {
  const std::int64_t answer = TNativeNolvoPlug::OnHostMessage(id, index, value);
  // Any other answer than 0 means that the base has dealt with the message. Showing the editor
  // answers 0, so the base lists the editor first and HandleMessage then opens its window. The
  // host gets the base's answer either way.
  if (answer == 0) ExceptionBarrier([&] { HandleMessage(id, value); });
  return answer;
}

void TTestPlug::HandleMessage(TPlugMessage id, std::int64_t value) {
  switch (id) {
    case PLUGMSG_ShowEditor: EditorHandle = Editor().ShowIn(reinterpret_cast<HWND>(value)); break;
    case PLUGMSG_RenderFlags:
      engine_.SetForcedOversampling(value & kRenderForceOversampling);
      break;
    case PLUGMSG_Reset: engine_.ResetAllBanks(); break;
    case PLUGMSG_MaxBlockLength: engine_.SetMaxBlock(Saturated(value)); break;
    case PLUGMSG_SampleRate: engine_.SetSampleRate(Saturated(value)); break;
    default: break;
  }
}

void TTestPlug::PersistState(IStream* stream, std::int32_t save) noexcept {
  if (stream) ExceptionBarrier([&] { save ? SaveState(*stream) : LoadState(*stream); });
}

void TTestPlug::SaveState(IStream& stream) const {
  const StateRecord record = engine_.SaveState();
  ForEachStateWrite(record, [&](std::span<const std::byte> piece) {
    stream.Write(piece.data(), static_cast<ULONG>(piece.size()), nullptr);
  });
}

void TTestPlug::LoadState(IStream& stream) {
  StateRecord record;
  const std::span<std::byte> whole(record);
  // The version is read and checked before the rest. The engine sees the record only when it is
  // complete, so a short stream or an unreadable version leaves the engine's state as it was.
  if (ReadWhole(stream, whole.first<kStateVersionSize>()) &&
      IsReadableVersion(whole.first<kStateVersionSize>()) &&
      ReadWhole(stream, whole.subspan<kStateVersionSize>())) {
    engine_.LoadState(record);
  }
}

// Names come back cut to fit and always closed by a zero: copy returns the number of bytes
// written, which is the place for the terminator. A name of 3 bytes puts it at name[3], and an
// overlong one at name[kLongestName - 1], the last byte.
void TTestPlug::QueryName(std::int32_t section, std::int32_t index, std::int32_t /*value*/,
                          char* name) noexcept {
  // A negative index has no control to name it, and a nil buffer would be written.
  if (section != kParameterNames || index < 0 || !name) return;
  // From "Delay 10 - Feedback filter resonance / bandwidth" on, a whole name would overrun the
  // host's buffer of kLongestName bytes.
  ExceptionBarrier([&] { name[ParameterName(index).copy(name, kLongestName - 1)] = '\0'; });
}

std::int32_t TTestPlug::OnHostEvent(TPlugEvent id, std::int32_t value) noexcept {
  TNativeNolvoPlug::OnHostEvent(id, value);
  // The integer carries the bits of a float, so it is reinterpreted, not converted: 1124073472, or
  // 0x43000000, is a tempo of 128.0.
  if (id == PLUGEVT_Tempo) ExceptionBarrier([&] { engine_.SetTempo(std::bit_cast<float>(value)); });
  return 0;
}

std::int32_t TTestPlug::AccessParameter(std::int32_t index, std::int32_t value,
                                        TParamAccessFlags flags) noexcept {
  return ExceptionBarrier([&] { return engine_.AccessParameter(index, value, flags); });
}

void TTestPlug::RenderEffect(const TStereoFrame32* source, TStereoFrame32* dest,
                             std::int32_t length) noexcept {
  engine_.RenderEffect(source, dest, length);
}

// The constructor puts a TSynthEditorForm there, which makes the cast valid. The form must exist,
// so the setters below may run only after it is made and before Withdraw frees it.
TSynthEditorForm& TTestPlug::Editor() const { return static_cast<TSynthEditorForm&>(*editorForm_); }

void TTestPlug::SetKnobValue(ParamKind kind, int value) { Editor().SetKnobValue(kind, value); }
void TTestPlug::SetOversamplingButton(bool down) { Editor().SetOversamplingButton(down); }
void TTestPlug::LoadBankControls() { Editor().LoadBankControls(); }
void TTestPlug::UpdateEnableButtons() { Editor().UpdateEnableButtons(); }
void TTestPlug::UpdateRoutingIndicators() { Editor().UpdateRoutingIndicators(); }
void TTestPlug::RepaintBankSelector() { Editor().RepaintBankSelector(); }

void TTestPlug::ParamEdited(int index, int value) {
  const HostTurn turn;
  Host->ParamEdited(Tag, index, value);
}

void TTestPlug::FillHostMenuItems(TMenuItem& menu, int paramIndex, int keepCount,
                                  const TNotifyEvent& onClick) const {
  // Qualified with the class, since a plain call would come straight back to this override.
  TNativeNolvoPlug::FillHostMenuItems(menu, paramIndex, keepCount, onClick);
}

void TTestPlug::HostMenuItemClicked(int paramIndex, int number) {
  // The number is the one under which FillHostMenuItems asked for the item, not its place in the
  // menu. After 5 kept items, the host's item 0 stands sixth.
  SendToHost(HOSTMSG_MenuItemClicked, paramIndex, number);
}

}  // namespace tidewell
