#pragma once
// The save file's codec and the record's JSON form as they were before the records listed their
// members once: the old code path the randomised comparison holds the new one to.

#include <string>
#include <string_view>

#include "progression/player_data_json.h"
#include "progression/save_file_format.h"

namespace padvinder::legacy {

[[nodiscard]] std::string EncodeSave(const PlayerDataSerializable& data);
[[nodiscard]] SaveFileFormat::Decoded DecodeSave(std::string_view bytes);
[[nodiscard]] std::string WriteJson(const PlayerDataSerializable& data);
[[nodiscard]] PlayerDataJson::Parsed ReadJson(std::string_view text);

}  // namespace padvinder::legacy
