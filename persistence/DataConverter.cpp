/*
 * Does the parts of record conversion that are the same for every record type. TryLoadData first
 * has ParseRecord turn the text into an object, lets the record read its fields, then passes the
 * names it collected to ReportProblems.
 */
#include "persistence/DataConverter.h"

#include "platform/Log.h"

// Indent -1 keeps the text on one line. Without the replace handler, dump throws on a string that
// is not valid UTF-8.
std::string DataConverter::Compact(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool DataConverter::ParseRecord(const std::string& data, const char* recordName, nlohmann::ordered_json& out) {
    // With exceptions off, a syntax error comes back as a discarded value. That case is tested
    // first because a discarded value is not an object either and would get the less exact
    // message.
    out = nlohmann::ordered_json::parse(data, nullptr, false);
    const char* problem = out.is_discarded() ? "is not valid JSON"
                          : out.is_null()    ? "is null"
                          : !out.is_object() ? "is not a JSON object"
                                             : nullptr;
    if (problem == nullptr) return true;
    Platform::Log::Warning(std::string("The saved ") + recordName + " record " + problem +
                           "; a new record is used");
    return false;
}

void DataConverter::ReportProblems(const char* recordName, const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    std::string names;
    for (const std::string& name : problems) names += (names.empty() ? "" : ", ") + name;
    Platform::Log::Warning(std::string("The saved ") + recordName + " record has unreadable fields (" + names +
                           "); they keep their new values");
}
