// The saved records read from the text stored in the settings file: any text gives a record
// (or, for the skins record, none) without a crash, and whatever is read writes back to a
// text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "persistence/CustomizationData.h"
#include "persistence/DataConverter.h"
#include "persistence/GameData.h"

namespace {
template <class Record>
void RoundTrip(const std::string& text) {
    const auto record = DataConverter::TryLoadData<Record>(text);
    const Record loaded = DataConverter::LoadData<Record>(text);
    if (!record) return;
    const std::string written = DataConverter::SerializeData(*record);
    Fuzz::Require(written == DataConverter::SerializeData(loaded), "TryLoadData and LoadData agree");
    // The first write may replace broken UTF-8; from then on the text is a fixed point.
    const auto again = DataConverter::TryLoadData<Record>(written);
    Fuzz::Require(again.has_value(), "a written record reads back");
    Fuzz::Require(DataConverter::SerializeData(*again) == written, "a written record reads back unchanged");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::MuteLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<GameData>(text);
    RoundTrip<CustomizationData>(text);
    return 0;
}
