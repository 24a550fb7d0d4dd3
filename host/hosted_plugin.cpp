/*
 * Loads the plug-in's library, makes one instance with this object as its host, and turns
 * settings, states, sound and editor requests into calls on that instance. The instance calls back
 * too: a text it posts goes through ShowHostHint to ShowHint, which keeps the latest in hint_ for
 * ParamText to pick up. Settings come first, then Prepare, then Render, which holds the same lock
 * that the instance can take through its host.
 */
#include "host/hosted_plugin.h"

#include <array>
#include <bit>
#include <cstring>
#include <iterator>

#include <objidl.h>
#include <shlwapi.h>

namespace tidewell {
namespace {

constexpr THostMenuItem kMenuItems[] = {{"First host item"}, {"Second host item"}};

// A state begins with its version. The plug-in passes over older ones without a word.
constexpr std::int32_t kOldestStateVersion = 15;

// Starts from the running program's full path, so the current directory plays no part:
// C:\audio\host.exe gives C:\audio\Tidewell_x64.dll. The oversized buffer is cut to the length
// that was written.
Path LibraryPath() {
  std::wstring program(UNICODE_STRING_MAX_CHARS, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), UNICODE_STRING_MAX_CHARS));
  return Path(program).replace_filename("Tidewell_x64.dll");
}

auto MemoryStream(std::string_view contents = {}) {
  const auto release = [](IStream* stream) { stream->Release(); };
  IStream* const stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(contents.data()),
                                            static_cast<UINT>(contents.size()));
  if (!stream) throw std::bad_alloc();
  return std::unique_ptr<IStream, decltype(release)>(stream);
}

}  // namespace

HostedPlugin::HostedPlugin(HWND mainWindow) {
  OwnerWindow = mainWindow;
  const Path path = LibraryPath();
  library_.reset(LoadLibraryW(path.c_str()));
  if (!library_) throw FileError(path, "cannot be loaded");
  const auto create =
      std::bit_cast<TCreatePlugInstance*>(GetProcAddress(library_.get(), kCreatePlugInstanceName));
  // A missing export leaves plug_ empty and ends in the same error as a refused instance. library_
  // is declared before plug_, so the instance is released while its code is still loaded.
  if (create) plug_.reset(create(this, 0));
  if (!plug_) throw FileError(path, "gives no plug-in");
}

std::string HostedPlugin::ParamName(int index) {
  char name[kLongestName] = "";
  plug_->QueryName(kParameterNames, index, 0, name);
  return name;
}

int HostedPlugin::ParamValue(int index) { return plug_->AccessParameter(index, 0, PA_GET); }

std::string HostedPlugin::ParamText(int index) {
  // The text arrives through ShowHostHint during the call below, not as its result. Clearing first
  // gives a parameter without a text an empty string instead of the previous hint.
  hint_.clear();
  plug_->AccessParameter(index, 0, {PA_GET, PA_HINT});
  return hint_;
}

void HostedPlugin::SetParam(int index, int value) {
  using std::to_string;
  if (index < 0 || index >= ParamCount()) {
    throw std::out_of_range("there is no parameter " + to_string(index) + ": they run from 0 to " +
                            to_string(ParamCount() - 1));
  }
  // Neither call has PA_SET, so they only ask: the two ends of the normalized scale, 0 and 65536,
  // come back in the parameter's own units.
  const int lowest = plug_->AccessParameter(index, 0, PA_NORMALIZED);
  const int highest = plug_->AccessParameter(index, kNormalizedMax, PA_NORMALIZED);
  if (value < lowest || value > highest) {
    throw std::out_of_range("parameter " + to_string(index) + " (" + ParamName(index) +
                            ") takes values from " + to_string(lowest) + " to " +
                            to_string(highest));
  }
  plug_->AccessParameter(index, value, {PA_SET, PA_UPDATE_KNOB});
}

std::string HostedPlugin::State() {
  const auto stream = MemoryStream();
  plug_->PersistState(stream.get(), true);
  ULARGE_INTEGER size{};
  IStream_Size(stream.get(), &size);
  std::string state(size.LowPart, '\0');
  // Writing left the position at the end, so the stream has to be reset before it is read. A
  // failed size query leaves zero and ends here too.
  if (state.empty() || FAILED(IStream_Reset(stream.get())) ||
      FAILED(IStream_Read(stream.get(), state.data(), size.LowPart))) {
    throw std::runtime_error("the plug-in gives no state");
  }
  return state;
}

