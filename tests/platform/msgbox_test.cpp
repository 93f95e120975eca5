#include "platform/msgbox.h"
#include "platform_fixture.h"

namespace {

using MessageBoxes = PlatformTest;

TEST_F(MessageBoxes, ScriptedAnswersInOrderAndEchoedToStderr) {
    ASSERT_TRUE(PlatScriptMessageBoxes("no, Cancel,yes,ok"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatMessageBox("Sound initialization error", "Device allocated", mbYesNoCancel),
              idNo);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Sound initialization error"), std::string::npos);
    EXPECT_NE(err.find("Device allocated"), std::string::npos);
    EXPECT_EQ(PlatMessageBox("a", "b", mbYesNoCancel), idCancel);
    // An answer the box has no button for gives its first button.
    EXPECT_EQ(PlatMessageBox("The Quil", "text", mbOk), idOk);
    EXPECT_EQ(PlatMessageBox("The Quil", "text", mbYesNo | mbIconQuestion), idYes);
    // Script used up: first button.
    EXPECT_EQ(PlatMessageBox("ERROR", "DirectX Init Failed", mbOk | mbIconExclamation), idOk);
    EXPECT_EQ(PlatMessageBoxCount(), 5);
    EXPECT_STREQ(PlatLastMessageBoxCaption(), "ERROR");
    EXPECT_STREQ(PlatLastMessageBoxText(), "DirectX Init Failed");
}

TEST_F(MessageBoxes, BadScriptIsRefusedWhole) {
    ASSERT_TRUE(PlatScriptMessageBoxes("no"));
    EXPECT_FALSE(PlatScriptMessageBoxes("yes,maybe"));
    EXPECT_EQ(PlatMessageBox("c", "t", mbYesNo), idYes);  // nothing scripted
    ASSERT_TRUE(PlatScriptMessageBoxes(""));
    EXPECT_EQ(PlatMessageBox("c", "t", mbOkCancel), idOk);
}

}  // namespace
