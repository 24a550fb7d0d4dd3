#pragma once

#include <array>

#include "core/engine/patch.h"

namespace tidewell {

struct FilterName {
  const wchar_t* Short;  // on the type wheel
  const wchar_t* Long;   // in its menu and in hints
};

// In the order of FilterType.
inline constexpr std::array<FilterName, kFilterTypeCount> kFilterNames{{
    {L"OFF", L"Off"},
    {L"LP", L"Low pass"},
    {L"BP", L"Band pass"},
    {L"NOT", L"Notch"},
    {L"HP", L"High pass"},
    {L"LS", L"Low shelf"},
    {L"PK", L"Peaking"},
    {L"HS", L"High shelf"},
}};

}  // namespace tidewell
