/*
 * Builds text-list resources in a fixture and reads them back through the counting, lookup and
 * copy calls, while a stub condition hook decides which lines are visible. Records written with a
 * true first field are conditions: they are never counted as lines, and their answer shows or
 * hides the plain lines after them. Because each test installs its own resource, tests that change
 * the answer or free all resources show that conditions are evaluated when the list is loaded, not
 * on each lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/font_text.h"
#include "engine/text_list.h"
#include "tests/engine/resource_test_env.h"
#include "tests/support/font_fixture.h"

namespace {

const ResourceNumber pagerText = MakeResourceNumber(6, rtTextList, 1);
// Reset to 1 in SetUp, because one test sets it to 0 to show that a loaded list ignores the
// change.
int32_t conditionAnswer = 1;  // answer for "MET"; every other name is unknown

int32_t FakeCondition(const char* name) {
    // Any name other than MET gives -1; the first test shows that such an unknown condition hides
    // the lines after it.
    return std::string(name) == "MET" ? conditionAnswer : -1;
}

class TextListTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        textHooks = {nullptr, FakeCondition};
        conditionAnswer = 1;
    }
    void TearDown() override {
        textHooks = {};
        ResourceTest::TearDown();
    }
    void InstallList(const std::vector<FixtureTextLine>& lines) {
        fixture.Add(pagerText, BuildTextListResource(lines), 1);
        Install(fixture);
    }
    std::string Line(int n) {
        const uint8_t* line = GetTextListLine(pagerText, n);
        if (!line) return "<none>";
        char text[maxTextListLineLength + 1];
        return CopyTextListLine(text, line);
    }
    ResourceFixture fixture;
};

// Only the three plain lines outside the failed condition count: intro and more come before any
// condition, hidden follows the unknown name, and shown follows MET, which answers 1.
TEST_F(TextListTest, ConditionsShowAndHideTheLinesAfterThem) {
    InstallList({{false, "intro"},
                 {false, "more"},
                 {true, "NOSUCHCONDITION"},
                 {false, "hidden"},
                 {true, "MET"},
                 {false, "shown"}});
    EXPECT_EQ(CountTextListLines(pagerText), 3);
    EXPECT_EQ(Line(0), "intro");
    EXPECT_EQ(Line(1), "more");
    EXPECT_EQ(Line(2), "shown");
    EXPECT_EQ(Line(3), "<none>");  // n equal to the count
    EXPECT_EQ(Line(-1), "<none>");
}

TEST_F(TextListTest, StyleBitsSitBesideTheVisibleFlag) {
    InstallList({{false, "plain"}, {false, "tagged", 6 | textLineTagMark}});
    ASSERT_EQ(CountTextListLines(pagerText), 2);
    // The second byte of a visible line keeps 0x80 as its visible flag; for the tagged line, 6 |
    // textLineTagMark adds 0x20 and 6 beside it.
    EXPECT_EQ(GetTextListLine(pagerText, 0)[1], 0x80);
    EXPECT_EQ(GetTextListLine(pagerText, 1)[1], 0x80 | 0x20 | 6);
    EXPECT_EQ(Line(1), "tagged");
}

TEST_F(TextListTest, AReloadEvaluatesAgainButACachedListKeepsItsFlags) {
    InstallList({{true, "MET"}, {false, "a"}, {false, "b"}});
    EXPECT_EQ(CountTextListLines(pagerText), 2);
    conditionAnswer = 0;
    EXPECT_EQ(Line(1), "b");  // cached: the last evaluation holds
    FreeAllResources();
    EXPECT_EQ(Line(0), "<none>");  // loaded from disk: evaluated again
}

TEST_F(TextListTest, LongLinesAreCutAt198Characters) {
    InstallList({{false, std::string(250, 'x')}});
    const std::string line = Line(0);
    EXPECT_EQ(line.size(), 198u);
}

TEST_F(TextListTest, MissingAndTruncatedListsAreSafe) {
    std::vector<uint8_t> data = BuildTextListResource({{false, "one"}, {false, "two"}});
    // Dropping the last three bytes leaves the first record whole and the second one cut short, so
    // only one line is counted.
    data.resize(data.size() - 3);  // the second record runs past the end
    fixture.Add(pagerText, data);
    Install(fixture);
    EXPECT_EQ(CountTextListLines(pagerText), 1);
    EXPECT_EQ(Line(1), "<none>");
    // Set before asking for list 2, which was never added to the fixture; the count for it is 0.
    resourceQuiet = 1;
    EXPECT_EQ(CountTextListLines(MakeResourceNumber(6, rtTextList, 2)), 0);
}

}  // namespace
