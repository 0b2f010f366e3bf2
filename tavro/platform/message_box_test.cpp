#include "platform/message_box.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBox, ResponderSeesTheBoxAndAnswersIt) {
    std::vector<MessageBoxRequest> shown;
    setMessageBoxResponder([&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return Answer::No;
    });
    EXPECT_EQ(messageBox(QStringLiteral("Sure?"), Buttons::YesNo, Icon::Question,
                         QStringLiteral("Confirmation:")),
              Answer::No);
    messageBox(QStringLiteral("Done."));
    setMessageBoxResponder({});

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Confirmation:"));
    EXPECT_EQ(shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(shown[0].icon, Icon::Question);
    // No title given: the program's title.
    EXPECT_EQ(shown[1].title, QStringLiteral("Tavelin"));
    EXPECT_EQ(shown[1].buttons, Buttons::Ok);
}
