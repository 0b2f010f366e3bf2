/*
 * Checks the message texts, the address format and the install and restore cycle of
 * TExceptionHandler. No real dialog opens in the last test, because a responder set on
 * MessageDialog records each request instead. That test changes the application-wide handler and
 * responder, so it puts both back at the end.
 */
#include "error_handler.h"

#include "game_errors.h"
#include "message_dialog.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

TEST(TExceptionHandler, MessagesEndInAPeriod) {
    const struct {
        std::exception_ptr error;
        const char* text;
    } cases[] = {
        {std::make_exception_ptr(EResNotFound("Cannot find the bitmap SHIP")),
         "Cannot find the bitmap SHIP."},
        {std::make_exception_ptr(EConvertError("'abc' is not a valid integer value")),
         "'abc' is not a valid integer value."},
        {std::make_exception_ptr(ERangeError("Range check error")),
         "Range check error at 0000:0000."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TExceptionHandler::messageFor(c.error), QString::fromLatin1(c.text));
}

TEST(TExceptionHandler, RangeErrorsShowTheirCodeAddress) {
    // The address of a function in the program serves as a sample. Its offset changes from build
    // to build, so only the pattern of the text is checked.
    const QString text = TExceptionHandler::messageFor(std::make_exception_ptr(ERangeError(
        "Range check error", reinterpret_cast<const void*>(&TExceptionHandler::ShowError))));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Range check error at [0-9A-F]{4}:[0-9A-F]{4}\\.$"))
            .match(text)
            .hasMatch())
        << text.toStdString();
}

TEST(TExceptionHandler, InstallsShowsAndRestores) {
    std::vector<MessageDialog::Request> boxes;
    const auto savedResponder =
        MessageDialog::setResponder([&](const MessageDialog::Request& r) { boxes.push_back(r); });
    // Starting from an empty handler makes the restore visible: the saved value is empty, and so
    // must be the current one afterwards.
    const auto before = TExceptionHandler::setCurrent(nullptr);

    TExceptionHandler::InstallExceptionHandler();
    TExceptionHandler::guard([] { throw EResNotFound("Cannot find the bitmap EARTH"); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot find the bitmap EARTH."));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].type, MessageDialog::Type::Error);

    bool ranAfter = false;
    TExceptionHandler::guard([] { throw std::runtime_error("first"); });
    TExceptionHandler::guard([&] { ranAfter = true; });
    EXPECT_TRUE(ranAfter) << "the game goes on";

    TExceptionHandler::RestoreExceptionHandler();
    EXPECT_FALSE(TExceptionHandler::current());

    TExceptionHandler::setCurrent(before);
    // The recording responder refers to the local vector and must not outlive it.
    MessageDialog::setResponder(savedResponder);
}
