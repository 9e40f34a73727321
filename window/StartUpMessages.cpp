/*
 * Holds back Qt's messages while a StartUpMessages lives and replays them in order when it is
 * destroyed; a fatal one ends the process at once with a hint, dropping those held.
 */
#include "StartUpMessages.h"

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

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs("dimenscale: no window can be shown here (no display found; DISPLAY or WAYLAND_DISPLAY names "
                   "none that can be reached); dimenscale-cli works without one\n",
                   stderr);
        std::_Exit(1);
    }
    held.append({type, QByteArray(context.category ? context.category : ""), text});
}

} // namespace

StartUpMessages::StartUpMessages() : previous_(qInstallMessageHandler(holdOrEnd)) {}

StartUpMessages::~StartUpMessages()
{
    // Restored first, so a message logged during the replay reaches previous_ instead of growing
    // the list being walked.
    qInstallMessageHandler(previous_);
    for (const HeldMessage &message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        previous_(message.type, context, message.text);
    }
    held.clear();
}
