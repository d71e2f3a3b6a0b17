/*
 * Feeds text scripts to ParseInputScript and checks what comes back: a list of commands when
 * r.ok() holds, or an error text and no commands when it does not. The first test parses one long
 * script and reads the commands by index, in script order. The second walks a table of bad scripts
 * and looks for a piece of the expected message. Both pass KnownKey as the key check, so the
 * accepted key names are fixed here.
 */
#include "engine/headless/InputScript.h"

#include <gtest/gtest.h>

using namespace engine;
using Kind = ScriptCommand::Kind;

namespace {
// Passed to the parser to decide which key names a script may use: "Left" and "Space" pass, while
// "Banana" in the second test is refused.
bool KnownKey(std::string_view k) {
    return k == "Left" || k == "Space" || k == "A";
}
} // namespace

TEST(InputScript, ReadsEveryCommand) {
    // The comment line and the blank line yield no command, which leaves 15. Frame numbers may
    // repeat, as 6, 7 and 9 do, but must not go down.
    auto r = ParseInputScript("# a comment\n"
                              "0 key down Left\n"
                              "1 key press Space   # jump\n"
                              "2 button up Fire1\n"
                              "3 axis Horizontal -0.5\n"
                              "4 touch 1 began 10 20.5\n"
                              "\n"
                              "5 click 640 360\n"
                              "6 set Main Camera FollowTarget.offset [0, 1, -10]\n"
                              "6 set tag:Player PlayerCharacter.name \"a # b\"\n"
                              "7 call Player/image Animator.SetTrigger \"Jump\"\n"
                              "7 call Player PlayerCharacter.Move 1 false true\n"
                              "8 call Player PlayerCharacter.Die\n"
                              "9 load Level 02\n"
                              "9 clock +86401\n"
                              "9 clock -60\n"
                              "10 quit\n",
                              KnownKey);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 15u);
    auto& c = r.commands;
    EXPECT_EQ(c[0].kind, Kind::Key);
    EXPECT_EQ(c[0].name, "Left");
    EXPECT_EQ(c[1].action, ScriptCommand::Action::Press);
    EXPECT_EQ(c[1].line, 3);
    EXPECT_EQ(c[2].kind, Kind::Button);
    EXPECT_EQ(c[2].action, ScriptCommand::Action::Up);
    EXPECT_FLOAT_EQ(c[3].value, -0.5f);
    EXPECT_EQ(c[4].id, 1);
    EXPECT_EQ(c[4].name, "began");
    EXPECT_FLOAT_EQ(c[4].y, 20.5f);
    EXPECT_EQ(c[5].kind, Kind::Click);
    // An object name may hold spaces without quotes: it ends where the Component.field word
    // starts.
    EXPECT_EQ(c[6].name, "Main Camera");
    EXPECT_EQ(c[6].member, "FollowTarget.offset");
    ASSERT_EQ(c[6].args.size(), 1u);
    // The spaces inside the brackets do not split the array, so set gets one argument holding
    // three numbers.
    EXPECT_EQ(c[6].args[0].AsArray().size(), 3u);
    EXPECT_EQ(c[7].name, "tag:Player");
    // A # inside a JSON string is text and does not start a comment.
    EXPECT_EQ(c[7].args[0].AsString(), "a # b");
    EXPECT_EQ(c[8].name, "Player/image");
    EXPECT_EQ(c[8].args[0].AsString(), "Jump");
    // Unlike the array above, values that stand apart become separate arguments, here 1, false and
    // true.
    ASSERT_EQ(c[9].args.size(), 3u);
    EXPECT_EQ(c[9].args[2].AsBool(), true);
    EXPECT_TRUE(c[10].args.empty());
    EXPECT_EQ(c[11].kind, Kind::Load);
    EXPECT_EQ(c[11].name, "Level 02");
    EXPECT_EQ(c[12].kind, Kind::Clock);
    EXPECT_EQ(c[12].seconds, 86401);
    EXPECT_EQ(c[13].seconds, -60);
    EXPECT_EQ(c[14].kind, Kind::Quit);
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The expected texts are pieces of the message, some cut short. In the case with frames 0, 5
    // and 3, the third line fails because 3 is below the 5 before it.
    const Case cases[] = {
        {"x key down Left", "script line 1: expected a frame number first"},
        {"-1 quit", "script line 1: expected a frame number first"},
        {"0 quit\n5 quit\n3 quit", "script line 3: frame 3 comes after frame 5"},
        {"0", "script line 1: a command must follow"},
        {"0 jump", "script line 1: unknown command \"jump\""},
        {"0 key hold Left", "script line 1: unknown action \"hold\""},
        {"0 key down Banana", "script line 1: unknown key \"Banana\""},
        {"0 key down", "script line 1: expected \"key down|up|press NAME\""},
        {"0 button press", "script line 1: expected \"button down|up|press NAME\""},
        {"0 axis Horizontal fast", "script line 1: axis value \"fast\" is not a number"},
        {"0 touch a began 1 2", "script line 1: touch id \"a\""},
        {"0 touch 1 tapped 1 2", "script line 1: unknown touch phase \"tapped\""},
        {"0 touch 1 began 1", "script line 1: expected \"touch ID"},
        {"0 click 1", "script line 1: expected \"click X Y\""},
        {"0 set Player PlayerCharacter.speed {oops", "script line 1: value is not valid JSON"},
        {"0 set PlayerCharacter.speed 3", "script line 1: expected \"set OBJ Component.field JSON\""},
        {"0 call Player", "script line 1: expected \"call OBJ Component.Method"},
        {"0 call Player A.B [1", "script line 1: arguments are not valid JSON"},
        {"0 load", "script line 1: expected \"load NAME|INDEX\""},
        {"0 quit now", "script line 1: expected \"quit\""},
        {"0 clock", "script line 1: expected \"clock +SECONDS\""},
        {"0 clock +1.5", "script line 1: clock step \"+1.5\" is not a whole number of seconds"},
        {"0 clock +", "script line 1: clock step \"+\""},
        {"0 set \"Main Camera A.b 1", "script line 1: unterminated quote"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto r = ParseInputScript(c.script, KnownKey);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // Holds also where earlier lines were good: "0 quit" and "5 quit" parse, yet the bad third
        // line leaves no commands at all, so a caller cannot run half a script.
        EXPECT_TRUE(r.commands.empty());
    }
}
