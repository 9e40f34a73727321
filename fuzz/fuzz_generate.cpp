// A generation from any base file, for widths 411 and 600 of 360. Invariants:
// on success every file loads again, and a device of each width gets every
// scaled value of the base (the first of each name) as the model (GMP's
// rationals) scales it: from the widest file up to its width that holds the
// name, in the base's order, or from the base itself where none needs to;
// on failure nothing is written.
#include "base/Failure.h"
#include "generation/DimensionForms.h"
#include "generation/Generation.h"
#include "tests/ScalingModel.h"
#include "xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <map>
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
std::vector<std::pair<QString, std::string>> scaledValues(const QString &path, int width, int baseWidth)
{
    std::vector<std::pair<QString, std::string>> values;
    QStringList names;
    const xml::Document document = xml::Document::loadFromFile(path);
    for (const xml::Node &child : document.documentElement().childNodes()) {
        if (!isDimensionEntry(child) || names.contains(child.attribute("name").value_or(QString())))
            continue;
        const QString name = child.attribute("name").value_or(QString());
        names << name;
        if (const std::optional<QString> value = child.value()) {
            if (const std::optional<ScalableDimension> dimension = scalableDimension(*value, false))
                values.emplace_back(name, width == 0 ? value->toStdString()
                                                     : model::scaledDecimal(dimension->number.toStdString(), width, baseWidth, 2) +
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
    std::map<int, std::vector<std::pair<QString, std::string>>> fileOfWidth;
    for (const GeneratedFile &generated : files) {
        const QString folder = QFileInfo(generated.path).dir().dirName();
        fileOfWidth[folder.mid(int(qstrlen("values-sw"))).chopped(2).toInt()] = scaledValues(generated.path, 0, 1);
    }
    const std::vector<std::pair<QString, std::string>> written = scaledValues(base, 0, 1);
    for (const int width : settings.widths) {
        const std::vector<std::pair<QString, std::string>> wanted = scaledValues(base, width, settings.scaling.baseWidth);
        std::vector<std::pair<QString, std::string>> got;
        for (size_t i = 0; i < wanted.size(); ++i) {
            std::pair<QString, std::string> value = written[i];
            for (const auto &[fileWidth, values] : fileOfWidth) {
                if (fileWidth > width)
                    break;
                for (const auto &entry : values)
                    value = entry.first == wanted[i].first ? entry : value;
            }
            got.push_back(value);
        }
        if (got != wanted)
            std::abort();
    }
    // Nothing but the base's scaled names, in its order.
    for (const auto &[fileWidth, values] : fileOfWidth) {
        size_t at = 0;
        for (const auto &entry : values) {
            while (at < written.size() && written[at].first != entry.first)
                ++at;
            if (at == written.size())
                std::abort();
        }
    }
    return 0;
}
