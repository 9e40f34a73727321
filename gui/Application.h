#pragma once

#include "base/Failure.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <new>

// The application object. A failure that leaves a handler of the window ends
// here and is shown in a message box; the program then goes on.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);

    static Application *instance() { return static_cast<Application *>(QCoreApplication::instance()); }

    // Runs a handler of the window. No exception may unwind through Qt's
    // event loop, so this is where every one of them stops.
    template <typename Handler>
    void handle(Handler &&handler)
    {
        try {
            handler();
        } catch (const Failure &failure) {
            showFailure(failure.message());
        } catch (const std::bad_alloc &) {
            showFailure(QString::fromLatin1(Failure::outOfMemory));
        } catch (const std::exception &exception) {
            showFailure(QString::fromUtf8(exception.what()));
        }
    }

    // A message box owned by the active window, with a stop icon, one OK
    // button and the application title as caption.
    void showFailure(const QString &message);
};

// The message as shown: with a full stop added when it ends in a character
// after "." in code order.
QString failureText(const QString &message);

// The program's title: the executable's file name cut at its first ".", all
// but the first character in lower case.
QString applicationTitle(const QString &executableFileName);
