/*
 * Keeps the keys of [extract] in one static table and works from it: finding an option, listing
 * the keys for a message, judging a value and storing it. A value travels as a variant whose
 * alternative must fit the option's kind, since std::get throws std::bad_variant_access otherwise.
 * setIn() stores without checking, so problemWith() comes first.
 */
#include "project/ExtractOptions.h"

#include "base/Failure.h"
#include "extraction/LiteralSizes.h"
#include "generation/Exclusions.h"

#include <QRegularExpression>

const std::vector<ExtractOption> &extractOptions()
{
    // The order here is also that of extractKeysText(). A new row needs a branch in setIn(), and a
    // case in problemWith() if its kind is new.
    static const std::vector<ExtractOption> options{
        {"keep-values", ExtractKind::sizes, "Sizes that stay literal besides 0dp, in dp, dip or sp, as [\"1dp\", \"0.5dp\"]."},
        {"keep-attributes", ExtractKind::globs,
         "Attributes whose sizes stay literal, by name or glob, as [\"android:elevation\", \"app:layout_constraint*\"]."},
        {"name-form", ExtractKind::nameForm,
         "The form of the names of the dimensions made, with {unit} and {number}: \"size_{number}{unit}\" names 16dp size_16dp "
         "(default \"{unit}_{number}\", dp_16)."},
        {"drawable-sizes", ExtractKind::flag,
         "true extracts the intrinsic sizes of drawables too (android:width and android:height of a <vector> or a shape's <size>); "
         "by default they stay, as a drawable is drawn at its own size."},
    };
    return options;
}

const ExtractOption *extractOption(const QString &key)
{
    for (const ExtractOption &option : extractOptions()) {
        if (key == QLatin1String(option.key))
            return &option;
    }
    return nullptr;
}

QString extractKeysText()
{
    QStringList keys;
    for (const ExtractOption &option : extractOptions())
        keys << QString::fromLatin1(option.key);
    const QString last = keys.takeLast();
    return keys.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

std::optional<QString> problemWith(const ExtractOption &option, const ExtractValue &value)
{
    const QString key = QString::fromLatin1(option.key);
    switch (option.kind) {
    case ExtractKind::sizes: {
        // Sign and fraction are optional and a point may lead or trail: 1dp, -2sp, .5dp and 1.dp
        // pass, while 1px and "1 dp" do not.
        static const QRegularExpression size(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)(dp|dip|sp)$"));
        for (const QString &text : std::get<QStringList>(value)) {
            if (!size.match(text).hasMatch())
                return QStringLiteral("%1 takes sizes in dp, dip or sp, as \"1dp\", not '%2'").arg(key, text);
        }
        return std::nullopt;
    }
    case ExtractKind::globs:
        try {
            // checkExclusions() reports by throwing; the catch turns that into the text this
            // function returns.
            checkExclusions(std::get<QStringList>(value), key);
        } catch (const UsageError &error) {
            return error.message();
        }
        return std::nullopt;
    case ExtractKind::nameForm:
        if (const std::optional<QString> problem = nameFormProblem(std::get<QString>(value)))
            return QStringLiteral("%1: %2").arg(key, *problem);
        return std::nullopt;
    case ExtractKind::flag:
        return std::nullopt;
    }
    return std::nullopt;
}

void setIn(ProjectSettings &settings, const ExtractOption &option, const ExtractValue &value)
{
    // The last branch takes whatever key the others do not name, so a further option without its
    // own branch would land in drawableSizes, or throw if its value is no bool.
    const QString key = QString::fromLatin1(option.key);
    if (key == u"keep-values")
        settings.keepValues = std::get<QStringList>(value);
    else if (key == u"keep-attributes")
        settings.keepAttributes = std::get<QStringList>(value);
    else if (key == u"name-form")
        settings.nameForm = std::get<QString>(value);
    else
        settings.drawableSizes = std::get<bool>(value);
}
