#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/RecordFields.h"

// Turns a saved record into compact JSON text and back. Reading never fails: text that is
// not a JSON object (not JSON at all, null, an array) gives a new record, and fields of the
// wrong type keep their creation values; both are logged as warnings.
class DataConverter {
public:
    template <class Record>
    static std::string SerializeData(const Record& data) {
        return Compact(data.ToJson());
    }

    template <class Record>
    static Record LoadData(const std::string& data) {
        return TryLoadData<Record>(data).value_or(Record{});
    }

    // Absent when the text is not a JSON object at all.
    template <class Record>
    static std::optional<Record> TryLoadData(const std::string& data) {
        nlohmann::ordered_json json;
        if (!ParseRecord(data, Record::RecordName, json)) return std::nullopt;
        Record record;
        RecordFields fields(json);
        record.Read(fields);
        ReportProblems(Record::RecordName, fields.Problems());
        return record;
    }

    static std::string Compact(const nlohmann::ordered_json& json);

private:
    static bool ParseRecord(const std::string& data, const char* recordName, nlohmann::ordered_json& out);
    static void ReportProblems(const char* recordName, const std::vector<std::string>& problems);
};
