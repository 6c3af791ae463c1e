// Form bodies as a real server reads them: URL-encoded text fields, and multipart
// bodies once a binary part is added.
#include <gtest/gtest.h>

#include "platform/net/NetModule.h"
#include "platform/net/WWWForm.h"
#include "platform/net/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RealTimeFrames.h"

namespace tb {
namespace {

TEST(WWWFormTest, UrlEncodesNamesAndValuesAsAFormBody) {
    struct Case {
        const char* name;
        const char* value;
        const char* body;
    };
    // A space becomes a plus sign, so a real plus has to be written as %2B. The marks - . _ * pass
    // unchanged while ~ is escaped, and a character of two UTF-8 bytes gives two escapes.
    const Case cases[] = {
        {"name", "Bo", "name=Bo"},
        {"a b", "x & y=z", "a+b=x+%26+y%3Dz"},
        {"sign", "+%/?#", "sign=%2B%25%2F%3F%23"},
        {"kept", "-._*~", "kept=-._*%7E"},
        {"utf8", "\xc3\xa9", "utf8=%C3%A9"},
        {"empty", "", "empty="},
    };
    for (const Case& c : cases) {
        WWWForm form;
        form.AddField(c.name, c.value);
        EXPECT_EQ(form.data(), c.body) << c.value;
        EXPECT_EQ(form.headers().at("Content-Type"), "application/x-www-form-urlencoded");
    }
    WWWForm two;
    // A repeated name does not replace the first value; both are sent, in the order they were
    // added.
    two.AddField("a", "1");
    two.AddField("a", "2");
    EXPECT_EQ(two.data(), "a=1&a=2");
}

class MultipartTest : public test::EngineFixture {
protected:
    // The server's own reading of the parts, one line each.
    test::LocalHttpServer server{[](httplib::Server& s, test::LocalHttpServer&) {
        s.Post("/parts", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            // The library keeps the parts in a map sorted by name, so the reply lists them
            // alphabetically and not in the order the form added them.
            for (const auto& [name, file] : req.files)
                out += name + "|" + file.filename + "|" + file.content_type + "|" + file.content + "\n";
            out += req.has_header("Injected") ? "injected\n" : "";
            res.set_content(out, "text/plain");
        });
    }};
};

TEST_F(MultipartTest, CarriesTextAndBinaryPartsAServerCanRead) {
    WWWForm form;
    form.AddField("name", "Bo & Al");
    // Bytes that look like a boundary line or hold zeros do not end the part.
    const std::string bytes = std::string("\x00\x01--\r\n--x\xff", 10);
    // These bytes begin with a zero, so they travel as a vector with its own length; read as a C
    // string they would be empty.
    form.AddBinaryData("shot", std::vector<uint8_t>(bytes.begin(), bytes.end()), "shot.png", "image/png");
    // The empty content type reaches the server as application/octet-stream, as the expected reply
    // shows.
    form.AddBinaryData("blob", {1, 2, 3}, "b.bin", "");
    ASSERT_TRUE(form.multipart());
    // Only the start is compared, because the boundary that follows is chosen by the form.
    EXPECT_EQ(form.headers().at("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    auto r = WebRequest::Post(server.Url("/parts"), form);
    r->SendWebRequest();
    ASSERT_TRUE(test::RunFramesUntil(*engine, [&] { return r->isDone(); }));
    EXPECT_EQ(r->text(),
              "blob|b.bin|application/octet-stream|\x01\x02\x03\n"
              "name|||Bo & Al\n"
              "shot|shot.png|image/png|" +
                  bytes + "\n");
}

TEST_F(MultipartTest, ANameCannotWriteHeadersIntoThePart) {
    WWWForm form;
    // The quote would close the quoted name and the line breaks would start a header of their own
    // if they were written as they stand. The content type below tries the same.
    form.AddField("evil\"\r\nInjected: 1\r\n\r\nx", "v");
    form.AddBinaryData("f", {7}, "a\"b.bin", "text/plain\r\nInjected: 1");
    auto r = WebRequest::Post(server.Url("/parts"), form);
    r->SendWebRequest();
    ASSERT_TRUE(test::RunFramesUntil(*engine, [&] { return r->isDone(); }));
    EXPECT_EQ(r->text().find("injected"), std::string::npos) << r->text();
    // The quote and line breaks arrive as %22, %0D and %0A while the colon and spaces stay, so the
    // whole text is still one name.
    EXPECT_NE(r->text().find("evil%22%0D%0AInjected: 1%0D%0A%0D%0Ax|||v"), std::string::npos) << r->text();
}

TEST(WWWFormBoundaryTest, TheBoundaryNeverOccursInAPart) {
    WWWForm form;
    form.AddBinaryData("a", {1}, "a", "");
    // "multipart/form-data; boundary=" is 30 characters long, so the rest is the boundary itself.
    const std::string first = form.headers().at("Content-Type").substr(30);
    // The new value holds the closing line of the current boundary, which would end the body
    // early, so the form has to move to another one.
    form.AddField("b", "--" + first + "--");
    const std::string second = form.headers().at("Content-Type").substr(30);
    EXPECT_NE(first, second);
    EXPECT_NE(form.data().find("--" + second + "--\r\n"), std::string::npos);
    // The first place the boundary occurs must be inside its own delimiter, two characters after
    // the dashes begin.
    EXPECT_EQ(form.data().find(second, 0), form.data().find("--" + second) + 2);
}

}  // namespace
}  // namespace tb
