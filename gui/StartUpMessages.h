#pragma once

#include <QtMessageHandler>

// While the application object starts, holds back Qt's messages about its
// platform plugins. If no window can be shown at all, Qt would print several
// lines, advise reinstalling and abort; instead this says so in one line on
// stderr and ends the program with status 1. Once the application object
// exists, the held messages are passed on and Qt's handling is back.
class StartUpMessages {
public:
    // program: the name the message starts with.
    explicit StartUpMessages(const char *program);
    ~StartUpMessages();
    StartUpMessages(const StartUpMessages &) = delete;
    StartUpMessages &operator=(const StartUpMessages &) = delete;

private:
    QtMessageHandler previous_;
};
