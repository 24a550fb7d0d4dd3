#pragma once

// The binary interface between a host and the plug-in. Table positions and field offsets are fixed,
// so neither object has a virtual destructor and the reserved members stay where they are.
// Texts are zero-terminated UTF-8. RenderEffect runs on the host's audio thread, everything else on
// its GUI thread.

#include <cstddef>
#include <cstdint>

#include "abi/audio.h"
#include "abi/flags.h"

struct HWND__;
struct IStream;

namespace tidewell {

// From the host to the plug-in. Any other number is answered with 0.
enum TPlugMessage : std::int32_t {
  PLUGMSG_ShowEditor = 0,      // value: the window to show it in, or 0 to hide it
  PLUGMSG_RenderFlags = 1,     // value: kRenderForceOversampling or not
  PLUGMSG_Reset = 2,           // silences whatever still sounds
  PLUGMSG_MaxBlockLength = 3,  // value: frames
  PLUGMSG_SampleRate = 4,      // value: Hz
  PLUGMSG_MenuNavigate = 23,   // index and value steer the open menu; answers 0 without one
  PLUGMSG_EditorImage = 35,    // value: a TEditorImageRequest
};

inline constexpr std::int64_t kRenderForceOversampling = 2;

enum TPlugEvent : std::int32_t {
  PLUGEVT_Tempo = 0,   // value: the bits of a float, in beats per minute
  PLUGEVT_Stored = 1,  // the value is kept and has no effect
};

// From the plug-in to the host. A host may answer every one of them with 0.
enum THostMessage : std::int32_t {
  HOSTMSG_MenuItemClicked = 0,  // index: the parameter; value: the number of the host's item
  HOSTMSG_BeginCreate = 13,
  HOSTMSG_GetMenuItem = 18,  // index and value likewise; answers a THostMenuItem, 0 past the last
  HOSTMSG_Text = 22,         // value: a progress text
  HOSTMSG_GetInstanceText = 29,  // answers a text
  HOSTMSG_EndCreate = 33,        // value: 1
  HOSTMSG_GetMainWindow = 46,    // answers a window
  HOSTMSG_Idle = 59,
  HOSTMSG_GetPathManager = 71,  // answers an opaque pointer
  HOSTMSG_SideInputs = 72,
  HOSTMSG_SideOutputs = 73,
};

inline constexpr std::int32_t kParameterNames = 0;  // the one section that QueryName answers
inline constexpr std::size_t kLongestName = 48;     // in bytes, with the terminator

#pragma pack(push, 1)
struct TPlugInfo {
  std::int32_t InterfaceVersion;
  const char* LongName;
  const char* ShortName;
  std::uint32_t Flags;
  std::int32_t ParamCount;
  std::byte Reserved[132];
};
#pragma pack(pop)
static_assert(sizeof(TPlugInfo) == 160);

// The picture arrives as blue, green and red bytes, bottom row first, with no padding.
struct TEditorImageRequest {
  std::uint8_t* Pixels = nullptr;  // room for MaxWidth × MaxHeight
  std::int32_t MaxWidth = 0;
  std::int32_t MaxHeight = 0;
  std::int32_t Reserved = 0;
  std::int32_t Width = 0;  // the size drawn; a request that comes with a width is ignored
  std::int32_t Height = 0;
};
static_assert(offsetof(TEditorImageRequest, Width) == 20);

enum class HostMenuFlag : std::uint32_t { Disabled = 1, Checked = 2 };

struct THostMenuItem {
  const char* Caption = nullptr;
  tidewell::Flags<HostMenuFlag> Flags;
};

class TPlugHost {
 public:
  virtual std::int64_t HostMessage(std::int64_t tag, THostMessage id, std::int64_t index,
                                   std::int64_t value) = 0;

  // The user has changed a parameter in the editor; the engine gets the value afterwards.
  virtual void ParamEdited(std::int64_t tag, std::int32_t index, std::int32_t value) = 0;

  // The text may begin with format codes, such as "^b^a", and lasts only for the call.
  virtual void ShowHostHint(std::int64_t tag, const char* text) = 0;

  virtual void Reserved3() {}
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  virtual void Reserved6() {}

  // Between these RenderEffect does not run. They nest, so the host counts them.
  virtual void LockProcessing() = 0;
  virtual void UnlockProcessing() = 0;

  std::byte Reserved[8]{};
  HWND__* OwnerWindow = nullptr;  // owns the plug-in's top-level windows

 protected:
  ~TPlugHost() = default;
};
static_assert(sizeof(TPlugHost) == 24);

class TNolvoPlug {
 public:
  // The only way to delete the object.
  virtual void ReleaseInstance() noexcept = 0;

  virtual std::int64_t OnHostMessage(TPlugMessage id, std::int32_t index,
                                     std::int64_t value) noexcept = 0;
  virtual void Reserved2() noexcept {}

  // Writes the state when `save` is not 0, and reads it otherwise.
  virtual void PersistState(IStream* stream, std::int32_t save) noexcept = 0;

  // `name` has room for kLongestName. It is left alone when there is no such name.
  virtual void QueryName(std::int32_t section, std::int32_t index, std::int32_t value,
                         char* name) noexcept = 0;

  virtual std::int32_t OnHostEvent(TPlugEvent id, std::int32_t value) noexcept = 0;
  virtual std::int32_t AccessParameter(std::int32_t index, std::int32_t value,
                                       TParamAccessFlags flags) noexcept = 0;
  virtual void RenderEffect(const TStereoFrame32* source, TStereoFrame32* dest,
                            std::int32_t length) noexcept = 0;

  virtual void Reserved8() noexcept {}
  virtual void Reserved9() noexcept {}
  virtual void Reserved10() noexcept {}
  virtual void Reserved11() noexcept {}
  virtual void Reserved12() noexcept {}
  virtual void Reserved13() noexcept {}
  virtual void Reserved14() noexcept {}
  virtual void Reserved15() noexcept {}
  virtual void Reserved16() noexcept {}
  virtual void Reserved17() noexcept {}
  virtual void Reserved18() noexcept {}
  virtual void Reserved19() noexcept {}

  std::int64_t Tag = 0;  // the host's own name for this instance
  const TPlugInfo* Info = nullptr;
  HWND__* EditorHandle = nullptr;  // set by every PLUGMSG_ShowEditor
  std::byte Reserved[136]{};
  TPlugHost* Host = nullptr;

 protected:
  ~TNolvoPlug() = default;
};
static_assert(sizeof(TNolvoPlug) == 176);

// The library's one export. It answers none when the instance cannot be built.
using TCreatePlugInstance = TNolvoPlug*(TPlugHost* host, std::int64_t tag);
inline constexpr char kCreatePlugInstanceName[] = "CreatePlugInstance";

}  // namespace tidewell
