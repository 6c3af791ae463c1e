// The checksummed form: its canonical text, the body beside it, the fields by name and
// the checksum over text and secret.
#include <gtest/gtest.h>

#include <regex>

#include "game/net/MD5Tool.h"
#include "game/net/WWWFormWithChecksum.h"
#include "PostFixture.h"

namespace tb::game {
namespace {

using test::kSecret;
using test::ServiceMd5;

// Adds nothing to the shared fixture and just names the suite. The Field and MD5Tool tests further
// down use plain TEST because they build no form.
class WWWFormWithChecksumTest : public test::PostFixture {};

// An empty form has an empty canonical text, so the text the checksum covers shrinks to the
// secret. The debug URL still carries its question mark, which shows that the mark is put in front
// without looking at whether parameters follow.
TEST_F(WWWFormWithChecksumTest, ANewFormIsEmptyAndItsChecksumIsThatOfTheSecretAlone) {
    WWWFormWithChecksum form;
    EXPECT_EQ(form.urlParams, "");
    EXPECT_EQ(form.GetDebugURL(), "?");
    EXPECT_EQ(form.fields, nlohmann::json::object());
    EXPECT_EQ(form.action, "");
    EXPECT_EQ(form.GetData(), "");
    const auto headers = form.GetHeaders();
    // The whole map is compared, so an additional header would fail here as well as a missing one.
    EXPECT_EQ(headers, (std::map<std::string, std::string>{{"Content-Type", "application/json"},
                                                           {"Kelchksum", ServiceMd5(kSecret)}}));
}

// One set of fields is read in three shapes. The canonical text keeps "Bo & Al=1" as typed, while
// the body turns each space into +, & into %26 and = into %3D.
TEST_F(WWWFormWithChecksumTest, TheCanonicalTextIsUnescapedWhileTheBodyIsEncoded) {
    WWWFormWithChecksum form;
    form.AddField("name", "Bo & Al=1");
    form.AddField("level", 12);
    form.AddField("delta", -3);
    EXPECT_EQ(form.urlParams, "name=Bo & Al=1&level=12&delta=-3");
    EXPECT_EQ(form.GetDebugURL(), "?name=Bo & Al=1&level=12&delta=-3");
    EXPECT_EQ(form.GetData(), "name=Bo+%26+Al%3D1&level=12&delta=-3");
    // The secret follows the last value directly, with no separator, and the raw text is hashed
    // rather than the encoded body. Hashing the body instead would give another digest as soon as
    // a value needs escaping.
    EXPECT_EQ(form.GetHeaders().at("Kelchksum"), ServiceMd5("name=Bo & Al=1&level=12&delta=-3" + std::string(kSecret)));
    // Integers stay JSON numbers in the fields object; they become digits in the text and the
    // body.
    EXPECT_EQ(form.fields, nlohmann::json::parse(R"({"name":"Bo & Al=1","level":12,"delta":-3})"));
}

// The text is appended to, while the fields object is keyed by name. After 5 and 7 the text holds
// both pairs, but a lookup finds just the 7.
TEST_F(WWWFormWithChecksumTest, ANameAddedAgainOccursAgainInTheTextAndReplacesItsValue) {
    WWWFormWithChecksum form;
    form.AddField("score", 5);
    form.AddField("score", 7);
    EXPECT_EQ(form.urlParams, "score=5&score=7");
    EXPECT_EQ(form.GetFieldIntValue("score"), 7);
    EXPECT_EQ(form.GetData(), "score=5&score=7");
    form.AddField("score", "seven");
    EXPECT_EQ(form.GetFieldIntValue("score"), 0) << "text is not a number";
    EXPECT_EQ(form.GetFieldStringValue("score"), "seven");
}

TEST_F(WWWFormWithChecksumTest, ReadsFieldsBackByName) {
    WWWFormWithChecksum form;
    form.AddField("name", "Bo");
    form.AddField("level", 12);
    EXPECT_EQ(form.GetFieldStringValue("name"), "Bo");
    // A number reads back as its decimal text. A missing name gives no value here but 0 from the
    // integer reader, so that reader cannot tell an absent field from a stored zero or from text.
    EXPECT_EQ(form.GetFieldStringValue("level"), "12");
    EXPECT_EQ(form.GetFieldStringValue("missing"), std::nullopt);
    EXPECT_EQ(form.GetFieldIntValue("level"), 12);
    EXPECT_EQ(form.GetFieldIntValue("name"), 0);
    EXPECT_EQ(form.GetFieldIntValue("missing"), 0);
}

TEST_F(WWWFormWithChecksumTest, BinaryPartsGoInTheBodyOnlyAndTheChecksumDoesNotCoverThem) {
    WWWFormWithChecksum form;
    form.AddField("name", "Bo");
    const std::string before = form.GetHeaders().at("Kelchksum");
    form.AddBindaryData("shot", {0x89, 'P', 'N', 'G'}, "shot.png", "image/png");
    EXPECT_EQ(form.urlParams, "name=Bo");
    EXPECT_FALSE(form.fields.contains("shot"));
    EXPECT_EQ(form.GetHeaders().at("Kelchksum"), before);
    // The hex escape ends at P, which is no hex digit, so the literal is the byte 0x89 followed by
    // PNG, the four bytes added above.
    EXPECT_NE(form.GetData().find("filename=\"shot.png\"\r\nContent-Type: image/png\r\n\r\n\x89PNG\r\n"),
              std::string::npos);
    // With a binary part present the text field becomes a part of its own, its value following the
    // blank line instead of standing in a name=value pair.
    EXPECT_NE(form.GetData().find("name=\"name\"\r\n\r\nBo\r\n"), std::string::npos);
}

TEST(FieldTest, HoldsANameAndAnyValueAndWritesAsNothing) {
    Field f("level", 12);
    EXPECT_EQ(f.fieldName, "level");
    // any_cast needs the exact stored type: the literal 12 is held as an int, and asking for a
    // long would throw.
    EXPECT_EQ(std::any_cast<int>(f.value), 12);
    EXPECT_EQ(f.ToString(), "");
}

TEST(MD5ToolTest, MatchesTheTestSuiteOfRfc1321) {
    // The lengths matter: 62 characters leave no room in a 64-byte block for MD5's padding byte
    // and 8-byte length, and 80 characters overrun the first block, so both take a second one.
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors) EXPECT_EQ(MD5Tool::md5(text), digest) << '"' << text << '"';
}

TEST(MD5ToolTest, AlwaysWritesThirtyTwoLowerCaseDigitsWithLeadingZeros) {
    const std::regex form("[0-9a-f]{32}");
    int leadingZeroBytes = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string digest = MD5Tool::md5("text " + std::to_string(i) + " \xc3\xa9");
        ASSERT_TRUE(std::regex_match(digest, form)) << digest;
        // Even positions hold the high digit of each byte, so a '0' there means a byte below 16,
        // such as 0a. Without one in the sample, the length check would prove nothing about
        // padding.
        for (size_t b = 0; b < 32; b += 2) leadingZeroBytes += digest[b] == '0';
    }
    EXPECT_GT(leadingZeroBytes, 0) << "some byte below 16 was written with its leading zero";
    EXPECT_EQ(MD5Tool::md5("\xc3\xa9"), ServiceMd5("\xc3\xa9")) << "UTF-8 bytes as they are";
}

}  // namespace
}  // namespace tb::game
