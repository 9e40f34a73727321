#pragma once

// The dimensions of a built APK as Android's compiler wrote them, and the
// judge of a generation: every device of a grid gets from the APK after it
// the value it got from the APK before, scaled.

#include "generation/Qualifiers.h"
#include "generation/Resolution.h"
#include "tests/CliProcess.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// configuration ("sw600dp-v13", "" for the default) -> name -> value; a px
// value counts 100000 more, so that no scaled value is ever taken for one.
using Table = std::map<QString, std::map<QString, double>>;

inline constexpr double pxMark = 100000;

inline Table tableOfApk(const QString &apk)
{
    const CliRun dump = runProgram({"/usr/bin/aapt", "dump", "--values", "resources", QFile::encodeName(apk)});
    EXPECT_EQ(dump.exitCode, 0) << dump.standardError.toStdString();
    static const QRegularExpression config(QStringLiteral("^ +config (.*):$"));
    static const QRegularExpression resource(QStringLiteral("^ +resource 0x[0-9a-f]+ [^:]+:dimen/([a-z_0-9]+):"));
    static const QRegularExpression value(QStringLiteral("^ +\\((dimension|dimension px)\\) ([-0-9.]+)(dp|px|sp)$"));
    Table table;
    QString configuration;
    QString name;
    for (const QString &line : dump.standardOutput.split(u'\n')) {
        if (const auto match = config.match(line); match.hasMatch())
            configuration = match.captured(1) == u"(default)" ? QString() : match.captured(1);
        else if (const auto match = resource.match(line); match.hasMatch())
            name = match.captured(1);
        else if (const auto match = value.match(line); match.hasMatch())
            table[configuration][name] = match.captured(2).toDouble() + (match.captured(3) == u"px" ? pxMark : 0);
    }
    return table;
}

// The APK that aapt compiles of the res folders given, the first overlaid on the others.
inline Table compiled(const QStringList &res)
{
    TestFolder folder;
    const QString manifestFile = folder.write(QStringLiteral("AndroidManifest.xml"),
                                              "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"com.example.app\"/>\n");
    QList<QByteArray> command{"/usr/bin/aapt", "package", "-f", "--auto-add-overlay", "-M", QFile::encodeName(manifestFile)};
    for (const QString &folderName : res)
        command << "-S" << QFile::encodeName(folderName);
    command << "-I" << "/usr/share/android-framework-res/framework-res.apk" << "-F" << QFile::encodeName(folder.path(QStringLiteral("app.apk")));
    const CliRun built = runProgram(command);
    EXPECT_EQ(built.exitCode, 0) << built.standardError.toStdString();
    return tableOfApk(folder.path(QStringLiteral("app.apk")));
}

inline Qualifiers qualifiersOfConfiguration(const QString &configuration)
{
    return Qualifiers::ofFolder(configuration.isEmpty() ? QStringLiteral("values") : QStringLiteral("values-") + configuration);
}

// The configuration a device takes name from, and its value.
inline std::optional<std::pair<QString, double>> resolved(const Table &table, const QString &name, const Qualifiers &device)
{
    std::vector<Qualifiers> folders;
    std::vector<std::pair<QString, double>> values;
    for (const auto &[configuration, names] : table) {
        if (const auto found = names.find(name); found != names.end()) {
            folders.push_back(qualifiersOfConfiguration(configuration));
            values.push_back({configuration, found->second});
        }
    }
    const int chosen = chosenFolder(folders, device);
    return chosen < 0 ? std::nullopt : std::optional(values[size_t(chosen)]);
}

// Every dimension name of the table, once, sorted.
inline std::vector<QString> namesIn(const Table &table)
{
    std::vector<QString> names;
    for (const auto &[configuration, values] : table) {
        for (const auto &[name, value] : values)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Phones to large tablets, between the widths of a list and on them, in both orientations.
inline std::vector<std::pair<int, Qualifiers>> deviceGrid()
{
    std::vector<std::pair<int, Qualifiers>> devices;
    for (const int sw : {320, 360, 400, 600, 650, 720, 800}) {
        for (const bool land : {false, true})
            devices.emplace_back(sw, Qualifiers::ofFolder(QStringLiteral("values-sw%1dp-w%2dp-h%3dp-%4-v30")
                                                              .arg(sw)
                                                              .arg(land ? sw * 2 : sw)
                                                              .arg(land ? sw : sw * 2)
                                                              .arg(land ? QStringLiteral("land") : QStringLiteral("port"))));
    }
    return devices;
}

// Each variant gives every device of the grid the value it gave before,
// scaled from the width its folder was written for (its smallest width, or
// baseWidth) to the widest width of the list (or of that folder) the device
// reaches. A px value, and one written for a window size, stays.
inline void expectEveryDeviceScaled(const std::map<QString, Table> &before, const std::map<QString, Table> &after, const QList<int> &widths,
                                    int baseWidth = 360)
{
    for (const auto &[variant, table] : before) {
        ASSERT_EQ(after.count(variant), 1u) << variant.toStdString();
        for (const auto &[sw, device] : deviceGrid()) {
            for (const QString &name : namesIn(table)) {
                const auto was = resolved(table, name, device);
                const auto is = resolved(after.at(variant), name, device);
                ASSERT_EQ(was.has_value(), is.has_value()) << variant.toStdString() << " " << name.toStdString();
                if (!was)
                    continue;
                const Qualifiers folder = qualifiersOfConfiguration(was->first);
                const bool adapted = folder.has(QualifierKind::availableWidth) || folder.has(QualifierKind::availableHeight) ||
                                     folder.has(QualifierKind::screenSize);
                const int writtenFor = folder.has(QualifierKind::smallestWidth) ? folder.number(QualifierKind::smallestWidth) : baseWidth;
                int reached = folder.number(QualifierKind::smallestWidth);
                for (const int width : widths)
                    reached = width <= sw ? std::max(reached, width) : reached;
                const double expected = was->second >= pxMark || adapted || reached == 0 ? was->second : was->second * reached / writtenFor;
                EXPECT_NEAR(is->second, expected, 0.006)
                    << variant.toStdString() << " " << device.folderName().toStdString() << " " << name.toStdString() << ": was "
                    << was->second << " from '" << was->first.toStdString() << "', is from '" << is->first.toStdString() << "'";
            }
        }
    }
}
