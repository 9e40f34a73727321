// A generation from any base file, for widths 411 and 600 of 360. Invariants:
// on success every file loads again and holds, in order, the scaled values
// of the base (the first of each name) scaled by the model (GMP's
// rationals); on failure nothing is written.
#include "base/Failure.h"
#include "generation/DimensionForms.h"
#include "generation/Generation.h"
#include "tests/ScalingModel.h"
#include "xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// In memory where there is a tmpfs: every save syncs to disk, which would
// slow the run down a hundredfold.
const QTemporaryDir &folder()
{
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/fuzz_generate-XXXXXX")
                                                                              : QDir::tempPath() + QStringLiteral("/fuzz_generate-XXXXXX"));
    return dir;
}

bool isDimensionEntry(const xml::Node &node)
{
    return node.isElement() && (node.name() == u"dimen" || (node.name() == u"item" && node.attribute("type") == u"dimen"));
}

// The scaled values of a file, in order, the first of each name; width and
// baseWidth scale them by the model first.
std::vector<std::string> scaledValues(const QString &path, int width, int baseWidth)
{
    std::vector<std::string> values;
    QStringList names;
    const xml::Document document = xml::Document::loadFromFile(path);
    for (const xml::Node &child : document.documentElement().childNodes()) {
        if (!isDimensionEntry(child) || names.contains(child.attribute("name").value_or(QString())))
            continue;
        names << child.attribute("name").value_or(QString());
        if (const std::optional<QString> value = child.value()) {
            if (const std::optional<ScalableDimension> dimension = scalableDimension(*value, false))
                values.push_back(model::scaledDecimal(dimension->number.toStdString(), width, baseWidth, 2) +
                                 dimension->unit.toStdString());
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString res = folder().filePath(QStringLiteral("res"));
    QDir(res).removeRecursively();
    QDir().mkpath(res + QStringLiteral("/values"));
    const QString base = res + QStringLiteral("/values/dimens.xml");
    QFile file(base);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    GenerationSettings settings;
    settings.widths = {411, 600};
    std::vector<GeneratedFile> files;
    try {
        const GenerationPlan plan = planGeneration({base}, settings);
        writeGeneration(plan, [](const GeneratedFile &, bool) {});
        files = plan.files;
    } catch (const Failure &) {
    } catch (const std::bad_alloc &) {
    }
    if (files.empty()) {
        if (QDir(res).entryList(QDir::Dirs | QDir::NoDotAndDotDot) != QStringList{QStringLiteral("values")})
            std::abort();
        return 0;
    }
    // A Failure escaping here (a file that does not load) ends the run as a crash.
    for (size_t i = 0; i < files.size(); ++i) {
        if (scaledValues(files[i].path, 1, 1) != scaledValues(base, settings.widths[int(i)], settings.scaling.baseWidth))
            std::abort();
    }
    return 0;
}
