#pragma once
// The JSON files the service stand-ins keep in the data folder (game_services.json,
// notifications.json, analytics.jsonl). Internal to engine/sdk.
#include <nlohmann/json.hpp>
#include <string>

namespace eng::sdk::detail {

// <data-dir>/<name>; "" when the runtime has no data folder (nothing is kept then).
std::string DataPath(const std::string& name);
// Reads a JSON object file. A missing file gives an empty object; a damaged one logs one line,
// is moved aside to <path>.damaged (so nothing stored is lost) and gives an empty object.
nlohmann::json ReadObjectFile(const std::string& path);
// Writes through a temporary file and a rename; a failure logs one line.
bool WriteObjectFile(const std::string& path, const nlohmann::json& doc);
// Appends one line; a failure logs one line.
bool AppendLine(const std::string& path, const std::string& line);
// Seconds since 1970 on the wall clock, or the time TestControl::SetWallClock set.
double WallNow();

}  // namespace eng::sdk::detail
