/*
 * Collects request fields and signs them. A text or integer field goes into the body, the by-name
 * lookup and the checksum text together, so the three agree; GetHeaders then hashes the checksum
 * text with the shared secret appended. Since the hash is computed on each call, ask for the
 * headers after the last AddField.
 */
#include "game/net/WWWFormWithChecksum.h"

#include "game/net/KelPostServer.h"
#include "game/net/MD5Tool.h"

namespace tb::game {

// Starts as an empty object, not JSON null, so a form without fields dumps as {}.
WWWFormWithChecksum::WWWFormWithChecksum() : fields(nlohmann::json::parse("{}")) {}

void WWWFormWithChecksum::AddField(const std::string& fieldName, const std::string& value) {
    wwwForm.AddField(fieldName, value);
    fields[fieldName] = value;
    AppendUrlParam(fieldName, value);
}

void WWWFormWithChecksum::AddField(const std::string& fieldName, int value) {
    const std::string text = std::to_string(value);
    wwwForm.AddField(fieldName, text);
    // Stored as a number, not as text: GetFieldIntValue reads 5 back from here, but gives 0 for a
    // field added as the text "5".
    fields[fieldName] = value;
    AppendUrlParam(fieldName, text);
}

void WWWFormWithChecksum::AddBindaryData(const std::string& fieldName, std::vector<uint8_t> bytes,
                                         const std::string& fileName, const std::string& mimeType) {
    wwwForm.AddBinaryData(fieldName, std::move(bytes), fileName, mimeType);
}

void WWWFormWithChecksum::AppendUrlParam(const std::string& fieldName, const std::string& text) {
    // Adding a = 1 and then b = "x" gives "a=1&b=x"; the reverse order gives another text and so
    // another checksum.
    if (!urlParams.empty()) urlParams += "&";
    urlParams += fieldName + "=" + text;
}

std::map<std::string, std::string> WWWFormWithChecksum::GetHeaders() const {
    return {{"Content-Type", "application/json"},
            {"Kelchksum", MD5Tool::md5(urlParams + KelPostServer::secret().value())}};
}

std::string WWWFormWithChecksum::GetData() const { return wwwForm.data(); }

std::optional<std::string> WWWFormWithChecksum::GetFieldStringValue(const std::string& fieldName) const {
    const nlohmann::json* node = GetFieldNode(fieldName);
    if (!node) return std::nullopt;
    // dump() would put quotes around a string, so strings are taken out directly.
    return node->is_string() ? node->get<std::string>() : node->dump();
}

int WWWFormWithChecksum::GetFieldIntValue(const std::string& fieldName) const {
    const nlohmann::json* node = GetFieldNode(fieldName);
    return node && node->is_number_integer() ? node->get<int>() : 0;
}

std::string WWWFormWithChecksum::GetDebugURL() const { return "?" + urlParams; }

const nlohmann::json* WWWFormWithChecksum::GetFieldNode(const std::string& fieldName) const {
    auto it = fields.find(fieldName);
    return it == fields.end() ? nullptr : &*it;
}

std::string WWWFormWithChecksum::GetFieldsJson() const { return fields.dump(); }

}  // namespace tb::game
