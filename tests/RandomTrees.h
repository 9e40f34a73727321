#pragma once

// Seeded random res trees for the differential test: values and qualified
// overrides, hand-written tiers with and without other qualifiers, values
// written for window sizes and screen sizes, px, references, floats,
// locales, night, versions, densities (nodpi and anydpi too), colour modes
// and round screens, in several files. Each seed gives one tree,
// the same on every machine.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <random>
#include <set>
#include <vector>

// The seeds of a differential run: from DIMENSCALE_DIFFERENTIAL_FIRST (1 by
// default), as many as the variable countVariable says (byDefault without
// one); in a run of the tests, the seeds that once found a fault as well.
inline std::vector<uint32_t> differentialSeeds(const char *countVariable, uint32_t byDefault, std::initializer_list<uint32_t> onceFailed)
{
    const QByteArray count = qgetenv(countVariable);
    const QByteArray first = qgetenv("DIMENSCALE_DIFFERENTIAL_FIRST");
    const uint32_t from = first.isEmpty() ? 1 : first.toUInt();
    const uint32_t many = count.isEmpty() ? byDefault : count.toUInt();
    std::vector<uint32_t> seeds;
    for (uint32_t seed = from; seed < from + many; ++seed)
        seeds.push_back(seed);
    if (first.isEmpty())
        seeds.insert(seeds.end(), onceFailed);
    return seeds;
}

// folder/file under res -> its bytes.
using RandomTree = std::map<QString, QByteArray>;

inline RandomTree randomTree(uint32_t seed)
{
    std::mt19937 random(seed);
    const auto below = [&](int n) { return int(random() % uint32_t(n)); };
    static const char *const folders[] = {
        "land", "night", "de", "ar", "ldrtl", "v21", "land-night", "de-land", "port", "w600dp", "w820dp", "w1000dp", "h720dp",
        "w600dp-land", "large", "xlarge", "large-land", "sw600dp", "sw720dp", "sw600dp-land", "sw720dp-land", "sw700dp", "sw380dp",
        "sw600dp-night", "sw800dp-w1000dp", "land-v21", "sw600dp-v21",
        // Densities, which Android takes by nearness, and tiers for one of them.
        "ldpi", "mdpi", "hdpi", "xhdpi", "420dpi", "xxhdpi", "nodpi", "anydpi", "land-hdpi", "night-xhdpi", "sw600dp-xhdpi",
        "sw720dp-xxhdpi", "sw600dp-nodpi", "sw600dp-hdpi",
        // Colour modes and round screens, which Android's compiler gives a version.
        "lowdr", "highdr", "nowidecg", "widecg", "round", "notround", "sw600dp-v24",
    };
    RandomTree tree;
    const int names = 2 + below(5);
    std::map<QString, std::map<QString, QString>> files; // folder/file -> name -> entry
    // Every name has a default value, so that every device gets one.
    for (int n = 0; n < names; ++n) {
        const QString name = QStringLiteral("d%1").arg(n);
        const auto value = [&]() -> QString {
            switch (below(12)) {
            case 0:
                return QStringLiteral("%1px").arg(below(20));
            case 1:
                return n > 0 ? QStringLiteral("@dimen/d%1").arg(below(n)) : QStringLiteral("0dp");
            case 2:
                return QStringLiteral("%1.%2sp").arg(8 + below(20)).arg(below(10));
            case 3:
                return QStringLiteral("0dp");
            default:
                return QStringLiteral("%1%2dp").arg(below(9) == 0 ? QStringLiteral("-") : QString()).arg(1 + below(300));
            }
        };
        // A name lives in one file of a folder.
        const QString file = below(3) == 0 ? QStringLiteral("more.xml") : QStringLiteral("dimens.xml");
        files[QStringLiteral("values/") + file][name] = value();
        const int overrides = below(4);
        for (int o = 0; o < overrides; ++o) {
            const QString folder = QStringLiteral("values-") + QString::fromLatin1(folders[below(int(std::size(folders)))]);
            files[folder + u'/' + file][name] = value();
        }
    }
    // A float among the dimensions now and then, which stays everywhere.
    if (below(4) == 0)
        files[QStringLiteral("values/dimens.xml")][QStringLiteral("ratio")] = QStringLiteral("float");
    for (const auto &[path, entriesOfFile] : files) {
        QByteArray bytes = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
        for (const auto &[name, value] : entriesOfFile) {
            if (value == u"float")
                bytes += "    <item name=\"" + name.toUtf8() + "\" type=\"dimen\" format=\"float\">0.5</item>\n";
            else
                bytes += "    <dimen name=\"" + name.toUtf8() + "\">" + value.toUtf8() + "</dimen>\n";
        }
        tree[path] = bytes + "</resources>\n";
    }
    return tree;
}
