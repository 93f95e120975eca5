// The trees' texts fit where they are shown: a line and a reply on one subtitle page, a choice
// on one menu line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "items/conversation_trees.h"

namespace {

// A line or a reply may run to 180 characters, the most one subtitle page is taken to hold.
constexpr size_t subtitlePage = 180;
// A choice may run to 60 characters, the width of one menu line.
constexpr size_t menuLine = 60;

TEST(ConversationTexts, EveryLineFitsAPageAndEveryChoiceAMenuLine) {
    // Each tree is paired with a display name, which only labels failures through SCOPED_TRACE.
    const std::pair<const char*, TreeTexts> trees[] = {
        {"aliens", AliensTexts()},
        {"Gowddeln", GowddelnTexts()},
        {"ship crew", ShipCrewTexts()},
        {"BLOOM", ShipPartnerTexts()},
        {"ship computer", ShipComputerTexts()},
        {"RIPPER", RipperTexts()},
        {"MARSHALL", MarshallTexts()},
        {"SEBASTIAN", SebastianTexts()},
        {"JESSICA", JessicaTexts()},
        {"doctor", DoctorTexts()},
        {"JAKE", JakeTexts()},
        {"RITA", RitaTexts()},
        {"WEBBER", ProfessorTexts()},
        {"HACKER", HackerTexts()},
        {"ROSA", RosaTexts()},
        {"PREACHER", PreacherTexts()},
        {"MIKE", MikeTexts()},
        {"SLASH", SlashTexts()},
        {"GAMBLER", GamblerTexts()},
    };
    for (const auto& [name, texts] : trees) {
        SCOPED_TRACE(name);
        // A tree passes if it has lines or topics; answers, singles and choices alone do not count
        // as content.
        EXPECT_FALSE(texts.lines.empty() && texts.topics.empty());
        for (const TreeLine& l : texts.lines) {
            // ASSERT rather than EXPECT, so that a null line ends the test before strlen reads it.
            ASSERT_NE(l.line, nullptr) << l.step;
            EXPECT_LE(std::strlen(l.line), subtitlePage) << l.step;
            // A reply is optional: a null reply is allowed and skipped, while a line may not be
            // null.
            if (l.reply != nullptr) {
                EXPECT_LE(std::strlen(l.reply), subtitlePage) << l.step;
            }
        }
        // Topic and answer tables share the TopicText shape, so one loop checks both against the
        // page limit.
        for (const auto& table : {texts.topics, texts.answers}) {
            for (const TopicText& t : table) {
                ASSERT_NE(t.text, nullptr) << t.topic;
                EXPECT_LE(std::strlen(t.text), subtitlePage) << t.topic;
            }
        }
        // Singles, unlike lines, must also be non-empty.
        for (const char* single : texts.singles) {
            ASSERT_NE(single, nullptr);
            EXPECT_GT(std::strlen(single), 0u);
            EXPECT_LE(std::strlen(single), subtitlePage) << single;
        }
        for (const TreeChoice& c : texts.choices) {
            ASSERT_NE(c.text, nullptr) << c.id;
            EXPECT_GT(std::strlen(c.text), 0u) << c.id;
            EXPECT_LE(std::strlen(c.text), menuLine) << c.id;
            // A choice may hold no '|' character at all.
            EXPECT_EQ(std::strchr(c.text, '|'), nullptr) << c.id;
        }
    }
}

TEST(ConversationTexts, TheFixedTexts) {
    EXPECT_STREQ(FindTreeChoice(AliensTexts().choices, 90), "Anything else?");
    EXPECT_STREQ(FindTreeChoice(GowddelnTexts().choices, 10), "Anything else.");
    EXPECT_STREQ(showObjectText, "Show object...");
    EXPECT_STREQ(FindTreeLine(GowddelnTexts().lines, 2207).line, " ");
    EXPECT_STREQ(FindTreeLine(GowddelnTexts().lines, 2208).line, " ");
    const std::pair<int32_t, const char*> console[] = {
        {2010, "10 minutes"},
        {2020, "1 hour"},
        {2030, "1 day"},
        {2210, "3 minutes"},
        {2220, "10 minutes"},
        {2230, "30 minutes"},
        {2240, "1 hour"},
        {2410, "1 minute"},
        {2420, "10 minutes"},
        {2430, "1 hour"},
        {2440, "until we arrive at Draco system"},
        {4010, "Yes, continue."},
        {4020, "Not right now."},
        {4030, "Yes."},
        {4040, "No."},
    };
    // The ship computer's choice ids run in four groups (2010–2030, 2210–2240, 2410–2440,
    // 4010–4040), and each id must give exactly the text beside it.
    for (const auto& [id, text] : console)
        EXPECT_STREQ(FindTreeChoice(ShipComputerTexts().choices, id), text) << id;
}

}  // namespace
