#pragma once

// The pictures that the editor draws itself: the cells of its selectors and two small buttons. Each
// runs while its control is being painted.

#include "controls/selectors/selector.h"

namespace tidewell {

struct Cell {
  int Number = 0;  // from 0
  bool Selected = false;
  TRect Rect;
};

enum class BankStatus { Disabled, Enabled, Soloed };

// A tab with the bank's number.
void DelaySelectPaintCell(TCustomSelector& selector, const Cell& cell, BankStatus status);

// A filter's number of stages.
void InFModeSelectPaintCell(TCustomSelector& selector, const Cell& cell);

// A light, lit by `fade` 256ths, and the delay mode's name.
void DelModeSelectPaintCell(TCustomSelector& selector, const Cell& cell, int fade);

// A "T", in a frame or on a plate.
void DelTempoBtnPaint(TCustomSelector& button);

// Bars that step down like echoes. When the first echo is left alone, it stands as tall as the dry
// sound.
void PostFirstBtnPaint(TCustomSelector& button);

}  // namespace tidewell
