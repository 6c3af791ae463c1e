/*
 * Collects form parts in order and encodes them when the body is asked for. One binary part
 * switches the whole form from URL encoding to multipart, for the body and the Content-Type alike.
 * The multipart boundary is kept between calls, so data() and headers() agree as long as no part
 * is added between them; a later part may force a new boundary.
 */
#include "platform/net/WWWForm.h"

#include <random>

namespace tb {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '*';
}

// Takes the byte unsigned, so that the shift gives an index from 0 to 15 even for bytes of 128 and
// up: the UTF-8 pair C3 A9 becomes "%C3%A9".
void AppendHex(std::string& out, unsigned char c) {
    static const char kDigits[] = "0123456789ABCDEF";
    out += '%';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
}

// Names and file names sit inside a quoted header value: a quote or a line break there
// would end the header early and let a field name write headers of its own.
std::string QuotedHeaderValue(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '"' || c == '\r' || c == '\n') {
            AppendHex(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The content type stands unquoted in its header line, so line breaks are dropped here rather than
// escaped.
std::string WithoutLineBreaks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string RandomBoundary() {
    static const char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device device;
    // sizeof counts the closing zero and the range includes both its ends, hence the 2: 63 - 2 =
    // 61 is the index of the last of the 62 characters.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kChars) - 2);
    std::string b = "----TowerbirdFormBoundary";
    for (int i = 0; i < 24; ++i) b += kChars[pick(device)];
    return b;
}

}  // namespace

void WWWForm::AddField(const std::string& fieldName, const std::string& value) {
    parts_.push_back({fieldName, value, {}, {}, false});
}

void WWWForm::AddBinaryData(const std::string& fieldName, std::vector<uint8_t> bytes, const std::string& fileName,
                            const std::string& mimeType) {
    parts_.push_back({fieldName, std::string(bytes.begin(), bytes.end()), fileName,
                      mimeType.empty() ? "application/octet-stream" : mimeType, true});
    hasBinary_ = true;
}

std::string WWWForm::UrlEncode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            AppendHex(out, c);
        }
    }
    return out;
}

std::string WWWForm::data() const { return hasBinary_ ? MultipartBody() : UrlEncodedBody(); }

std::map<std::string, std::string> WWWForm::headers() const {
    if (hasBinary_) return {{"Content-Type", "multipart/form-data; boundary=" + Boundary()}};
    return {{"Content-Type", "application/x-www-form-urlencoded"}};
}

std::string WWWForm::UrlEncodedBody() const {
    std::string body;
    for (const Part& p : parts_) {
        // Even a part with an empty name and value leaves a "=", so an empty body means that this
        // is the first part.
        if (!body.empty()) body += '&';
        body += UrlEncode(p.name) + "=" + UrlEncode(p.value);
    }
    return body;
}

std::string WWWForm::MultipartBody() const {
    const std::string& boundary = Boundary();
    std::string body;
    for (const Part& p : parts_) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + QuotedHeaderValue(p.name) + "\"";
        if (p.binary) {
            body += "; filename=\"" + QuotedHeaderValue(p.fileName) + "\"\r\n";
            body += "Content-Type: " + WithoutLineBreaks(p.mimeType);
        }
        // The blank line ends the part's headers. The line break after the value belongs to the
        // next boundary, not to the value, so binary bytes arrive unchanged.
        body += "\r\n\r\n" + p.value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

const std::string& WWWForm::Boundary() const {
    // Tested again on each call, because parts may have been added since the boundary was drawn.
    auto clashes = [&] {
        for (const Part& p : parts_)
            if (p.value.find(boundary_) != std::string::npos || p.name.find(boundary_) != std::string::npos) return true;
        return false;
    };
    while (boundary_.empty() || clashes()) boundary_ = RandomBoundary();
    return boundary_;
}

}  // namespace tb
