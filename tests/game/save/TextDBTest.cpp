// The text database: its line, separator and end-of-table rules, and the missing-key error.
#include "SaveFixture.h"

#include <optional>

using game::Data;
using TextDBTest = save_test::SaveFixture;

// Feeds small tables to the text lookup and checks the answer together with the missing-key error.
// The way the search ends decides the result: reaching an empty line gives no value and one error,
// running out of lines gives an empty text and no error. The table is kept until Data is closed,
// so a changed file needs a Close before it is seen.
TEST_F(TextDBTest, LookUpByTheReadingRules) {
    struct Case {
        const char* name;
        std::string text;
        const char* key;
        std::optional<std::string> expected; // none: the missing-key error
    };
    // A final line break leaves an empty last line, so Nope is missing after "Intro|Hello\n",
    // while the search for C in "A|x\nB|y" meets no empty line and gives the empty text. With CR
    // LF a blank line still holds a carriage return, so it doesn't count as empty.
    const Case cases[] = {
        {"a key", "Intro|Hello\nOutro|Bye\n", "Outro", "Bye"},
        {"CR LF lines keep the carriage return", "Intro|Hello\r\nOutro|Bye\r\n", "Intro", "Hello\r"},
        {"a CR LF blank line does not end the table", "A|x\r\n\r\nB|y\r\n", "B", "y\r"},
        {"a missing key before the final empty line", "Intro|Hello\n", "Nope", std::nullopt},
        {"the first empty line ends the table", "A|x\n\nB|y\n", "B", std::nullopt},
        {"lines that run out give the empty text", "A|x\nB|y", "C", ""},
        {"the key matches whole", "Intro2|No\nIntro|Yes\n", "Intro", "Yes"},
        {"only the second field is the text", "A|one|two\n", "A", "one"},
        {"the first line of a key wins", "A|first\nA|second\n", "A", "first"},
        {"an empty text", "A|\n", "A", ""},
        {"an empty file", "", "A", std::nullopt},
        {"a key line without a separator", "A\n", "A", ""},
    };
    engine::Object& asking = world->CreateObject("StoryTrigger7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::Close(); // the database is read once per run
        WriteTextDB(c.text);
        log.Clear();
        // The counter runs on across cases, so only the difference belongs to this lookup.
        int pauses = engine::DebugBreakCount();
        EXPECT_EQ(Data::GetTextFromDB(c.key, &asking), c.expected);
        bool missing = !c.expected.has_value();
        EXPECT_EQ(engine::DebugBreakCount() - pauses, missing ? 1 : 0);
        const std::string error = std::string("Text not found! Key:<") + c.key + ">";
        ASSERT_EQ(log.Count(error), missing ? 1 : 0);
        for (const engine::LogLine& line : log.lines()) {
            if (line.text == error) {
                EXPECT_EQ(line.kind, engine::LogKind::Error);
                EXPECT_EQ(line.context, "StoryTrigger7");
            }
        }
    }
}

TEST_F(TextDBTest, IsReadOnceAndAMissingAssetIsReported) {
    WriteTextDB("A|x\n");
    EXPECT_EQ(Data::GetTextFromDB("A", nullptr), "x");
    WriteTextDB("A|changed\n");
    EXPECT_EQ(Data::GetTextFromDB("A", nullptr), "x") << "kept for the rest of the run";

    Data::Close();
    save_test::fs::remove(Assets() / "text" / "TextDB.txt");
    EXPECT_EQ(Data::GetTextFromDB("A", nullptr), std::nullopt);
    EXPECT_TRUE(log.Contains("\"TextDB\" (assets/text/TextDB.txt) is missing"));
}

TEST_F(TextDBTest, TheShippedDatabaseEndsWithAnEmptyLine) {
    std::string text;
    ASSERT_TRUE(engine::Assets::ReadPath(savedRoot + "/text/TextDB.txt", text));
    WriteTextDB(text);
    std::string firstKey = text.substr(0, text.find('|'));
    EXPECT_NE(Data::GetTextFromDB(firstKey, nullptr).value_or(""), "");
    // No value, rather than an empty text, shows that the shipped table reaches its empty line.
    EXPECT_EQ(Data::GetTextFromDB("No such key", nullptr), std::nullopt);
}
