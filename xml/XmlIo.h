#pragma once

// What the loading and the saving of this layer share with the streamed
// rewrite of a file (XmlStream): libxml2's options, the callbacks that
// connect it to a QIODevice, and the one parse of a file.

#include "xml/XmlTreeBuilder.h"

#include <QIODevice>
#include <QString>

#include <exception>
#include <memory>

struct _xmlDoc;

namespace xml {

// Android Studio indents resource files by four spaces.
inline constexpr const char *saveIndent = "    ";

// The device behind libxml2's input or output callbacks. They run inside
// libxml2's C frames: an exception is kept here and thrown once libxml2 has
// returned.
struct Device {
    QIODevice *device;
    std::exception_ptr exception;
    bool writeFailed = false;

    void rethrowException() const
    {
        if (exception)
            std::rethrow_exception(exception);
    }
};

int readDevice(void *context, char *buffer, int length) noexcept;
int writeDevice(void *context, const char *buffer, int length) noexcept;

// Sets the indentation that a save context takes when it is created.
class IndentScope {
public:
    explicit IndentScope(const char *indent);
    ~IndentScope();
    IndentScope(const IndentScope &) = delete;
    IndentScope &operator=(const IndentScope &) = delete;

private:
    const char *previous_;
};

struct DocFree {
    void operator()(_xmlDoc *doc) const;
};
using OwnedDoc = std::unique_ptr<_xmlDoc, DocFree>;

// Opens fileName for reading as Document::loadFromFile() describes, throwing
// its failures.
std::unique_ptr<QIODevice> openForReading(const QString &fileName);

// Parses device without network access, DTD loading or entity substitution,
// into the tree that shapeTreeWhileParsing() builds with tree. Throws Failure
// when the device cannot be read or does not hold an XML document. When
// tree.watcher stopped the parse, gives what was built without looking for
// errors: the watcher knows why it stopped.
OwnedDoc parseDevice(QIODevice &device, const QString &name, TreeBuilderState &tree);

}
