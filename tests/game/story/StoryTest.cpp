// Remarks, zones and stories in a small room with the character, and the cut-scene's frames.
#include "../player/PlayerFixture.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputFeed.h"
#include "engine/render/SpriteRenderer.h"
#include "game/checkpoints/Checkpoint.h"
#include "game/story/StartAnimation.h"
#include "game/story/StoryElement.h"
#include "game/story/StoryPanelCalls.h"
#include "game/story/TextBaloon.h"
#include "game/story/TextStay.h"
#include "game/story/TextTrigger.h"

#include <string>

using engine::Key;
using player_test::PlayerLevel;

namespace {

// Builds small rooms from JSON zones, puts the character into them and reads the line its speech
// balloon shows. A move sets the position and runs physics steps so that the zone sees a contact,
// while frames and seconds let timers, removals and key presses take effect. The zones share one
// balloon, so a line still up can make the next one drop, and tests wait for it to go where that
// matters. The cut-scene test needs no room and builds its scene from JSON directly.
std::string Zone(const char* templ, const char* name, float x, const std::string& fields) {
    // The template's name is also the component whose fields are overridden. The closing comma
    // lets zones be joined one after another.
    return std::string(R"({"template": ")") + templ + R"(", "name": ")" + name + R"(", "position": [)" +
           std::to_string(x) + R"(, 0], "overrides": {".": {"fields": {")" + templ + R"(": )" + fields +
           "}}}},";
}

// Starts the character away from the zones and lets it settle, so that nothing is showing when a
// test begins.
struct StoryRoom : PlayerLevel {
    explicit StoryRoom(const std::string& zones) : PlayerLevel(zones, -10, 0) {
        baloon = pc->gameObject().GetComponent<game::TextBaloon>();
        Settle();
    }
    // Puts the character at x (out of every zone first, so that entering is a new contact).
    void MoveTo(float x) {
        pc->transform().SetPosition({x, 0, 0});
        // Speed left from falling or walking would otherwise carry the character on from the new
        // place.
        body->SetVelocity({0, 0});
        t.FixedSteps(2);
    }
    // Down for one frame and up for the next, so that a following call is a new press and not a
    // key held.
    void Press(Key key) {
        t.input().SetKey(key, true);
        t.Frames(1);
        t.input().SetKey(key, false);
        t.Frames(1);
    }
    bool Shown() const { return baloon->showing(); }
    std::string Line() const { return baloon->shownText(); }

    game::TextBaloon* baloon = nullptr;
};

} // namespace

TEST(TextBaloon, APlainLineIsDroppedWhileAnotherIsUpAndAForcedOneTakesOver) {
    StoryRoom room("");
    game::TextBaloon& b = *room.baloon;
    EXPECT_FALSE(room.Shown());
    b.ShowText("first", 3, false);
    b.ShowText("second", 3, false);
    EXPECT_EQ(room.Line(), "first") << "dropped while the first is up";
    room.t.Seconds(2);
    b.ShowText("forced", 1, true);
    EXPECT_EQ(room.Line(), "forced");
    // By now 4.5 s have passed since the first line with its 3 s, and 2.5 s since the forced one
    // with its 1 s; it still stays until HideText.
    room.t.Seconds(2.5f);
    EXPECT_TRUE(room.Shown()) << "neither the first line's time nor its own hides a forced line";
    b.HideText();
    EXPECT_FALSE(room.Shown());
    EXPECT_GT(b.baloonHolder->transform().position().x, 5000) << "parked out of view";
    b.ShowText("plain", 1, false);
    room.t.Seconds(0.9f);
    EXPECT_TRUE(room.Shown());
    room.t.Seconds(0.2f);
    EXPECT_FALSE(room.Shown()) << "a plain line goes after its time";
}

TEST(TextTrigger, SpeaksOnceAndARemarkDroppedWhileAnotherShowsIsLost) {
    StoryRoom room(Zone("TextTrigger", "CarrotRemark", 0, R"({"myKey": "StoryRemarkCarrots"})") +
                   Zone("TextTrigger", "Oven", 3, R"({"myKey": "StoryRemarkOven", "oneShot": false})"));
    EXPECT_FALSE(room.t.world().Find("CarrotRemark")->GetComponent<engine::SpriteRenderer>()->enabled())
        << "the editor's marker is hidden";
    // A Ref turns empty when its object is destroyed, so it can be tested after the trigger has
    // gone.
    engine::Ref<engine::Object> carrots = room.t.world().Find("CarrotRemark");
    room.MoveTo(0);
    EXPECT_EQ(room.Line(), "Mmm, I can smell carrots up ahead!");
    room.t.Frames(1);
    EXPECT_FALSE(carrots) << "a one-shot trigger removes itself";
    room.MoveTo(3);
    EXPECT_EQ(room.Line(), "Mmm, I can smell carrots up ahead!") << "the oven's remark came while it showed";
    // Lets the first line run out, or the oven's next remark would be dropped again.
    room.t.Seconds(3);
    EXPECT_FALSE(room.Shown());
    // Standing in the zone doesn't repeat the remark; leaving and entering makes the new contact.
    room.MoveTo(-10);
    room.MoveTo(3);
    EXPECT_EQ(room.Line(), "Grandma says: a good cake needs a pinch of patience.") << "it speaks again";
}

TEST(TextTrigger, AOneShotRemarkSaidAfterTheCheckpointComesBackWithIt) {
    StoryRoom room(R"({"template": "Checkpoint", "name": "Stove", "position": [-6, 0]},)" +
                   Zone("TextTrigger", "CarrotRemark", 0, R"({"myKey": "StoryRemarkCarrots"})"));
    room.MoveTo(-6);
    auto* stove = room.t.world().Find("Stove")->GetComponent<game::Checkpoint>();
    // Saved while the trigger still exists; loading brings it back after its later removal.
    ASSERT_TRUE(stove->SavePosition());
    room.MoveTo(0);
    room.t.Frames(1);
    ASSERT_EQ(room.t.world().Find("CarrotRemark"), nullptr);
    // The old line must be gone, or the last check would pass on it without the trigger speaking.
    room.t.Seconds(3);
    ASSERT_TRUE(stove->LoadPosition());
    room.t.Frames(2);
    ASSERT_NE(room.t.world().Find("CarrotRemark"), nullptr);
    room.MoveTo(0);
    EXPECT_EQ(room.Line(), "Mmm, I can smell carrots up ahead!") << "it speaks again";
}

TEST(TextTrigger, AFatOnlyRemarkWaitsInsideForTheCharacterToGrowFat) {
    StoryRoom room(
        Zone("TextTrigger", "Creaky", 0, R"({"myKey": "StoryRemarkCreaky", "triggerOnFat": true})"));
    room.MoveTo(0);
    room.t.FixedSteps(10);
    EXPECT_FALSE(room.Shown()) << "a thin character is not spoken to";
    // There is no new entry here, so the trigger has to look at the character's state while it
    // stays inside.
    room.pc->SetFat(true); // a muffin eaten inside the zone
    room.t.FixedSteps(2);
    EXPECT_EQ(room.Line(), "Oof, too many muffins. This floor creaks under me!");
}

TEST(TextStay, LeavingTheZoneHidesTheLineAtOnce) {
    StoryRoom room(Zone("TextStay", "Kitchen", 0, R"({"myKey": "StoryRemarkOven", "time": 3})"));
    room.MoveTo(0);
    EXPECT_TRUE(room.Shown());
    // One of the line's three seconds, so its own time can't be what hides it.
    room.t.Seconds(1);
    room.MoveTo(-10);
    EXPECT_FALSE(room.Shown()) << "hidden before its 3 s were over";
    room.MoveTo(0);
    EXPECT_TRUE(room.Shown()) << "and spoken again on the next visit";
}

TEST(StoryText, AMissingKeyShowsTheKeyItselfWithOneErrorLine) {
    StoryRoom room(Zone("TextTrigger", "Gap", 0, R"({"myKey": "NoSuchStoryKey"})"));
    room.MoveTo(0);
    EXPECT_EQ(room.Line(), "NoSuchStoryKey");
    EXPECT_EQ(room.t.log().Count("Text not found! Key:<NoSuchStoryKey>"), 1);
}

// The panel's show and hide take 1 s each, and presses then do not count; each line waits for a
// press (a jump or any key), and the press on the last line closes the story.
TEST(StoryElement, AThreeLineStoryNeedsThreePresses) {
    StoryRoom room(
        Zone("StoryElement", "Page", 0, R"({"keysArray": ["StoryPage1", "StoryPage2", "StoryPage3"]})"));
    engine::Ref<engine::Object> page = room.t.world().Find("Page");
    room.MoveTo(0);
    auto& panel = game::StoryTargets::Of(room.t.world()).templatePanel;
    ASSERT_NE(panel.panel(), nullptr);
    EXPECT_TRUE(panel.panel()->activeSelf());
    EXPECT_TRUE(room.input->IsInputDisabled());
    room.Press(Key::Space); // during the panel's show: not counted
    room.t.Seconds(1);
    EXPECT_EQ(room.Line(), "Look, a page from Grandma's recipe book!");
    room.t.Seconds(3);
    EXPECT_EQ(room.Line(), "Look, a page from Grandma's recipe book!") << "a line waits for a press";
    room.Press(Key::Space);
    EXPECT_EQ(room.Line(), "Carrot cake: four carrots, two eggs and one secret ingredient...");
    room.Press(Key::Q); // any key pages
    EXPECT_EQ(room.Line(), "The rest is smudged with flour. I must find the other pages!");
    room.Press(Key::Space);
    EXPECT_TRUE(room.Shown()) << "the last line stays while the panel hides";
    EXPECT_TRUE(room.input->IsInputDisabled());
    // A little over the 1 s hide; the line and the input lock both last until the panel has gone.
    room.t.Seconds(1.1f);
    EXPECT_FALSE(room.Shown());
    EXPECT_FALSE(room.input->IsInputDisabled());
    EXPECT_FALSE(panel.panel()->activeSelf()) << "the hiding clip switched the panel off";
    EXPECT_FALSE(page) << "a story plays once";
}

TEST(StartAnimation, OpensOnTheFrameItNamesAndReportsOneThatIsNotThere) {
    struct Case {
        const char* first;
        int shown; // the index of the frame switched on, -1 for none
    };
    // The number in the name counts from 1 and the list from 0: _3 switches on index 2, the frame
    // named K2. With four frames _5 finds none, so all stay off, the level afterwards is 0 and one
    // line is logged.
    const Case cases[] = {{"_1", 0}, {"_3", 2}, {"_5", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        testing_support::TestWorld t;
        std::string frames;
        for (int i = 0; i < 4; ++i) {
            // Each frame links to the next by id, K0 to @k1 and so on; the last has no link.
            std::string next = i < 3 ? R"("nextKadar": "@k)" + std::to_string(i + 1) + R"(", )" : "";
            frames += R"(, {"name": "K)" + std::to_string(i) + R"(", "id": "k)" + std::to_string(i) +
                      R"(", "components": [{"type": "KadarTransition", "fields": {)" + next +
                      R"("levelNumber": 16}}]})";
        }
        t.AddScene(R"({"objects": [{"name": "CutScene", "components": [{"type": "StartAnimation", "fields": {
            "kadrovi": ["@k0", "@k1", "@k2", "@k3"], "pocetniKadar": ")" +
                   std::string(c.first) + R"("}}]})" + frames + "]}");
        auto* start = t.world().Find("CutScene")->GetComponent<game::StartAnimation>();
        t.Frames(1);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(start->kadrovi[i]->activeSelf(), i == c.shown) << "frame " << i;
        // The 16 comes from the frames' own fields; without an opening frame there is none to take
        // it from.
        EXPECT_EQ(start->LevelAfterwards(), c.shown < 0 ? 0 : 16);
        EXPECT_EQ(t.log().Count("StartAnimation: scene"), c.shown < 0 ? 1 : 0);
    }
}
