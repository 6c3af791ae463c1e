#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tb {

// A web form as it is sent: text fields as a standard URL-encoded body
// ("application/x-www-form-urlencoded"), or, once a binary part was added, a
// multipart body ("multipart/form-data") holding every field in the order added.
class WWWForm {
public:
    void AddField(const std::string& fieldName, const std::string& value);
    void AddBinaryData(const std::string& fieldName, std::vector<uint8_t> bytes, const std::string& fileName,
                       const std::string& mimeType);

    // The encoded body.
    std::string data() const;
    // The body's own header: "Content-Type" with the multipart boundary where there is one.
    std::map<std::string, std::string> headers() const;
    bool multipart() const { return hasBinary_; }

    // Form encoding of one name or value: unreserved characters stay, a blank becomes
    // "+", every other byte "%XX".
    static std::string UrlEncode(const std::string& text);

private:
    struct Part {
        std::string name;
        std::string value;  // text, or the binary bytes
        std::string fileName;
        std::string mimeType;
        bool binary = false;
    };

    std::string UrlEncodedBody() const;
    std::string MultipartBody() const;
    // A boundary that occurs in no part (chosen again if a new part holds it).
    const std::string& Boundary() const;

    std::vector<Part> parts_;
    bool hasBinary_ = false;
    mutable std::string boundary_;
};

}  // namespace tb
