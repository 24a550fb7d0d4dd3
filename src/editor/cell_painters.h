#pragma once

// The pictures that the editor draws itself: the cells of its selectors and two small buttons. Each
// runs while its control is being painted.

#include "controls/selectors/selector.h"

namespace tidewell {

struct Cell {
  int Number = 0;   // from 0
  float Level = 0;  // of selection: 0 not selected, 1 selected
  TRect Rect;

  // The colour row that the cell takes: 0 or 1.
  int Shade() const { return Round(Level); }
};

enum class BankStatus { Disabled, Enabled, Soloed };

// A tab with the bank's number.
void DelaySelectPaintCell(TCustomSelector& selector, const Cell& cell, BankStatus status);

// A filter's number of stages.
void InFModeSelectPaintCell(TCustomSelector& selector, const Cell& cell);

// A light, lit by `fade` 256ths, and the delay mode's name beside it.
void DelModeSelectPaintCell(TCustomSelector& selector, const Cell& cell, int fade);

// A "T", in a frame or on a plate.
void DelTempoBtnPaint(TCustomSelector& button);

// Bars that step down like decaying echoes. Down, a fifth bar shows and the first two stand equally
// tall: the first echo is left as it is.
void PostFirstBtnPaint(TCustomSelector& button);

}  // namespace tidewell
