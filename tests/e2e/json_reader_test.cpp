// The journal reader the end-to-end tests rely on.
#include <gtest/gtest.h>

#include "tests/e2e/json_reader.h"

namespace {

TEST(JsonReader, ReadsJournalLines) {
    e2e::JsonValue v;
    std::string error;
    ASSERT_TRUE(e2e::parse_json(
        R"({"event":"exit","code":-3,"rect":[1,2,3,4],"alive":{"windows":0},"t":"a\"\\\n\u00fc\ud83d\ude00","n":null,"b":true})",
        v, error))
        << error;
    EXPECT_EQ(v.text("event"), "exit");
    EXPECT_EQ(v.integer("code"), -3);
    ASSERT_NE(v.get("rect"), nullptr);
    // The size check stops the test before array[3] could be read past the end.
    ASSERT_EQ(v.get("rect")->array.size(), 4u);
    EXPECT_EQ(v.get("rect")->array[3].number, 4);
    EXPECT_EQ(v.get("alive")->integer("windows"), 0);
    EXPECT_TRUE(v.get("alive")->has("windows"));
    EXPECT_EQ(v.text("t"), "a\"\\\n\xC3\xBC\xF0\x9F\x98\x80");
    // A JSON null is a value of type Null, whereas an absent key gives a null pointer.
    EXPECT_EQ(v.get("n")->type, e2e::JsonValue::Type::Null);
    EXPECT_TRUE(v.get("b")->boolean);
    EXPECT_EQ(v.get("missing"), nullptr);
}

TEST(JsonReader, RefusesBrokenLines) {
    const char* broken[] = {
        R"({"event":"exit")",          // cut off
        R"({"event" "exit"})",         // no colon
        R"({"a":1,})",                 // trailing comma
        R"({"a":"x\q"})",              // bad escape
        R"({"a":1} x)",                // text after the value
        "{\"a\":\"tab\there\"}",       // raw control character
        "",
    };
    for (const char* line : broken) {
        SCOPED_TRACE(line);
        // Both are new for each line, so an error text left by an earlier line cannot satisfy the
        // check below.
        e2e::JsonValue v;
        std::string error;
        EXPECT_FALSE(e2e::parse_json(line, v, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
