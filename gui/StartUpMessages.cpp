/*
 * Holds Qt's messages in a list while a StartUpMessages object lives and replays them when it is
 * destroyed. The list is a global because a message handler is a plain function, so only one such
 * object may live at a time.
 */
#include "gui/StartUpMessages.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> held;
const char *programName = "dimenscale";

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s: no window can be shown here (no display found; DISPLAY or WAYLAND_DISPLAY names "
                     "none that can be reached); dimenscale-cli works without one\n",
                     programName);
        std::_Exit(1);
    }
    // The category is copied, as the context only points to it.
    held.append({type, QByteArray(context.category ? context.category : ""), text});
}

} // namespace

StartUpMessages::StartUpMessages(const char *program) : previous_(qInstallMessageHandler(holdOrEnd)) { programName = program; }

StartUpMessages::~StartUpMessages()
{
    // The earlier handler comes back before the replay, so a message logged meanwhile cannot grow
    // the list being walked.
    qInstallMessageHandler(previous_);
    for (const HeldMessage &message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previous_(message.type, context, message.text);
    }
    held.clear();
}
