/*
 * Checks the tween that types a text into a target letter by letter. The fixture puts a label and
 * the tween on one object, and linear easing over one second makes the number of letters shown
 * equal to progress times length, rounded down.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/ITweenTextTarget.h"
#include "engine/tween/Tween.h"

namespace {

class Label : public Component, public ITweenTextTarget {
public:
    std::string text = "old text";
    void SetTweenText(const std::string& t) override { text = t; }
};

class TweenTextTest : public ::testing::Test {
protected:
    Runtime rt;
    // Members are initialised in the order they are declared, so object must stay above label,
    // which is added to it.
    GameObject* object = GameObject::Create("missionDescription");
    Label* label = object->AddComponent<Label>();

    Tween* Typing(std::string text) {
        Tween* t = object->AddComponent<Tween>();
        t->kind = TweenKind::Text;
        t->endText = std::move(text);
        t->ease = Ease::Linear;
        t->duration = 1.0f;
        return t;
    }
};

TEST_F(TweenTextTest, RevealsCharactersOverTheDuration) {
    Typing("FLY TO THE RUNWAY");  // 17 characters
    rt.RunFrames(1);
    EXPECT_EQ(label->text, "") << "typing starts from an empty label";
    // One frame has already run, so its 1/60 is taken off to land on half a second.
    rt.RunFor(0.5 - 1.0 / 60, 60);
    EXPECT_EQ(label->text, "FLY TO T");  // 8.5 characters in: 8 shown
    rt.RunFor(0.6, 60);
    EXPECT_EQ(label->text, "FLY TO THE RUNWAY");
}

TEST_F(TweenTextTest, NeverSplitsAMultiByteLetter) {
    Typing("\xC3\x89t\xC3\xA9");  // "Été": 3 letters, 5 bytes
    // Just over a third: 0.34 x 3 = 1.02, so one letter shows, and 2.04 after the second run gives
    // two. Counting bytes would cut a letter in half.
    rt.RunFor(0.34, 60);
    EXPECT_EQ(label->text, "\xC3\x89");
    rt.RunFor(0.34, 60);
    EXPECT_EQ(label->text, "\xC3\x89t");
}

TEST_F(TweenTextTest, ReplacedEndTextIsTypedAfreshAfterRebuild) {
    Tween* t = Typing("RESCUE THE PILOT");
    rt.RunFor(2.0, 60);
    ASSERT_EQ(label->text, "RESCUE THE PILOT");

    // The level panel's way: hide the label, replace the text, rebuild, then show it.
    object->SetActive(false);
    t->ChangeEndValue(std::string("DROP THE CARGO"));  // 14 characters
    rt.RunFrames(1);
    // The label must be emptied here, while the object is still hidden, and the typing must wait
    // until it is shown.
    t->Rebuild();
    EXPECT_EQ(label->text, "") << "no flash of the old text when the label is shown";
    object->SetActive(true);
    rt.RunFor(0.5, 60);
    EXPECT_EQ(label->text, "DROP TH");
    rt.RunFor(0.6, 60);
    EXPECT_EQ(label->text, "DROP THE CARGO");
}

TEST_F(TweenTextTest, PlayingBackwardsUntypes) {
    Tween* t = Typing("ABCDEFGHIJ");
    rt.RunFor(1.0, 60);
    t->PlayBackwards();
    // 0.45 of the way is left, which is 4.5 letters, so 4 are shown.
    rt.RunFor(0.55, 60);
    EXPECT_EQ(label->text, "ABCD");
}

}  // namespace
