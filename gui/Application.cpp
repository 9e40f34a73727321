/*
 * Shows failures in a modal box through runDialog(), and makes the two texts the box displays, its
 * message and its title.
 */
#include "gui/Application.h"

#include "gui/Dialogs.h"

#include <QFileInfo>
#include <QMessageBox>

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

void Application::showFailure(const QString &message)
{
    QMessageBox box(QMessageBox::Critical,
                    applicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
                    failureText(message), QMessageBox::Ok, activeWindow());
    // A message may hold markup-like text, such as the line of a broken file.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    runDialog(box);
}

QString failureText(const QString &message)
{
    // "not found" gets a full stop; a message ending in "." or ")" stays as it is. The empty case
    // comes first, as back() needs a character.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

QString applicationTitle(const QString &executableFileName)
{
    // "MyTool.exe" is cut to "MyTool" and shown as "Mytool".
    const QString name = executableFileName.section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}
