#pragma once
// The one form in which the game stores a date-time as text: ISO 8601 with seconds and the UTC
// offset ("2026-12-31T09:30:00+08:00"). Text that does not parse counts as absent.
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace engine {

// A Local or Unspecified value is written with the wall clock's current offset; Utc with +00:00.
std::string ToStoredText(const DateTime& value);
// Local time (Kind Local) for a text with a zone; a text without one is read as local time.
std::optional<DateTime> FromStoredText(std::string_view text);

}  // namespace engine
