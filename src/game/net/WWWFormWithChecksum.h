#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/WWWForm.h"

namespace tb::game {

// A name and a value of any kind, for callers that gather fields before building a
// form. The form itself does not use it.
struct Field {
    Field(std::string fieldName, std::any value) : fieldName(std::move(fieldName)), value(std::move(value)) {}
    std::string ToString() const { return {}; }

    std::string fieldName;
    std::any value;
};

// The fields of a request to the game's web service, kept three ways: as the body that
// is sent (`wwwForm`), by name (`fields`), and as the canonical text `urlParams` that
// the service checks: the header "Kelchksum" is the MD5 of that text followed by the
// shared secret (KelPostServer::secret), which proves the request comes from the game.
class WWWFormWithChecksum {
public:
    WWWFormWithChecksum();

    // Every field added so far by name; a name added again replaces its value here.
    nlohmann::json fields;
    // "name=value" per field added, in order, joined by "&", never escaped; a name added
    // again occurs again.
    std::string urlParams;
    // Free text for the caller; the form never reads it.
    std::string action;
    WWWForm wwwForm;

    void AddField(const std::string& fieldName, const std::string& value);
    void AddField(const std::string& fieldName, const char* value) { AddField(fieldName, std::string(value)); }
    void AddField(const std::string& fieldName, int value);
    // A binary part of the body only: the checksum does not cover it.
    void AddBindaryData(const std::string& fieldName, std::vector<uint8_t> bytes, const std::string& fileName,
                        const std::string& mimeType);

    // Exactly "Content-Type" = "application/json" and "Kelchksum" = the checksum.
    std::map<std::string, std::string> GetHeaders() const;
    // The encoded body of `wwwForm`.
    std::string GetData() const;
    // No text when the field is missing; a number field reads as its decimal text.
    std::optional<std::string> GetFieldStringValue(const std::string& fieldName) const;
    // 0 when the field is missing or not a number.
    int GetFieldIntValue(const std::string& fieldName) const;
    // "?" + urlParams, for log lines.
    std::string GetDebugURL() const;

private:
    const nlohmann::json* GetFieldNode(const std::string& fieldName) const;
    std::string GetFieldsJson() const;
    void AppendUrlParam(const std::string& fieldName, const std::string& text);
};

}  // namespace tb::game
