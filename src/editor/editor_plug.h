#pragma once

#include <string_view>

#include "platform/gui/component.h"

namespace tidewell {

class DelayEngine;
class TMenuItem;

// All that the editor sees of its plug-in instance: the engine, and a few ways to the host. A host
// may answer an edit with anything, even by releasing the instance and its editor.
class EditorPlug {
 public:
  virtual DelayEngine& Engine() = 0;

  virtual void ParamEdited(int index, int value) = 0;
  virtual void PostHintText(std::string_view utf8) = 0;

  // Replaces all but the first `keepCount` items of `menu` by the host's items for a parameter.
  // Each has its number for a Tag, by which the host is told of a click.
  virtual void FillHostMenuItems(TMenuItem& menu, int paramIndex, int keepCount,
                                 const TNotifyEvent& onClick) const = 0;
  virtual void HostMenuItemClicked(int paramIndex, int number) = 0;

 protected:
  ~EditorPlug() = default;
};

}  // namespace tidewell