void HostedPlugin::LoadState(const Path& path) {
  // The plug-in reports nothing, so the file is held against a state of its own making.
  std::ifstream file = OpenInput(path);
  // Gives the expected length as well as the buffer: a file one byte short fails the read, and one
  // byte too many is found by peek().
  std::string state = State();
  if (!file.read(state.data(), std::ssize(state)) || file.peek() != EOF) {
    throw FileError(path, "not a Tidewell state file");
  }
  std::int32_t version = 0;
  std::memcpy(&version, state.data(), sizeof version);
  if (version < kOldestStateVersion) throw FileError(path, "the state is too old to be loaded");
  plug_->PersistState(MemoryStream(state).get(), false);
}

void HostedPlugin::SaveState(const Path& path) {
  OutputFile file(path);
  file.Stream() << State();
  file.Commit();
}

void HostedPlugin::SetTempo(float beatsPerMinute) {
  // The float's bits travel in the integer argument, not its rounded value: 140 goes as
  // 0x430C0000.
  plug_->OnHostEvent(PLUGEVT_Tempo, std::bit_cast<std::int32_t>(beatsPerMinute));
}

void HostedPlugin::Prepare(int sampleRate) {
  plug_->OnHostMessage(PLUGMSG_SampleRate, 0, sampleRate);
  plug_->OnHostMessage(PLUGMSG_MaxBlockLength, 0, kBlockLength);
  plug_->OnHostMessage(PLUGMSG_RenderFlags, 0, 0);

  // A block makes the plug-in work out its gains; the reset ends their glide.
  std::array<TStereoFrame32, kBlockLength> silence{}, ignored;
  Render(silence, ignored);
  plug_->OnHostMessage(PLUGMSG_Reset, 0, 0);
}

void HostedPlugin::Render(std::span<const TStereoFrame32> source, std::span<TStereoFrame32> dest) {
  // The instance may lock again on this thread through LockProcessing, hence a recursive mutex;
  // other threads wait. The length comes from source alone, so dest needs room for at least as
  // many frames.
  const std::lock_guard lock(processing_);
  plug_->RenderEffect(source.data(), dest.data(), static_cast<std::int32_t>(source.size()));
}

SIZE HostedPlugin::ShowEditor(HWND parent) {
  plug_->OnHostMessage(PLUGMSG_ShowEditor, 0, reinterpret_cast<std::int64_t>(parent));
  RECT bounds;
  if (!GetWindowRect(plug_->EditorHandle, &bounds)) {
    throw std::runtime_error("the plug-in shows no editor");
  }
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void HostedPlugin::HideEditor() { plug_->OnHostMessage(PLUGMSG_ShowEditor, 0, 0); }

void HostedPlugin::DrawEditor(TEditorImageRequest& request) {
  plug_->OnHostMessage(PLUGMSG_EditorImage, 0, reinterpret_cast<std::int64_t>(&request));
  if (request.Width < 1 || request.Height < 1) {
    throw std::runtime_error("the plug-in draws no editor");
  }
}

std::int64_t HostedPlugin::HostMessage(std::int64_t, THostMessage id, std::int64_t index,
                                       std::int64_t value) {
  const THostMenuItem* const item =
      value >= 0 && value < std::ssize(kMenuItems) ? &kMenuItems[value] : nullptr;
  switch (id) {
    case HOSTMSG_GetMainWindow: return reinterpret_cast<std::int64_t>(OwnerWindow);
    case HOSTMSG_GetMenuItem: return reinterpret_cast<std::int64_t>(item);
    case HOSTMSG_MenuItemClicked:
      if (item) ShowHint(item->Caption + (": " + ParamName(static_cast<int>(index))));
      return 0;
    default: return 0;
  }
}

// "^a^bGain" is shown as "Gain". A lone caret at the end stays, because a step of two would pass
// the terminator.
void HostedPlugin::ShowHostHint(std::int64_t, const char* text) {
  // A format code is a caret and a letter. They mean nothing to this host.
  while (text[0] == '^' && text[1] != '\0') text += 2;
  ShowHint(text);
}

void HostedPlugin::ShowHint(std::string text) {
  hint_ = std::move(text);
  if (OnHint) OnHint(hint_);
}

}  // namespace tidewell
